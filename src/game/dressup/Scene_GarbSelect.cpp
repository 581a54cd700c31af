#include "game/dressup/Scene_GarbSelect.h"

#include "core/Binder.h"
#include "core/Engine.h"
#include "core/Log.h"
#include "game/dressup/ItemData.h"
#include "game/shell/Kel_Extension.h"
#include "game/state/GameData.h"

namespace game {

void Scene_GarbSelect::bind(engine::Binder& b) {
    bindSelection(b);
    b.field("objDressLock", objDressLock);
    b.field("objShirtLock", objShirtLock);
    b.field("objPantLock", objPantLock);
    b.field("objShoeLock", objShoeLock);
    b.field("btnDress", btnDress);
    b.field("btnShirt", btnShirt);
    b.field("btnPant", btnPant);
    b.field("btnShoe", btnShoe);
    b.field("svDress", svDress);
    b.field("svShirt", svShirt);
    b.field("svPant", svPant);
    b.field("svShoe", svShoe);
    b.handler("OnButton_Dress", [this](engine::Node&) { OnButton_Dress(); });
    b.handler("OnButton_Shirt", [this](engine::Node&) { OnButton_Shirt(); });
    b.handler("OnButton_Pant", [this](engine::Node&) { OnButton_Pant(); });
    b.handler("OnButton_Shoe", [this](engine::Node&) { OnButton_Shoe(); });
}

std::vector<SelectionScreen::Category> Scene_GarbSelect::categories() {
    return {{DRESS, "Dress", &objDressLock, svDress, btnDress, &dress_on},
            {SHIRT, "Shirt", &objShirtLock, svShirt, btnShirt, &shirt_on},
            {PANT, "Pant", &objPantLock, svPant, btnPant, &pant_on},
            {SHOE, "Shoe", &objShoeLock, svShoe, btnShoe, &shoe_on}};
}

void Scene_GarbSelect::start() {
    if (auto* ext = Kel_Extension::Instance()) ext->RegisterCurrentScene();
    playEntrance({btnFreeCoin, btnBack, btnUndo, btnCoin, btnNext, btnDress, btnShirt, btnPant, btnShoe});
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
    if (data->typeItem > NECKLACE) return;  // this screen places no extras and no background
    if (data->typeItem == DRESS) {
        engine::Log::line(data->CallItemName);
        // A dress is worn without the shirt picked before it: the shirt goes back to the
        // character's own, on screen and in the outfit that later screens draw.
        const Slot& baseShirt = gd->tCharacterOrg.SHIRT;
        show(figure.spShirt, baseShirt ? loadItem(resources(), "Deco\\shirts\\", baseShirt->name) : nullptr);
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

void Scene_GarbSelect::categoryPressed(eTypeItem type) {
    if (!canPress) return;
    auto list = categories();
    Category* c = category(type, list);
    if (!c) return;
    DisableButtonForSeconds(c->panel, 0.1f);
    togglePanel(*c);
}

void Scene_GarbSelect::OnButton_Dress() { categoryPressed(DRESS); }
void Scene_GarbSelect::OnButton_Shirt() { categoryPressed(SHIRT); }
void Scene_GarbSelect::OnButton_Pant() { categoryPressed(PANT); }
void Scene_GarbSelect::OnButton_Shoe() { categoryPressed(SHOE); }

void Scene_GarbSelect::Toggle_Dress() { togglePanel(categories()[0]); }
void Scene_GarbSelect::Toggle_Shirt() { togglePanel(categories()[1]); }
void Scene_GarbSelect::Toggle_Pant() { togglePanel(categories()[2]); }
void Scene_GarbSelect::Toggle_Shoe() { togglePanel(categories()[3]); }

void Scene_GarbSelect::ResetSV() {
    SelectionScreen::ResetSV();
    canPress = true;
}

}  // namespace game
