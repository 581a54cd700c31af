#include "platform/SdlRenderer.h"

#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <set>
#include <string>
#include <thread>
#include <utility>

#include "engine/Log.h"
#include "platform/Fonts.h"

namespace platform {

namespace {

// Pictures are never rasterized larger than this on a side; bigger draws are stretched.
constexpr int kMaxRaster = 4096;
// An entry unused for this many frames is dropped at the next sweep.
constexpr std::uint64_t kIdleFrames = 300;

struct Run {
    std::string text;
    bool bold = false;
};
using Line = std::vector<Run>;

// Splits "[b]..[/b]" bold markup and line breaks into lines of runs.
std::vector<Line> parseMarkup(std::string_view text) {
    std::vector<Line> lines(1);
    bool bold = false;
    std::string cur;
    auto flush = [&] {
        if (!cur.empty()) lines.back().push_back({std::move(cur), bold});
        cur.clear();
    };
    for (size_t i = 0; i < text.size();) {
        if (text.compare(i, 3, "[b]") == 0) { flush(); bold = true; i += 3; continue; }
        if (text.compare(i, 4, "[/b]") == 0) { flush(); bold = false; i += 4; continue; }
        if (text[i] == '\n') { flush(); lines.emplace_back(); ++i; continue; }
        if (text[i] != '\r') cur += text[i];
        ++i;
    }
    flush();
    return lines;
}

SDL_Rect intersect(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect out{};
    if (!SDL_IntersectRect(&a, &b, &out)) return {a.x, a.y, 0, 0};
    return out;
}

std::string imageKey(const engine::Image& image, int pw, int ph) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "#%p#%zu#%dx%d", static_cast<const void*>(&image), image.bytes.size(), pw, ph);
    return image.path + buf;
}

// Rasterizes a picture's file at pw×ph (SVG) or decodes it (bitmap). Touches nothing
// shared, so SVGs can be rasterized on several threads at once; `error` is SDL's message
// when it fails.
SDL_Surface* rasterize(const engine::Image& image, int pw, int ph, std::string& error) {
    // SDL_image keeps what it parsed of a drawing whose size comes out as nothing (no view
    // box, nothing drawn) when it refuses it; such a drawing is refused before it gets there.
    if (image.format == engine::ImageFormat::Svg && !(image.viewBox && image.viewBox->w > 0 && image.viewBox->h > 0)) {
        error = "it has no viewBox, or one of no size";
        return nullptr;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(image.bytes.data(), static_cast<int>(image.bytes.size()));
    SDL_Surface* surface = nullptr;
    if (rw) {
        surface = image.format == engine::ImageFormat::Svg ? IMG_LoadSizedSVG_RW(rw, pw, ph) : IMG_Load_RW(rw, 0);
        SDL_RWclose(rw);
    }
    if (!surface) error = SDL_GetError();
    return surface;
}

Uint8 alphaByte(float a) { return static_cast<Uint8>(std::clamp(a, 0.0f, 1.0f) * 255.0f + 0.5f); }

}  // namespace

Letterbox Letterbox::fit(int outW, int outH) {
    Letterbox b;
    b.outW = std::max(outW, 1);
    b.outH = std::max(outH, 1);
    b.scale = std::min(b.outW / engine::kDesignWidth, b.outH / engine::kDesignHeight);
    b.offsetX = (b.outW - engine::kDesignWidth * b.scale) / 2;
    b.offsetY = (b.outH - engine::kDesignHeight * b.scale) / 2;
    return b;
}

SDL_Rect Letterbox::toPixels(const engine::Rect& r) const {
    // Edges are rounded, not sizes, so neighbours meet without gaps or overlaps.
    int x0 = static_cast<int>(std::lround(offsetX + r.x * scale));
    int y0 = static_cast<int>(std::lround(offsetY + r.y * scale));
    int x1 = static_cast<int>(std::lround(offsetX + (r.x + r.w) * scale));
    int y1 = static_cast<int>(std::lround(offsetY + (r.y + r.h) * scale));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

engine::Vec2 Letterbox::toDesign(float px, float py) const {
    return {(px - offsetX) / scale, (py - offsetY) / scale};
}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer) : renderer_(renderer) {
    int w = 1920, h = 1080;
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
    box_ = Letterbox::fit(w, h);
}

