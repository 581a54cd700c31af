#pragma once
// What the garment and the accessory screens share: the figure, the balance label, the lock
// icons and the unlock popup of their lockable categories, the category panels that slide in
// and out with the worn item marked, Undo on Ctrl+Z, the coin button and the free-coin button,
// whose video, watched to its end, grants coins.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/dressup/OutfitView.h"
#include "game/shell/ScreenController.h"
#include "game/state/eTypeItem.h"

namespace game {

class ItemData;

class SelectionScreen : public ScreenController {
public:
    FigureHolders figure;
    engine::Node *popupUnlock = nullptr, *uiTitle = nullptr, *uiDetail = nullptr, *lblCoin = nullptr;
    engine::Node *btnFreeCoin = nullptr, *btnBack = nullptr, *btnUndo = nullptr, *btnCoin = nullptr, *btnNext = nullptr;
    eTypeItem tmpSelType = DRESS;
    // Setting: the coins a video of the free-coin button grants when watched to its end.
    std::int32_t freeCoinReward = 0;

    virtual void OnItem(ItemData* data) = 0;
    virtual void OnButtonUndo() = 0;
    // Leaves by Back, giving up the look: bound to the Back button, which asks first (backQuestion())
    // when the look holds the player's work, and runs this on Yes.
    virtual void OnButtonBack() = 0;
    virtual void OnButtonNext() = 0;

    void UpdateData();
    void InitKeyLock();
    void InitCharacter();
    void OnShowPopup(eTypeItem type);
    void OnHidePopup();
    void OnButtonClosePopup() { OnHidePopup(); }
    void OnButtonUnlock();
    void OnButtonGetCoin();
    void OnButtonFreeCoin();
    virtual void ResetSV();

    // Esc and the screen's keys, then the worn marks, again whenever the look has changed.
    void update(float dt) override;

protected:
    // One category of this screen: its kind, lock icons (none for backgrounds), panel, category
    // button and panel flag.
    struct Category {
        eTypeItem type;
        const char* name;  // as the category's handlers spell it: "Dress" in OnButton_Dress
        std::vector<engine::Node*>* locks;
        engine::Node* panel;
        engine::Node* button;
        bool* on;
    };
    // This screen's categories, in the order its refreshes visit them.
    virtual std::vector<Category> categories() = 0;

    // Binds the shared fields and handlers; each screen's bind() calls it first.
    void bindSelection(engine::Binder& b);
    // The panel toggle: a set flag moves the panel in; a clear one resets every panel and
    // moves this one out.
    void togglePanel(Category c);
    // A layer swap: the kind's holder shows the named item, or for the empty name the base
    // outfit's item of the same slot; the current outfit's slot then takes what the holder
    // shows. False for kinds that are not a figure layer (extras, backgrounds).
    bool applyLayer(eTypeItem type, const std::string& name);
    // Switches a category button's toggle behaviour off or on.
    static void setToggle(engine::Node* button, bool on);
    Category* category(eTypeItem type, std::vector<Category>& list);
    engine::Node* escapeButton() const override { return btnBack; }
    // What the Back button asks while the look is not the chosen character's own.
    virtual ConfirmPopup::Question backQuestion() const = 0;
    engine::Node* modalCloseButton() const override;
    void screenKeys(const engine::Input& in) override;
    engine::Resources& resources();

private:
    // The Back button: OnButtonBack(), after a Yes when the look holds the player's work.
    void backPressed();
    // Waits out the video on screen, then shows the balance it may have raised.
    engine::Routine showBalanceAfterVideo();
    // Shows the "worn" mark of each item tile of this screen's panels whose item the look wears
    // (the cancel tile when it wears none of the category).
    void markWorn();
    std::vector<std::optional<std::string>> marked_;  // what the marks show, by category
};

}  // namespace game
