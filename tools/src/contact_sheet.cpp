// contact_sheet: draws PNG sheets of the art for looking at it all at once.
//
//   characters.png   every character in its own outfit, then every bare body
//   <CATEGORY>.png   one row per character, one column per item of the category: the character's
//                    own outfit with that item put into its slot (figure categories only)
//   EXTRA.png        every sticker, BG.png every background
//   A-B-<n>.png      with --pair A,B: character n's bare body wearing every item of category A
//                    (rows) with every item of category B (columns), nothing else: how two layers
//                    that overlap (pants and shoes) meet on every body
//
// Layers are stacked back to front as on the game's figure: body, pants, shoes, shirt, dress,
// necklace, bag, hair. Everything is rasterized by SDL_image as in the game.
//
// Usage: contact_sheet [--assets DIR] [--out DIR] [--cell HEIGHT] [--only NAME] [--character N] [--wrap COLS]
//                      [--zoom X,Y,W,H] [--pair A,B]
// (--character, --wrap and --zoom give close-ups: one character, items wrapped into rows, only the
// X,Y,W,H window of the figure canvas; --pair draws only the pair sheets)
#include "CatalogFile.h"
#include "SvgRaster.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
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
    int onlyCharacter = -1;  // draw the category sheets for this character only
    int wrap = 0;            // columns per row of a category sheet (0: all items in one row)
    bool zoomed = false;     // category cells show only this part of the figure canvas
    float zoom[4] = {0, 0, 600, 1200};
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
            const std::string folder = folderOf(slot), name = outfit[slot].get<std::string>();
            if (!zoomed) {
                put(sheet, picture(folder, name, cell.w, cell.h), cell);
                continue;
            }
            // Draw the whole canvas large enough that the zoom window fills the cell, then copy
            // just that window.
            const float scale = cell.w / zoom[2];
            SDL_Surface* pic = picture(folder, name, static_cast<int>(600 * scale), static_cast<int>(1200 * scale));
            if (!pic) continue;
            SDL_Rect src{static_cast<int>(zoom[0] * scale), static_cast<int>(zoom[1] * scale), cell.w, cell.h};
            SDL_Rect dst = cell;
            SDL_BlitSurface(pic, &src, sheet, &dst);
        }
    }

    int cellWidth() const { return zoomed ? static_cast<int>(cellH * zoom[2] / zoom[3]) : cellH / 2; }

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
        const int w = cellWidth();
        std::vector<int> who;
        for (int r = 0; r < static_cast<int>(chars.size()); ++r)
            if (onlyCharacter < 0 || onlyCharacter == r) who.push_back(r);
        const int n = static_cast<int>(items.size());
        const int perRow = wrap > 0 ? std::min(wrap, n) : n;
        const int bands = (n + perRow - 1) / perRow;
        const int rows = static_cast<int>(who.size()) * bands;
        SDL_Surface* sheet = blank(w * perRow, cellH * rows);
        for (size_t k = 0; k < who.size(); ++k) {
            for (int c = 0; c < n; ++c) {
                const int row = static_cast<int>(k) * bands + c / perRow;
                SDL_Rect cell{(c % perRow) * w, row * cellH, w, cellH};
                cellBackground(sheet, cell, row + c);
                Json outfit = chars[who[k]]["outfit"];
                outfit[cat] = items[c]["name"];
                figure(sheet, cell, outfit);
            }
        }
        save(sheet, cat);
    }

    void pair(const std::string& rowsCat, const std::string& colsCat) {
        const Json& chars = catalog["characters"];
        const Json& rowsItems = catalog["categories"][rowsCat]["items"];
        const Json& colsItems = catalog["categories"][colsCat]["items"];
        const int w = cellWidth(), rows = static_cast<int>(rowsItems.size()), cols = static_cast<int>(colsItems.size());
        for (int k = 0; k < static_cast<int>(chars.size()); ++k) {
            if (onlyCharacter >= 0 && onlyCharacter != k) continue;
            SDL_Surface* sheet = blank(w * cols, cellH * rows);
            for (int r = 0; r < rows; ++r)
                for (int c = 0; c < cols; ++c) {
                    SDL_Rect cell{c * w, r * cellH, w, cellH};
                    cellBackground(sheet, cell, r + c);
                    Json outfit = Json::object();
                    outfit["BODY"] = chars[k]["outfit"]["BODY"];
                    outfit[rowsCat] = rowsItems[r]["name"];
                    outfit[colsCat] = colsItems[c]["name"];
                    figure(sheet, cell, outfit);
                }
            save(sheet, rowsCat + "-" + colsCat + "-" + std::to_string(k));
        }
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
    std::string only, pairA, pairB;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string opt = argv[i], val = argv[i + 1];
        if (opt == "--assets") sheets.assets = val;
        else if (opt == "--out") sheets.out = val;
        else if (opt == "--cell") sheets.cellH = std::max(40, std::atoi(val.c_str()));
        else if (opt == "--only") only = val;
        else if (opt == "--character") sheets.onlyCharacter = std::atoi(val.c_str());
        else if (opt == "--zoom") {
            sheets.zoomed = std::sscanf(val.c_str(), "%f,%f,%f,%f", &sheets.zoom[0], &sheets.zoom[1], &sheets.zoom[2],
                                        &sheets.zoom[3]) == 4 &&
                            sheets.zoom[2] > 0 && sheets.zoom[3] > 0;
        } else if (opt == "--wrap") sheets.wrap = std::max(0, std::atoi(val.c_str()));
        else if (opt == "--pair" && val.find(',') != std::string::npos) {
            pairA = val.substr(0, val.find(','));
            pairB = val.substr(val.find(',') + 1);
        } else {
            std::fprintf(
                stderr,
                "usage: contact_sheet [--assets DIR] [--out DIR] [--cell HEIGHT] [--only NAME] [--character N] [--wrap COLS] [--zoom X,Y,W,H] [--pair A,B]\n");
            return 2;
        }
    }
    try {
        sheets.catalog = loadCatalog(sheets.assets + "/catalog.json");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "contact_sheet: %s\n", e.what());
        return 1;
    }
    if (!pairA.empty()) {
        for (const auto& cat : {pairA, pairB})
            if (std::find(kFigure.begin(), kFigure.end(), cat) == kFigure.end()) {
                std::fprintf(stderr, "contact_sheet: --pair takes two figure categories, got %s\n", cat.c_str());
                return 2;
            }
        sheets.pair(pairA, pairB);
        return sheets.failures ? 1 : 0;
    }
    auto want = [&](const std::string& name) { return only.empty() || only == name; };
    if (want("characters")) sheets.characters();
    for (const auto& cat : kFigure)
        if (want(cat)) sheets.category(cat);
    if (want("EXTRA")) sheets.flat("EXTRA", 200, 200, 6);
    if (want("BG")) sheets.flat("BG", 480, 270, 3);
    return sheets.failures ? 1 : 0;
}
