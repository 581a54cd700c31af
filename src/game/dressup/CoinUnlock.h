#pragma once
// Spending coins, and what the unlock popups say about it. A payment and the unlock it buys
// land in one store transaction, so a crash between them can never take the coins without
// the unlock.
#include <cstddef>
#include <cstdint>
#include <string>

#include "game/state/eTypeItem.h"

namespace engine {
class Node;
}

namespace game {

class GameData;

// Unlocks the whole category when the balance is at least its price: the balance, the
// category's key and its flag change together. False when nothing was spent.
bool buyCategory(GameData& gd, eTypeItem type);
// Unlocks character id for price_Hero in the same way.
bool buyCharacter(GameData& gd, int id);

// What a category's price opens: "Opens all 12 dresses for [b]300[/b] coins".
std::string categoryOffer(eTypeItem type, std::size_t items, std::int32_t price);
// The balance against a price: what the player has, and when it is short, how many coins
// are missing.
std::string balanceLine(std::int32_t coin, std::int32_t price);
// Why Unlock bought nothing: too few coins, or a store that cannot keep the purchase.
std::string refusalLine(std::int32_t coin, std::int32_t price);
// Shows a popup's button to the coin screen only while the balance is short, and spreads the
// buttons shown in its row (the button's parent) evenly over the row, each keeping its size.
void showCoinButton(engine::Node* button, bool shortOfCoins);

}  // namespace game
