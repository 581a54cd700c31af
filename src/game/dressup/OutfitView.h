#pragma once
// Drawing the figure from an outfit record: eight image holders, one per slot, always
// loaded anew from the slot's item name.
#include <array>
#include <memory>
#include <string>

#include "game/state/Character.h"

namespace engine {
class Binder;
class Node;
class Resources;
struct Image;
}  // namespace engine

namespace game {

struct FigureHolders {
    // One holder a slot, in kSlots order: spBody, spDress, ... as the slots name them.
    std::array<engine::Node*, kSlots.size()> holders{};

    // Binds each holder field by its slot's holder name.
    void bind(engine::Binder& b);
    // The holder of a slot, by the slot's position in kSlots.
    engine::Node* holder(size_t slotIndex) const;
};

// The dump's "shown": the picture each figure holder and spBG of the open screen shows, for
// the holders its controller has fields for.
void registerOutfitAutomation();

// Shows every set slot of the outfit on its holder; an unset slot's holder is left as it is.
void InitCharacter(const Character& outfit, const FigureHolders& holders, engine::Resources& resources);

// Reads a thumbnail's layers ("spBody" ... "spHair" children that show a picture) into the
// matching slots of both the current and the base outfit; the later of two same-named
// layers wins, other children are skipped.
void readOutfit(const engine::Node& thumbnail, class GameData& gd);

// The picture at folder + name, or nothing (an empty or unknown name names no picture).
std::shared_ptr<engine::Image> loadItem(engine::Resources& resources, const std::string& folder,
                                        const std::string& name);
// Gives a holder's image widget a picture (or nothing) and returns what it now shows.
std::shared_ptr<engine::Image> show(engine::Node* holder, std::shared_ptr<engine::Image> image);
std::shared_ptr<engine::Image> shownImage(const engine::Node* holder);
// The slot as a holder shows it: its item, or unset when it shows nothing.
Slot slotShownBy(const engine::Node* holder);

}  // namespace game
