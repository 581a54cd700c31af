/*
 * Builds looks that can be compared by item name. Both entry points start from outfit, which fills
 * the slots and the default background; only current then adds the chosen background and the
 * stickers.
 */
#include "game/state/Look.h"

#include "game/state/GameData.h"
#include "game/state/eTypeItem.h"

namespace game {

namespace {

Look outfit(const Character& c) {
    Look look;
    for (size_t i = 0; i < kSlots.size(); ++i) {
        const Slot& slot = c.*kSlots[i].slot;
        if (slot) look.slots[i] = slot->name;
    }
    // The part after the last backslash, so "Deco\bg\bk1" gives "bk1".
    const std::string_view bk = kDefaultBackground.substr(kDefaultBackground.rfind('\\') + 1);
    look.background = bk;
    return look;
}

}  // namespace

Look Look::current(const GameData& gd) {
    Look look = outfit(gd.tCharacter);
    if (gd.tOther.BG && !gd.tOther.BG->name.empty()) look.background = gd.tOther.BG->name;
    const auto& sp = gd.tOther.EXTRA_SP;
    const auto& pos = gd.tOther.EXTRA_POS;
    // A sticker with no position at its index gets a default Vec3.
    for (size_t i = 0; i < sp.size(); ++i)
        look.stickers.emplace_back(sp[i].name, i < pos.size() ? pos[i] : engine::Vec3{});
    return look;
}

Look Look::own(const GameData& gd) { return outfit(gd.tCharacterOrg); }

}  // namespace game
