// Checks the item catalogue against the art on disk: every picture it names exists, is drawn by
// SDL_image's SVG rasterizer (the game's), keeps to the SVG subset that rasterizer supports and sits
// on its folder's canvas; names, free flags, characters and thumbnail frames are consistent.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Json = nlohmann::ordered_json;

// The folder comes from a macro that the build defines, so the tests don't depend on the directory
// they are started in.
const std::string kAssets = GLIMMER_ASSETS_DIR;

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that can't be opened gives the same empty string as an empty one; the callers treat
    // both as missing.
    if (!in) return {};
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

const Json& catalog() {
    // Parsed once, at the first call, and kept until the program ends, so pointers into it stay
    // valid. Json is the ordered variant, which keeps the file's order of keys; the category order
    // test needs that.
    static const Json j = [] {
        const std::string text = readFile(kAssets + "/catalog.json");
        // With exceptions off, bad or empty text gives a discarded value instead of a throw. Tests
        // have to check is_discarded() before they index into it.
        return Json::parse(text, nullptr, /*allow_exceptions=*/false);
    }();
    return j;
}

// In the units of the SVG's viewBox; the pictures are rasterized at half of this.
struct Canvas {
    int w, h;
};

// Matches the folder exactly as the catalogue writes it, with backslashes and the one at the end.
// Folders not named here, the bodies' included, share the tall 600 by 1200 canvas, so clothes and
// body line up.
Canvas canvasOf(const std::string& folder) {
    if (folder == "Deco\\extrass\\") return {200, 200};
    if (folder == "Deco\\bg\\") return {1920, 1080};
    return {600, 1200};
}

// The catalogue's folders use backslashes and already end with one, so no separator is added
// before the name: "Deco\bg\" and "bk1" give "Deco/bg/bk1.svg" under the assets folder.
std::string diskPath(const std::string& folder, const std::string& name) {
    std::string rel = folder;
    for (char& c : rel)
        if (c == '\\') c = '/';
    return kAssets + "/" + rel + name + ".svg";
}

struct Entry {
    std::string category;  // "BODY" for the bodies
    std::string folder;
    std::string name;
    // Points into the static catalogue and isn't owned.
    const Json* item;
};

std::vector<Entry> allEntries() {
    std::vector<Entry> out;
    const Json& c = catalog();
    // A catalogue that doesn't parse gives an empty list. Loops over it would then pass without
    // checking a thing, so a test has to assert that the list isn't empty.
    if (c.is_discarded()) return out;
    // The bodies stand outside "categories" in the file, so they are added by hand under a
    // category name of their own.
    for (const auto& it : c["body"]["items"])
        out.push_back({"BODY", c["body"]["folder"].get<std::string>(), it["name"].get<std::string>(), &it});
    for (const auto& [cat, entry] : c["categories"].items())
        for (const auto& it : entry["items"])
            out.push_back({cat, entry["folder"].get<std::string>(), it["name"].get<std::string>(), &it});
    return out;
}

// Element names the SVG uses that the rasterizer does not draw (or that the art rules exclude), and
// attributes that would rely on CSS classes or styles.
std::vector<std::string> unsupportedParts(const std::string& svg) {
    static const std::set<std::string> allowed = {
        "svg",  "defs",     "g",       "path",           "rect",           "circle", "ellipse",
        "line", "polyline", "polygon", "linearGradient", "radialGradient", "stop"};
    std::vector<std::string> bad;
    // Needs a letter or underscore after the "<", so closing tags, comments and the XML
    // declaration don't match.
    static const std::regex tag(R"(<\s*([A-Za-z_][\w:.-]*))");
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), tag); it != std::sregex_iterator(); ++it) {
        const std::string name = (*it)[1];
        if (!allowed.count(name)) bad.push_back("<" + name + ">");
    }
    // The white space in front keeps longer names that merely end in one of these words from
    // matching. A clipped path is reported twice, once as "<clipPath>" and once as "clip-path=".
    static const std::regex attr(R"(\s(class|style|filter|clip-path|mask|xlink:href|href)\s*=)");
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), attr); it != std::sregex_iterator(); ++it)
        bad.push_back(std::string((*it)[1]) + "=");
    return bad;
}

