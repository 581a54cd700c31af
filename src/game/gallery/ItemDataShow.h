#pragma once
// On each gallery thumbnail: a tap makes the stored look the current look (the outfit from
// the thumbnail's figure layers, the background and stickers from the record) and opens the
// viewer.
#include "core/Component.h"

namespace game {

class Scene_Gallery;
class TempID;

class ItemDataShow : public engine::ComponentOf<ItemDataShow> {
public:
    static constexpr const char* kTypeName = "ItemDataShow";

    Scene_Gallery* scene_Gallery = nullptr;

    void SendObject(TempID* tempid);
    void start() override;
};

}  // namespace game
