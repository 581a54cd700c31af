/*
 * Shows the coin balance and runs one line of text that rewrites itself when its content is due to
 * change. dailyLine() works out the text and the seconds until the next change; showDailyLine()
 * sets it, sleeps that long and repeats. A failed video request sets noVideoUntil_ and starts a
 * new run of the routine, and lineRun_ makes the older run stop.
 */
#include "game/shell/Scene_GetCoin.h"

#include <optional>

#include "core/Binder.h"
#include "core/Clock.h"
#include "core/Engine.h"
#include "game/rewards/AdsManager.h"
#include "game/rewards/Kel_DailyReward.h"
#include "game/screen/Kel_Extension.h"
#include "game/state/GameData.h"

namespace game {

void Scene_GetCoin::bind(engine::Binder& b) {
    bindChrome(b);
    b.field("btnHome", btnHome);
    b.field("spCoin", spCoin);
    b.field("spBG", spBG);
    b.field("lblCoin", lblCoin);
    b.field("lblDaily", lblDaily, engine::Need::Optional);
    b.field("lblGetCoin", lblGetCoin, engine::Need::Optional);
    b.prop("freeCoinReward", freeCoinReward, engine::Need::Required, 0);
    b.handler("OnButtonHome", [this](engine::Node&) { OnButtonHome(); });
    b.handler("OnButtonGetCoin", [this](engine::Node&) { OnButtonGetCoin(); });
}

void Scene_GetCoin::start() {
    if (auto* ext = Kel_Extension::Instance()) ext->RegisterCurrentScene();
    playEntrance({btnHome, spCoin});
    UpdateData();
    setLabel(lblGetCoin, "[b]Watch +" + std::to_string(freeCoinReward) + "[/b]");
    startRoutine(showDailyLine());
}

void Scene_GetCoin::UpdateData() {
    if (GameData* gd = GameData::Instance()) setLabel(lblCoin, std::to_string(gd->coin));
}

void Scene_GetCoin::OnButtonHome() {
    // Relies on prevScene having been set by openCoinScreen(); without game data, Home does
    // nothing.
    if (GameData* gd = GameData::Instance()) engine().loadScene(gd->prevScene);
}

void Scene_GetCoin::OnButtonGetCoin() {
    if (playFreeCoinVideo(*this, freeCoinReward, [this] { UpdateData(); })) return;
    // Set before the routine starts, so its first pass already finds the message in force.
    noVideoUntil_ = engine::Clock::get().gameTime() + kNoVideoSeconds;
    startRoutine(showDailyLine());
}

engine::Routine Scene_GetCoin::showDailyLine() {
    // A run keeps its own number. If run 1 sleeps for 40 seconds and a press starts run 2, run 1
    // wakes, sees 2 in lineRun_ and ends without touching the label.
    const int run = ++lineRun_;
    for (;;) {
        double changesIn = -1;
        setLabel(lblDaily, dailyLine(changesIn));
        if (changesIn < 0) co_return;
        co_await engine::waitSeconds(changesIn);
        if (run != lineRun_) co_return;
    }
}

std::string Scene_GetCoin::dailyLine(double& changesIn) const {
    changesIn = -1;
    const double now = engine::Clock::get().gameTime();
    if (now < noVideoUntil_) {
        // The wait ends with the message, after which the next pass goes back to the daily reward.
        changesIn = noVideoUntil_ - now;
        return kNoVideoText;
    }
    const std::optional<engine::DateTime> due = Kel_DailyReward::nextRewardDue(engine().prefs());
    if (!due) return kComeBackText;
    const auto left = (due->time() - engine::Clock::get().now().time()).count();
    if (left <= 0) return kRewardWaitsText;
    // Whole minutes, rounded up: the line changes as the next minute begins.
    const auto minutes = (left + 59) / 60;
    // With 3601 seconds left, minutes is 61 and the line reads "1 h 1 min" for 1 second; at 3600
    // it is 60, giving "1 h" for 60 seconds. The result stays between 1 and 60, so the routine
    // always sleeps between passes.
    changesIn = double(left - (minutes - 1) * 60);
    const auto hours = minutes / 60, rest = minutes % 60;
    // minutes is at least 1 here, so "0 min" cannot appear.
    std::string in = hours == 0  ? std::to_string(rest) + " min"
                     : rest == 0 ? std::to_string(hours) + " h"
                                 : std::to_string(hours) + " h " + std::to_string(rest) + " min";
    return "Next daily reward in\n[b]" + in + "[/b]";
}

void Scene_GetCoin::OnButton_TopBar() {
    DisableButtonForSeconds(btnHome, 0.1f);
    ToggleTopBar();
}

void Scene_GetCoin::ToggleTopBar() { toggleBar(m_TopBar_IsOn, {btnHome}); }

}  // namespace game
