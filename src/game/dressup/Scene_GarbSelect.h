#pragma once
// The garment screen: dresses, shirts, pants and shoes from four sliding panels, with cancel
// picks, Undo, coin unlocks of whole categories, Back and Next.
#include <vector>

#include "game/dressup/SelectionScreen.h"

namespace game {

class Scene_GarbSelect : public ScreenControllerOf<Scene_GarbSelect, SelectionScreen> {
public:
    static constexpr const char* kTypeName = "Scene_GarbSelect";

    std::vector<engine::Node*> objDressLock, objShirtLock, objPantLock, objShoeLock;
    engine::Node *btnDress = nullptr, *btnShirt = nullptr, *btnPant = nullptr, *btnShoe = nullptr;
    engine::Node *svDress = nullptr, *svShirt = nullptr, *svPant = nullptr, *svShoe = nullptr;
    bool dress_on = false, shirt_on = false, pant_on = false, shoe_on = false;
    bool canPress = true;

    void ChangeItem(ItemData* data) override;
    void OnButtonBack() override;
    void OnButtonNext() override;
    void OnButton_Dress();
    void OnButton_Shirt();
    void OnButton_Pant();
    void OnButton_Shoe();
    void Toggle_Dress();
    void Toggle_Shirt();
    void Toggle_Pant();
    void Toggle_Shoe();
    void ResetSV() override;

    void bind(engine::Binder& b) override;
    void start() override;

protected:
    std::vector<Category> categories() override;
    ConfirmPopup::Question backQuestion() const override;

private:
    void categoryPressed(eTypeItem type);
};

}  // namespace game
