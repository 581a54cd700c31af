#pragma once
// The item categories: one descriptor each, in one table that the game state, the bootstrap,
// the catalogue, the coin unlocks and the selection screens all walk. A new category is one
// line of kCategories (with its enumeration name and the game-state fields it names).
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "game/state/Character.h"

namespace game {

class GameData;
class GameDataObj;

enum eTypeItem : std::int32_t {
    DRESS = 0,
    SHIRT = 1,
    PANT = 2,
    SHOE = 3,
    HAIR = 4,
    BAG = 5,
    NECKLACE = 6,
    EXTRA = 7,
    BG = 8,
};

struct ItemCategory {
    eTypeItem type;
    std::string_view name;    // "DRESS": in scene data and the catalogue, and as the unlock popup prints it
    std::string_view folder;  // "Deco\dresses\": its items' pictures; ends with one backslash
    // "Dress": the screen's handlers OnButton_Dress, Disable_Dress and Enable_Dress, and its
    // fields btnDress (the category button) and svDress (the item panel).
    std::string_view word;
    std::string_view items;  // "dresses": the player's word for its items, as the unlock popup says them
    Slot Character::*slot;   // the outfit slot a picked item goes to; null for extras and backgrounds
    const char* scene;       // the screen it is chosen on
    // What locks it, null for the backgrounds, which are never locked: the screen's field of
    // lock icons (one per item), the flag that it was bought (its field's name is its stored
    // key), the per-item unlock table, and the price (its field's name is the bootstrap's
    // setting that seeds it).
    const char* locks;
    const char* flagKey;
    bool GameData::*flag;
    std::vector<bool> GameData::*table;
    const char* priceKey;
    std::int32_t GameData::*price;
    std::int32_t GameDataObj::*setting;

    bool lockable() const { return flag != nullptr; }
};

// Every category, in the order of their values.
extern const std::span<const ItemCategory> kCategories;
// The descriptor of a category; null for a value that names none.
const ItemCategory* categoryOf(eTypeItem t);

// "DRESS", "SHIRT", ... as the unlock popup prints them.
std::string_view typeName(eTypeItem t);
std::optional<eTypeItem> typeFromName(std::string_view name);
// Scene data names a category by its enumeration name.
bool enumFromName(std::string_view name, eTypeItem& out);

// "Deco\dresses\" and so on; each folder ends with one backslash.
std::string_view folderOf(eTypeItem t);
inline constexpr std::string_view kBodyFolder = "Deco\\body\\";
inline constexpr std::string_view kDefaultBackground = "Deco\\bg\\bk1";

}  // namespace game
