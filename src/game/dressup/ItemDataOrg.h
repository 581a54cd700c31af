#pragma once
// The tappable part of a character thumbnail: reads the character's outfit from the
// thumbnail's layers when the character is chosen.
#include "core/Component.h"

namespace game {

class Scene_CharSelect;
class TempID;

class ItemDataOrg : public engine::ComponentOf<ItemDataOrg> {
public:
    static constexpr const char* kTypeName = "ItemDataOrg";
    Scene_CharSelect* scene_CharSelect = nullptr;

    void SendObject(const TempID& tempid);

    void bind(engine::Binder& b) override;
    void awake() override;
};

}  // namespace game
