#include "game/dressup/Scene_AcceSelect.h"

#include "core/Binder.h"
#include "core/Engine.h"
#include "core/Log.h"
#include "game/dressup/ItemData.h"
#include "game/screen/Kel_Extension.h"
#include "game/shell/Kel_MusicControl.h"
#include "game/state/GameData.h"

namespace game {

void Scene_AcceSelect::bind(engine::Binder& b) {
    bindSelection(b);
    extras.bind(b);
    bindCategories(b);
}

void Scene_AcceSelect::start() {
    if (auto* ext = Kel_Extension::Instance()) ext->RegisterCurrentScene();
    if (auto* music = Kel_MusicControl::Instance()) music->PlayMainMusic();
    playSelectionEntrance();
    UpdateData();
    InitKeyLock();
    InitOther();
    InitCharacter();
    enterLook();
}

void Scene_AcceSelect::InitOther() {
    if (GameData* gd = GameData::Instance()) extras.InitOther(engine(), *gd, ExtrasEditing::Draggable);
}

void Scene_AcceSelect::AddExtra(const std::string& strData) {
    if (GameData* gd = GameData::Instance()) extras.AddExtra(engine(), *gd, strData);
}

void Scene_AcceSelect::RemoveExtra() {
    if (GameData* gd = GameData::Instance()) extras.RemoveExtra(*gd);
}

void Scene_AcceSelect::ChangeItem(ItemData* data) {
    if (!data) {
        engine::Log::line("No data");
        return;
    }
    GameData* gd = GameData::Instance();
    if (!gd) return;
    const std::string& name = data->CallItemName;
    switch (data->typeItem) {
        case EXTRA:
            if (!name.empty()) {
                AddExtra(name);
            } else {
                engine::Log::line("Remove");
                RemoveExtra();
            }
            break;
        case BG: extras.changeBackground(engine(), *gd, name); break;
        default: applyLayer(data->typeItem, name); break;
    }
}

SelectionScreen::Snapshot Scene_AcceSelect::capture() const {
    Snapshot look = SelectionScreen::capture();
    GameData* gd = GameData::Instance();
    if (!gd) return look;
    const Other& o = gd->tOther;
    look.background = o.BG;
    for (size_t i = 0; i < o.EXTRA_SP.size(); ++i) {
        const engine::Vec3 stored = i < o.EXTRA_POS.size() ? o.EXTRA_POS[i] : engine::Vec3{};
        const engine::Vec3 shown = i < o.EXTRA.size() && o.EXTRA[i] ? o.EXTRA[i]->worldPosition() : stored;
        look.stickers.push_back({o.EXTRA_SP[i], stored, shown});
    }
    return look;
}

void Scene_AcceSelect::restore(const Snapshot& look) {
    SelectionScreen::restore(look);
    GameData* gd = GameData::Instance();
    if (!gd) return;
    if (!sameItem(look.background, gd->tOther.BG))
        extras.changeBackground(engine(), *gd, look.background ? look.background->name : "");
    // One change adds or removes one sticker, the newest; stickers the player moved stay put.
    Other& o = gd->tOther;
    while (o.EXTRA_SP.size() > look.stickers.size()) {
        const size_t before = o.EXTRA_SP.size();
        RemoveExtra();
        if (o.EXTRA_SP.size() == before) break;
    }
    while (o.EXTRA_SP.size() < look.stickers.size()) {
        const Sticker& s = look.stickers[o.EXTRA_SP.size()];
        const size_t before = o.EXTRA_SP.size();
        AddExtra(s.item.name);
        if (o.EXTRA_SP.size() == before || o.EXTRA.size() != o.EXTRA_SP.size()) break;
        o.EXTRA_POS.back() = s.stored;
        o.EXTRA.back()->setWorldPosition(s.shown);
    }
}

void Scene_AcceSelect::keepForReturn() {
    if (GameData* gd = GameData::Instance()) extras.capturePositions(*gd);
}

ConfirmPopup::Question Scene_AcceSelect::backQuestion() const {
    return {"Leave this look?", "Everything you put on comes off: clothes, hair, stickers and background.",
            "ui\\leave"};
}

void Scene_AcceSelect::OnButtonBack() {
    if (GameData* gd = GameData::Instance()) {
        gd->tOther.BG.reset();
        gd->InitExtra();
        gd->tCharacter = gd->tCharacterOrg;
    }
    engine().loadScene("GarbSelect");
}

void Scene_AcceSelect::OnButtonNext() {
    if (GameData* gd = GameData::Instance()) extras.capturePositions(*gd);
    engine().loadScene("Completed");
}

void Scene_AcceSelect::categoryPressed(Panel& p) {
    DisableButtonForSeconds(p.panel, 0.0f);
    togglePanel(p);
}

}  // namespace game
