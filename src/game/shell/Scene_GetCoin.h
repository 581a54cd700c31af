#pragma once
// The coin screen: shows the balance and returns to the screen that opened it.
#include "game/shell/ScreenController.h"

namespace game {

class Scene_GetCoin : public ScreenControllerOf<Scene_GetCoin> {
public:
    static constexpr const char* kTypeName = "Scene_GetCoin";

    engine::Node *btnHome = nullptr, *spCoin = nullptr, *spBG = nullptr, *lblCoin = nullptr;
    bool m_TopBar_IsOn = false;

    void UpdateData();
    void OnButtonHome();
    void OnButtonGetCoin();
    void OnButton_TopBar() override;
    void ToggleTopBar() override;

    void bind(engine::Binder& b) override;
    void start() override;

protected:
    engine::Node* escapeButton() const override { return btnHome; }
};

}  // namespace game