std::optional<std::array<float, 4>> viewBox(const std::string& svg) {
    // Takes the four numbers from the svg element only, separated by spaces or commas: left, top,
    // width, height.
    static const std::regex re(
        R"(<svg\b[^>]*\bviewBox\s*=\s*"\s*([-0-9.eE]+)[\s,]+([-0-9.eE]+)[\s,]+([-0-9.eE]+)[\s,]+([-0-9.eE]+)\s*")");
    std::smatch m;
    if (!std::regex_search(svg, m, re)) return std::nullopt;
    return std::array<float, 4>{std::stof(m[1]), std::stof(m[2]), std::stof(m[3]), std::stof(m[4])};
}

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// The picture drawn at half its canvas size, as RGBA32 (null when it does not load).
Surface rasterizeHalf(const std::string& path, Canvas canvas) {
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) return nullptr;
    Surface raw(IMG_LoadSizedSVG_RW(rw, canvas.w / 2, canvas.h / 2));
    // IMG_LoadSizedSVG_RW leaves the stream open, so it is closed here before the result is
    // checked, on failure too.
    SDL_RWclose(rw);
    if (!raw) return nullptr;
    // RGBA32 puts the bytes in the order red, green, blue, alpha on every machine; drawnBounds()
    // relies on alpha being the fourth. The unconverted surface is freed on return.
    return Surface(SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_RGBA32, 0));
}

// Bounding box [x0, y0, x1, y1) of pixels with alpha above 8, in surface pixels.
std::optional<std::array<int, 4>> drawnBounds(SDL_Surface* s) {
    // Starts inside out, so the first visible pixel sets all four sides. x1 is still -1 at the end
    // only when no pixel was found.
    int x0 = s->w, y0 = s->h, x1 = -1, y1 = -1;
    for (int y = 0; y < s->h; ++y) {
        // Rows are stepped by pitch because a surface may pad them beyond width times 4.
        const Uint8* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < s->w; ++x)
            if (row[x * 4 + 3] > 8) {
                x0 = std::min(x0, x), x1 = std::max(x1, x);
                y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
    }
    if (x1 < 0) return std::nullopt;
    // The far sides are exclusive: a single pixel at (5, 7) gives [5, 7, 6, 8].
    return std::array<int, 4>{x0, y0, x1 + 1, y1 + 1};
}

// What a category has to look like: its items are named prefix plus a number from 1 up to count,
// and the first `free` of them are unlocked.
struct CategoryRule {
    const char* name;
    const char* folder;
    const char* prefix;
    int count;
    int free;
};

// The order is checked too. Adding an item to the catalogue means raising the count here; DRESS
// with 10 and 4 stands for d1 to d10, of which d1 to d4 are free.
const std::vector<CategoryRule> kCategories = {
    {"DRESS", "Deco\\dresses\\", "d", 10, 4},
    {"SHIRT", "Deco\\shirts\\", "sh", 8, 3},
    {"PANT", "Deco\\pants\\", "p", 8, 3},
    {"SHOE", "Deco\\shoes\\", "s", 8, 3},
    {"HAIR", "Deco\\hairs\\", "h", 10, 4},
    {"BAG", "Deco\\bags\\", "b", 6, 2},
    {"NECKLACE", "Deco\\necklace\\", "n", 6, 2},
    {"EXTRA", "Deco\\extrass\\", "e", 12, 6},
    {"BG", "Deco\\bg\\", "bk", 6, 6},
};

// The parts an outfit may name. Extras and backgrounds are left out, so a character that names one
// fails.
const std::vector<std::string> kSlots = {"BODY", "DRESS", "SHIRT", "PANT", "SHOE", "NECKLACE", "BAG", "HAIR"};

