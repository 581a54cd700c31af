#pragma once
// What must hold of the game at every moment between two of the player's inputs, whatever
// the screen: the balance is never negative and equals the starting balance plus every
// daily reward claimed and every free-coin video watched to its end, minus every unlock paid
// for; the game state in memory and in the store agree key by key; the extras' pictures and
// positions are lists of equal length; every counted look record is whole. The monkey checks
// them after each of its inputs.
//
// The ledger is kept from what is seen between two checks, not from the game's own sums: a
// category or a character that became unlocked costs its price (the one character unlocked
// together with the free unlock costs nothing), a claim (the stored "PlayDate" moving on)
// brings the coins of the step it stored, and a rewarded video that the SDK reports watched
// to its end on the garment, accessory or coin screen brings that screen's free-coin reward.
#include <cstdint>
#include <string>
#include <vector>

#include "ports/Result.h"

namespace engine {
class Engine;
}

namespace game {

class Invariants {
public:
    // Takes the balance of the game state now as the starting balance (1000 on a fresh store).
    explicit Invariants(engine::Engine& engine);

    // Ok when every invariant holds now; else the first that does not, said in one line
    // ("coin never negative: ..."). Takes what changed since the last check into the ledger
    // first.
    engine::Status check();

    std::int64_t startBalance() const { return start_; }
    // Daily rewards and free-coin videos together; videoRewards() the videos' part.
    std::int64_t rewards() const { return rewards_; }
    std::int64_t videoRewards() const { return videoRewards_; }
    std::int64_t spendings() const { return spendings_; }
    // Looks counted since the first check.
    std::int32_t looksSaved() const { return seen_.numOfHero - firstCount_; }

private:
    // The parts of the game state the ledger follows, as the last check saw them.
    struct Seen {
        std::int32_t coin = 0;
        std::vector<bool> flags;           // the category flags, in kCategories order
        std::vector<std::int32_t> prices;  // their prices
        std::vector<bool> charUnLock;
        std::int32_t priceHero = 0;
        bool useFreeLock = false;
        std::int32_t numOfHero = 0;
        int looksDeleted = 0;  // by the viewer's delete, this run
        std::string playDate;
        int videosRewarded = 0;       // as the SDK reported them
        std::int32_t videoCoins = 0;  // what one brings on the screen now (0 off the screens with a video)
    };
    Seen look() const;
    engine::Status storeAgrees() const;
    engine::Status takeIntoLedger(const Seen& now);
    engine::Status recordsWhole(std::int32_t from, std::int32_t to) const;
    // The coins of each step of the daily reward, from the reward on screen (kept once seen).
    void learnRewards();

    engine::Engine& engine_;
    Seen seen_;
    std::int64_t start_ = 0, rewards_ = 0, videoRewards_ = 0, spendings_ = 0;
    std::vector<std::int32_t> rewardSteps_;
    std::int32_t firstCount_ = 0;
    bool checkedOnce_ = false;
};

}  // namespace game
