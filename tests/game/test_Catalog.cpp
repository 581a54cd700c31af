// The catalogue the game state and the item panels are made from: a mistake in it is one
// line naming the category and the item (or the character), and no catalogue at all.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "core/Context.h"
#include "core/Resources.h"
#include "game/Game.h"
#include "game/state/Catalog.h"

using nlohmann::json;

namespace {

json goodCatalog() {
    return json::parse(R"({
      "characters": [
        {"name": "Lily", "outfit": {"BODY": "body1", "DRESS": "d1", "SHIRT": null}},
        {"name": "Zoe", "outfit": {"BODY": "body3"}}
      ],
      "categories": {
        "DRESS": {"items": [{"name": "d1", "free": true, "frame": [1, 2, 30, 40]}, {"name": "d2"}]},
        "HAIR": {"items": [{"name": "h1", "free": true}]}
      }
    })");
}

}  // namespace

TEST(Catalog, AGoodCatalogueIsReadWhole) {
    const engine::Result<game::Catalog> parsed = game::Catalog::parse(goodCatalog().dump());
    ASSERT_EQ(parsed.error(), "");
    const game::Catalog& c = *parsed;
    ASSERT_EQ(c.characters.size(), 2u);
    EXPECT_EQ(c.characters[0].outfit, (std::map<std::string, std::string>{{"BODY", "body1"}, {"DRESS", "d1"}}));
    ASSERT_EQ(c.itemsOf(game::DRESS).size(), 2u);
    EXPECT_TRUE(c.itemsOf(game::DRESS)[0].free);
    EXPECT_FALSE(c.itemsOf(game::DRESS)[1].free);
    EXPECT_EQ(c.itemsOf(game::DRESS)[0].frame, (engine::Rect{1, 2, 30, 40}));
    EXPECT_TRUE(c.itemsOf(game::SHOE).empty());
}

TEST(Catalog, EachMistakeNamesWhereItIsAndGivesNoCatalogue) {
    struct Case {
        const char* name;
        std::function<void(json&)> spoil;
        const char* error;
    };
    const Case cases[] = {
        {"a character without an outfit", [](json& c) { c["characters"][1].erase("outfit"); },
         R"(character 1 "Zoe": "outfit": missing)"},
        {"an outfit that is not an object", [](json& c) { c["characters"][1]["outfit"] = "body3"; },
         R"(character 1 "Zoe": "outfit": expected an object of slots, got "body3")"},
        {"an unknown slot", [](json& c) { c["characters"][0]["outfit"]["HAT"] = "x"; },
         R"(character 0 "Lily": "outfit": unknown slot "HAT")"},
        {"a slot holding a number", [](json& c) { c["characters"][0]["outfit"]["DRESS"] = 4; },
         R"(character 0 "Lily": "outfit": "DRESS": expected an item name or null, got 4)"},
        {"a character without a name", [](json& c) { c["characters"][1].erase("name"); },
         R"(character 1: "name": missing)"},
        {"no characters", [](json& c) { c["characters"] = json::array(); },
         R"(the catalogue: "characters": expected a list of characters, got [])"},
        {"no categories", [](json& c) { c.erase("categories"); }, R"(the catalogue: "categories": missing)"},
        {"a category without items", [](json& c) { c["categories"]["HAIR"].erase("items"); },
         R"(HAIR: "items": missing)"},
        {"an item without a name", [](json& c) { c["categories"]["DRESS"]["items"][1].erase("name"); },
         R"(DRESS item 1: "name": missing)"},
        {"an empty item name", [](json& c) { c["categories"]["DRESS"]["items"][1]["name"] = ""; },
         R"(DRESS item 1: "name": expected a name, got "")"},
        {"a free flag that is text", [](json& c) { c["categories"]["HAIR"]["items"][0]["free"] = "yes"; },
         R"(HAIR item 0 "h1": "free": expected true or false, got "yes")"},
        {"a frame of two numbers",
         [](json& c) {
             c["categories"]["DRESS"]["items"][0]["frame"] = {1, 2};
         },
         R"(DRESS item 0 "d1": "frame": expected [x, y, w, h], got [1,2])"},
        {"a frame with text in it",
         [](json& c) {
             c["categories"]["DRESS"]["items"][0]["frame"] = {1, 2, "3", 4};
         },
         R"(DRESS item 0 "d1": "frame": expected [x, y, w, h], got [1,2,"3",4])"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        json doc = goodCatalog();
        c.spoil(doc);
        const engine::Result<game::Catalog> catalog = game::Catalog::parse(doc.dump());
        EXPECT_FALSE(catalog) << "no catalogue";
        EXPECT_EQ(catalog.error(), c.error);
    }
    // Nested deeper than any catalogue, it is not read at all (printing it in a line would
    // go down its levels on the stack).
    const std::string deep = std::string(20000, '[') + std::string(20000, ']');
    const engine::Result<game::Catalog> tooDeep = game::Catalog::parse(R"({"characters": )" + deep + "}");
    EXPECT_FALSE(tooDeep) << "no catalogue";
    EXPECT_EQ(tooDeep.error(), "nested deeper than 64 levels");
}

// A run reads the catalogue as its assets hold it when it starts: the next run of the same
// process (a new context) reads the folder again and does not get the one before.
TEST(Catalog, EachRunReadsTheCatalogueAgain) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                      ("glimmer-catalog-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    for (const char* name : {"Lily", "Zoe"}) {
        engine::Context run;
        json doc = goodCatalog();
        doc["characters"][0]["name"] = name;
        std::ofstream(dir / "catalog.json") << doc.dump();
        engine::Resources resources(dir.string());
        EXPECT_EQ(game::Catalog::get(resources).characters.at(0).name, name);
    }
    std::filesystem::remove_all(dir);
}

// A folder without a whole catalogue says why each time it is asked, the first line of a run
// that cannot start, and the screens asking later find no items rather than a half-read list.
TEST(Catalog, AMissingOrBrokenFileIsTheSameFailureEachTimeItIsAsked) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                      ("glimmer-catalog-broken-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const struct {
        const char* name;
        const char* text;  // of catalog.json; null: none at all
        std::string error;
    } cases[] = {
        {"none", nullptr, "no catalog.json in " + dir.string()},
        {"broken", R"({"characters": [{"name": "Lily"}]})", R"(catalog.json: character 0 "Lily": "outfit": missing)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(dir / "catalog.json");
        if (c.text) std::ofstream(dir / "catalog.json") << c.text;
        engine::Context run;
        engine::Resources resources(dir.string());
        for (int ask = 0; ask < 2; ++ask) {
            const engine::Result<const game::Catalog*> catalog = game::Catalog::load(resources);
            EXPECT_FALSE(catalog);
            EXPECT_EQ(catalog.error(), c.error) << "ask " << ask;
        }
        EXPECT_EQ(game::loadCatalog(resources).error(), "Catalog: " + c.error);
        EXPECT_TRUE(game::Catalog::get(resources).characters.empty());
    }
    std::filesystem::remove_all(dir);
}
