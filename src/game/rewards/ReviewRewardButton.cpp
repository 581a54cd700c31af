/*
 * Keeps btnReview's active state equal to bCanGotoLink, touching the node only when the two
 * differ.
 */
#include "game/rewards/ReviewRewardButton.h"

#include "core/Binder.h"
#include "core/Node.h"
#include "game/rewards/Kel_ConfigJson.h"

namespace game {

void ReviewRewardButton::bind(engine::Binder& b) {
    b.field("btnReview", btnReview);
    b.handler("GotoLink", [this](engine::Node&) { Kel_ConfigJson::GotoLink(engine()); });
}

bool ReviewRewardButton::stale() const {
    return btnReview && btnReview->activeSelf() != Kel_ConfigJson::run().bCanGotoLink;
}

// stale() is false without a button, so btnReview is not null past this test.
void ReviewRewardButton::refresh() {
    if (stale()) btnReview->setActive(Kel_ConfigJson::run().bCanGotoLink);
}

}  // namespace game
