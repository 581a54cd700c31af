#pragma once
// What the garment and the accessory screens share: the figure, the balance label, the lock
// icons and the unlock popup of their lockable categories, the category panels that slide in
// and out with the worn item marked, Undo (also on Ctrl+Z) with the look as the screen was
// entered, the coin button and the free-coin button, whose video, watched to its end, grants
// coins.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/dressup/OutfitView.h"
#include "game/screen/ScreenController.h"
#include "game/state/eTypeItem.h"

namespace game {

class ItemData;

class SelectionScreen : public ScreenController {
public:
    // The look as this screen shows it: the outfit and, on a screen with stickers, the
    // background and each sticker with where it is stored and where it stands.
    struct Sticker {
        Item item;
        engine::Vec3 stored, shown;
    };
    struct Snapshot {
        Character outfit;
        Slot background;
        std::vector<Sticker> stickers;
        // The same to the player's eye: the same items in every slot, the same background,
        // the same stickers in the same places. Unlike Look's comparison (what Back asks
        // about), an unset slot or background differs from one set, as Undo puts back the one
        // it kept, and stickers are compared where they stand on the screen (a drag not yet
        // stored counts), within half a pixel of where Undo puts them back.
        bool sameAs(const Snapshot& other) const;
    };

    FigureHolders figure;
    engine::Node *popupUnlock = nullptr, *uiTitle = nullptr, *uiDetail = nullptr, *lblCoin = nullptr;
    // The popup's lines under its question: what the price opens, and the balance against it
    // (how many coins are missing when it is short, with the button to the coin screen).
    engine::Node *uiOffer = nullptr, *uiCoins = nullptr, *btnGetCoins = nullptr;
    engine::Node *btnFreeCoin = nullptr, *btnBack = nullptr, *btnUndo = nullptr, *btnCoin = nullptr, *btnNext = nullptr;
    eTypeItem tmpSelType = DRESS;
    // Setting: the coins a video of the free-coin button grants when watched to its end.
    std::int32_t freeCoinReward = 0;
    // The undo list: the look before each change the player made here, newest last.
    std::vector<Snapshot> actions;

    // An unlocked item was pressed: the screen puts it on (ChangeItem), and the look before
    // is kept for Undo when the pick changed what the player sees.
    void OnItem(ItemData* data);
    virtual void ChangeItem(ItemData* data) = 0;
    // Leaves by Back, giving up the look: bound to the Back button, which asks first
    // (backQuestion()) when the look holds the player's work, and runs this on Yes.
    virtual void OnButtonBack() = 0;
    virtual void OnButtonNext() = 0;

    // Takes back the newest change (a garment, hair, an accessory, a sticker added or
    // removed, a background), one a press; nothing once the look is as the screen was entered.
    void OnButtonUndo();
    void UpdateData();
    void InitKeyLock();
    void InitCharacter();
    // Opens the popup for a locked category; `tapped` is the item that asked for it, put on
    // once the category is bought.
    void OnShowPopup(eTypeItem type, ItemData* tapped = nullptr);
    void OnHidePopup();
    void OnButtonClosePopup() { OnHidePopup(); }
    // Buys the category and puts on the item that was tapped; a refusal (too few coins, a
    // store that cannot keep it) is told in the popup, which stays open.
    void OnButtonUnlock();
    // The coin screen, which comes back to this screen as it was left, Undo list included.
    void OnButtonGetCoin();
    void OnButtonFreeCoin();
    virtual void ResetSV();

    // What the player sees now, and whether it differs from the look this screen was entered
    // with (a visit to the coin screen does not count as leaving).
    virtual Snapshot capture() const;
    bool lookChanged() const { return !capture().sameAs(entryLook_); }

    // Esc and the screen's keys, then the worn marks, again whenever the look has changed.
    void update(float dt) override;

protected:
    // One category chosen on this screen, as its scene data binds it (kCategories gives the
    // names): its lock icons (none for backgrounds), its item panel sv<Word>, its category
    // button btn<Word> and whether the panel shows.
    struct Panel {
        const ItemCategory* category = nullptr;
        std::vector<engine::Node*> locks;
        engine::Node* panel = nullptr;
        engine::Node* button = nullptr;
        bool on = false;
    };
    // The screen of that scene: it offers the categories kCategories chooses there, in order.
    explicit SelectionScreen(std::string_view scene);
    std::vector<Panel> panels;

    // Binds the shared fields and handlers; each screen's bind() calls it first.
    void bindSelection(engine::Binder& b);
    // Binds each category's fields and its handlers OnButton_<Word>, Disable_<Word> and
    // Enable_<Word> (which switch the category button's toggle off and on); each screen's
    // bind() calls it last.
    void bindCategories(engine::Binder& b);
    // The entrance: the shared buttons, then each category's button.
    void playSelectionEntrance();
    // A category button was pressed.
    virtual void categoryPressed(Panel& p) = 0;
    // The last step of a screen's start: the look as entered, or the Undo list and entry look
    // it had when it opened the coin screen, now that it is back with that look.
    void enterLook();
    // Puts back what differs from `look` among what Undo takes back.
    virtual void restore(const Snapshot& look);
    // Before the coin screen opens: what must outlive the screen for it to come back as it was.
    virtual void keepForReturn() {}
    // The panel toggle: a panel that shows moves back in; any other press resets every
    // panel and moves this one out, so it shows at the first press. The flags say which
    // panel shows.
    void togglePanel(Panel& p);
    // A layer swap: the kind's holder shows the named item, or for the empty name the base
    // outfit's item of the same slot; the current outfit's slot then takes what the holder
    // shows. False for kinds that are not a figure layer (extras, backgrounds).
    bool applyLayer(eTypeItem type, const std::string& name);
    // Switches a category button's toggle behaviour off or on.
    static void setToggle(engine::Node* button, bool on);
    Panel* panelOf(eTypeItem type);
    // Both unset, or both set with the same item name.
    static bool sameItem(const Slot& a, const Slot& b);
    engine::Node* escapeButton() const override { return btnBack; }
    // What the Back button asks while the look is not the chosen character's own.
    virtual ConfirmPopup::Question backQuestion() const = 0;
    engine::Node* modalCloseButton() const override;
    void screenKeys(const engine::Input& in) override;
    engine::Resources& resources();

private:
    // The Back button: OnButtonBack(), after a Yes when the look holds the player's work.
    void backPressed();
    // Shows the "worn" mark of each item tile of this screen's panels whose item the look wears
    // (the cancel tile when it wears none of the category).
    void markWorn();
    std::vector<std::optional<std::string>> marked_;  // what the marks show, by panel
    Snapshot entryLook_;
    ItemData* tapped_ = nullptr;  // the locked item the open popup was opened for
};

}  // namespace game
