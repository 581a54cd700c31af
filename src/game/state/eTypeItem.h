#pragma once
// The item categories, their resource folders and their names as the player sees them.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace game {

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

inline constexpr std::array<eTypeItem, 9> kAllTypes = {DRESS, SHIRT, PANT, SHOE, HAIR, BAG, NECKLACE, EXTRA, BG};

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
