#pragma once
// The daily coin reward on a cycle of five steps. When its screen starts it compares now with
// the last claim stored in "PlayDate": a return one to two days later offers the next step in
// the dialog, a longer absence offers the first step again, a shorter one nothing. The claim
// adds the step's coins, advances the cycle and re-arms the daily reminder notification.
// While the store cannot keep a claim the dialog says so, and its button only closes it: the
// reward waits for a start that can keep it.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/Clock.h"
#include "core/Component.h"
#include "ports/Result.h"

namespace engine {
class Prefs;
}

namespace game {

class Kel_Notif;

class Kel_DailyReward : public engine::ComponentOf<Kel_DailyReward> {
public:
    static constexpr const char* kTypeName = "Kel_DailyReward";
    static constexpr int kSteps = 5;
    // The reminder falls due a day after the claim (or the first start).
    static constexpr std::int64_t kReminderDelay = 24 * 60 * 60;
    // What the dialog says, and its button, while the store cannot keep the claim.
    static constexpr const char* kCannotKeepText = "It can't be saved now,\nso it waits for you!";
    static constexpr const char* kCannotKeepButton = "[b]OK[/b]";

    engine::Node* DailyRewardDlg = nullptr;  // the reward dialog
    engine::Node* spCoinSel = nullptr;       // the dialog's picture of the step on offer
    engine::Node* lblReward = nullptr;       // the dialog's amount ("+150"), when it has one
    engine::Node* btnClaim = nullptr;        // the dialog's claim button, which Esc presses
    engine::Node* lblText = nullptr;         // the dialog's words, when it has them
    engine::Node* lblClaim = nullptr;        // the claim button's caption, when it has one
    std::vector<std::string> imgReward;      // one picture per step
    std::vector<std::int32_t> Reward;        // the coins of each step

    std::int32_t rewardCT = 0;     // the step to give next, 0 to 4
    std::int32_t rewardCoins = 0;  // the coins of the step on offer
    engine::DateTime newDate;      // the moment the screen started: stored by the claim
    Kel_Notif* notif = nullptr;

    void GiveReward();
    void Reset();
    // The claim button while the dialog is open, else null.
    engine::Node* openDialogButton() const;
    // When the next reward is offered: a day after the last claim (or the first start), by
    // the "PlayDate" the store holds; nothing when it holds no date.
    static std::optional<engine::DateTime> nextRewardDue(engine::Prefs& prefs);

    void bind(engine::Binder& b) override;
    void start() override;

private:
    // Offers the step due since the last claim. A reminder that could not be scheduled on the
    // first start ends the check there, its failure for the caller to log.
    engine::Status DayCheck();
    void CalReward(int val);
    // Schedules the daily reminder (withdrawing the pending one first); a failure of the
    // notification bridge ends it there.
    engine::Status scheduleReminder(bool cancelFirst);
    void show(engine::Node* n, bool on);
    // The dialog says the claim cannot be kept; its button then only closes it.
    void tellCannotKeep();
    bool cannotKeep_ = false;
};

}  // namespace game
