#include "game/state/SavedLook.h"

#include "engine/Prefs.h"
#include "game/state/Character.h"

namespace game {

std::string recordKey(std::string_view word, int n) { return std::string(word) + std::to_string(n); }

std::string extraKey(std::string_view word, int n, int i) {
    return recordKey(word, n) + "_ID_" + std::to_string(i);
}

SavedLook SavedLook::read(engine::Prefs& prefs, int n) {
    SavedLook look;
    auto slot = [&](const char* word) {
        const std::string key = recordKey(word, n);
        look.slots.emplace_back(word, prefs.has(key) ? std::optional(prefs.getString(key)) : std::nullopt);
    };
    for (const auto& info : kSlots) slot(info.name);
    slot("BG");
    const int count = prefs.getInt(recordKey("EXTRA_CT", n), 0);
    for (int i = 0; i < count; ++i)
        look.extras.push_back({prefs.getString(extraKey("EXTRA_SP", n, i)),
                               {prefs.getFloat(extraKey("EXTRA_POSX", n, i)), prefs.getFloat(extraKey("EXTRA_POSY", n, i)),
                                prefs.getFloat(extraKey("EXTRA_POSZ", n, i))}});
    return look;
}

}  // namespace game
