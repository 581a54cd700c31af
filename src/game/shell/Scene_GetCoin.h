#pragma once
// The coin screen: shows the balance and when the next daily reward is due, plays the
// rewarded video of its coin button (watched to its end, it grants coins as the dressing
// screens' free-coin button does), and returns to the screen that opened it.
#include <cstdint>
#include <string>

#include "core/Routine.h"
#include "game/screen/ScreenController.h"

namespace game {

class Scene_GetCoin : public ScreenControllerOf<Scene_GetCoin> {
public:
    static constexpr const char* kTypeName = "Scene_GetCoin";
    // How long the line under the balance says that no video is ready.
    static constexpr double kNoVideoSeconds = 3.0;
    static constexpr const char* kNoVideoText = "No video is ready yet.\nPlease try again soon!";
    static constexpr const char* kRewardWaitsText = "Your daily reward waits\non the Main Menu!";
    static constexpr const char* kComeBackText = "Come back every day\nfor more coins!";

    engine::Node *btnHome = nullptr, *spCoin = nullptr, *spBG = nullptr, *lblCoin = nullptr;
    // The line under the balance: when the next daily reward is due, or that no video is ready.
    engine::Node* lblDaily = nullptr;
    // The coin button's caption, which names its coins.
    engine::Node* lblGetCoin = nullptr;
    // Setting: the coins a video of the coin button grants when watched to its end.
    std::int32_t freeCoinReward = 0;
    bool m_TopBar_IsOn = false;

    void UpdateData();
    void OnButtonHome();
    // Plays the rewarded video; when none is ready, the line under the balance says so.
    void OnButtonGetCoin();
    void OnButton_TopBar() override;
    void ToggleTopBar() override;

    void bind(engine::Binder& b) override;
    void start() override;

protected:
    engine::Node* escapeButton() const override { return btnHome; }

private:
    // Keeps the line under the balance up to date, minute by minute.
    engine::Routine showDailyLine();
    // The line as it is now, and in how many seconds it changes (negative: not by itself).
    std::string dailyLine(double& changesIn) const;
    int lineRun_ = 0;           // the newest showDailyLine; an older one ends at its next wake
    double noVideoUntil_ = -1;  // game time until which the line says that no video is ready
};

}  // namespace game
