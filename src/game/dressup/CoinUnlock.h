#pragma once
// Spending coins. A payment and the unlock it buys land in one store transaction, so a
// crash between them can never take the coins without the unlock.
#include <cstdint>

#include "game/state/eTypeItem.h"

namespace game {

class GameData;

// Unlocks the whole category when the balance is at least its price: the balance, the
// category's key and its flag change together. False when nothing was spent.
bool buyCategory(GameData& gd, eTypeItem type);
// Unlocks character id for price_Hero in the same way.
bool buyCharacter(GameData& gd, int id);

}  // namespace game
