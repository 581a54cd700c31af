#include "game/state/Catalog.h"

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/Resources.h"

namespace game {

namespace {
const std::vector<CatalogItem> kNoItems;
}

Catalog Catalog::parse(const std::string& text, std::string& error) {
    Catalog c;
    auto doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        error = "not a valid JSON object";
        return c;
    }
    try {
        for (const auto& ch : doc.value("characters", nlohmann::json::array())) {
            CatalogCharacter cc;
            cc.name = ch.value("name", std::string());
            cc.unlocked = ch.value("unlocked", false);
            for (auto it = ch["outfit"].begin(); it != ch["outfit"].end(); ++it)
                if (it.value().is_string()) cc.outfit[it.key()] = it.value().get<std::string>();
            c.characters.push_back(std::move(cc));
        }
        const auto& cats = doc.at("categories");
        for (eTypeItem t : kAllTypes) {
            auto& list = c.items[t];
            auto it = cats.find(std::string(typeName(t)));
            if (it == cats.end()) continue;
            for (const auto& item : it->at("items")) {
                CatalogItem ci;
                ci.name = item.at("name").get<std::string>();
                ci.free = item.value("free", false);
                if (item.contains("frame") && item["frame"].is_array() && item["frame"].size() == 4) {
                    const auto& f = item["frame"];
                    ci.frame = engine::Rect{f[0].get<float>(), f[1].get<float>(), f[2].get<float>(), f[3].get<float>()};
                }
                list.push_back(std::move(ci));
            }
        }
    } catch (const std::exception& e) {
        error = std::string("malformed: ") + e.what();
        return Catalog{};
    }
    return c;
}

const Catalog& Catalog::get(engine::Resources& resources) {
    static std::map<std::string, Catalog> loaded;  // parsed once per assets folder
    auto it = loaded.find(resources.assetsDir());
    if (it != loaded.end()) {
        // Each resource store of that folder learns the thumbnails once.
        if (!resources.hasFramedViews()) it->second.registerThumbnails(resources);
        return it->second;
    }
    Catalog c;
    auto text = resources.readText("catalog.json");
    if (!text) {
        engine::Log::line("Catalog: no catalog.json in " + resources.assetsDir());
    } else {
        std::string error;
        c = parse(*text, error);
        if (!error.empty()) engine::Log::line("Catalog: catalog.json: " + error);
    }
    c.registerThumbnails(resources);
    return loaded.emplace(resources.assetsDir(), std::move(c)).first->second;
}

const std::vector<CatalogItem>& Catalog::itemsOf(eTypeItem t) const {
    auto it = items.find(t);
    return it == items.end() ? kNoItems : it->second;
}

std::string Catalog::thumbnailPath(eTypeItem t, const std::string& name) {
    std::string folder(folderOf(t));  // "Deco\dresses\"
    return "Thumb\\" + folder.substr(5) + "t" + name;
}

void Catalog::registerThumbnails(engine::Resources& resources) const {
    for (const auto& [t, list] : items) {
        for (const auto& item : list) {
            engine::Rect frame = item.frame.value_or(engine::Rect{0, 0, 0, 0});
            std::string source = std::string(folderOf(t)) + item.name;
            if (frame.empty()) {
                // Without a frame the thumbnail shows the whole picture.
                auto img = resources.tryLoad(source);
                if (!img || !img->viewBox) continue;
                frame = *img->viewBox;
            }
            resources.addFramedView(thumbnailPath(t, item.name), source, frame);
        }
    }
}

}  // namespace game
