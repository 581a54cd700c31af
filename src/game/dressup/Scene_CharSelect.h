#pragma once
// The character selection: every character in its own outfit; an unlocked one is chosen, a
// locked one can be bought with coins, and one per installation can be unlocked for free.
#include <string>
#include <vector>

#include "game/screen/ScreenController.h"

namespace game {

class TempID;

class Scene_CharSelect : public ScreenControllerOf<Scene_CharSelect> {
public:
    static constexpr const char* kTypeName = "Scene_CharSelect";

    engine::Node *popupUnlock = nullptr, *popupFreeUnlock = nullptr, *btnHome = nullptr, *btnCoin = nullptr,
                 *lblCoin = nullptr;
    // The unlock popup's title and question, worded by the scene data: "{name}" in them shows
    // the character's name, "{price}" price_Hero; and the popup's line about the balance (how
    // many coins are missing when it is short, with its button to the coin screen).
    engine::Node *uiTitle = nullptr, *uiDetail = nullptr, *uiCoins = nullptr, *btnGetCoins = nullptr;
    std::vector<engine::Node*> objLock, objFreeLock;
    int tmpSelID = -1;
    bool m_TopBar_IsOn = false;

    void UpdateData();
    void OnButtonSelect();
    void OnButtonHome();
    void OnButtonGetCoin();
    void OnShowPopup(int id);
    void OnHidePopup();
    // Buys the character; a refusal (too few coins, a store that cannot keep it) is told in
    // the popup, which stays open.
    void OnButtonUnlock();
    void OnButtonClosePopup();
    void OnButtonFreeUnlock(const TempID& tempID);
    void OnButtonFreeUnlockYes();
    void OnButtonFreeUnlockNo();
    void OnHidePopupFreeLock();
    void FreeUnlock();
    void OnButton_TopBar() override;
    void ToggleTopBar() override;

    // The targets "char:ID" (the character's thumbnail) and "freebadge:ID" (its free-unlock
    // badge).
    static void registerAutomation();

    void bind(engine::Binder& b) override;
    void start() override;

protected:
    engine::Node* escapeButton() const override { return btnHome; }
    engine::Node* modalCloseButton() const override;

private:
    void hideEntry(std::vector<engine::Node*>& icons, int i);
    // Gives the focus to character id's thumbnail (once what covers it has gone).
    void focusCharacter(int id);
    std::string titleWording_, detailWording_;  // uiTitle's and uiDetail's texts as the scene data gives them
};

}  // namespace game
