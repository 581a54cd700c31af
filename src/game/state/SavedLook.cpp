#include "game/state/SavedLook.h"

#include "engine/Log.h"
#include "engine/Prefs.h"
#include "game/state/Character.h"

namespace game {

std::string recordKey(std::string_view word, int n) { return std::string(word) + std::to_string(n); }

std::string extraKey(std::string_view word, int n, int i) {
    return recordKey(word, n) + "_ID_" + std::to_string(i);
}

int storedCount(engine::Prefs& prefs, int count, std::string_view countKey) {
    if (count <= 0) return 0;
    // Walking a count this small costs less than counting the store's keys (the dump reads
    // every record's extras count).
    constexpr int kWalkedAsItStands = 1024;
    if (count <= kWalkedAsItStands) return count;
    const std::size_t keys = prefs.keyCount();
    if (static_cast<std::size_t>(count) <= keys) return count;
    engine::Log::line("Saved looks: \"" + std::string(countKey) + "\" counts " + std::to_string(count) +
                      ", more than the store's " + std::to_string(keys) + " keys; only the first " +
                      std::to_string(keys) + " are read");
    return static_cast<int>(keys);
}

SavedLook SavedLook::read(engine::Prefs& prefs, int n) {
    SavedLook look;
    auto slot = [&](const char* word) {
        const std::string key = recordKey(word, n);
        look.slots.emplace_back(word, prefs.has(key) ? std::optional(prefs.getString(key)) : std::nullopt);
    };
    for (const auto& info : kSlots) slot(info.name);
    slot("BG");
    const std::string countKey = recordKey("EXTRA_CT", n);
    const int count = storedCount(prefs, prefs.getInt(countKey, 0), countKey);
    for (int i = 0; i < count; ++i)
        look.extras.push_back({prefs.getString(extraKey("EXTRA_SP", n, i)),
                               {prefs.getFloat(extraKey("EXTRA_POSX", n, i)), prefs.getFloat(extraKey("EXTRA_POSY", n, i)),
                                prefs.getFloat(extraKey("EXTRA_POSZ", n, i))}});
    return look;
}

}  // namespace game
