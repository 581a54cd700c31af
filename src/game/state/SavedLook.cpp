/*
 * Builds the numbered preferences keys of stored looks and reads looks back through them.
 * recordKey and extraKey fix the shape of a key, and renumberedKey, storedKeysOf and
 * SavedLook::read depend on that shape, so they must change together. storedLookCount tells how
 * many looks there are, and storedCount limits a count before a loop walks it. Nothing here writes
 * to the store.
 */
#include "game/state/SavedLook.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>

#include "core/Log.h"
#include "game/state/Character.h"
#include "ports/Prefs.h"

namespace game {

std::string recordKey(std::string_view word, int n) { return std::string(word) + std::to_string(n); }

std::string extraKey(std::string_view word, int n, int i) { return recordKey(word, n) + "_ID_" + std::to_string(i); }

std::string renumberedKey(const std::string& key, int from, int to) {
    // The key words hold no digit: the first digits are the record's number.
    const size_t at = key.find_first_of("0123456789");
    if (at == std::string::npos) return key;
    // When the number ends the key, as in "BODY12", the search finds nothing and min turns that
    // into the key's size, which leaves an empty tail below.
    const size_t end = std::min(key.find_first_not_of("0123456789", at), key.size());
    // The whole run of digits is compared, so "BODY12" stays as it is when from is 1. For
    // "EXTRA_SP3_ID_0" with from 3 and to 2, at is 8 and end is 9; the index after "_ID_" is left
    // alone.
    if (key.compare(at, end - at, std::to_string(from)) != 0) return key;
    return key.substr(0, at) + std::to_string(to) + key.substr(end);
}

int storedCount(engine::Prefs& prefs, int count, std::string_view countKey) {
    if (count <= 0) return 0;
    // Walking a count this small costs less than counting the store's keys (the dump reads
    // every record's extras count).
    constexpr int kWalkedAsItStands = 1024;
    if (count <= kWalkedAsItStands) return count;
    // Counted no further than needed: a store of ten thousand looks holds far more keys.
    const std::size_t keys = prefs.keyCountUpTo(static_cast<std::size_t>(count));
    // A count of 5000 in a store of 300 keys is cut to 300. Past this line keys is below count, so
    // the cast to int cannot overflow.
    if (static_cast<std::size_t>(count) <= keys) return count;
    engine::Log::line("Saved looks: \"" + std::string(countKey) + "\" counts " + std::to_string(count) +
                      ", more than the store's " + std::to_string(keys) + " keys; only the first " +
                      std::to_string(keys) + " are read");
    return static_cast<int>(keys);
}

std::optional<std::int32_t> storedLookCount(engine::Prefs& prefs) {
    using Kind = engine::Prefs::Kind;
    const Kind kind = prefs.kindOf("numOfHero");
    // No key means no looks yet, which is a valid 0; an empty result is kept for a value that is
    // no number.
    if (kind == Kind::Absent) return 0;
    if (kind == Kind::Int) return prefs.getInt("numOfHero");
    std::optional<std::int32_t> count;
    std::string holds = "a value of another kind";
    if (kind == Kind::Text) {
        const std::string text = prefs.getString("numOfHero");
        std::int32_t n = 0;
        // The number must fill the whole text: "2" counts, while "2 ", "+2", an empty text or one
        // too large for 32 bits leaves count empty.
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
        if (ec == std::errc() && end == text.data() + text.size()) count = n;
        holds = "the text \"" + text.substr(0, 40) + "\"";
    } else if (kind == Kind::Float) {
        const float f = prefs.getFloat("numOfHero");
        // Within the range of a count, and whole.
        if (f >= -2147483648.0f && f < 2147483648.0f && f == std::trunc(f)) count = static_cast<std::int32_t>(f);
        holds = "the decimal number " + std::to_string(f);
    }
    if (count)
        engine::Log::line("Saved looks: \"numOfHero\" holds " + holds + "; it counts as " + std::to_string(*count) +
                          " looks");
    else
        engine::Log::line("Saved looks: \"numOfHero\" holds " + holds +
                          ", no count of looks; it is kept as it is, and no look is listed or saved");
    return count;
}

std::vector<std::string> storedKeysOf(engine::Prefs& prefs, int n) {
    std::vector<std::string> keys;
    auto whole = [&](std::string_view word) {
        if (std::string key = recordKey(word, n); prefs.has(key)) keys.push_back(std::move(key));
    };
    for (const auto& info : kSlots) whole(info.name);
    whole("BG");
    whole("EXTRA_CT");
    for (const char* word : {"EXTRA_SP", "EXTRA_POSX", "EXTRA_POSY", "EXTRA_POSZ"}) {
        // The prefix includes "_ID_", so record 1 does not pick up the keys of record 12.
        // Searching by prefix also finds extras whose index lies beyond the stored "EXTRA_CT".
        std::vector<std::string> extras = prefs.keysWithPrefix(recordKey(word, n) + "_ID_");
        keys.insert(keys.end(), std::make_move_iterator(extras.begin()), std::make_move_iterator(extras.end()));
    }
    return keys;
}

SavedLook SavedLook::read(engine::Prefs& prefs, int n) {
    SavedLook look;
    auto slot = [&](const char* word) {
        const std::string key = recordKey(word, n);
        // An absent key gives nullopt, which keeps an unset slot apart from one stored with an
        // empty name.
        look.slots.emplace_back(word, prefs.has(key) ? std::optional(prefs.getString(key)) : std::nullopt);
    };
    for (const auto& info : kSlots) slot(info.name);
    slot("BG");
    const std::string countKey = recordKey("EXTRA_CT", n);
    const int count = storedCount(prefs, prefs.getInt(countKey, 0), countKey);
    for (int i = 0; i < count; ++i)
        look.extras.push_back(
            {prefs.getString(extraKey("EXTRA_SP", n, i)),
             {prefs.getFloat(extraKey("EXTRA_POSX", n, i)), prefs.getFloat(extraKey("EXTRA_POSY", n, i)),
              prefs.getFloat(extraKey("EXTRA_POSZ", n, i))}});
    return look;
}

}  // namespace game
