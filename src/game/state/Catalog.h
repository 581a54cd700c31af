#pragma once
// The game-state template's content, read from assets/catalog.json: the characters with
// their own outfits and every category's items in order with their free flags. The item
// panels and character thumbnails of the scenes are expanded from it too.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/state/eTypeItem.h"
#include "ports/Geometry.h"
#include "ports/Result.h"

namespace engine {
class Resources;
}

namespace game {

struct CatalogItem {
    std::string name;
    bool free = false;
    std::optional<engine::Rect> frame;  // the thumbnail's crop in the item's own units
};

struct CatalogCharacter {
    std::string name;
    std::map<std::string, std::string> outfit;  // slot name ("BODY") -> item name
};

class Catalog {
public:
    // Reads "catalog.json" from the assets once a run (kept in the game context): the
    // catalogue, or why the file is missing or broken ("catalog.json: DRESS item 3 ..."),
    // the same each time it is asked for. The game does not start without it.
    static engine::Result<const Catalog*> load(engine::Resources& resources);
    // The catalogue load() gives, or an empty one where it gives a failure.
    static const Catalog& get(engine::Resources& resources);
    // The catalogue in text, or the part that is wrong ("DRESS item 3 \"d4\": \"frame\": ...").
    static engine::Result<Catalog> parse(const std::string& text);

    std::vector<CatalogCharacter> characters;
    std::map<eTypeItem, std::vector<CatalogItem>> items;  // every category, in order

    const std::vector<CatalogItem>& itemsOf(eTypeItem t) const;
    // The resource path of an item's thumbnail: "Thumb\dresses\t" + name. It names a framed
    // view of the item's own picture.
    static std::string thumbnailPath(eTypeItem t, const std::string& name);
    // Registers the thumbnails' framed views with the resources.
    void registerThumbnails(engine::Resources& resources) const;
};

}  // namespace game
