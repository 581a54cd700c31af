#include "game/rewards/Kel_DailyReward.h"

#include <algorithm>
#include <chrono>
#include <limits>
#include <utility>

#include "core/Binder.h"
#include "core/Engine.h"
#include "core/Log.h"
#include "game/rewards/Kel_Notif.h"
#include "game/state/GameData.h"
#include "ports/Prefs.h"
#include "ui/Label.h"
#include "ui/Sprite.h"

namespace game {

using engine::Log;

void Kel_DailyReward::bind(engine::Binder& b) {
    b.field("DailyRewardDlg", DailyRewardDlg);
    b.field("spCoinSel", spCoinSel);
    b.field("lblReward", lblReward, engine::Need::Optional);
    b.field("btnClaim", btnClaim, engine::Need::Optional);
    b.field("lblText", lblText, engine::Need::Optional);
    b.field("lblClaim", lblClaim, engine::Need::Optional);
    b.prop("imgReward", imgReward, engine::Need::Required);
    b.prop("Reward", Reward, engine::Need::Required);
    if (b.loading()) {
        if (imgReward.size() != kSteps) b.fail("imgReward", "expected five pictures, one per step");
        if (Reward.size() != kSteps) b.fail("Reward", "expected five amounts, one per step");
    }
    b.handler("GiveReward", [this](engine::Node&) { GiveReward(); });
    b.handler("Reset", [this](engine::Node&) { Reset(); });
}

void Kel_DailyReward::show(engine::Node* n, bool on) {
    if (n) n->setActive(on);
}

void Kel_DailyReward::start() {
    show(DailyRewardDlg, false);
    notif = engine().findObjectOfType<Kel_Notif>();
    rewardCT = engine().prefs().getInt("RewardCount", 0);
    if (rewardCT < 0 || rewardCT >= kSteps) {
        Log::line("DailyReward: the stored RewardCount " + std::to_string(rewardCT) +
                  " is not a step of the cycle; it starts again at the first");
        rewardCT = 0;
    }
    newDate = engine::Clock::get().now();
    if (const engine::Status checked = DayCheck(); !checked) {
        Log::line(checked.error());
        return;
    }
    if (auto* sprite = spCoinSel ? spCoinSel->get<engine::ui::Sprite>() : nullptr)
        sprite->setImage(engine().resources().load(imgReward[static_cast<size_t>(rewardCT)]));
}

engine::Status Kel_DailyReward::DayCheck() {
    engine::Prefs& prefs = engine().prefs();
    std::string last = prefs.getString("PlayDate", "");
    if (last.empty()) {
        // The first start (or one after Reset) counts as a claim made now.
        last = engine::Clock::format(newDate);
        prefs.setString("PlayDate", last);
        TRY(scheduleReminder(false));
    }
    std::optional<engine::DateTime> lastDate = engine::Clock::parse(last);
    if (!lastDate) {
        Log::line("DailyReward: the stored PlayDate \"" + last + "\" is not a date in the form YYYY-MM-DD HH:MM:SS");
        return {};
    }
    Log::line("LastDay: " + engine::Clock::format(*lastDate));
    Log::line("CurrDay: " + engine::Clock::format(newDate));
    // Whole periods of 24 hours, truncated toward zero: a clock set back gives a negative count.
    const auto days = std::chrono::duration_cast<std::chrono::days>(newDate.time() - lastDate->time()).count();
    if (days == 1) {
        Log::line("New Reward1!");
    } else if (days >= 2) {
        rewardCT = 0;
        Log::line("New Reward2!");
    } else {
        return {};
    }
    CalReward(rewardCT);
    if (lblReward)
        if (auto* label = lblReward->get<engine::ui::Label>())
            label->setText("[b]+" + std::to_string(rewardCoins) + "[/b]");
    if (!prefs.canKeepChanges()) {
        Log::line("DailyReward: the store cannot keep a claim now; the reward is offered again at the next start");
        tellCannotKeep();
    }
    show(DailyRewardDlg, true);
    return {};
}

void Kel_DailyReward::tellCannotKeep() {
    cannotKeep_ = true;
    for (auto [node, text] : {std::pair{lblText, kCannotKeepText}, std::pair{lblClaim, kCannotKeepButton}})
        if (auto* label = node ? node->get<engine::ui::Label>() : nullptr) label->setText(text);
}

void Kel_DailyReward::CalReward(int val) {
    if (val >= 0 && val < kSteps && static_cast<size_t>(val) < Reward.size())
        rewardCoins = Reward[static_cast<size_t>(val)];
    Log::line("rewardCoins = " + std::to_string(rewardCoins));
}

void Kel_DailyReward::GiveReward() {
    GameData* gd = GameData::Instance();
    if (!gd) return;
    if (cannotKeep_) {
        show(DailyRewardDlg, false);
        return;
    }
    const std::int32_t next = rewardCT + 1 >= kSteps ? 0 : rewardCT + 1;
    const std::int64_t sum = static_cast<std::int64_t>(gd->coin) + rewardCoins;
    const auto coins = static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, std::numeric_limits<std::int32_t>::min(),
                                                                          std::numeric_limits<std::int32_t>::max()));
    {
        // The date, the step and the balance land together or not at all.
        engine::Prefs& prefs = engine().prefs();
        engine::Prefs::Transaction tx(prefs);
        prefs.setString("PlayDate", engine::Clock::format(newDate));
        prefs.setInt("RewardCount", next);
        prefs.setInt("coin", coins);
        if (!tx.commit()) {
            Log::line("DailyReward: the claim could not be stored; the reward is offered again at the next start");
            tellCannotKeep();
            return;
        }
    }
    rewardCT = next;
    gd->coin = coins;
    show(DailyRewardDlg, false);
    if (const engine::Status armed = scheduleReminder(true); !armed) Log::line(armed.error());
}

void Kel_DailyReward::Reset() {
    engine::Prefs& prefs = engine().prefs();
    engine::Prefs::Transaction tx(prefs);
    prefs.setString("PlayDate", "");
    prefs.setInt("RewardCount", 0);
    (void)tx.commit();  // a store that refuses has said so in the log
}

engine::Status Kel_DailyReward::scheduleReminder(bool cancelFirst) {
    if (!notif) return {};
    if (cancelFirst) TRY(notif->CancelNotification(1));
    return notif->SendNotification(1, kReminderDelay, "Free", "Get Free Coin Daily", engine::Color{255, 68, 68, 255},
                                   true, true, true, "", NotificationExecuteMode::Inexact);
}

std::optional<engine::DateTime> Kel_DailyReward::nextRewardDue(engine::Prefs& prefs) {
    std::optional<engine::DateTime> last = engine::Clock::parse(prefs.getString("PlayDate", ""));
    if (!last) return std::nullopt;
    return engine::DateTime::at(last->time() + std::chrono::days(1));
}

engine::Node* Kel_DailyReward::openDialogButton() const {
    return DailyRewardDlg && DailyRewardDlg->activeInHierarchy() ? btnClaim : nullptr;
}

}  // namespace game
