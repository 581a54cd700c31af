#pragma once
// A look as the player sees it, to tell whether two are the same: the item each outfit slot
// shows ("" for none), the background ("bk1" when none was chosen) and the stickers in the
// order they were added, with their places as the state keeps them.
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "game/state/Character.h"

namespace game {

class GameData;

struct Look {
    std::array<std::string, kSlots.size()> slots;
    std::string background;
    std::vector<std::pair<std::string, engine::Vec3>> stickers;

    bool operator==(const Look&) const = default;

    // The look being built.
    static Look current(const GameData& gd);
    // The chosen character as it came: its own outfit, no stickers, the default background.
    // A look equal to it holds nothing of the player's.
    static Look own(const GameData& gd);
};

}  // namespace game
