/*
 * Holds the constant table of item categories and the lookups over it, by value and by name. Each
 * row ties a category's texts to member pointers into the character, the game state and the
 * bootstrap object, so code that loops over the rows reaches the right fields without a switch.
 * The rows are filled by position, so their columns must keep the order of ItemCategory's members.
 */
#include "game/state/eTypeItem.h"

#include "game/state/GameData.h"
#include "game/state/GameDataObj.h"

namespace game {

namespace {

using GD = GameData;
using Obj = GameDataObj;

// Columns: type, name, folder, word, items, slot, scene, locks, flagKey, flag, table, priceKey,
// price, setting.
// clang-format off
constexpr ItemCategory kTable[] = {
    {DRESS, "DRESS", "Deco\\dresses\\", "Dress", "dresses", &Character::DRESS, "GarbSelect", "objDressLock",
     "unlockDress", &GD::unlockDress, &GD::dressUnlock, "price_Dress", &GD::price_Dress, &Obj::price_Dress},
    {SHIRT, "SHIRT", "Deco\\shirts\\", "Shirt", "shirts", &Character::SHIRT, "GarbSelect", "objShirtLock",
     "unlockShirt", &GD::unlockShirt, &GD::shirtUnlock, "price_Shirt", &GD::price_Shirt, &Obj::price_Shirt},
    {PANT, "PANT", "Deco\\pants\\", "Pant", "pants", &Character::PANT, "GarbSelect", "objPantLock",
     "unlockPant", &GD::unlockPant, &GD::pantUnlock, "price_Pant", &GD::price_Pant, &Obj::price_Pant},
    {SHOE, "SHOE", "Deco\\shoes\\", "Shoe", "shoes", &Character::SHOE, "GarbSelect", "objShoeLock",
     "unlockShoe", &GD::unlockShoe, &GD::shoeUnlock, "price_Shoe", &GD::price_Shoe, &Obj::price_Shoe},
    {HAIR, "HAIR", "Deco\\hairs\\", "Hair", "hairstyles", &Character::HAIR, "AcceSelect", "objHairLock",
     "unlockHair", &GD::unlockHair, &GD::hairUnlock, "price_Hair", &GD::price_Hair, &Obj::price_Hair},
    {BAG, "BAG", "Deco\\bags\\", "Bag", "bags", &Character::BAG, "AcceSelect", "objBagLock",
     "unlockBag", &GD::unlockBag, &GD::bagUnlock, "price_Bag", &GD::price_Bag, &Obj::price_Bag},
    {NECKLACE, "NECKLACE", "Deco\\necklace\\", "Necklace", "necklaces", &Character::NECKLACE, "AcceSelect",
     "objNecklaceLock", "unlockNecklace", &GD::unlockNecklace, &GD::necklaceUnlock, "price_Necklace",
     &GD::price_Necklace, &Obj::price_Necklace},
    {EXTRA, "EXTRA", "Deco\\extrass\\", "Extra", "stickers", nullptr, "AcceSelect", "objExtras",
     "unlockExtra", &GD::unlockExtra, &GD::extraUnlock, "price_Extra", &GD::price_Extra, &Obj::price_Extra},
    {BG, "BG", "Deco\\bg\\", "BG", "items", nullptr, "AcceSelect", nullptr,
     nullptr, nullptr, nullptr, nullptr, nullptr, nullptr},
};
// clang-format on

}  // namespace

// A view of the table, not a copy: the rows have static storage, so descriptor pointers stay valid
// for the whole run.
const std::span<const ItemCategory> kCategories{kTable};

const ItemCategory* categoryOf(eTypeItem t) {
    // Compares the type column instead of indexing by the value, so a number outside the
    // enumeration, such as 9, ends at null.
    for (const ItemCategory& c : kCategories)
        if (c.type == t) return &c;
    return nullptr;
}

std::string_view typeName(eTypeItem t) {
    const ItemCategory* c = categoryOf(t);
    return c ? c->name : "";
}

std::optional<eTypeItem> typeFromName(std::string_view name) {
    // The match is exact and case-sensitive: "DRESS" is found, "Dress" is not.
    for (const ItemCategory& c : kCategories)
        if (c.name == name) return c.type;
    return std::nullopt;
}

// On an unknown name out keeps the value it had, so a caller can set a default first.
bool enumFromName(std::string_view name, eTypeItem& out) {
    auto t = typeFromName(name);
    if (t) out = *t;
    return t.has_value();
}

std::string_view folderOf(eTypeItem t) {
    // A value with no row gives an empty folder, as typeName gives an empty name.
    const ItemCategory* c = categoryOf(t);
    return c ? c->folder : "";
}

}  // namespace game