SdlRenderer::~SdlRenderer() {
    evict(images_, true);
    evict(texts_, true);
}

void SdlRenderer::beginFrame() {
    ++frame_;
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) == 0) box_ = Letterbox::fit(w, h);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    clips_.assign(1, box_.designArea());
    applyClip();
}

void SdlRenderer::endFrame() {
    if (frame_ % 60 == 0 || bytes_ > budget_) {
        evict(images_, false);
        evict(texts_, false);
    }
}

void SdlRenderer::evict(Cache& cache, bool all) {
    if (all) {
        for (auto& [key, e] : cache)
            if (e.texture) SDL_DestroyTexture(e.texture);
        for (auto& [key, e] : cache) bytes_ -= e.bytes;
        cache.clear();
        return;
    }
    for (auto it = cache.begin(); it != cache.end();) {
        if (frame_ - it->second.lastUsed > kIdleFrames) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            bytes_ -= it->second.bytes;
            it = cache.erase(it);
        } else {
            ++it;
        }
    }
    if (bytes_ <= budget_) return;
    // Over budget: the least recently used go first, never one drawn this frame.
    std::vector<std::pair<std::uint64_t, Cache*>> order;
    std::vector<Cache::iterator> its;
    for (Cache* c : {&images_, &texts_})
        for (auto it = c->begin(); it != c->end(); ++it) its.push_back(it), order.push_back({it->second.lastUsed, c});
    std::vector<size_t> idx(its.size());
    for (size_t i = 0; i < idx.size(); ++i) idx[i] = i;
    std::sort(idx.begin(), idx.end(), [&](size_t a, size_t b) { return order[a].first < order[b].first; });
    for (size_t i : idx) {
        if (bytes_ <= budget_ * 3 / 4 || order[i].first >= frame_) break;
        auto it = its[i];
        if (it->second.texture) SDL_DestroyTexture(it->second.texture);
        bytes_ -= it->second.bytes;
        order[i].second->erase(it);
    }
}

void SdlRenderer::dropTextures() {
    // After a device reset the old handles are already invalid in the driver; SDL still
    // wants them destroyed to free its own records.
    evict(images_, true);
    evict(texts_, true);
}

SdlRenderer::Stats SdlRenderer::stats() const {
    Stats s = stats_;
    s.textures = images_.size() + texts_.size();
    s.bytes = bytes_;
    return s;
}

void SdlRenderer::applyClip() {
    if (recording_) return;
    const SDL_Rect& c = clips_.back();
    SDL_RenderSetClipRect(renderer_, &c);
}

void SdlRenderer::pushClip(const engine::Rect& r) {
    clips_.push_back(intersect(clips_.back(), box_.toPixels(r)));
    applyClip();
}

void SdlRenderer::popClip() {
    if (clips_.size() > 1) clips_.pop_back();
    applyClip();
}

SDL_Texture* SdlRenderer::upload(SDL_Surface* surface) {
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, surface);
    if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return t;
}

void SdlRenderer::rasterSize(const engine::Image& image, int& pw, int& ph) {
    // A bitmap is uploaded once and scaled when drawn; a drawing is rasterized per size.
    if (image.format != engine::ImageFormat::Svg) pw = ph = 0;
    pw = std::min(pw, kMaxRaster);
    ph = std::min(ph, kMaxRaster);
}

SdlRenderer::Entry* SdlRenderer::imageTexture(const engine::Image& image, int pw, int ph) {
    rasterSize(image, pw, ph);
    std::string key = imageKey(image, pw, ph);
    if (auto it = images_.find(key); it != images_.end()) {
        ++stats_.imageHits;
        it->second.lastUsed = frame_;
        return &it->second;
    }
    std::string error;
    SDL_Surface* surface = rasterize(image, pw, ph, error);
    return storeImage(std::move(key), image, surface, error);
}

