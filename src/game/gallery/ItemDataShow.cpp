/*
 * Rebuilds the current look in GameData in a fixed order: outfit and background cleared, worn
 * layers read off the thumbnail, a default background set, then the stored record loaded over it,
 * before the gallery screen is told.
 */
#include "game/gallery/ItemDataShow.h"

#include "core/Engine.h"
#include "core/Log.h"
#include "core/Node.h"
#include "game/dressup/OutfitView.h"
#include "game/gallery/Scene_Gallery.h"
#include "game/state/GameData.h"
#include "game/state/TempID.h"

namespace game {

void ItemDataShow::start() { scene_Gallery = engine().findObjectOfType<Scene_Gallery>(); }

void ItemDataShow::SendObject(TempID* tempid) {
    GameData* gd = GameData::Instance();
    if (!gd || !tempid) return;
    gd->tCharacter = Character{};
    gd->tCharacterOrg = Character{};
    gd->tOther.BG.reset();
    gd->InitExtra();
    // The figure's layers are the children of the thumbnail's body layer's parent.
    if (const engine::Node* body = node().findDescendant("spBody"); body && body->parent())
        readOutfit(*body->parent(), *gd);
    gd->tOther.BG = Item::of(engine().resources().tryLoad(std::string(kDefaultBackground)));
    gd->LoadData(tempid->id);
    // LookScreen deletes the record with this id; there a negative value means no stored look is
    // open.
    gd->viewedLook = tempid->id;
    if (scene_Gallery) scene_Gallery->OnButtonSelect();
    else engine::Log::line("Gallery: no gallery screen to open the look from");
}

}  // namespace game
