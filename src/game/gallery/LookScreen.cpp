/*
 * Runs the screen that shows the finished look and lets the player save, share or delete it. The
 * main buttons open popups; a popup's button closes its popup and does the work, and a save's
 * result or a failed e-mail or delete is then told in the confirm popup. The look itself comes
 * from GameData, while photos and e-mail go through the DeviceServicesData of the screen.
 * Successful saves are remembered through kept(), so that homePressed can tell whether leaving
 * would lose work.
 */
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
// Returns a reference, so kept() can assign through it. It lives in the game context and therefore
// outlasts the screen. Just the latest look is held: after saving one look and then another, the
// first no longer counts as kept.
std::optional<Look>& keptLook() { return engine::Context::current().get<KeptLook>().look; }

// A popup is open from its move in until its move out.
bool isOpen(const engine::Node* popup) {
    // Being active is not enough, as a popup that has moved out may still be active; isOut()
    // settles it. A popup without a UIAnimation counts as closed.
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

// The popups, the one drawn on top first, each with the handler of its button that Back
// presses while it is open.
struct Popup {
    engine::Node* LookScreen::*popup;
    const char* close;
};
// The order matters: modalCloseButton takes the first open row, so with the confirm and the save
// popup both open, Back presses OnButtonOK. hidePopups walks the same table, so a popup without a
// row here would stay visible in the saved photo.
constexpr Popup kPopups[] = {
    {&LookScreen::pnPopupConfirm, "OnButtonOK"},
    {&LookScreen::pnPopupShare, "OnButtonCancelShare"},
    {&LookScreen::pnPopupDelete, "OnButtonDeleteNo"},
    {&LookScreen::pnPopup, "OnButtonCancel"},
};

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
    // Goes to homePressed, not straight to OnButtonHome, so the question about unsaved work comes
    // first.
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
    // The game:: prefix is needed: inside this class the plain name finds the member
    // InitCharacter, which hides the free function.
    if (GameData* gd = GameData::Instance()) game::InitCharacter(gd->tCharacter, figure, engine().resources());
}

void LookScreen::OnButtonHome() { engine().loadScene("MainMenu"); }

void LookScreen::homePressed() {
    GameData* gd = GameData::Instance();
    // Asks just when this screen builds the look, the look differs from the character's own, and
    // it is not the one last kept. Right after a successful save the third test fails and Home
    // leaves at once; before the first save keptLook() is unset, which compares unequal to any
    // look, so a changed look brings the question. Without GameData there is nothing to compare
    // and Home leaves directly.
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
    showPopup(pnPopup);
}

void LookScreen::OnButtonShare() {
    DisableButtonForSeconds(pnPopupShare, 0.0f);
    showPopup(pnPopupShare);
}

void LookScreen::OnButtonSaveGallery() {
    GameData* gd = GameData::Instance();
    // Stays false without GameData too, so that case also closes the popup and reports
    // kGalleryFailed.
    bool saved = false;
    if (gd) {
        const engine::Status stored = gd->SaveData();
        if (!stored) engine::Log::line(stored.error());
        saved = stored.ok();
    }
    if (saved) kept();
    hidePopup(pnPopup);
    confirm(saved ? kSavedToGallery : kGalleryFailed);
}

void LookScreen::OnButtonSavePhotos() {
    // The picture holds the look and nothing else: the capture is taken inside the bridge's
    // call, while the four buttons and the popups are off; they are back before anything is
    // drawn again, and the save popup then moves out from where it was.
    HideButton();
    // From HideButton on, each path has to reach ShowButton and the loop that switches the popups
    // back on; an early return in between would leave the screen without its buttons.
    const std::vector<engine::Node*> popups = hidePopups();
    DeviceServicesData* bridge = DeviceServicesData::Instance();
    const engine::Status saved = bridge ? bridge->OnSaveScreenshotPress()
                                        : engine::Failure{
                                              "Photo album: this screen has no device services; nothing was saved"};
    if (saved) kept();
    else engine::Log::line(saved.error());
    ShowButton();
    // Switches on just what hidePopups switched off, so a popup that was inactive before the
    // capture stays inactive.
    for (engine::Node* p : popups) p->setActive(true);
    hidePopup(pnPopup);
    confirm(saved ? kSavedToPhotos : kPhotosFailed);
}

