#pragma once
// What the finished-look screen and the saved-look viewer share: the look drawn full size
// from the game state (figure, background, extras that cannot be dragged), the four screen
// buttons, and the save, share and confirmation popups. A save to the gallery appends a
// stored look; a save to the photo album captures the look alone, with the four buttons and
// the popups off. An e-mail that no composer could open is said in the confirmation popup.
// The two screens differ in where Back leads and whether Home asks first, and only the viewer
// binds the delete button.
#include <memory>
#include <vector>

#include "game/dressup/ExtrasLayer.h"
#include "game/dressup/OutfitView.h"
#include "game/screen/ScreenController.h"

namespace game {

class LookScreen : public ScreenController {
public:
    // The confirmation popup's texts.
    static constexpr const char* kSavedToGallery =
        "[b]Yay![/b]\n\nYour Dore  Is Saved!\nYou can find it in the Gallery!";
    static constexpr const char* kSavedToPhotos =
        "[b]Yay![/b]\n\nYour Dore  Is Saved!\nYou can find it in the Photo Album!";
    static constexpr const char* kGalleryFailed =
        "[b]Oh no![/b]\n\nYour Dore  Was Not Saved!\nThe gallery could not keep it.";
    static constexpr const char* kPhotosFailed =
        "[b]Oh no![/b]\n\nYour Dore  Was Not Saved!\nThe photo album could not be written.";
    static constexpr const char* kEmailFailed =
        "[b]Oh no![/b]\n\nYour Dore  Was Not Sent!\nNo e-mail program opened it.";
    static constexpr const char* kDeleteFailed =
        "[b]Oh no![/b]\n\nYour Dore  Was Not Deleted!\nThe gallery could not change.";

    FigureHolders figure;
    ExtrasLayer extras;  // spBG, pfExtra, anchorCenter
    engine::Node *btnBack = nullptr, *btnHome = nullptr, *btnSave = nullptr, *btnShare = nullptr;
    engine::Node *pnPopup = nullptr, *pnPopupConfirm = nullptr, *lblConfirm = nullptr, *pnPopupShare = nullptr;
    // The viewer's delete button and its Yes / No popup (optional: the finished look has none).
    engine::Node *btnDelete = nullptr, *pnPopupDelete = nullptr;

    virtual void OnButtonBack() = 0;
    // Leaves for the main menu: bound to the Home button, which on the finished look asks
    // first while the look is the player's work and no save has kept it.
    void OnButtonHome();
    void OnButtonSave();
    void OnButtonShare();
    void OnButtonSaveGallery();
    void OnButtonSavePhotos();
    void OnButtonCancel();
    void OnButtonOK();
    void OnButtonFacebook();
    void OnButtonEmail();
    void OnButtonCancelShare();
    // The viewer's delete: its popup, and on Yes the stored look it shows removed and the
    // gallery opened; a store that refuses says so in the confirmation popup.
    void OnButtonDelete();
    void OnButtonDeleteYes();
    void OnButtonDeleteNo();
    void InitOther();
    void InitCharacter();

    void bind(engine::Binder& b) override;
    void awake() override;
    void start() override;

protected:
    engine::Node* escapeButton() const override { return btnBack; }
    // Whether this screen's look is one the player is building (the finished look), which
    // Home would give up, or one already stored (the viewer).
    virtual bool buildsTheLook() const { return false; }
    engine::Node* modalCloseButton() const override;

private:
    // The Home button: OnButtonHome(), after a Yes when it would give up work no save kept.
    void homePressed();
    // A save kept the look as it is now.
    void kept();
    // Moves a popup (the save, confirmation, share or delete popup) in with its children, or out.
    static void showPopup(engine::Node* popup);
    static void hidePopup(engine::Node* popup);
    void HideButton();
    void ShowButton();
    // Switches off the popups that are on; the ones it switched off.
    std::vector<engine::Node*> hidePopups();
    void emailNotOpened();
    // Says in the confirmation popup what happened.
    void confirm(const char* text);

    // Alive as long as this screen: a composer that fails after the screen was left finds it gone.
    std::shared_ptr<LookScreen*> self_;
};

}  // namespace game
