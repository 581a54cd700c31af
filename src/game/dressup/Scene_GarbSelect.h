#pragma once
// The garment screen: dresses, shirts, pants and shoes from four sliding panels, with cancel
// picks, Undo, coin unlocks of whole categories, Back and Next.
#include "game/dressup/SelectionScreen.h"

namespace game {

class Scene_GarbSelect : public ScreenControllerOf<Scene_GarbSelect, SelectionScreen> {
public:
    static constexpr const char* kTypeName = "Scene_GarbSelect";

    bool canPress = true;

    Scene_GarbSelect() : ScreenControllerOf("GarbSelect") {}

    void ChangeItem(ItemData* data) override;
    void OnButtonBack() override;
    void OnButtonNext() override;
    void ResetSV() override;

    void bind(engine::Binder& b) override;
    void start() override;

protected:
    ConfirmPopup::Question backQuestion() const override;
    // While canPress: the panel's buttons held back for a moment, and the panel toggled.
    void categoryPressed(Panel& p) override;
};

}  // namespace game
