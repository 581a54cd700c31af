/*
 * Shows the coin balance read once at start and leads back to the scene named in GameData's
 * prevScene, which openCoinScreen() records before it loads this one.
 */
#include "game/shell/Scene_GetCoin.h"

#include "core/Binder.h"
#include "core/Engine.h"
#include "game/shell/Kel_Extension.h"
#include "game/state/GameData.h"

namespace game {

void Scene_GetCoin::bind(engine::Binder& b) {
    bindChrome(b);
    b.field("btnHome", btnHome);
    b.field("spCoin", spCoin);
    b.field("spBG", spBG);
    b.field("lblCoin", lblCoin);
    b.handler("OnButtonHome", [this](engine::Node&) { OnButtonHome(); });
    b.handler("OnButtonGetCoin", [this](engine::Node&) { OnButtonGetCoin(); });
}

void Scene_GetCoin::start() {
    if (auto* ext = Kel_Extension::Instance()) ext->RegisterCurrentScene();
    playEntrance({btnHome, spCoin});
    UpdateData();
}

// The label is a copy of the balance: a later change to gd->coin shows only after another call.
void Scene_GetCoin::UpdateData() {
    if (GameData* gd = GameData::Instance()) setLabel(lblCoin, std::to_string(gd->coin));
}

void Scene_GetCoin::OnButtonHome() {
    if (GameData* gd = GameData::Instance()) engine().loadScene(gd->prevScene);
}

// Loading directly, not through openCoinScreen(), leaves prevScene alone; otherwise it would
// become "GetCoin" and Home would lead back here.
void Scene_GetCoin::OnButtonGetCoin() { engine().loadScene("GetCoin"); }

void Scene_GetCoin::OnButton_TopBar() {
    DisableButtonForSeconds(btnHome, 0.1f);
    ToggleTopBar();
}

void Scene_GetCoin::ToggleTopBar() { toggleBar(m_TopBar_IsOn, {btnHome}); }

}  // namespace game