SdlRenderer::Entry* SdlRenderer::storeImage(std::string key, const engine::Image& image, SDL_Surface* surface,
                                            const std::string& error) {
    ++stats_.imageMisses;
    Entry e;
    e.lastUsed = frame_;
    if (surface) {
        e.texture = upload(surface);
        e.w = surface->w;
        e.h = surface->h;
        e.bytes = size_t(surface->w) * surface->h * 4;
        SDL_FreeSurface(surface);
    }
    // Remembered as empty so a broken picture costs nothing more per frame, and said once
    // per picture, whatever the sizes and renderers (a capture has its own) it fails at.
    static std::set<std::string> reported;
    if (!e.texture && reported.insert(image.path).second) {
        engine::Log::line("Renderer: could not draw picture \"" + image.path + "\": " +
                          (surface ? std::string(SDL_GetError()) : error));
    }
    bytes_ += e.bytes;
    return &images_.emplace(std::move(key), e).first->second;
}

void SdlRenderer::prepare(const std::function<void(engine::Renderer&)>& draw) {
    const std::vector<SDL_Rect> clips = clips_;
    recording_ = true;
    wantImages_.clear();
    wantTexts_.clear();
    draw(*this);
    recording_ = false;
    clips_ = clips;
    applyClip();

    // The biggest first, so that no thread is left with a big one at the end.
    std::vector<ImageWant> images = std::move(wantImages_);
    std::sort(images.begin(), images.end(),
              [](const ImageWant& a, const ImageWant& b) { return a.pw * a.ph > b.pw * b.ph; });
    std::vector<SDL_Surface*> surfaces(images.size(), nullptr);
    std::vector<std::string> errors(images.size());
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i; (i = next.fetch_add(1)) < images.size();)
            surfaces[i] = rasterize(*images[i].image, images[i].pw, images[i].ph, errors[i]);
    };
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const size_t workers = std::min<size_t>(images.size(), std::min(cores, 8u));
    std::vector<std::thread> threads;
    for (size_t i = 0; i < workers; ++i)
        threads.emplace_back([&] {
            work();
            // A picture that fails leaves SDL's error text in this thread's storage, which
            // SDL frees by itself only for threads it started.
            SDL_TLSCleanup();
        });
    // Text is set here meanwhile: the fonts belong to this thread.
    for (const TextWant& t : std::exchange(wantTexts_, {})) textTexture(t.text, t.pixelSize, t.color, t.align);
    for (auto& t : threads) t.join();
    work();  // when there are no workers at all
    for (size_t i = 0; i < images.size(); ++i)
        storeImage(std::move(images[i].key), *images[i].image, surfaces[i], errors[i]);
}

void SdlRenderer::drawImage(const engine::Image& image, const engine::Rect& dst, float alpha) {
    if (alpha <= 0 || image.bytes.empty()) return;
    SDL_Rect px = box_.toPixels(dst);
    if (px.w <= 0 || px.h <= 0) return;
    SDL_Rect visible = intersect(px, clips_.back());
    if (visible.w <= 0 || visible.h <= 0) return;
    if (recording_) {
        // Bitmaps are decoded when drawn: only SVGs are rasterized ahead, on worker threads.
        if (image.format != engine::ImageFormat::Svg) return;
        int pw = px.w, ph = px.h;
        rasterSize(image, pw, ph);
        std::string key = imageKey(image, pw, ph);
        if (images_.count(key)) return;
        for (const ImageWant& w : wantImages_)
            if (w.key == key) return;
        wantImages_.push_back({&image, pw, ph, std::move(key)});
        return;
    }
    Entry* e = imageTexture(image, px.w, px.h);
    if (!e || !e->texture) return;
    SDL_SetTextureAlphaMod(e->texture, alphaByte(alpha));
    SDL_RenderCopy(renderer_, e->texture, nullptr, &px);
}

