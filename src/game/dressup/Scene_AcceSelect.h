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

    Scene_AcceSelect() : ScreenControllerOf("AcceSelect") {}

    void ChangeItem(ItemData* data) override;
    void OnButtonBack() override;
    void OnButtonNext() override;
    void InitOther();
    void AddExtra(const std::string& strData);
    void RemoveExtra();

    void bind(engine::Binder& b) override;
    void start() override;

    // Valid once the screen has started and rebuilt the stickers.
    Snapshot capture() const override;

protected:
    ConfirmPopup::Question backQuestion() const override;
    void restore(const Snapshot& look) override;
    // The stickers' places are stored, so that they stand where they were when it comes back.
    void keepForReturn() override;
    // The panel's buttons held back until the next frame, and the panel toggled.
    void categoryPressed(Panel& p) override;
};

}  // namespace game
