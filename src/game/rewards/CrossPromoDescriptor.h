#pragma once
// The promotion descriptor as the game reads it: whether the review reward is on.
namespace game {

struct CrossPromoDescriptor {
    bool EnableReviewReward = false;
};

}  // namespace game
