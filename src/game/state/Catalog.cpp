/*
 * Turns the JSON text of catalog.json into characters and per-category item lists, and keeps one
 * outcome per assets folder for the run. Small readers check one value each and pass a failure up
 * through TRY_ASSIGN, so the first bad entry rejects the whole catalogue with a message saying
 * where it is. Catalog::load sits on top: it reads and parses on the first request for a folder,
 * caches success and failure alike, and registers thumbnails with a resource store that has no
 * framed views yet. Callers get pointers and references into that cache, not copies.
 */
#include "game/state/Catalog.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "core/Binder.h"
#include "core/Context.h"
#include "core/JsonText.h"
#include "core/Log.h"
#include "core/Resources.h"
#include "game/state/Character.h"

namespace game {

namespace {
// Lives as long as the program, so itemsOf can return a reference even for a category that has no
// entry.
const std::vector<CatalogItem> kNoItems;
}

namespace {

using engine::Failure;
using engine::Result;
using nlohmann::json;

// What is wrong with one part of the catalogue, said as "where: what".
Failure broken(const std::string& where, const std::string& what) { return Failure{where + ": " + what}; }

// The pointer leads into the caller's JSON object, so it is good only while that document is alive
// and unchanged.
Result<const json*> member(const json& object, const char* key, const std::string& where) {
    auto it = object.find(key);
    if (it == object.end()) return broken(where, "\"" + std::string(key) + "\": missing");
    return &*it;
}

Result<std::string> text(const json& object, const char* key, const std::string& where) {
    TRY_ASSIGN(const json* j, member(object, key, where));
    if (!j->is_string() || j->get<std::string>().empty())
        return broken(where, "\"" + std::string(key) + "\": expected a name, got " + j->dump());
    return j->get<std::string>();
}

// A missing key means false, but a key that is present must hold a boolean: null or 1 is a
// failure.
Result<bool> flag(const json& object, const char* key, const std::string& where) {
    auto it = object.find(key);
    if (it == object.end()) return false;
    if (!it->is_boolean())
        return broken(where, "\"" + std::string(key) + "\": expected true or false, got " + it->dump());
    return it->get<bool>();
}

// The index in messages counts from 0. The name joins the location once it has been read, so later
// failures read like: character 0 "Name": "outfit": ...
Result<CatalogCharacter> character(const json& ch, size_t index) {
    std::string where = "character " + std::to_string(index);
    if (!ch.is_object()) return broken(where, "expected an object, got " + ch.dump());
    CatalogCharacter cc;
    TRY_ASSIGN(cc.name, text(ch, "name", where));
    where += " \"" + cc.name + "\"";
    TRY_ASSIGN(const json* outfit, member(ch, "outfit", where));
    if (!outfit->is_object()) return broken(where, "\"outfit\": expected an object of slots, got " + outfit->dump());
    for (auto it = outfit->begin(); it != outfit->end(); ++it) {
        // Slot names must match kSlots exactly, case included: "BODY" passes, "body" is refused.
        // This runs before the null test, so an unknown slot fails even when its value is null.
        const bool known = std::any_of(kSlots.begin(), kSlots.end(),
                                       [&](const SlotInfo& s) { return it.key() == s.name; });
        if (!known) return broken(where, "\"outfit\": unknown slot \"" + it.key() + "\"");
        if (it.value().is_null()) continue;  // the slot is left unset
        if (!it.value().is_string())
            return broken(where,
                          "\"outfit\": \"" + it.key() + "\": expected an item name or null, got " + it.value().dump());
        cc.outfit[it.key()] = it.value().get<std::string>();
    }
    return cc;
}

Result<CatalogItem> item(const json& entry, eTypeItem type, size_t index) {
    std::string where = std::string(typeName(type)) + " item " + std::to_string(index);
    if (!entry.is_object()) return broken(where, "expected an object, got " + entry.dump());
    CatalogItem ci;
    TRY_ASSIGN(ci.name, text(entry, "name", where));
    where += " \"" + ci.name + "\"";
    TRY_ASSIGN(ci.free, flag(entry, "free", where));
    // The frame may be left out, but a null frame counts as present and fails the array test
    // below.
    if (auto f = entry.find("frame"); f != entry.end()) {
        float v[4] = {};
        bool ok = f->is_array() && f->size() == 4;
        // The size test comes first, so no index goes past the array, and the loop stops at the
        // first element that is not accepted.
        for (size_t i = 0; ok && i < 4; ++i) ok = engine::sceneFloat((*f)[i], v[i]);
        if (!ok) return broken(where, "\"frame\": expected [x, y, w, h], got " + f->dump());
        ci.frame = engine::Rect{v[0], v[1], v[2], v[3]};
    }
    return ci;
}

}  // namespace

Result<Catalog> Catalog::parse(const std::string& text) {
    if (engine::JsonText::tooDeep(text)) return Failure{engine::JsonText::kTooDeep};
    // The last argument turns parser exceptions off; bad syntax comes back as a discarded value,
    // tested next.
    auto doc = json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return Failure{"not a valid JSON object"};
    Catalog c;
    TRY_ASSIGN(const json* characters, member(doc, "characters", "the catalogue"));
    // An empty list is refused too, so a parsed catalogue has at least one character. The dump is
    // cut to 80 characters to keep the message short.
    if (!characters->is_array() || characters->empty())
        return broken("the catalogue",
                      "\"characters\": expected a list of characters, got " + characters->dump().substr(0, 80));
    for (size_t i = 0; i < characters->size(); ++i) {
        TRY_ASSIGN(CatalogCharacter cc, character((*characters)[i], i));
        c.characters.push_back(std::move(cc));
    }
    TRY_ASSIGN(const json* cats, member(doc, "categories", "the catalogue"));
    if (!cats->is_object()) return broken("the catalogue", "\"categories\": expected an object of categories");
    // Walks the game's own categories, not the file's keys, so a category name the game does not
    // know is ignored without a failure.
    for (const ItemCategory& category : kCategories) {
        const eTypeItem t = category.type;
        // Creates the entry before looking in the file, so a category the file omits still ends up
        // with an empty list.
        auto& list = c.items[t];
        auto it = cats->find(std::string(typeName(t)));
        if (it == cats->end()) continue;
        const std::string where(typeName(t));
        if (!it->is_object())
            return broken(where, "expected an object with \"items\", got " + it->dump().substr(0, 80));
        TRY_ASSIGN(const json* items, member(*it, "items", where));
        if (!items->is_array())
            return broken(where, "\"items\": expected a list of items, got " + items->dump().substr(0, 80));
        for (size_t i = 0; i < items->size(); ++i) {
            TRY_ASSIGN(CatalogItem ci, item((*items)[i], t, i));
            list.push_back(std::move(ci));
        }
    }
    return c;
}

namespace {

// The catalogues of this run, read once per assets folder (or why one could not be read);
// each run reads its own.
struct LoadedCatalogs {
    // Map entries stay put when others are added, which keeps the pointers handed out by load()
    // good after another folder is read.
    std::map<std::string, Result<Catalog>> byFolder;
};

Result<Catalog> readCatalog(const engine::Resources& resources) {
    auto text = resources.readText("catalog.json");
    if (!text) return Failure{"no catalog.json in " + resources.assetsDir()};
    Result<Catalog> parsed = Catalog::parse(*text);
    if (!parsed) return Failure{"catalog.json: " + parsed.error()};
    return parsed;
}

const Catalog kNoCatalog;

}  // namespace

Result<const Catalog*> Catalog::load(engine::Resources& resources) {
    std::map<std::string, Result<Catalog>>& loaded = engine::Context::current().get<LoadedCatalogs>().byFolder;
    auto it = loaded.find(resources.assetsDir());
    const bool first = it == loaded.end();
    // A failure is stored as well, so a broken or missing file is not read again for this folder
    // during the run.
    if (first) it = loaded.emplace(resources.assetsDir(), readCatalog(resources)).first;
    if (!it->second) return Failure{it->second.error()};
    // Each resource store of that folder learns the thumbnails once.
    if (first || !resources.hasFramedViews()) it->second->registerThumbnails(resources);
    return &*it->second;
}

const Catalog& Catalog::get(engine::Resources& resources) {
    const Result<const Catalog*> catalog = load(resources);
    return catalog ? **catalog : kNoCatalog;
}

const std::vector<CatalogItem>& Catalog::itemsOf(eTypeItem t) const {
    auto it = items.find(t);
    return it == items.end() ? kNoItems : it->second;
}

std::string Catalog::thumbnailPath(eTypeItem t, const std::string& name) {
    std::string folder(folderOf(t));  // "Deco\dresses\"
    // Drops the five characters of "Deco\" and keeps the rest: "Deco\dresses\" with item "d4"
    // gives "Thumb\dresses\td4".
    return "Thumb\\" + folder.substr(5) + "t" + name;
}

void Catalog::registerThumbnails(engine::Resources& resources) const {
    for (const auto& [t, list] : items) {
        for (const auto& item : list) {
            // A missing frame becomes a zero rectangle, so it takes the same whole-picture path as
            // an empty frame written in the file.
            engine::Rect frame = item.frame.value_or(engine::Rect{0, 0, 0, 0});
            std::string source = std::string(folderOf(t)) + item.name;
            if (frame.empty()) {
                // Without a frame the thumbnail shows the whole picture.
                auto img = resources.tryLoad(source);
                // Without a picture or its view box there is nothing to measure; this item gets no
                // thumbnail view and the rest carry on.
                if (!img || !img->viewBox) continue;
                frame = *img->viewBox;
            }
            resources.addFramedView(thumbnailPath(t, item.name), source, frame);
        }
    }
}

}  // namespace game
