#include "game/dressup/Scene_CharSelect.h"

#include "core/Binder.h"
#include "core/Engine.h"
#include "core/Node.h"
#include "game/Automation.h"
#include "game/dressup/CoinUnlock.h"
#include "game/dressup/ItemDataOrg.h"
#include "game/rewards/AdsManager.h"
#include "game/screen/Kel_Extension.h"
#include "game/state/Catalog.h"
#include "game/state/GameData.h"
#include "game/state/TempID.h"
#include "ports/Prefs.h"
#include "ui/Button.h"
#include "ui/Focus.h"
#include "ui/Label.h"

namespace game {

void Scene_CharSelect::bind(engine::Binder& b) {
    bindChrome(b);
    b.field("popupUnlock", popupUnlock);
    b.field("popupFreeUnlock", popupFreeUnlock);
    b.field("btnHome", btnHome);
    b.field("btnCoin", btnCoin);
    b.field("lblCoin", lblCoin);
    b.field("uiTitle", uiTitle, engine::Need::Optional);
    b.field("uiDetail", uiDetail, engine::Need::Optional);
    b.field("uiCoins", uiCoins);
    b.field("btnGetCoins", btnGetCoins);
    b.field("objLock", objLock);
    b.field("objFreeLock", objFreeLock);
    b.handler("OnButtonHome", [this](engine::Node&) { OnButtonHome(); });
    b.handler("OnButtonGetCoin", [this](engine::Node&) { OnButtonGetCoin(); });
    b.handler("OnButtonUnlock", [this](engine::Node&) { OnButtonUnlock(); });
    b.handler("OnButtonClosePopup", [this](engine::Node&) { OnButtonClosePopup(); });
    b.handler("OnButtonFreeUnlock", [this](engine::Node& sender) {
        if (auto* id = sender.get<TempID>()) OnButtonFreeUnlock(*id);
    });
    b.handler("OnButtonFreeUnlockYes", [this](engine::Node&) { OnButtonFreeUnlockYes(); });
    b.handler("OnButtonFreeUnlockNo", [this](engine::Node&) { OnButtonFreeUnlockNo(); });
    b.handler("FreeUnlock", [this](engine::Node&) { FreeUnlock(); });
}

void Scene_CharSelect::start() {
    for (auto [label, wording] : {std::pair{uiTitle, &titleWording_}, {uiDetail, &detailWording_}})
        if (auto* l = label ? label->get<engine::ui::Label>() : nullptr) *wording = l->text();
    if (auto* ext = Kel_Extension::Instance()) ext->RegisterCurrentScene();
    playEntrance({btnHome, btnCoin});
    UpdateData();
}

void Scene_CharSelect::hideEntry(std::vector<engine::Node*>& icons, int i) {
    if (i >= 0 && static_cast<size_t>(i) < icons.size() && icons[static_cast<size_t>(i)])
        icons[static_cast<size_t>(i)]->setActive(false);
}

void Scene_CharSelect::UpdateData() {
    GameData* gd = GameData::Instance();
    if (!gd) return;
    setLabel(lblCoin, std::to_string(gd->coin));
    for (size_t i = 0; i < gd->charUnLock.size(); ++i) {
        if (!gd->charUnLock[i]) continue;
        hideEntry(objLock, static_cast<int>(i));
        hideEntry(objFreeLock, static_cast<int>(i));
    }
    if (gd->useFreeLock)
        for (auto* badge : objFreeLock)
            if (badge) badge->setActive(false);
}

void Scene_CharSelect::OnButtonSelect() { engine().loadScene("GarbSelect"); }
void Scene_CharSelect::OnButtonHome() { engine().loadScene("MainMenu"); }

void Scene_CharSelect::OnButtonGetCoin() { openCoinScreen(); }

namespace {

// The scene data's wording with every `key` in it replaced by `value`.
std::string worded(std::string text, const std::string& key, const std::string& value) {
    for (auto at = text.find(key); at != std::string::npos; at = text.find(key, at + value.size()))
        text.replace(at, key.size(), value);
    return text;
}

}  // namespace

void Scene_CharSelect::OnShowPopup(int id) {
    if (popupUnlock) popupUnlock->setActive(true);
    tmpSelID = id;
    GameData* gd = GameData::Instance();
    if (!gd) return;
    // The wording is the scene data's; the name is the character's, the price the one in force.
    const auto& characters = Catalog::get(engine().resources()).characters;
    const std::string name = id >= 0 && static_cast<size_t>(id) < characters.size()
                                 ? characters[static_cast<size_t>(id)].name
                                 : "";
    const std::string price = std::to_string(gd->price_Hero);
    setLabel(uiTitle, worded(titleWording_, "{name}", name));
    setLabel(uiDetail, worded(worded(detailWording_, "{name}", name), "{price}", price));
    setLabel(uiCoins, balanceLine(gd->coin, gd->price_Hero));
    showCoinButton(btnGetCoins, gd->coin < gd->price_Hero);
}

void Scene_CharSelect::OnHidePopup() {
    if (popupUnlock) popupUnlock->setActive(false);
    tmpSelID = -1;
}

void Scene_CharSelect::OnButtonUnlock() {
    GameData* gd = GameData::Instance();
    if (tmpSelID == -1 || !gd) return;  // the popup stays open
    if (!buyCharacter(*gd, tmpSelID)) {
        // Nothing was spent: the popup says why and stays.
        setLabel(uiCoins, refusalLine(gd->coin, gd->price_Hero));
        showCoinButton(btnGetCoins, gd->coin < gd->price_Hero);
        return;
    }
    hideEntry(objFreeLock, tmpSelID);
    hideEntry(objLock, tmpSelID);
    setLabel(lblCoin, std::to_string(gd->coin));
    OnHidePopup();
}

void Scene_CharSelect::OnButtonClosePopup() { OnHidePopup(); }

void Scene_CharSelect::OnButtonFreeUnlock(const TempID& tempID) {
    if (popupFreeUnlock) popupFreeUnlock->setActive(true);
    tmpSelID = tempID.id;
}

void Scene_CharSelect::OnButtonFreeUnlockYes() {
    // The popup stays open: the video's reward completes the unlock through FreeUnlock.
    if (auto* ads = AdsManager::Instance()) ads->ShowRewardBasedVideo();
}

void Scene_CharSelect::OnButtonFreeUnlockNo() { OnHidePopupFreeLock(); }

void Scene_CharSelect::OnHidePopupFreeLock() {
    if (popupFreeUnlock) popupFreeUnlock->setActive(false);
    tmpSelID = -1;
}

void Scene_CharSelect::FreeUnlock() {
    GameData* gd = GameData::Instance();
    if (tmpSelID == -1 || !gd) return;
    const int unlocked = tmpSelID;
    if (static_cast<size_t>(tmpSelID) >= gd->charUnLock.size()) return;
    {
        engine::Prefs::Transaction tx(gd->prefs());
        gd->prefs().setInt("charUnLock" + std::to_string(tmpSelID), 1);
        gd->prefs().setInt("useFreeLock", 1);
        if (!tx.commit()) return;
    }
    gd->charUnLock[static_cast<size_t>(tmpSelID)] = true;
    hideEntry(objLock, tmpSelID);
    gd->useFreeLock = true;
    for (auto* badge : objFreeLock)
        if (badge) badge->setActive(false);
    OnHidePopupFreeLock();
    // Its badge is gone with the rest: the focus goes to the friend just unlocked.
    focusCharacter(unlocked);
}

void Scene_CharSelect::focusCharacter(int id) {
    engine::Node* thumb = Automation::findNode(engine().sceneRoot(), [&](engine::Node& n) {
        auto* t = n.get<TempID>();
        return t && t->id == id && n.get<ItemDataOrg>();
    });
    if (auto* button = thumb ? thumb->get<engine::ui::Button>() : nullptr)
        engine::ui::Focus::of(engine()).handTo(button);
}

engine::Node* Scene_CharSelect::modalCloseButton() const {
    if (engine::Node* close = closeButtonOf(popupUnlock, "OnButtonClosePopup")) return close;
    return closeButtonOf(popupFreeUnlock, "OnButtonFreeUnlockNo");
}

void Scene_CharSelect::OnButton_TopBar() {
    DisableButtonForSeconds(btnHome, 0.1f);
    DisableButtonForSeconds(btnCoin, 0.1f);
    ToggleTopBar();
}

void Scene_CharSelect::ToggleTopBar() { toggleBar(m_TopBar_IsOn, {btnHome, btnCoin}); }

void Scene_CharSelect::registerAutomation() {
    // The first node with the character's TempID that pick accepts.
    auto character = [](engine::Engine& engine, const std::string& rest,
                        bool (*pick)(const engine::Node&)) -> engine::Node* {
        auto id = Automation::number(rest);
        if (!id) return nullptr;
        return Automation::findNode(engine.sceneRoot(), [&](engine::Node& n) {
            auto* t = n.get<TempID>();
            return t && t->id == *id && pick(n);
        });
    };
    Automation::addTarget("char", [character](engine::Engine& engine, const std::string& rest) {
        return character(engine, rest, [](const engine::Node& n) { return n.get<ItemDataOrg>() != nullptr; });
    });
    Automation::addTarget("freebadge", [character](engine::Engine& engine, const std::string& rest) {
        return character(engine, rest, [](const engine::Node& n) { return n.name() == "freeBadge"; });
    });
}

}  // namespace game