void LookScreen::OnButtonCancel() { hidePopup(pnPopup); }
void LookScreen::OnButtonOK() { hidePopup(pnPopupConfirm); }
void LookScreen::OnButtonFacebook() { hidePopup(pnPopupShare); }

void LookScreen::OnButtonEmail() {
    hidePopup(pnPopupShare);
    DeviceServicesData* bridge = DeviceServicesData::Instance();
    if (!bridge) {
        engine::Log::line("E-mail: this screen has no device services; the composer was not opened");
        emailNotOpened();
        return;
    }
    // The callback can run inside this call, when the device has no services, or in a later frame
    // when the screen may be gone. The weak pointer covers the second case.
    bridge->OnEmailSharePress([self = std::weak_ptr<LookScreen*>(self_)] {
        if (auto s = self.lock()) (*s)->emailNotOpened();
    });
}

void LookScreen::emailNotOpened() { confirm(kEmailFailed); }

void LookScreen::confirm(const char* text) {
    setLabel(lblConfirm, text);
    showPopup(pnPopupConfirm);
}

void LookScreen::OnButtonCancelShare() { hidePopup(pnPopupShare); }

void LookScreen::OnButtonDelete() {
    DisableButtonForSeconds(pnPopupDelete, 0.0f);
    showPopup(pnPopupDelete);
}

void LookScreen::OnButtonDeleteYes() {
    hidePopup(pnPopupDelete);
    GameData* gd = GameData::Instance();
    if (gd && gd->viewedLook < 0) engine::Log::line("Viewer: no stored look is open; nothing was deleted");
    // 0 is a valid id; negative means none. After a successful delete the gallery loads and the
    // return skips the failure message. A missing GameData, a negative id and a failed delete all
    // end in kDeleteFailed.
    if (gd && gd->viewedLook >= 0) {
        const engine::Status deleted = gd->DeleteData(gd->viewedLook);
        if (deleted) {
            engine().loadScene("Gallery");
            return;
        }
        engine::Log::line(deleted.error());
    }
    confirm(kDeleteFailed);
}

void LookScreen::OnButtonDeleteNo() { hidePopup(pnPopupDelete); }

void LookScreen::showPopup(engine::Node* popup) {
    if (popup) UIAnimator::moveIn(*popup, Children::Included);
}

void LookScreen::hidePopup(engine::Node* popup) {
    if (popup) UIAnimator::moveOut(*popup, Children::Included);
}

void LookScreen::HideButton() {
    for (engine::Node* b : {btnBack, btnHome, btnSave, btnShare, btnDelete})
        if (b) b->setActive(false);
}

// Switches on each bound button without regard to its state before HideButton, unlike the popups,
// whose earlier state is kept in a list.
void LookScreen::ShowButton() {
    for (engine::Node* b : {btnBack, btnHome, btnSave, btnShare, btnDelete})
        if (b) b->setActive(true);
}

std::vector<engine::Node*> LookScreen::hidePopups() {
    std::vector<engine::Node*> off;
    for (const Popup& row : kPopups)
        if (engine::Node* p = this->*row.popup; p && p->activeSelf()) {
            p->setActive(false);
            off.push_back(p);
        }
    return off;
}

engine::Node* LookScreen::modalCloseButton() const {
    // The first open popup decides: if it lacks the named button the result is null, and popups
    // further down the table are not tried.
    for (const Popup& row : kPopups)
        if (isOpen(this->*row.popup)) return buttonBoundTo(this->*row.popup, row.close);
    return nullptr;
}

}  // namespace game
