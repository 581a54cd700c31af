#pragma once
// Scene data expanded from the catalogue, so that adding an item is one picture and one
// catalogue line: the item buttons of a category panel, and the character thumbnails.
namespace game {

// Registers the scene generators "itemPanel" and "characterThumbs".
void registerItemPanels();

}  // namespace game
