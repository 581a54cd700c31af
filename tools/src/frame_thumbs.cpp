// frame_thumbs: computes the thumbnail "frame" of every catalogue item from its SVG and writes
// the frames back into catalog.json.
//
// The frame is the bounding box of the drawn pixels (as SDL_image rasterizes the file, the way the
// game does) in the item's own SVG units, grown by a margin of 4% of its larger side and kept
// inside the canvas. A missing or unreadable file keeps its old frame (or the whole canvas) and
// is reported on one line.
//
// Usage: frame_thumbs [assets-dir]
#include "CatalogFile.h"
#include "SvgRaster.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

using namespace glimmer::tools;

namespace {

// Pixels per SVG unit used to find the content: about 1200 px on the longer side.
float rasterScale(const Canvas& c) { return 1200.0f / static_cast<float>(std::max(c.w, c.h)); }

Json computeFrame(const std::string& path, const Canvas& canvas, bool& ok) {
    ok = false;
    const float scale = rasterScale(canvas);
    const int pw = static_cast<int>(std::lround(canvas.w * scale));
    const int ph = static_cast<int>(std::lround(canvas.h * scale));
    SDL_Surface* s = rasterize(path, pw, ph);
    if (!s) {
        std::fprintf(stderr, "frame_thumbs: cannot rasterize %s: %s\n", path.c_str(), SDL_GetError());
        return Json();
    }
    // The file may not fill the requested size exactly if its own aspect differs.
    const float sx = static_cast<float>(s->w) / canvas.w;
    const float sy = static_cast<float>(s->h) / canvas.h;
    auto bounds = alphaBounds(s);
    SDL_FreeSurface(s);
    if (!bounds) {
        std::fprintf(stderr, "frame_thumbs: %s draws nothing\n", path.c_str());
        return Json();
    }
    float x0 = bounds->x / sx, y0 = bounds->y / sy;
    float x1 = (bounds->x + bounds->w) / sx, y1 = (bounds->y + bounds->h) / sy;
    const float margin = 0.04f * std::max(x1 - x0, y1 - y0);
    const int fx0 = std::max(0, static_cast<int>(std::floor(x0 - margin)));
    const int fy0 = std::max(0, static_cast<int>(std::floor(y0 - margin)));
    const int fx1 = std::min(canvas.w, static_cast<int>(std::ceil(x1 + margin)));
    const int fy1 = std::min(canvas.h, static_cast<int>(std::ceil(y1 + margin)));
    ok = true;
    return Json::array({fx0, fy0, fx1 - fx0, fy1 - fy0});
}

}  // namespace

int main(int argc, char** argv) {
    const std::string assets = argc > 1 ? argv[1] : GLIMMER_ASSETS_DIR;
    const std::string catalogPath = assets + "/catalog.json";
    Json catalog;
    try {
        catalog = loadCatalog(catalogPath);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "frame_thumbs: %s\n", e.what());
        return 1;
    }
    if (!catalog.contains("categories") || !catalog["categories"].is_object()) {
        std::fprintf(stderr, "frame_thumbs: %s has no \"categories\" object\n", catalogPath.c_str());
        return 1;
    }
    int done = 0, skipped = 0;
    for (auto& [category, entry] : catalog["categories"].items()) {
        const std::string folder = entry.value("folder", "");
        const Canvas canvas = canvasOfFolder(folder);
        for (auto& item : entry["items"]) {
            const std::string name = item.value("name", "");
            const std::string path = itemPath(assets, folder, name);
            bool ok = false;
            Json frame;
            if (readText(path)) {
                frame = computeFrame(path, canvas, ok);
            } else {
                std::fprintf(stderr, "frame_thumbs: warning: %s %s: no file %s, frame left as it was\n",
                             category.c_str(), name.c_str(), path.c_str());
            }
            if (ok) {
                item["frame"] = frame;
                ++done;
            } else {
                if (!item.contains("frame")) item["frame"] = Json::array({0, 0, canvas.w, canvas.h});
                ++skipped;
            }
        }
    }
    try {
        saveCatalog(catalogPath, catalog);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "frame_thumbs: %s\n", e.what());
        return 1;
    }
    std::printf("frame_thumbs: %d frames computed, %d left as they were, written to %s\n", done, skipped,
                catalogPath.c_str());
    return 0;
}
