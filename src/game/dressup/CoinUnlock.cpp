/*
 * Spends coins on a category or a character, then words and lays out what the unlock popups show.
 * Both purchases test the balance first, write the new balance and the unlock under one store
 * transaction, and change the game state in memory after the commit has succeeded. The text
 * functions work from the numbers passed in and touch no state.
 */
#include "game/dressup/CoinUnlock.h"

#include <string>
#include <vector>

#include "core/Node.h"
#include "game/state/GameData.h"
#include "ports/Prefs.h"

namespace game {

bool buyCategory(GameData& gd, eTypeItem type) {
    const ItemCategory* c = categoryOf(type);
    if (!c || !c->lockable()) return false;
    const std::int32_t price = gd.*c->price;
    if (gd.coin < price) return false;
    engine::Prefs::Transaction tx(gd.prefs());
    gd.prefs().setInt("coin", gd.coin - price);
    gd.prefs().setInt(c->flagKey, 1);
    // A failed commit leaves before gd is touched, so memory still holds the old balance and flag.
    // Assigning before the commit would show a purchase the store had not kept.
    if (!tx.commit()) return false;
    gd.coin -= price;
    gd.*c->flag = true;
    return true;
}

bool buyCharacter(GameData& gd, int id) {
    if (id < 0 || static_cast<size_t>(id) >= gd.charUnLock.size() || gd.coin < gd.price_Hero) return false;
    engine::Prefs::Transaction tx(gd.prefs());
    gd.prefs().setInt("coin", gd.coin - gd.price_Hero);
    gd.prefs().setInt("charUnLock" + std::to_string(id), 1);
    if (!tx.commit()) return false;
    gd.coin -= gd.price_Hero;
    gd.charUnLock[static_cast<size_t>(id)] = true;
    return true;
}

namespace {

std::string bold(std::int32_t n) { return "[b]" + std::to_string(n) + "[/b]"; }

}  // namespace

std::string categoryOffer(eTypeItem type, std::size_t items, std::int32_t price) {
    const ItemCategory* c = categoryOf(type);
    const std::string_view word = c ? c->items : "items";
    return "Opens all " + std::to_string(items) + " " + std::string(word) + " for " + bold(price) + " coins";
}

// A balance equal to the price is enough; 250 coins against 300 give "You have 250 coins:
// [b]50[/b] more needed".
std::string balanceLine(std::int32_t coin, std::int32_t price) {
    if (coin >= price) return "You have " + bold(coin) + " coins";
    return "You have " + std::to_string(coin) + " coins: " + bold(price - coin) + " more needed";
}

std::string refusalLine(std::int32_t coin, std::int32_t price) {
    if (coin < price) return "Not enough coins yet: " + bold(price - coin) + " more needed";
    return "Your progress can't be saved right now";
}

void showCoinButton(engine::Node* button, bool shortOfCoins) {
    if (!button) return;
    button->setActive(shortOfCoins);
    engine::Node* row = button->parent();
    if (!row) return;
    std::vector<engine::Node*> shown;
    float widths = 0;
    for (auto& child : row->children())
        if (child->activeSelf()) {
            shown.push_back(child.get());
            widths += child->localRect().w;
        }
    // The free width is split into one gap more than there are buttons: two 200 wide buttons in a
    // 700 wide row leave gaps of 100 and start at 100 and 400.
    const float gap = (row->localRect().w - widths) / float(shown.size() + 1);
    float x = gap;
    for (engine::Node* b : shown) {
        engine::Rect r = b->localRect();
        r.x = x;
        b->setLocalRect(r);
        x += r.w + gap;
    }
}

}  // namespace game
