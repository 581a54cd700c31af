#pragma once
// A per-button number: a character's index on a character thumbnail, a stored look's
// 0-based index on a gallery thumbnail.
#include <cstdint>

#include "core/Binder.h"
#include "core/Component.h"

namespace game {

class TempID : public engine::ComponentOf<TempID> {
public:
    static constexpr const char* kTypeName = "TempID";
    std::int32_t id = 0;
    void bind(engine::Binder& b) override { b.prop("id", id, engine::Need::Optional, 0); }
};

}  // namespace game