TEST(AssetScan, FlagsUnsupportedSvgParts) {
    // Tries the scanner itself, since one that found nothing would let every picture pass. `ok`
    // means that it must report no part at all.
    struct Case {
        const char* svg;
        bool ok;
    };
    const std::vector<Case> cases = {
        {R"svg(<svg viewBox="0 0 10 10"><defs><linearGradient id="a"><stop offset="0"/></linearGradient></defs>)svg"
         R"svg(<g transform="scale(2)"><path d="M0,0L1,1Z"/><circle r="1"/></g></svg>)svg",
         true},
        {R"svg(<?xml version="1.0"?><svg><rect width="1" height="1"/><polygon points="0,0 1,1 1,0"/></svg>)svg", true},
        {R"svg(<svg><text>hi</text></svg>)svg", false},
        {R"svg(<svg><use href="#a"/></svg>)svg", false},
        {R"svg(<svg><style>.a{fill:red}</style></svg>)svg", false},
        {R"svg(<svg><path class="a" d="M0,0"/></svg>)svg", false},
        {R"svg(<svg><path style="fill:red" d="M0,0"/></svg>)svg", false},
        {R"svg(<svg><clipPath id="c"/><path clip-path="url(#c)" d="M0,0"/></svg>)svg", false},
        {R"svg(<svg><image width="1"/></svg>)svg", false},
        {R"svg(<svg><pattern id="p"/></svg>)svg", false},
    };
    for (const auto& c : cases) EXPECT_EQ(unsupportedParts(c.svg).empty(), c.ok) << c.svg;
}

TEST(Catalog, HasTheNineCategoriesInOrderWithTheirFolders) {
    const Json& c = catalog();
    ASSERT_FALSE(c.is_discarded()) << "assets/catalog.json does not parse";
    ASSERT_TRUE(c.contains("categories"));
    std::vector<std::string> order;
    for (const auto& [cat, entry] : c["categories"].items()) order.push_back(cat);
    // Asserted, because the loop below indexes both lists with the same i.
    ASSERT_EQ(order.size(), kCategories.size());
    for (size_t i = 0; i < kCategories.size(); ++i) {
        EXPECT_EQ(order[i], kCategories[i].name);
        EXPECT_EQ(c["categories"][kCategories[i].name]["folder"], kCategories[i].folder);
    }
    EXPECT_EQ(c["body"]["folder"], "Deco\\body\\");
    EXPECT_EQ(c["body"]["items"].size(), 6u);
}

TEST(Catalog, ItemNamesAreUniqueAndFreeItemsComeFirst) {
    const Json& c = catalog();
    ASSERT_FALSE(c.is_discarded());
    // Names become file names, so only lower-case letters and digits are allowed.
    const std::regex nameRule("[a-z0-9]+");
    for (const auto& rule : kCategories) {
        SCOPED_TRACE(rule.name);
        const Json& items = c["categories"][rule.name]["items"];
        ASSERT_EQ(static_cast<int>(items.size()), rule.count);
        std::set<std::string> seen;
        for (int i = 0; i < rule.count; ++i) {
            const std::string name = items[i]["name"].get<std::string>();
            EXPECT_TRUE(seen.insert(name).second) << "duplicate " << name;
            EXPECT_TRUE(std::regex_match(name, nameRule)) << name;
            // The index starts at 0 and the names at 1: with prefix "sh", item 0 must be "sh1".
            // Taken with the next check, an item moved out of its place fails as well.
            EXPECT_EQ(name, std::string(rule.prefix) + std::to_string(i + 1));
            EXPECT_EQ(items[i]["free"].get<bool>(), i < rule.free) << name;
        }
    }
    std::set<std::string> bodies;
    for (const auto& it : c["body"]["items"])
        EXPECT_TRUE(bodies.insert(it["name"].get<std::string>()).second) << it["name"];
}

TEST(Catalog, EveryPictureExistsDrawsAndUsesOnlySupportedSvg) {
    const auto entries = allEntries();
    ASSERT_FALSE(entries.empty());
    for (const auto& e : entries) {
        const std::string path = diskPath(e.folder, e.name);
        SCOPED_TRACE(path);
        const std::string text = readFile(path);
        ASSERT_FALSE(text.empty()) << "missing or empty";
        const auto bad = unsupportedParts(text);
        EXPECT_TRUE(bad.empty()) << "unsupported: " << (bad.empty() ? "" : bad.front());
        const auto vb = viewBox(text);
        ASSERT_TRUE(vb.has_value()) << "no viewBox";
        const Canvas canvas = canvasOf(e.folder);
        // The box must start at the origin and have exactly the canvas's size, or the picture
        // would be shifted or scaled against the others. Whole numbers of this size are exact as
        // floats, so they can be compared directly.
        EXPECT_EQ((*vb)[0], 0.0f);
        EXPECT_EQ((*vb)[1], 0.0f);
        EXPECT_EQ((*vb)[2], static_cast<float>(canvas.w));
        EXPECT_EQ((*vb)[3], static_cast<float>(canvas.h));
        Surface s = rasterizeHalf(path, canvas);
        ASSERT_TRUE(s) << "SDL_image cannot draw it: " << SDL_GetError();
        // The rasterizer keeps a picture's proportions, so a wrong shape would show up here as a
        // different size.
        EXPECT_EQ(s->w, canvas.w / 2);
        EXPECT_EQ(s->h, canvas.h / 2);
        EXPECT_TRUE(drawnBounds(s.get()).has_value()) << "draws nothing";
    }
}

TEST(Catalog, FramesLieInsideTheCanvasAndHoldTheDrawing) {
    for (const auto& e : allEntries()) {
        // Bodies aren't asked for a frame.
        if (e.category == "BODY") continue;
        SCOPED_TRACE(e.category + " " + e.name);
        const Json& f = (*e.item)["frame"];
        ASSERT_TRUE(f.is_array() && f.size() == 4) << "no [x, y, w, h] frame";
        const double x = f[0], y = f[1], w = f[2], h = f[3];
        const Canvas canvas = canvasOf(e.folder);
        EXPECT_GT(w, 0);
        EXPECT_GT(h, 0);
        EXPECT_GE(x, 0);
        EXPECT_GE(y, 0);
        EXPECT_LE(x + w, canvas.w);
        EXPECT_LE(y + h, canvas.h);
        // A frame left behind by an edit of the art would crop the thumbnail: the drawing must lie
        // inside the frame (two canvas units of rounding allowed at half resolution).
        Surface s = rasterizeHalf(diskPath(e.folder, e.name), canvas);
        if (!s) continue;  // reported by the test above
        const auto b = drawnBounds(s.get());
        if (!b) continue;
        // Bounds are in half-size pixels, so they are doubled first. A drawing that starts at
        // pixel 50 starts at unit 100, and its frame may start at 102 at the latest; one that ends
        // at pixel 150 ends at 300, and its frame must reach at least 298.
        EXPECT_GE((*b)[0] * 2.0 + 2, x);
        EXPECT_GE((*b)[1] * 2.0 + 2, y);
        EXPECT_LE((*b)[2] * 2.0 - 2, x + w);
        EXPECT_LE((*b)[3] * 2.0 - 2, y + h);
    }
}

TEST(Catalog, CharactersWearTheirOwnFreeOutfits) {
    const Json& c = catalog();
    ASSERT_FALSE(c.is_discarded());
    const Json& chars = c["characters"];
    ASSERT_EQ(chars.size(), 6u);
    std::map<std::string, std::map<std::string, bool>> items;  // category -> name -> free
    for (const auto& [cat, entry] : c["categories"].items())
        for (const auto& it : entry["items"]) items[cat][it["name"].get<std::string>()] = it["free"].get<bool>();
    // Bodies carry no free flag that is read here; each one counts as free.
    for (const auto& it : c["body"]["items"]) items["BODY"][it["name"].get<std::string>()] = true;
    std::set<std::string> looks;
    for (size_t i = 0; i < chars.size(); ++i) {
        SCOPED_TRACE("character " + std::to_string(i));
        EXPECT_FALSE(chars[i]["name"].get<std::string>().empty());
        const Json& outfit = chars[i]["outfit"];
        for (const auto& [slot, value] : outfit.items()) {
            EXPECT_TRUE(std::find(kSlots.begin(), kSlots.end(), slot) != kSlots.end()) << "slot " << slot;
            // A null means that the slot is left bare, which is allowed here; the required slots
            // are checked after the loop.
            if (value.is_null()) continue;
            ASSERT_TRUE(value.is_string()) << slot;
            // An unknown slot gets an empty map from operator[], so its item is reported as
            // unknown instead of crashing the test.
            const auto& cat = items[slot];
            auto found = cat.find(value.get<std::string>());
            ASSERT_NE(found, cat.end()) << slot << " names unknown item " << value;
            EXPECT_TRUE(found->second) << slot << " " << value << " is a locked item";
        }
        // A slot that is present but null doesn't count as worn.
        auto has = [&](const char* slot) { return outfit.contains(slot) && outfit[slot].is_string(); };
        EXPECT_TRUE(has("BODY"));
        EXPECT_TRUE(has("HAIR"));
        EXPECT_TRUE(has("SHOE"));
        // A dress covers the whole body; without one, a shirt and trousers are both needed.
        EXPECT_TRUE(has("DRESS") || (has("SHIRT") && has("PANT")));
        // Compares the outfit's JSON text without the character's name, so two characters dressed
        // alike fail even though they are called differently.
        EXPECT_TRUE(looks.insert(outfit.dump()).second) << "same outfit as another character";
    }
}

}  // namespace
