#pragma once
// The accessory screen: hair, bags and necklaces, any number of stickers dragged into place,
// and the background, with Undo, coin unlocks, Back (gives the look up) and Next.
#include <vector>

#include "game/dressup/ExtrasLayer.h"
#include "game/dressup/SelectionScreen.h"

namespace game {

class Scene_AcceSelect : public ScreenControllerOf<Scene_AcceSelect, SelectionScreen> {
public:
    static constexpr const char* kTypeName = "Scene_AcceSelect";

    ExtrasLayer extras;
    std::vector<engine::Node*> objHairLock, objBagLock, objNecklaceLock, objExtras;
    engine::Node *btnHair = nullptr, *btnBag = nullptr, *btnNecklace = nullptr, *btnExtra = nullptr, *btnBG = nullptr;
    engine::Node *svHair = nullptr, *svBag = nullptr, *svNecklace = nullptr, *svExtra = nullptr, *svBG = nullptr;
    bool Hair_on = false, Bag_on = false, Necklace_on = false, Extra_on = false, BG_on = false;

    void ChangeItem(ItemData* data) override;
    void OnButtonBack() override;
    void OnButtonNext() override;
    void InitOther();
    void AddExtra(const std::string& strData);
    void RemoveExtra();
    void OnButton_Hair();
    void OnButton_Bag();
    void OnButton_Necklace();
    void OnButton_Extra();
    void OnButton_BG();

    void bind(engine::Binder& b) override;
    void start() override;

    // Valid once the screen has started and rebuilt the stickers.
    Snapshot capture() const override;

protected:
    std::vector<Category> categories() override;
    ConfirmPopup::Question backQuestion() const override;
    void restore(const Snapshot& look) override;
    // The stickers' places are stored, so that they stand where they were when it comes back.
    void keepForReturn() override;

private:
    void categoryPressed(eTypeItem type);
};

}  // namespace game
