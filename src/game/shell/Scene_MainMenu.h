#pragma once
// The main menu: Play, Gallery, the music button, the balance, the bar toggles, T for a
// screenshot, and Back, which asks whether to quit the game (or, where the device's Back leaves
// an app at its home screen, quits at once).
#include <cstdint>
#include <string>

#include "game/screen/ScreenController.h"

namespace game {

class Scene_MainMenu : public ScreenControllerOf<Scene_MainMenu> {
public:
    static constexpr const char* kTypeName = "Scene_MainMenu";

    engine::Node *spCharacter = nullptr, *spLogo = nullptr, *spBG = nullptr, *btnAudio = nullptr, *btnPlay = nullptr,
                 *btnMore = nullptr, *btnGallery = nullptr;
    // The line that tells the player progress cannot be saved right now: shown on the first
    // main menu of a run whose store cannot keep changes, hidden otherwise.
    engine::Node* lblNoSave = nullptr;
    // The balance badge and its label; a balance that grows while the menu is up (a daily
    // reward claimed) counts up to the new sum.
    engine::Node *spCoin = nullptr, *lblCoin = nullptr;
    static constexpr double kCountUpSeconds = 0.8;
    bool m_TopBar_IsOn = false, m_BottomBar_IsOn = false, m_RightBar_IsOn = false;
    // The music button's two pictures: music playing, music paused.
    std::string musicOnIcon = "ui\\music_on", musicOffIcon = "ui\\music_off";

    void OnButtonPlay();
    void OnButtonGallery();
    void OnButtonAudio();
    void OnButtonShowAds();
    void OnButton_TopBar() override;
    void OnButton_BottomBar() override;
    void OnButton_RightBar() override;
    void ToggleTopBar() override;
    void ToggleBottomBar() override;
    void ToggleRightBar() override;

    void bind(engine::Binder& b) override;
    void start() override;
    void update(float dt) override;
    // The music button follows the music, which may change without a press.
    double updateDueIn() const override;

protected:
    // The daily reward's claim button while its dialog is open.
    engine::Node* modalCloseButton() const override;
    void screenKeys(const engine::Input& in) override;
    void back() override;

private:
    int musicState() const;
    void showMusicState();
    // Shows the balance at once, or counts up to it when it grew since it was shown.
    void showBalance();
    engine::Routine countUp(std::int32_t from, std::int32_t to);
    int shownMusicState_ = -1;
    std::int32_t balanceShown_ = 0;  // what the label shows, or counts up to
};

}  // namespace game