void SdlRenderer::fillRect(const engine::Rect& dst, engine::Color color) {
    SDL_Rect px = box_.toPixels(dst);
    if (recording_ || px.w <= 0 || px.h <= 0 || color.a == 0) return;
    SDL_SetRenderDrawBlendMode(renderer_, color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
    SDL_RenderFillRect(renderer_, &px);
}

SdlRenderer::Entry* SdlRenderer::textTexture(std::string_view text, int pixelSize, engine::Color color,
                                             engine::TextAlign align) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "|%d|%02x%02x%02x|%d", pixelSize, color.r, color.g, color.b, int(align));
    std::string key = std::string(text) + buf;
    if (auto it = texts_.find(key); it != texts_.end()) {
        ++stats_.textHits;
        it->second.lastUsed = frame_;
        return &it->second;
    }
    ++stats_.textMisses;
    Entry e;
    e.lastUsed = frame_;
    // The bold face is opened only for text that has bold runs.
    const bool anyBold = text.find("[b]") != std::string_view::npos;
    TTF_Font* regular = Fonts::get().font(false, pixelSize);
    TTF_Font* bold = anyBold ? Fonts::get().font(true, pixelSize) : regular;
    if (regular && bold) {
        const SDL_Color fg{color.r, color.g, color.b, 255};
        auto lines = parseMarkup(text);
        const int skip = std::max(TTF_FontLineSkip(regular), TTF_FontLineSkip(bold));
        std::vector<std::vector<SDL_Surface*>> rendered(lines.size());
        std::vector<int> widths(lines.size(), 0);
        int blockW = 0;
        for (size_t i = 0; i < lines.size(); ++i) {
            for (auto& run : lines[i]) {
                SDL_Surface* s = TTF_RenderUTF8_Blended(run.bold ? bold : regular, run.text.c_str(), fg);
                if (!s) continue;
                rendered[i].push_back(s);
                widths[i] += s->w;
            }
            blockW = std::max(blockW, widths[i]);
        }
        const int blockH = skip * static_cast<int>(lines.size());
        if (blockW > 0 && blockH > 0) {
            SDL_Surface* block = SDL_CreateRGBSurfaceWithFormat(0, blockW, blockH, 32, SDL_PIXELFORMAT_ARGB8888);
            if (block) {
                SDL_FillRect(block, nullptr, SDL_MapRGBA(block->format, color.r, color.g, color.b, 0));
                for (size_t i = 0; i < lines.size(); ++i) {
                    int x = align == engine::TextAlign::Left     ? 0
                            : align == engine::TextAlign::Right ? blockW - widths[i]
                                                                 : (blockW - widths[i]) / 2;
                    for (SDL_Surface* s : rendered[i]) {
                        // Copied as they are, alpha included: blending onto the clear block
                        // would darken the glyph edges.
                        SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
                        SDL_Rect at{x, static_cast<int>(i) * skip, s->w, s->h};
                        SDL_BlitSurface(s, nullptr, block, &at);
                        x += s->w;
                    }
                }
                e.texture = upload(block);
                e.w = blockW;
                e.h = blockH;
                e.bytes = size_t(blockW) * blockH * 4;
                SDL_FreeSurface(block);
            }
        }
        for (auto& line : rendered)
            for (SDL_Surface* s : line) SDL_FreeSurface(s);
    }
    bytes_ += e.bytes;
    return &texts_.emplace(std::move(key), e).first->second;
}

void SdlRenderer::drawText(std::string_view text, const engine::Rect& dst, const engine::TextStyle& style,
                           float alpha) {
    const float a = alpha * style.color.a / 255.0f;
    if (text.empty() || a <= 0 || clips_.back().w <= 0 || clips_.back().h <= 0) return;
    const int pixelSize = static_cast<int>(std::lround(style.size * box_.scale));
    if (pixelSize <= 0) return;
    if (recording_) {
        wantTexts_.push_back({std::string(text), pixelSize, style.color, style.align});
        return;
    }
    Entry* e = textTexture(text, pixelSize, style.color, style.align);
    if (!e || !e->texture) return;
    SDL_Rect box = box_.toPixels(dst);
    SDL_Rect at{box.x, box.y, e->w, e->h};
    if (style.align == engine::TextAlign::Center) at.x = box.x + (box.w - e->w) / 2;
    if (style.align == engine::TextAlign::Right) at.x = box.x + box.w - e->w;
    if (style.vcenter) at.y = box.y + (box.h - e->h) / 2;
    SDL_SetTextureAlphaMod(e->texture, alphaByte(a));
    SDL_RenderCopy(renderer_, e->texture, nullptr, &at);
}

}  // namespace platform
