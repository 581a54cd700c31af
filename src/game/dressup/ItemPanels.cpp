#include "game/dressup/ItemPanels.h"

#include <nlohmann/json.hpp>

#include "core/Binder.h"
#include "core/Engine.h"
#include "game/state/Catalog.h"
#include "game/state/Character.h"

namespace game {

using nlohmann::json;

namespace {

json sprite(const std::string& image, const char* fit = "contain") {
    return {{"type", "Sprite"}, {"image", image}, {"fit", fit}};
}

json rect(float x, float y, float w, float h) { return json::array({x, y, w, h}); }

// The entry's [a, b] under key (the fallback when absent); a failure unless both are numbers.
engine::Status readPair(const json& entry, const char* key, float fallbackA, float fallbackB, float& a, float& b) {
    a = fallbackA;
    b = fallbackB;
    if (!entry.contains(key)) return {};
    const json& j = entry[key];
    if (j.is_array() && j.size() == 2 && engine::sceneFloat(j[0], a) && engine::sceneFloat(j[1], b)) return {};
        // GCC 12 optimizing sees an overlap in std::string's inlined copy that cannot happen (-Wrestrict).
#pragma GCC diagnostic push
#ifndef __clang__  // which knows no -Wrestrict
#pragma GCC diagnostic ignored "-Wrestrict"
#endif
    return engine::Failure{"\"" + std::string(key) + "\": expected [a, b], got " + j.dump()};
#pragma GCC diagnostic pop
}

// {"generate": "itemPanel", "type": "DRESS", "cell": [w, h], "spacing": [x, y], "padding": p,
//  "columns": n}: a grid named "content" holding the panel's "cancel" slot, then one slot per
// catalogue item "slot<i>", each with its button "btn" (thumbnail, ItemData), the mark "worn"
// that the screen shows while the look wears the item, and, for the lockable kinds, its lock
// icon "lock".
engine::Result<json> itemPanel(const json& entry, engine::Engine& engine) {
    const json kind = entry.contains("type") ? entry["type"] : json();
    auto type = kind.is_string() ? typeFromName(kind.get<std::string>()) : std::nullopt;
    if (!type) return engine::Failure{"\"type\": expected a category name, got " + kind.dump()};
    TRY_ASSIGN(const Catalog* catalog, Catalog::load(engine.resources()));
    float cw = 0, ch = 0;
    if (engine::Status s = readPair(entry, "cell", 170, 170, cw, ch); !s) return std::move(s).failure();
    const auto cell = json::array({cw, ch});
    const bool lockable = categoryOf(*type)->lockable();
    const std::string typeText(typeName(*type));
    auto slot = [&](const std::string& name, const std::string& thumb, int index, bool withLock) {
        json children = json::array();
        children.push_back(
            {{"name", "btn"},
             {"rect", rect(cw * 0.08f, ch * 0.08f, cw * 0.84f, ch * 0.84f)},
             {"components",
              json::array({sprite(thumb),
                           {{"type", "Button"}, {"onClick", json::array({"SendObject"})}, {"feedback", "parent"}},
                           {{"type", "ItemData"}, {"index", index}, {"typeItem", typeText}}})}});
        children.push_back({{"name", "worn"},
                            {"active", false},
                            {"rect", rect(0, 0, cw, ch)},
                            {"components", json::array({sprite("ui\\worn", "stretch")})}});
        if (withLock)
            children.push_back({{"name", "lock"},
                                {"rect", rect(cw * 0.58f, ch * 0.02f, cw * 0.4f, ch * 0.4f)},
                                {"components", json::array({sprite("ui\\lock")})}});
        return json{{"name", name},
                    {"rect", rect(0, 0, cw, ch)},
                    {"components", json::array({sprite("ui\\itemslot", "stretch")})},
                    {"children", children}};
    };
    json slots = json::array();
    // The cancel button sits at index 0, whose item is free, so it is always usable.
    slots.push_back(slot("cancel", "ui\\cancel", 0, false));
    const auto& items = catalog->itemsOf(*type);
    for (size_t i = 0; i < items.size(); ++i)
        slots.push_back(slot("slot" + std::to_string(i), Catalog::thumbnailPath(*type, items[i].name),
                             static_cast<int>(i), lockable));
    json grid = {
        {"type", "Grid"}, {"cellSize", cell}, {"columns", entry.contains("columns") ? entry["columns"] : json(0)}};
    if (entry.contains("spacing")) grid["spacing"] = entry["spacing"];
    if (entry.contains("padding")) grid["padding"] = entry["padding"];
    return json::array({{{"name", "content"},
                         {"rect", rect(0, 0, cw, ch)},
                         {"components", json::array({grid})},
                         {"children", slots}}});
}

// {"generate": "characterThumbs", "origin": [x, y], "cell": [w, h], "step": dx}: one thumbnail
// "char<i>" per catalogue character with its eight layers, its tappable part "tap" (ItemDataOrg,
// TempID), its lock icon "lock", its free-unlock badge "freeBadge" and its name.
engine::Result<json> characterThumbs(const json& entry, engine::Engine& engine) {
    TRY_ASSIGN(const Catalog* catalog, Catalog::load(engine.resources()));
    float ox = 0, oy = 0, cw = 0, ch = 0;
    if (engine::Status s = readPair(entry, "origin", 0, 0, ox, oy); !s) return std::move(s).failure();
    if (engine::Status s = readPair(entry, "cell", 300, 600, cw, ch); !s) return std::move(s).failure();
    float step = cw;
    if (entry.contains("step") && !engine::sceneFloat(entry["step"], step))
        return engine::Failure{"\"step\": expected a number, got " + entry["step"].dump()};
    // Layers back to front, as every view of the figure stacks them.
    static const char* kStack[] = {"spBody", "spPant", "spShoe", "spShirt", "spDress", "spNecklace", "spBag", "spHair"};
    json out = json::array();
    for (size_t i = 0; i < catalog->characters.size(); ++i) {
        const auto& c = catalog->characters[i];
        json children = json::array();
        children.push_back({{"name", "card"},
                            {"rect", rect(0, 0, cw, ch)},
                            {"components", json::array({sprite("ui\\charcard", "stretch")})}});
        for (const char* holder : kStack) {
            const SlotInfo* info = nullptr;
            for (const auto& s : kSlots)
                if (std::string(s.holder) == holder) info = &s;
            auto it = c.outfit.find(info->name);
            if (it == c.outfit.end() || it->second.empty()) continue;
            children.push_back({{"name", holder},
                                {"rect", rect(cw * 0.05f, ch * 0.04f, cw * 0.9f, ch * 0.84f)},
                                {"components", json::array({sprite(std::string(info->folder) + it->second)})}});
        }
        children.push_back(
            {{"name", "nameLabel"},
             {"rect", rect(0, ch * 0.84f, cw, ch * 0.11f)},
             {"components", json::array({{{"type", "Label"}, {"text", "[b]" + c.name + "[/b]"}, {"size", 40}}})}});
        children.push_back(
            {{"name", "tap"},
             {"rect", rect(0, 0, cw, ch)},
             {"components",
              json::array({{{"type", "Button"}, {"onClick", json::array({"SendObject"})}, {"feedback", "parent"}},
                           {{"type", "ItemDataOrg"}},
                           {{"type", "TempID"}, {"id", i}}})}});
        children.push_back({{"name", "lock"},
                            {"rect", rect(cw * 0.5f - 60, ch * 0.42f - 60, 120, 120)},
                            {"components", json::array({sprite("ui\\lock")})}});
        children.push_back(
            {{"name", "freeBadge"},
             {"rect", rect(cw - 110, 10, 100, 100)},
             {"components", json::array({sprite("ui\\freeunlock"),
                                         {{"type", "Button"}, {"onClick", json::array({"OnButtonFreeUnlock"})}},
                                         {{"type", "TempID"}, {"id", i}}})}});
        // Kept as one picture: a still card is one copy, and its press and hover one stretched copy.
        out.push_back({{"name", "char" + std::to_string(i)},
                       {"rect", rect(ox + step * static_cast<float>(i), oy, cw, ch)},
                       {"cacheAsPicture", true},
                       {"children", children}});
    }
    return out;
}

}  // namespace

void registerItemPanels() {
    engine::Engine::registerGenerator("itemPanel", itemPanel);
    engine::Engine::registerGenerator("characterThumbs", characterThumbs);
}

}  // namespace game
