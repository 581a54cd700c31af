#pragma once
// The stored-look record format: a finished look kept under numbered preferences keys,
// counted by "numOfHero", append-only. Record n (from 1) keeps the names of its set slots
// under "BODY" n ... "HAIR" n and "BG" n, and its extras under "EXTRA_CT" n and, for extra
// i (from 0), "EXTRA_SP" n "_ID_" i and "EXTRA_POSX/Y/Z" n "_ID_" i. Writing a record and
// reading one back into the current look are GameData::SaveData and GameData::LoadData.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ports/Geometry.h"

namespace engine {
class Prefs;
}

namespace game {

// "BODY12": a key word directly followed by the record number.
std::string recordKey(std::string_view word, int n);
// "EXTRA_SP3_ID_0": a per-extra key word, the record number, "_ID_" and the extra's index.
std::string extraKey(std::string_view word, int n, int i);

// A key of record `from` ("EXTRA_SP3_ID_0") as the same key of record `to` ("EXTRA_SP2_ID_0").
std::string renumberedKey(const std::string& key, int from, int to);

// How many of the `count` records (or extras of a record) that the key `countKey` says the
// store holds can be read: none below zero, and of a count beyond a thousand no more than the
// store has keys, since every record the game saves and every extra keeps keys of its own.
// A larger count, from a store damaged or edited by hand, would only walk keys that are not
// there: it is cut, with a line.
int storedCount(engine::Prefs& prefs, int count, std::string_view countKey);

// The look count stored under "numOfHero": 0 when absent. A count of another kind (the text
// "2", typed in by hand or by another program) counts as the whole number it holds; one that
// holds none is no count at all (nothing). Either is said in the log.
std::optional<std::int32_t> storedLookCount(engine::Prefs& prefs);

// Every key the store holds under record number n: its slots, "BG" n, "EXTRA_CT" n and each
// per-extra key of that number, whatever its index.
std::vector<std::string> storedKeysOf(engine::Prefs& prefs, int n);

// One record as it is stored, read key by key (the dump and the tests show it).
struct SavedLook {
    struct Extra {
        std::string name;
        engine::Vec3 position;
    };
    // "BODY" ... "HAIR", then "BG", each the stored name or nothing when the key is absent.
    std::vector<std::pair<std::string, std::optional<std::string>>> slots;
    std::vector<Extra> extras;

    static SavedLook read(engine::Prefs& prefs, int n);
};

}  // namespace game
