#include "sdl/TextTextures.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "render/TextLayout.h"
#include "sdl/Fonts.h"

namespace platform {

TextTextures::TextTextures(SDL_Renderer* renderer, TextureBudget& budget)
    : renderer_(renderer), textures_(budget, kIdleFrames) {}

const KeptTexture& TextTextures::use(const FrameRecorder& frame, const RecordedCall& call) {
    const std::string_view text = frame.text(call);
    char tail[80];
    std::snprintf(tail, sizeof tail, "|%d|%02x%02x%02x|%d|%dx%d", call.pixelSize, call.color.r, call.color.g,
                  call.color.b, int(call.align), call.box.w, call.box.h);
    std::string key = std::string(text) + tail;
    if (const KeptTexture* kept = textures_.use(key)) {
        ++hits_;
        return *kept;
    }
    ++misses_;
    return textures_.keep(key, set(text, call.pixelSize, call.color, call.align, call.box.w, call.box.h));
}

KeptTexture TextTextures::set(std::string_view text, int pixelSize, engine::Color color, engine::TextAlign align,
                              int boxW, int boxH) const {
    KeptTexture e;
    // The bold face is opened only for text that has bold runs.
    const bool anyBold = text.find("[b]") != std::string_view::npos;
    auto face = [&](bool bold, int size) { return Fonts::get().font(bold && anyBold, size); };
    auto lineSkip = [&](int size) {
        TTF_Font* r = face(false, size);
        TTF_Font* b = face(true, size);
        return r && b ? std::max(TTF_FontLineSkip(r), TTF_FontLineSkip(b)) : 0;
    };
    TextLayout::Metrics metrics{[&](const std::string& run, bool bold, int size) {
                                    int w = 0, h = 0;
                                    TTF_Font* f = face(bold, size);
                                    if (f && !run.empty()) TTF_SizeUTF8(f, run.c_str(), &w, &h);
                                    return w;
                                },
                                lineSkip};
    if (TTF_Font* f = face(false, pixelSize); f && !TTF_GlyphIsProvided32(f, 0x2026)) metrics.ellipsis = "...";
    // A text too long for its box is drawn down to three fifths of its size, then cut.
    const TextLayout::Result laid = TextLayout::fit(text, boxW, boxH, pixelSize, pixelSize * 3 / 5, metrics);
    TTF_Font* regular = face(false, laid.pixelSize);
    TTF_Font* bold = face(true, laid.pixelSize);
    if (!regular || !bold) return e;
    const SDL_Color fg{color.r, color.g, color.b, 255};
    const std::vector<TextLine>& lines = laid.lines;
    std::vector<std::vector<SurfaceHandle>> rendered(lines.size());
    std::vector<int> widths(lines.size(), 0);
    int blockW = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        for (const TextRun& run : lines[i]) {
            SurfaceHandle s(TTF_RenderUTF8_Blended(run.bold ? bold : regular, run.text.c_str(), fg));
            if (!s) continue;
            widths[i] += s->w;
            rendered[i].push_back(std::move(s));
        }
        blockW = std::max(blockW, widths[i]);
    }
    const int skip = lineSkip(laid.pixelSize);
    const int blockH = skip * static_cast<int>(lines.size());
    if (blockW <= 0 || blockH <= 0) return e;
    SurfaceHandle block(SDL_CreateRGBSurfaceWithFormat(0, blockW, blockH, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!block) return e;
    SDL_FillRect(block.get(), nullptr, SDL_MapRGBA(block->format, color.r, color.g, color.b, 0));
    for (size_t i = 0; i < lines.size(); ++i) {
        int x = align == engine::TextAlign::Left    ? 0
                : align == engine::TextAlign::Right ? blockW - widths[i]
                                                    : (blockW - widths[i]) / 2;
        for (const SurfaceHandle& s : rendered[i]) {
            // Copied as they are, alpha included: blending onto the clear block would darken
            // the glyph edges.
            SDL_SetSurfaceBlendMode(s.get(), SDL_BLENDMODE_NONE);
            SDL_Rect at{x, static_cast<int>(i) * skip, s->w, s->h};
            SDL_BlitSurface(s.get(), nullptr, block.get(), &at);
            x += s->w;
        }
    }
    e.texture.reset(SDL_CreateTextureFromSurface(renderer_, block.get()));
    if (e.texture) {
        e.w = blockW;
        e.h = blockH;
        e.bytes = size_t(blockW) * size_t(blockH) * 4;
    }
    return e;
}

}  // namespace platform
