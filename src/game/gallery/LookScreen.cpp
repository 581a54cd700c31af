#include "game/gallery/LookScreen.h"

#include <optional>

#include "core/Binder.h"
#include "core/Context.h"
#include "core/Engine.h"
#include "core/Log.h"
#include "game/gallery/DeviceServicesData.h"
#include "game/shell/Kel_MusicControl.h"
#include "game/state/GameData.h"
#include "game/state/Look.h"
#include "ui/Button.h"
#include "ui/UIAnimation.h"
#include "ui/UIAnimator.h"

namespace game {

using engine::ui::Children;
using engine::ui::UIAnimator;

namespace {

// The look the last save of this run kept (to the gallery or the photo album).
struct KeptLook {
    std::optional<Look> look;
};
std::optional<Look>& keptLook() { return engine::Context::current().get<KeptLook>().look; }

// A popup is open from its move in until its move out.
bool isOpen(const engine::Node* popup) {
    if (!popup || !popup->activeInHierarchy()) return false;
    auto* a = popup->get<engine::ui::UIAnimation>();
    return a && !a->isOut();
}

// The first button under root bound to the handler.
engine::Node* buttonBoundTo(engine::Node* root, std::string_view handler) {
    if (!root) return nullptr;
    if (auto* b = root->get<engine::ui::Button>())
        for (const auto& name : b->handlerNames())
            if (name == handler) return root;
    for (const auto& ch : root->children())
        if (auto* n = buttonBoundTo(ch.get(), handler)) return n;
    return nullptr;
}

}  // namespace

void LookScreen::bind(engine::Binder& b) {
    bindChrome(b);
    figure.bind(b);
    extras.bind(b);
    b.field("btnBack", btnBack);
    b.field("btnHome", btnHome);
    b.field("btnSave", btnSave);
    b.field("btnShare", btnShare);
    b.field("pnPopup", pnPopup);
    b.field("pnPopupConfirm", pnPopupConfirm);
    b.field("lblConfirm", lblConfirm);
    b.field("pnPopupShare", pnPopupShare);
    b.field("btnDelete", btnDelete, engine::Need::Optional);
    b.field("pnPopupDelete", pnPopupDelete, engine::Need::Optional);
    b.handler("OnButtonBack", [this](engine::Node&) { OnButtonBack(); });
    b.handler("OnButtonHome", [this](engine::Node&) { homePressed(); });
    b.handler("OnButtonSave", [this](engine::Node&) { OnButtonSave(); });
    b.handler("OnButtonShare", [this](engine::Node&) { OnButtonShare(); });
    b.handler("OnButtonSaveGallery", [this](engine::Node&) { OnButtonSaveGallery(); });
    b.handler("OnButtonSavePhotos", [this](engine::Node&) { OnButtonSavePhotos(); });
    b.handler("OnButtonCancel", [this](engine::Node&) { OnButtonCancel(); });
    b.handler("OnButtonOK", [this](engine::Node&) { OnButtonOK(); });
    b.handler("OnButtonFacebook", [this](engine::Node&) { OnButtonFacebook(); });
    b.handler("OnButtonEmail", [this](engine::Node&) { OnButtonEmail(); });
    b.handler("OnButtonCancelShare", [this](engine::Node&) { OnButtonCancelShare(); });
    b.handler("OnButtonDelete", [this](engine::Node&) { OnButtonDelete(); });
    b.handler("OnButtonDeleteYes", [this](engine::Node&) { OnButtonDeleteYes(); });
    b.handler("OnButtonDeleteNo", [this](engine::Node&) { OnButtonDeleteNo(); });
}

void LookScreen::awake() {
    ScreenController::awake();
    self_ = std::make_shared<LookScreen*>(this);
}

void LookScreen::start() {
    if (auto* music = Kel_MusicControl::Instance()) music->PlayCompMusic();
    if (btnDelete) btnDelete->setActive(true);  // off in the prefab: only the viewer binds it
    playEntrance({btnBack, btnHome, btnSave, btnShare, btnDelete});
    InitOther();
    InitCharacter();
}

void LookScreen::InitOther() {
    if (GameData* gd = GameData::Instance()) extras.InitOther(engine(), *gd, ExtrasEditing::Fixed);
}

void LookScreen::InitCharacter() {
    if (GameData* gd = GameData::Instance()) game::InitCharacter(gd->tCharacter, figure, engine().resources());
}

void LookScreen::OnButtonHome() { engine().loadScene("MainMenu"); }

void LookScreen::homePressed() {
    GameData* gd = GameData::Instance();
    const bool givesUpWork = gd && buildsTheLook() && Look::current(*gd) != Look::own(*gd) &&
                             keptLook() != Look::current(*gd);
    if (!givesUpWork) {
        OnButtonHome();
        return;
    }
    ask({"Leave without saving?", "Save it first to find it again in your gallery.", "ui\\leave"},
        [this] { OnButtonHome(); });
}

void LookScreen::kept() {
    if (GameData* gd = GameData::Instance()) keptLook() = Look::current(*gd);
}

void LookScreen::OnButtonSave() {
    DisableButtonForSeconds(pnPopup, 0.0f);
    Show_Popup();
}

void LookScreen::OnButtonShare() {
    DisableButtonForSeconds(pnPopupShare, 0.0f);
    Show_PopupShare();
}

void LookScreen::OnButtonSaveGallery() {
    GameData* gd = GameData::Instance();
    const bool saved = gd && gd->SaveData();
    if (saved) kept();
    Hide_Popup();
    confirm(saved ? kSavedToGallery : kGalleryFailed);
}

void LookScreen::OnButtonSavePhotos() {
    // The picture holds the look and nothing else: the capture is taken inside the bridge's
    // call, while the four buttons and the popups are off; they are back before anything is
    // drawn again, and the save popup then moves out from where it was.
    HideButton();
    const std::vector<engine::Node*> popups = hidePopups();
    DeviceServicesData* bridge = DeviceServicesData::Instance();
    if (!bridge) engine::Log::line("Photo album: this screen has no device services; nothing was saved");
    const bool saved = bridge && bridge->OnSaveScreenshotPress();
    if (saved) kept();
    ShowButton();
    for (engine::Node* p : popups) p->setActive(true);
    Hide_Popup();
    confirm(saved ? kSavedToPhotos : kPhotosFailed);
}

void LookScreen::OnButtonCancel() { Hide_Popup(); }
void LookScreen::OnButtonOK() { Hide_PopupConfirm(); }
void LookScreen::OnButtonFacebook() { Hide_PopupShare(); }

void LookScreen::OnButtonEmail() {
    Hide_PopupShare();
    DeviceServicesData* bridge = DeviceServicesData::Instance();
    if (!bridge) {
        engine::Log::line("E-mail: this screen has no device services; the composer was not opened");
        emailNotOpened();
        return;
    }
    bridge->OnEmailSharePress([self = std::weak_ptr<LookScreen*>(self_)] {
        if (auto s = self.lock()) (*s)->emailNotOpened();
    });
}

void LookScreen::emailNotOpened() { confirm(kEmailFailed); }

void LookScreen::confirm(const char* text) {
    setLabel(lblConfirm, text);
    Show_PopupConfirm();
}

void LookScreen::OnButtonCancelShare() { Hide_PopupShare(); }

void LookScreen::OnButtonDelete() {
    DisableButtonForSeconds(pnPopupDelete, 0.0f);
    Show_PopupDelete();
}

void LookScreen::OnButtonDeleteYes() {
    Hide_PopupDelete();
    GameData* gd = GameData::Instance();
    if (gd && gd->viewedLook < 0) engine::Log::line("Viewer: no stored look is open; nothing was deleted");
    if (gd && gd->viewedLook >= 0 && gd->DeleteData(gd->viewedLook)) {
        engine().loadScene("Gallery");
        return;
    }
    confirm(kDeleteFailed);
}

void LookScreen::OnButtonDeleteNo() { Hide_PopupDelete(); }

void LookScreen::Show_Popup() {
    if (pnPopup) UIAnimator::moveIn(*pnPopup, Children::Included);
}
void LookScreen::Hide_Popup() {
    if (pnPopup) UIAnimator::moveOut(*pnPopup, Children::Included);
}
void LookScreen::Show_PopupConfirm() {
    if (pnPopupConfirm) UIAnimator::moveIn(*pnPopupConfirm, Children::Included);
}
void LookScreen::Hide_PopupConfirm() {
    if (pnPopupConfirm) UIAnimator::moveOut(*pnPopupConfirm, Children::Included);
}
void LookScreen::Show_PopupShare() {
    if (pnPopupShare) UIAnimator::moveIn(*pnPopupShare, Children::Included);
}
void LookScreen::Hide_PopupShare() {
    if (pnPopupShare) UIAnimator::moveOut(*pnPopupShare, Children::Included);
}

void LookScreen::Show_PopupDelete() {
    if (pnPopupDelete) UIAnimator::moveIn(*pnPopupDelete, Children::Included);
}
void LookScreen::Hide_PopupDelete() {
    if (pnPopupDelete) UIAnimator::moveOut(*pnPopupDelete, Children::Included);
}

void LookScreen::HideButton() {
    for (engine::Node* b : {btnBack, btnHome, btnSave, btnShare, btnDelete})
        if (b) b->setActive(false);
}

void LookScreen::ShowButton() {
    for (engine::Node* b : {btnBack, btnHome, btnSave, btnShare, btnDelete})
        if (b) b->setActive(true);
}

std::vector<engine::Node*> LookScreen::hidePopups() {
    std::vector<engine::Node*> off;
    for (engine::Node* p : {pnPopup, pnPopupConfirm, pnPopupShare, pnPopupDelete})
        if (p && p->activeSelf()) {
            p->setActive(false);
            off.push_back(p);
        }
    return off;
}

engine::Node* LookScreen::modalCloseButton() const {
    // The popup drawn on top first.
    if (isOpen(pnPopupConfirm)) return buttonBoundTo(pnPopupConfirm, "OnButtonOK");
    if (isOpen(pnPopupShare)) return buttonBoundTo(pnPopupShare, "OnButtonCancelShare");
    if (isOpen(pnPopupDelete)) return buttonBoundTo(pnPopupDelete, "OnButtonDeleteNo");
    if (isOpen(pnPopup)) return buttonBoundTo(pnPopup, "OnButtonCancel");
    return nullptr;
}

}  // namespace game
