#include "game/Invariants.h"

#include <optional>

#include "core/Engine.h"
#include "game/dressup/SelectionScreen.h"
#include "game/rewards/AdsManager.h"
#include "game/rewards/Kel_DailyReward.h"
#include "game/shell/Scene_GetCoin.h"
#include "game/state/GameData.h"
#include "game/state/SavedLook.h"
#include "ports/Prefs.h"

namespace game {

namespace {

// A value of the store read as the type it must have: nothing when the key is absent or
// holds another type.
std::optional<std::int32_t> storedInt(engine::Prefs& p, const std::string& key) {
    if (p.kindOf(key) != engine::Prefs::Kind::Int) return std::nullopt;
    return p.getInt(key);
}
bool isText(engine::Prefs& p, const std::string& key) { return p.kindOf(key) == engine::Prefs::Kind::Text; }
bool isFloat(engine::Prefs& p, const std::string& key) { return p.kindOf(key) == engine::Prefs::Kind::Float; }

std::string intText(const std::optional<std::int32_t>& v) { return v ? std::to_string(*v) : std::string("absent"); }

// The categories that can be unlocked with coins (every one but the backgrounds).
std::vector<const ItemCategory*> lockableCategories() {
    std::vector<const ItemCategory*> out;
    for (const ItemCategory& c : kCategories)
        if (c.lockable()) out.push_back(&c);
    return out;
}

}  // namespace

Invariants::Invariants(engine::Engine& engine) : engine_(engine) {}

Invariants::Seen Invariants::look() const {
    Seen s;
    GameData* gd = GameData::Instance();
    if (!gd) return s;
    s.coin = gd->coin;
    for (const ItemCategory* c : lockableCategories()) {
        s.flags.push_back(gd->*c->flag);
        s.prices.push_back(gd->*c->price);
    }
    s.charUnLock = gd->charUnLock;
    s.priceHero = gd->price_Hero;
    s.useFreeLock = gd->useFreeLock;
    s.numOfHero = gd->numOfHero;
    s.looksDeleted = gd->looksDeleted();
    s.playDate = engine_.prefs().getString("PlayDate", "");
    if (const AdsManager* ads = AdsManager::Instance()) s.videosRewarded = ads->rewardsEarned();
    if (const auto* screen = engine_.findObjectOfType<SelectionScreen>()) s.videoCoins = screen->freeCoinReward;
    else if (const auto* coins = engine_.findObjectOfType<Scene_GetCoin>()) s.videoCoins = coins->freeCoinReward;
    return s;
}

void Invariants::learnRewards() {
    if (auto* daily = engine_.findObjectOfType<Kel_DailyReward>())
        if (daily->Reward.size() == Kel_DailyReward::kSteps) rewardSteps_ = daily->Reward;
}

engine::Status Invariants::storeAgrees() const {
    GameData& gd = *GameData::Instance();
    engine::Prefs& p = engine_.prefs();
    auto differ = [](const std::string& key, const std::string& memory, const std::optional<std::int32_t>& stored) {
        return engine::Failure{"memory and store agree: \"" + key + "\" is " + memory + " in memory, " +
                               intText(stored) + " in the store"};
    };
    auto sameInt = [&](const std::string& key, std::int32_t memory) -> engine::Status {
        const auto stored = storedInt(p, key);
        if (stored == memory) return {};
        return differ(key, std::to_string(memory), stored);
    };
    auto sameBool = [&](const std::string& key, bool memory) -> engine::Status {
        const auto stored = storedInt(p, key);
        if (stored && (*stored != 0) == memory) return {};
        return differ(key, memory ? "1" : "0", stored);
    };
    TRY(sameInt("coin", gd.coin));
    TRY(sameBool("useFreeLock", gd.useFreeLock));
    TRY(sameInt("numOfHero", gd.numOfHero));
    for (size_t i = 0; i < gd.charUnLock.size(); ++i) TRY(sameBool("charUnLock" + std::to_string(i), gd.charUnLock[i]));
    for (const ItemCategory* c : lockableCategories()) TRY(sameBool(c->flagKey, gd.*c->flag));
    return {};
}

engine::Status Invariants::takeIntoLedger(const Seen& now) {
    const Seen& was = seen_;
    const std::vector<const ItemCategory*> categories = lockableCategories();
    for (size_t i = 0; i < now.flags.size() && i < was.flags.size(); ++i) {
        if (was.flags[i] && !now.flags[i])
            return engine::Failure{std::string("unlocks stay unlocked: ") + categories[i]->flagKey +
                                   " was set and is not now"};
        if (!was.flags[i] && now.flags[i]) spendings_ += was.prices[i];
    }
    // The free unlock (a rewarded video or the review link) opens one character for nothing.
    bool freeLeft = !was.useFreeLock && now.useFreeLock;
    for (size_t i = 0; i < now.charUnLock.size() && i < was.charUnLock.size(); ++i) {
        if (was.charUnLock[i] && !now.charUnLock[i])
            return engine::Failure{"unlocks stay unlocked: charUnLock" + std::to_string(i) + " was set and is not now"};
        if (was.charUnLock[i] || !now.charUnLock[i]) continue;
        if (freeLeft) freeLeft = false;
        else spendings_ += was.priceHero;
    }
    // A claim stores the moment of the visit over the last one, and the step after the one it
    // gave. (The first start stores its moment over none, and gives nothing.)
    if (!was.playDate.empty() && now.playDate != was.playDate) {
        const std::int32_t next = engine_.prefs().getInt("RewardCount", 0);
        if (rewardSteps_.empty() || next < 0 || next >= Kel_DailyReward::kSteps)
            return engine::Failure{"coin = start + rewards - spendings: a claim was stored (PlayDate \"" +
                                   now.playDate + "\", RewardCount " + std::to_string(next) +
                                   ") that no daily reward on screen explains"};
        rewards_ += rewardSteps_[static_cast<size_t>((next + Kel_DailyReward::kSteps - 1) % Kel_DailyReward::kSteps)];
    }
    // A video plays over the screen that showed it, and is watched to its end before anything
    // can leave that screen: its coins are those of the screen now.
    const std::int64_t videoCoins = std::int64_t{now.videosRewarded - was.videosRewarded} * now.videoCoins;
    videoRewards_ += videoCoins;
    rewards_ += videoCoins;
    const std::int64_t expected = start_ + rewards_ - spendings_;
    if (now.coin != expected)
        return engine::Failure{"coin = start + rewards - spendings: the balance is " + std::to_string(now.coin) +
                               ", but " + std::to_string(start_) + " + " + std::to_string(rewards_) + " - " +
                               std::to_string(spendings_) + " = " + std::to_string(expected)};
    return {};
}

engine::Status Invariants::recordsWhole(std::int32_t from, std::int32_t to) const {
    engine::Prefs& p = engine_.prefs();
    auto torn = [](int n, const std::string& what) {
        return engine::Failure{"every counted look record whole: record " + std::to_string(n) + " " + what};
    };
    for (int n = from; n <= to; ++n) {
        // Every look the game keeps has a body and a background.
        for (const char* word : {"BODY", "BG"})
            if (!isText(p, recordKey(word, n))) return torn(n, std::string("has no ") + word + " text");
        for (const auto& info : kSlots) {
            const std::string key = recordKey(info.name, n);
            if (p.has(key) && !isText(p, key)) return torn(n, "holds " + key + " that is not text");
        }
        const std::string ct = recordKey("EXTRA_CT", n);
        if (!p.has(ct)) continue;
        const auto count = storedInt(p, ct);
        if (!count || *count < 1) return torn(n, "has " + ct + " = " + intText(count));
        for (int i = 0; i < *count; ++i) {
            if (!isText(p, extraKey("EXTRA_SP", n, i))) return torn(n, "lacks " + extraKey("EXTRA_SP", n, i));
            for (const char* word : {"EXTRA_POSX", "EXTRA_POSY", "EXTRA_POSZ"})
                if (!isFloat(p, extraKey(word, n, i))) return torn(n, "lacks " + extraKey(word, n, i));
        }
    }
    // Nothing of the record after the last counted one: a save lands whole or not at all.
    for (const char* word : {"BODY", "BG", "EXTRA_CT"})
        if (p.has(recordKey(word, to + 1)))
            return engine::Failure{"every counted look record whole: " + recordKey(word, to + 1) +
                                   " is stored, but numOfHero is " + std::to_string(to)};
    return {};
}

engine::Status Invariants::check() {
    GameData* gd = GameData::Instance();
    if (!gd) return engine::Failure{"the game state exists: there is no GameData"};
    learnRewards();
    const Seen now = look();
    if (!checkedOnce_) {
        start_ = now.coin;
        firstCount_ = now.numOfHero;
        seen_ = now;
    }
    if (now.coin < 0) return engine::Failure{"coin never negative: the balance is " + std::to_string(now.coin)};
    TRY(storeAgrees());
    TRY(takeIntoLedger(now));
    if (gd->tOther.EXTRA_SP.size() != gd->tOther.EXTRA_POS.size())
        return engine::Failure{"EXTRA_SP and EXTRA_POS of equal length: " + std::to_string(gd->tOther.EXTRA_SP.size()) +
                               " pictures, " + std::to_string(gd->tOther.EXTRA_POS.size()) + " positions"};
    // The count goes down only by the looks deleted, one each; a deletion moves the records
    // above it, so then every record is checked again.
    const int deleted = now.looksDeleted - seen_.looksDeleted;
    if (now.numOfHero < seen_.numOfHero - deleted)
        return engine::Failure{"the look count goes down only by a deletion: numOfHero was " +
                               std::to_string(seen_.numOfHero) + ", now " + std::to_string(now.numOfHero) + ", " +
                               std::to_string(deleted) + " deleted"};
    if (!checkedOnce_ || deleted > 0 || now.numOfHero != seen_.numOfHero)
        TRY(recordsWhole(checkedOnce_ && deleted == 0 ? seen_.numOfHero + 1 : 1, now.numOfHero));
    seen_ = now;
    checkedOnce_ = true;
    return {};
}

}  // namespace game
