// contact_sheet: draws PNG sheets of the art for looking at it all at once.
//
//   characters.png   every character in its own outfit, then every bare body
//   <CATEGORY>.png   one row per character, one column per item of the category: the character's
//                    own outfit with that item put into its slot (figure categories only)
//   EXTRA.png        every sticker, BG.png every background
//
// Layers are stacked back to front as on the game's figure: body, pants, shoes, shirt, dress,
// necklace, bag, hair. Everything is rasterized by SDL_image as in the game.
//
// Usage: contact_sheet [--assets DIR] [--out DIR] [--cell HEIGHT] [--only NAME]
#include "CatalogFile.h"
#include "SvgRaster.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

using namespace glimmer::tools;

namespace {

const std::vector<std::string> kStack = {"BODY", "PANT", "SHOE", "SHIRT", "DRESS", "NECKLACE", "BAG", "HAIR"};
const std::vector<std::string> kFigure = {"DRESS", "SHIRT", "PANT", "SHOE", "HAIR", "BAG", "NECKLACE"};

struct Sheets {
    std::string assets, out;
    int cellH = 320;
    Json catalog;
    std::map<std::string, SDL_Surface*> cache;
    int failures = 0;

    ~Sheets() {
        for (auto& [k, s] : cache) SDL_FreeSurface(s);
    }

    std::string folderOf(const std::string& slot) const {
        if (slot == "BODY") return catalog["body"]["folder"].get<std::string>();
        return catalog["categories"][slot]["folder"].get<std::string>();
    }

    SDL_Surface* picture(const std::string& folder, const std::string& name, int w, int h) {
        const std::string path = itemPath(assets, folder, name);
        const std::string key = path + "@" + std::to_string(w) + "x" + std::to_string(h);
        auto it = cache.find(key);
        if (it != cache.end()) return it->second;
        SDL_Surface* s = rasterize(path, w, h);
        if (!s) {
            std::fprintf(stderr, "contact_sheet: cannot draw %s\n", path.c_str());
            ++failures;
        } else {
            SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_BLEND);
        }
        cache[key] = s;
        return s;
    }

    static SDL_Surface* blank(int w, int h) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 255, 255, 255));
        return s;
    }

    static void cellBackground(SDL_Surface* sheet, const SDL_Rect& r, int index) {
        const Uint32 c = (index % 2) ? SDL_MapRGBA(sheet->format, 250, 244, 250, 255)
                                     : SDL_MapRGBA(sheet->format, 238, 232, 246, 255);
        SDL_FillRect(sheet, &r, c);
    }

    void put(SDL_Surface* sheet, SDL_Surface* pic, SDL_Rect r) {
        if (pic) SDL_BlitSurface(pic, nullptr, sheet, &r);
    }

    // One figure in a cell: the outfit's layers in stacking order.
    void figure(SDL_Surface* sheet, const SDL_Rect& cell, const Json& outfit) {
        for (const auto& slot : kStack) {
            if (!outfit.contains(slot) || !outfit[slot].is_string()) continue;
            put(sheet, picture(folderOf(slot), outfit[slot].get<std::string>(), cell.w, cell.h), cell);
        }
    }

    void save(SDL_Surface* sheet, const std::string& name) {
        const std::string path = out + "/" + name + ".png";
        if (IMG_SavePNG(sheet, path.c_str()) != 0) {
            std::fprintf(stderr, "contact_sheet: cannot write %s: %s\n", path.c_str(), IMG_GetError());
            ++failures;
        } else {
            std::printf("%s\n", path.c_str());
        }
        SDL_FreeSurface(sheet);
    }

    void characters() {
        const Json& chars = catalog["characters"];
        const auto& bodies = catalog["body"]["items"];
        const int w = cellH / 2, n = static_cast<int>(std::max(chars.size(), bodies.size()));
        SDL_Surface* sheet = blank(w * n, cellH * 2);
        for (int i = 0; i < n; ++i) {
            SDL_Rect top{i * w, 0, w, cellH}, bottom{i * w, cellH, w, cellH};
            cellBackground(sheet, top, i);
            cellBackground(sheet, bottom, i + 1);
            if (i < static_cast<int>(chars.size())) figure(sheet, top, chars[i]["outfit"]);
            if (i < static_cast<int>(bodies.size()))
                put(sheet, picture(folderOf("BODY"), bodies[i]["name"].get<std::string>(), w, cellH), bottom);
        }
        save(sheet, "characters");
    }

    void category(const std::string& cat) {
        const Json& chars = catalog["characters"];
        const Json& items = catalog["categories"][cat]["items"];
        const int w = cellH / 2;
        const int cols = static_cast<int>(items.size()), rows = static_cast<int>(chars.size());
        SDL_Surface* sheet = blank(w * cols, cellH * rows);
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < cols; ++c) {
                SDL_Rect cell{c * w, r * cellH, w, cellH};
                cellBackground(sheet, cell, r + c);
                Json outfit = chars[r]["outfit"];
                outfit[cat] = items[c]["name"];
                figure(sheet, cell, outfit);
            }
        }
        save(sheet, cat);
    }

    void flat(const std::string& cat, int w, int h, int cols) {
        const Json& items = catalog["categories"][cat]["items"];
        const int n = static_cast<int>(items.size());
        const int rows = (n + cols - 1) / cols;
        SDL_Surface* sheet = blank(w * cols, h * rows);
        const std::string folder = folderOf(cat);
        for (int i = 0; i < n; ++i) {
            SDL_Rect cell{(i % cols) * w, (i / cols) * h, w, h};
            cellBackground(sheet, cell, i + i / cols);
            put(sheet, picture(folder, items[i]["name"].get<std::string>(), w, h), cell);
        }
        save(sheet, cat);
    }
};

}  // namespace

int main(int argc, char** argv) {
    Sheets sheets;
    sheets.assets = GLIMMER_ASSETS_DIR;
    sheets.out = "tools/out";
    std::string only;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string opt = argv[i], val = argv[i + 1];
        if (opt == "--assets") sheets.assets = val;
        else if (opt == "--out") sheets.out = val;
        else if (opt == "--cell") sheets.cellH = std::max(40, std::atoi(val.c_str()));
        else if (opt == "--only") only = val;
        else {
            std::fprintf(stderr, "usage: contact_sheet [--assets DIR] [--out DIR] [--cell HEIGHT] [--only NAME]\n");
            return 2;
        }
    }
    try {
        sheets.catalog = loadCatalog(sheets.assets + "/catalog.json");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "contact_sheet: %s\n", e.what());
        return 1;
    }
    auto want = [&](const std::string& name) { return only.empty() || only == name; };
    if (want("characters")) sheets.characters();
    for (const auto& cat : kFigure)
        if (want(cat)) sheets.category(cat);
    if (want("EXTRA")) sheets.flat("EXTRA", 200, 200, 6);
    if (want("BG")) sheets.flat("BG", 480, 270, 3);
    return sheets.failures ? 1 : 0;
}
