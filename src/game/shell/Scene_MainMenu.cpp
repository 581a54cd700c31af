/*
 * Runs the main menu by comparing what is on the screen with the live state. update() checks the
 * music and the balance against shownMusicState_ and balanceShown_, and redraws only on a
 * difference; updateDueIn() makes the same comparison so that an idle game still wakes for it. A
 * rising balance is counted up in a routine of its own. Back leaves the game, either directly or
 * after a question, unless a popup takes it first.
 */
#include "game/shell/Scene_MainMenu.h"

#include "core/Binder.h"
#include "core/Clock.h"
#include "core/Engine.h"
#include "core/Log.h"
#include "game/rewards/AdsManager.h"
#include "game/rewards/Kel_DailyReward.h"
#include "game/screen/Kel_Extension.h"
#include "game/shell/Kel_MusicControl.h"
#include "game/state/GameData.h"
#include "ports/Services.h"
#include "ui/Sprite.h"

namespace game {

void Scene_MainMenu::bind(engine::Binder& b) {
    bindChrome(b);
    b.field("spCharacter", spCharacter);
    b.field("spLogo", spLogo);
    b.field("spBG", spBG);
    b.field("btnAudio", btnAudio);
    b.field("btnPlay", btnPlay);
    b.field("btnMore", btnMore);
    b.field("btnGallery", btnGallery);
    b.field("lblNoSave", lblNoSave);
    b.field("spCoin", spCoin);
    b.field("lblCoin", lblCoin);
    b.prop("musicOnIcon", musicOnIcon);
    b.prop("musicOffIcon", musicOffIcon);
    b.handler("OnButtonPlay", [this](engine::Node&) { OnButtonPlay(); });
    b.handler("OnButtonGallery", [this](engine::Node&) { OnButtonGallery(); });
    b.handler("OnButtonAudio", [this](engine::Node&) { OnButtonAudio(); });
    b.handler("OnButtonShowAds", [this](engine::Node&) { OnButtonShowAds(); });
}

void Scene_MainMenu::start() {
    if (auto* ext = Kel_Extension::Instance()) ext->RegisterCurrentScene();
    if (auto* music = Kel_MusicControl::Instance()) music->PlayMainMusic();
    playEntrance({spCharacter, spLogo, btnAudio, btnPlay, btnMore, btnGallery, spCoin});
    auto* gd = GameData::Instance();
    lblNoSave->setActive(gd && gd->takeUnsavedNotice());
    // balanceShown_ is set together with the label, so the first update() does not take the
    // opening balance for a change and count up to it.
    if (gd) setLabel(lblCoin, std::to_string(balanceShown_ = gd->coin));
    showMusicState();
}

void Scene_MainMenu::update(float dt) {
    ScreenController::update(dt);
    showMusicState();
    showBalance();
}

void Scene_MainMenu::showBalance() {
    const GameData* gd = GameData::Instance();
    if (!gd || gd->coin == balanceShown_) return;
    const std::int32_t from = balanceShown_;
    // Recorded before the count begins: the change is handled once, and countUp() compares its
    // target with this value to learn whether it is still the newest.
    balanceShown_ = gd->coin;
    // Only a gain is counted up. A loss is written at once, and a count still running then finds
    // another balanceShown_ and stops.
    if (gd->coin > from) startRoutine(countUp(from, gd->coin));
    else setLabel(lblCoin, std::to_string(gd->coin));
}

engine::Routine Scene_MainMenu::countUp(std::int32_t from, std::int32_t to) {
    const double begin = engine::Clock::get().gameTime();
    for (;;) {
        const double t = (engine::Clock::get().gameTime() - begin) / kCountUpSeconds;
        // A later change of the balance has started a count of its own.
        if (balanceShown_ != to) co_return;
        // Leaves before another partial value is written, so the line after the loop sets the
        // exact target.
        if (t >= 1) break;
        // From 100 to 150, t = 0.5 shows 125 and t = 0.99 shows 149, as the fraction is cut off.
        // The subtraction is done in 64 bits because the difference of two 32-bit values may not
        // fit in 32.
        setLabel(lblCoin, std::to_string(from + static_cast<std::int32_t>((std::int64_t{to} - from) * t)));
        co_await engine::nextFrame();
    }
    setLabel(lblCoin, std::to_string(to));
}

void Scene_MainMenu::screenKeys(const engine::Input& in) {
    // T together with Ctrl or Alt is left alone.
    if (in.keyPressed(engine::Key::T) && !in.ctrl && !in.alt) {
        if (auto* services = engine().services())
            if (const engine::Status shot = services->captureScreen(services->dataDir() + "/Screenshot.png", 4,
                                                                    engine::CaptureFormat::Png);
                !shot)
                engine::Log::line(shot.error());
    }
}

int Scene_MainMenu::musicState() const {
    auto* music = Kel_MusicControl::Instance();
    // A missing player or source counts as silent, which gives the same icon as paused music.
    return music && music->source() && music->source()->isPlaying() ? 1 : 0;
}

double Scene_MainMenu::updateDueIn() const {
    const GameData* gd = GameData::Instance();
    const bool balanceChanged = gd && gd->coin != balanceShown_;
    // Must match the tests in showBalance() and showMusicState(). The btnAudio check matters:
    // without the button shownMusicState_ is never updated, so a difference would last and keep
    // the game from idling.
    return balanceChanged || (btnAudio && musicState() != shownMusicState_) ? 0 : kNever;
}

void Scene_MainMenu::showMusicState() {
    const int playing = musicState();
    if (playing == shownMusicState_ || !btnAudio) return;
    // Recorded even if the button has no sprite; otherwise the difference would remain and
    // updateDueIn() would ask for a step every frame.
    shownMusicState_ = playing;
    if (auto* sprite = btnAudio->get<engine::ui::Sprite>())
        sprite->setImage(engine().resources().load(playing ? musicOnIcon : musicOffIcon));
}

void Scene_MainMenu::OnButtonPlay() {
    // The interstitial, when one is ready, does not hold the load back.
    if (auto* ads = AdsManager::Instance()) ads->showAdmob();
    engine().loadScene("CharSelect");
}

void Scene_MainMenu::OnButtonGallery() { engine().loadScene("Gallery"); }

void Scene_MainMenu::OnButtonAudio() {
    if (auto* music = Kel_MusicControl::Instance()) music->ToggleMusic();
    // Refreshes the icon within the press instead of leaving it to the next update().
    showMusicState();
}

void Scene_MainMenu::OnButtonShowAds() {
    if (auto* ads = AdsManager::Instance()) ads->showAdmob();
}

void Scene_MainMenu::back() {
    engine::Services* services = engine().services();
    // Nothing can end the game without the services, so Back only leaves a line in the log.
    if (!services) {
        engine::Log::line("Quit: this game has no device services to end it");
        return;
    }
    // Where the services say that Back at the home screen leaves, no question is asked.
    if (services->backAtHomeLeaves()) {
        services->quit();
        return;
    }
    // The action captures the services pointer and not the screen. In a scene without the popup,
    // ask() runs it at once and the game quits unasked.
    ask({"Quit the game?", "The game will close.\nSee you soon!", "ui\\quit"}, [services] { services->quit(); });
}

engine::Node* Scene_MainMenu::modalCloseButton() const {
    auto* reward = engine().findObjectOfType<Kel_DailyReward>();
    // A non-null button makes the daily reward dialog count as an open popup: Back presses that
    // button and the T key is held off.
    return reward ? reward->openDialogButton() : nullptr;
}

void Scene_MainMenu::OnButton_TopBar() {
    DisableButtonForSeconds(spLogo, 0.1f);
    ToggleTopBar();
}

void Scene_MainMenu::OnButton_BottomBar() {
    DisableButtonForSeconds(spLogo, 0.1f);
    ToggleBottomBar();
}

void Scene_MainMenu::OnButton_RightBar() {
    DisableButtonForSeconds(btnPlay, 0.1f);
    ToggleRightBar();
}

void Scene_MainMenu::ToggleTopBar() { toggleBar(m_TopBar_IsOn, {spLogo}); }
// Both buttons share one flag and so move together; the three bars have separate flags and do not
// affect one another.
void Scene_MainMenu::ToggleBottomBar() { toggleBar(m_BottomBar_IsOn, {btnMore, btnGallery}); }
void Scene_MainMenu::ToggleRightBar() { toggleBar(m_RightBar_IsOn, {btnPlay}); }

}  // namespace game
