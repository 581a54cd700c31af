#include "game/dressup/Scene_GarbSelect.h"

#include "core/Binder.h"
#include "core/Engine.h"
#include "core/Log.h"
#include "game/dressup/ItemData.h"
#include "game/screen/Kel_Extension.h"
#include "game/state/GameData.h"

namespace game {

void Scene_GarbSelect::bind(engine::Binder& b) {
    bindSelection(b);
    bindCategories(b);
}

void Scene_GarbSelect::start() {
    if (auto* ext = Kel_Extension::Instance()) ext->RegisterCurrentScene();
    playSelectionEntrance();
    UpdateData();
    InitKeyLock();
    InitCharacter();
    enterLook();
}

void Scene_GarbSelect::ChangeItem(ItemData* data) {
    if (!data) {
        engine::Log::line("No data");
        return;
    }
    engine::Log::line("Call = " + data->CallItemName);
    GameData* gd = GameData::Instance();
    if (!gd) return;
    if (data->typeItem == DRESS) {
        engine::Log::line(data->CallItemName);
        // A dress is worn without the shirt picked before it: the shirt goes back to the
        // character's own, on screen and in the outfit that later screens draw.
        const Slot& baseShirt = gd->tCharacterOrg.SHIRT;
        const size_t shirt = *slotIndexOf(&Character::SHIRT);
        show(figure.holder(shirt), baseShirt ? loadItem(resources(), kSlots[shirt].folder, baseShirt->name) : nullptr);
        gd->tCharacter.SHIRT = baseShirt;
    }
    applyLayer(data->typeItem, data->CallItemName);
}

ConfirmPopup::Question Scene_GarbSelect::backQuestion() const {
    return {"Leave this look?", "Going back takes off the clothes you picked.", "ui\\leave"};
}

void Scene_GarbSelect::OnButtonBack() { engine().loadScene("CharSelect"); }

void Scene_GarbSelect::OnButtonNext() {
    if (GameData* gd = GameData::Instance()) {
        gd->tOther.BG.reset();
        gd->InitExtra();
    }
    engine().loadScene("AcceSelect");
}

void Scene_GarbSelect::categoryPressed(Panel& p) {
    if (!canPress) return;
    DisableButtonForSeconds(p.panel, 0.1f);
    togglePanel(p);
}

void Scene_GarbSelect::ResetSV() {
    SelectionScreen::ResetSV();
    canPress = true;
}

}  // namespace game
