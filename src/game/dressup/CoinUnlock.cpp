/*
 * Each purchase checks the price, writes the new balance and the unlock to the store, and only
 * then changes the same values in memory.
 */
#include "game/dressup/CoinUnlock.h"

#include <string>

#include "game/state/GameData.h"
#include "ports/Prefs.h"

namespace game {

bool buyCategory(GameData& gd, eTypeItem type) {
    std::int32_t* price = gd.price(type);
    bool* flag = gd.unlockFlag(type);
    // A balance equal to the price is enough: 500 coins at a price of 500 leave 0.
    if (!price || !flag || gd.coin < *price) return false;
    engine::Prefs::Transaction tx(gd.prefs());
    gd.prefs().setInt("coin", gd.coin - *price);
    gd.prefs().setInt(GameData::unlockKey(type), 1);
    // On failure the balance and the flag in memory are still untouched.
    if (!tx.commit()) return false;
    gd.coin -= *price;
    *flag = true;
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

}  // namespace game
