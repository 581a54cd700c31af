/*
 * Handles a tap on a character: the sender's TempID gives the id, a locked character opens the
 * popup, and an unlocked one replaces the current look before OnButtonSelect is called.
 */
#include "game/dressup/ItemDataOrg.h"

#include "core/Binder.h"
#include "core/Engine.h"
#include "game/dressup/OutfitView.h"
#include "game/dressup/Scene_CharSelect.h"
#include "game/state/GameData.h"
#include "game/state/TempID.h"

namespace game {

void ItemDataOrg::bind(engine::Binder& b) {
    b.handler("SendObject", [this](engine::Node& sender) {
        if (auto* id = sender.get<TempID>()) SendObject(*id);
    });
}

void ItemDataOrg::awake() { scene_CharSelect = engine().findObjectOfType<Scene_CharSelect>(); }

void ItemDataOrg::SendObject(const TempID& tempid) {
    GameData* gd = GameData::Instance();
    if (!gd || !scene_CharSelect) return;
    const int i = tempid.id;
    if (i < 0 || static_cast<size_t>(i) >= gd->charUnLock.size()) return;
    if (!gd->charUnLock[static_cast<size_t>(i)]) {
        scene_CharSelect->OnShowPopup(i);
        return;
    }
    gd->tCharacter = Character{};
    gd->tCharacterOrg = Character{};
    gd->tOther = Other{};
    gd->InitExtra();
    // The layers are siblings of this node, so the parent is read; the resets above come first
    // because they would wipe the outfit just read.
    readOutfit(*node().parent(), *gd);
    scene_CharSelect->OnButtonSelect();
}

}  // namespace game
