#pragma once
// The outfit records. An item is an image handle with its item name; the name is the
// item's identity (what stored looks record and what every view loads its picture from).
// Records are values: copying one copies its items, and changing a name in one record
// leaves every other record (and the shared image) as it was.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ports/Geometry.h"
#include "ports/Image.h"

namespace engine {
class Node;
}

namespace game {

struct Item {
    std::string name;
    std::shared_ptr<engine::Image> image;
    // The item shown by an image: its name and the image itself.
    static Item of(std::shared_ptr<engine::Image> img) {
        std::string n = img ? img->name : std::string();
        return Item{std::move(n), std::move(img)};
    }
};

using Slot = std::optional<Item>;

struct Character {
    Slot BODY, DRESS, PANT, SHOE, SHIRT, NECKLACE, BAG, HAIR;
};

// The eight slots in record order with their folder and figure holder name.
struct SlotInfo {
    const char* name;  // "BODY"
    Slot Character::*slot;
    const char* folder;  // "Deco\body\"
    const char* holder;  // "spBody"
};
inline constexpr auto kSlots = std::to_array<SlotInfo>({
    {"BODY", &Character::BODY, "Deco\\body\\", "spBody"},
    {"DRESS", &Character::DRESS, "Deco\\dresses\\", "spDress"},
    {"PANT", &Character::PANT, "Deco\\pants\\", "spPant"},
    {"SHOE", &Character::SHOE, "Deco\\shoes\\", "spShoe"},
    {"SHIRT", &Character::SHIRT, "Deco\\shirts\\", "spShirt"},
    {"NECKLACE", &Character::NECKLACE, "Deco\\necklace\\", "spNecklace"},
    {"BAG", &Character::BAG, "Deco\\bags\\", "spBag"},
    {"HAIR", &Character::HAIR, "Deco\\hairs\\", "spHair"},
});

// The place of an outfit slot in kSlots; nothing for a null slot.
inline std::optional<size_t> slotIndexOf(Slot Character::*slot) {
    for (size_t i = 0; slot && i < kSlots.size(); ++i)
        if (kSlots[i].slot == slot) return i;
    return std::nullopt;
}

// Extras and background of the current look. EXTRA_SP and EXTRA_POS always have equal
// length and order, oldest extra first; EXTRA holds the objects of the screen now open.
struct Other {
    std::vector<engine::Node*> EXTRA;
    std::vector<Item> EXTRA_SP;
    std::vector<engine::Vec3> EXTRA_POS;
    Slot BG;
};

}  // namespace game
