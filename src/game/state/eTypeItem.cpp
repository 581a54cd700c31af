/*
 * Translates item categories to and from their names and finds their resource folders by scanning
 * one table. A category without a row gets an empty name and folder, so a new enumeration value
 * needs a row here.
 */
#include "game/state/eTypeItem.h"

namespace game {

namespace {
struct TypeInfo {
    eTypeItem type;
    std::string_view name;
    std::string_view folder;
};
constexpr TypeInfo kTypes[] = {
    {DRESS, "DRESS", "Deco\\dresses\\"},
    {SHIRT, "SHIRT", "Deco\\shirts\\"},
    {PANT, "PANT", "Deco\\pants\\"},
    {SHOE, "SHOE", "Deco\\shoes\\"},
    {HAIR, "HAIR", "Deco\\hairs\\"},
    {BAG, "BAG", "Deco\\bags\\"},
    {NECKLACE, "NECKLACE", "Deco\\necklace\\"},
    {EXTRA, "EXTRA", "Deco\\extrass\\"},
    {BG, "BG", "Deco\\bg\\"},
};
}  // namespace

std::string_view typeName(eTypeItem t) {
    for (const auto& i : kTypes)
        if (i.type == t) return i.name;
    return "";
}

// The match is exact, capitals included: "DRESS" is found, "Dress" is not.
std::optional<eTypeItem> typeFromName(std::string_view name) {
    for (const auto& i : kTypes)
        if (i.name == name) return i.type;
    return std::nullopt;
}

bool enumFromName(std::string_view name, eTypeItem& out) {
    auto t = typeFromName(name);
    // An unknown name leaves out unchanged.
    if (t) out = *t;
    return t.has_value();
}

std::string_view folderOf(eTypeItem t) {
    for (const auto& i : kTypes)
        if (i.type == t) return i.folder;
    return "";
}

}  // namespace game
