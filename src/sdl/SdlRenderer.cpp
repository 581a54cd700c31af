#include "sdl/SdlRenderer.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <tuple>
#include <utility>

#include "core/Log.h"
#include "render/TextLayout.h"
#include "sdl/Fonts.h"

namespace platform {

namespace {

// Pictures are never rasterized larger than this on a side; bigger draws are stretched.
constexpr int kMaxRaster = 4096;
// An entry unused for this many frames is dropped at the next sweep.
constexpr std::uint64_t kIdleFrames = 300;
// Pictures made ahead of need become textures at most this many bytes a frame (an upload
// costs about a millisecond per megabyte in software).
constexpr size_t kAheadUploadBytes = size_t(2) << 20;
// Pictures of groups are composed up to this many pixels a frame, and at least one (one costs
// about 8 ms a million pixels: drawing its calls, reading it back and measuring it), those
// in view first; the others come into view later, or stay calls while there is no room.
constexpr long long kGroupPixelsPerFrame = 200 * 1000;

SDL_Rect intersect(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect out{};
    if (!SDL_IntersectRect(&a, &b, &out)) return {a.x, a.y, 0, 0};
    return out;
}

PixelRect toPixelRect(const SDL_Rect& r) { return {r.x, r.y, r.w, r.h}; }
SDL_Rect toSdl(const PixelRect& r) { return {r.x, r.y, r.w, r.h}; }

Uint8 alphaByte(float a) { return static_cast<Uint8>(std::clamp(a, 0.0f, 1.0f) * 255.0f + 0.5f); }

std::uint64_t packColor(engine::Color c) {
    return std::uint64_t(c.r) << 24 | std::uint64_t(c.g) << 16 | std::uint64_t(c.b) << 8 | c.a;
}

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

SDL_Rect Letterbox::pictureToPixels(const engine::Rect& r) const {
    const int x0 = static_cast<int>(std::lround(offsetX + r.x * scale));
    const int y0 = static_cast<int>(std::lround(offsetY + r.y * scale));
    return {x0, y0, std::max(0, static_cast<int>(std::lround(r.w * scale))),
            std::max(0, static_cast<int>(std::lround(r.h * scale)))};
}

engine::Vec2 Letterbox::toDesign(float px, float py) const {
    return {(px - offsetX) / scale, (py - offsetY) / scale};
}

size_t SdlRenderer::ImageKeyHash::operator()(const ImageKey& k) const {
    size_t h = std::hash<const void*>()(k.image);
    for (size_t v : {k.bytes, size_t(k.w), size_t(k.h)}) h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    return h;
}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, Output output, std::shared_ptr<RasterPool> pool)
    : renderer_(renderer), output_(output), pool_(pool ? std::move(pool) : std::make_shared<RasterPool>()) {
    int w = 1920, h = 1080;
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
    box_ = Letterbox::fit(w, h);
}

SdlRenderer::~SdlRenderer() {
    evict(true);
    if (canvas_) SDL_DestroyTexture(canvas_);
}

void SdlRenderer::beginFrame() {
    ++frame_;
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) == 0 && (w != box_.outW || h != box_.outH)) {
        box_ = Letterbox::fit(w, h);
        full_ = true;
    }
    clips_.assign(1, box_.designArea());
    recorded_.clear();
    ahead_.clear();
    textArena_.clear();
    groups_.clear();
    groupDepth_ = 0;
}

void SdlRenderer::pushClip(const engine::Rect& r) { clips_.push_back(intersect(clips_.back(), box_.toPixels(r))); }

void SdlRenderer::popClip() {
    if (clips_.size() > 1) clips_.pop_back();
}

bool SdlRenderer::nearScreen(const SDL_Rect& px) const {
    // Within half a screen of it: an element sliding in, a panel's next rows.
    const SDL_Rect reach{-box_.outW / 2, -box_.outH / 2, 2 * box_.outW, 2 * box_.outH};
    const SDL_Rect near = intersect(px, reach);
    return near.w > 0 && near.h > 0;
}

bool SdlRenderer::beginGroup(const engine::Rect& bounds) {
    if (groupDepth_ > 0) {
        ++groupDepth_;
        pushClip(bounds);
        return true;
    }
    const SDL_Rect px = box_.pictureToPixels(bounds);
    if (px.w <= 0 || px.h <= 0) return false;
    const SDL_Rect visible = intersect(px, clips_.back());
    if ((visible.w <= 0 || visible.h <= 0) && !nearScreen(px)) return false;
    Group g;
    g.first = recorded_.size();
    g.dst = toPixelRect(px);
    g.visible = visible.w > 0 && visible.h > 0 ? toPixelRect(visible) : PixelRect{};
    groups_.push_back(g);
    groupDepth_ = 1;
    // Inside, calls are placed from the group's pixel corner, so that they keep their places
    // in its picture wherever the group lands, and are cut to the group alone: its picture is
    // the same whatever clips it from outside.
    outerBox_ = box_;
    box_.offsetX = float(px.x) - bounds.x * box_.scale;
    box_.offsetY = float(px.y) - bounds.y * box_.scale;
    clips_.push_back(px);
    return true;
}

void SdlRenderer::endGroup() {
    if (groupDepth_ <= 0) return;
    popClip();
    if (--groupDepth_ > 0) return;
    box_ = outerBox_;
    Group& g = groups_.back();
    g.end = recorded_.size();
    g.key = keyOf(g);
}

SdlRenderer::ImageKey SdlRenderer::keyFor(const engine::Image& image, int pw, int ph) const {
    return {&image, image.bytes.size(), std::min(pw, kMaxRaster), std::min(ph, kMaxRaster)};
}

void SdlRenderer::drawImage(const engine::Image& image, const engine::Rect& dst, float alpha) {
    if (alpha <= 0 || image.bytes.empty()) return;
    const SDL_Rect px = box_.pictureToPixels(dst);
    if (px.w <= 0 || px.h <= 0) return;
    const SDL_Rect visible = intersect(px, clips_.back());
    const ImageKey key = keyFor(image, px.w, px.h);
    if (visible.w <= 0 || visible.h <= 0) {
        // Not on screen now, but likely soon when it is near: made on the workers after what
        // frames wait for. (What a group cuts off never shows.)
        if (groupDepth_ == 0 && nearScreen(px)) ahead_.push_back({&image, key});
        return;
    }
    Recorded r;
    r.cmd.kind = DrawCmd::Kind::Picture;
    r.cmd.alpha = alphaByte(alpha);
    r.cmd.dst = toPixelRect(px);
    r.cmd.visible = toPixelRect(visible);
    r.image = &image;
    r.key = key;
    recorded_.push_back(r);
}

void SdlRenderer::fillRect(const engine::Rect& dst, engine::Color color) {
    const SDL_Rect px = box_.toPixels(dst);
    if (px.w <= 0 || px.h <= 0 || color.a == 0) return;
    const SDL_Rect visible = intersect(px, clips_.back());
    if (visible.w <= 0 || visible.h <= 0) return;
    Recorded r;
    r.cmd.kind = DrawCmd::Kind::Fill;
    r.cmd.alpha = color.a;
    r.cmd.blend = color.a < 255;
    r.cmd.source = packColor(color);
    r.cmd.dst = toPixelRect(px);
    r.cmd.visible = toPixelRect(visible);
    recorded_.push_back(r);
}

void SdlRenderer::drawText(std::string_view text, const engine::Rect& dst, const engine::TextStyle& style,
                           float alpha) {
    const float a = alpha * style.color.a / 255.0f;
    if (text.empty() || a <= 0 || clips_.back().w <= 0 || clips_.back().h <= 0) return;
    const int pixelSize = static_cast<int>(std::lround(style.size * box_.scale));
    if (pixelSize <= 0) return;
    Recorded r;
    r.cmd.kind = DrawCmd::Kind::Text;
    r.cmd.alpha = alphaByte(a);
    r.text = textArena_.size();
    r.textLength = text.size();
    textArena_.append(text);
    r.pixelSize = pixelSize;
    r.color = style.color;
    r.align = style.align;
    r.vcenter = style.vcenter;
    r.box = box_.toPixels(dst);
    r.clip = clips_.back();
    recorded_.push_back(r);
}

SdlRenderer::ImageEntry* SdlRenderer::findImage(const ImageKey& key, const engine::Image& image) {
    auto it = images_.find(key);
    if (it == images_.end()) return nullptr;
    if (it->second.path != image.path) {
        // Another picture now lives where a dropped one did: not the same texture.
        if (it->second.texture) SDL_DestroyTexture(it->second.texture);
        bytes_ -= it->second.bytes;
        images_.erase(it);
        return nullptr;
    }
    it->second.lastUsed = frame_;
    return &it->second;
}

RasterPool::Ticket SdlRenderer::request(const ImageKey& key, const engine::Image& image,
                                        RasterPool::Priority priority) {
    auto job = std::make_shared<RasterPool::Job>();
    job->format = image.format;
    job->source.assign(image.text());
    job->w = key.w;
    job->h = key.h;
    if (image.viewBox) job->view = *image.viewBox;
    pool_->submit(job, priority);
    pending_[key] = {job, image.path, priority == RasterPool::Priority::Now};
    return job;
}

void SdlRenderer::collectFinished(size_t aheadBytes) {
    for (auto it = pending_.begin(); it != pending_.end();) {
        const Pending& p = it->second;
        if (!p.job->done() || (!p.wanted && p.job->raster.bytes() > aheadBytes)) {
            ++it;
            continue;
        }
        if (!p.wanted) aheadBytes -= p.job->raster.bytes();
        store(it->first, p);
        it = pending_.erase(it);
    }
}

SDL_Texture* SdlRenderer::upload(const Raster& raster) {
    // An opaque picture is kept without alpha, so that it is copied, not blended; of the
    // others, only the part that is not transparent.
    if (raster.boxW <= 0 || raster.boxH <= 0) return nullptr;
    SDL_Texture* t = SDL_CreateTexture(renderer_, raster.opaque ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_ARGB8888,
                                       SDL_TEXTUREACCESS_STATIC, raster.boxW, raster.boxH);
    if (!t) return nullptr;
    const std::uint32_t* first = raster.pixels.get() + size_t(raster.boxY) * size_t(raster.w) + raster.boxX;
    if (SDL_UpdateTexture(t, nullptr, first, raster.w * 4) != 0) {
        SDL_DestroyTexture(t);
        return nullptr;
    }
    return t;
}

bool SdlRenderer::adopt(ImageEntry& e, const Raster& raster) {
    e.texture = upload(raster);
    if (!e.texture) return false;
    e.w = raster.boxW;
    e.h = raster.boxH;
    e.offX = raster.boxX;
    e.offY = raster.boxY;
    e.fullW = raster.w;
    e.fullH = raster.h;
    e.opaque = raster.opaque;
    e.core = {raster.coreX, raster.coreY, raster.coreW, raster.coreH};
    e.bytes = size_t(e.w) * size_t(e.h) * 4;
    return true;
}

void SdlRenderer::store(const ImageKey& key, const Pending& pending) {
    RasterPool::Job& job = *pending.job;
    ImageEntry e;
    e.lastUsed = frame_;
    e.serial = ++serial_;
    e.path = pending.path;
    const bool nothingShows = job.raster.pixels && job.raster.boxW <= 0;
    if (job.raster.pixels && !nothingShows) adopt(e, job.raster);
    if (!e.texture && !nothingShows) {
        // Remembered as empty so a broken picture costs nothing more per frame, and said once
        // per picture, whatever the sizes and renderers (a capture has its own) it fails at.
        e.bytes = 0;
        engine::Log::once("Renderer: picture " + pending.path,
                          "Renderer: could not draw picture \"" + pending.path + "\": " +
                              (job.raster.pixels ? std::string(SDL_GetError()) : job.error));
    }
    if (job.fromDisk) ++stats_.fromDisk;
    if (!pending.wanted) ++stats_.madeAhead;
    job.raster = Raster{};
    if (auto old = images_.find(key); old != images_.end()) {
        if (old->second.texture) SDL_DestroyTexture(old->second.texture);
        bytes_ -= old->second.bytes;
    }
    bytes_ += e.bytes;
    images_[key] = std::move(e);
}

PixelRect SdlRenderer::reach(const Recorded& r) const {
    if (r.cmd.kind != DrawCmd::Kind::Text) return r.cmd.visible;
    return toPixelRect(intersect(r.box, r.clip));  // the text lies inside its box
}

std::optional<PixelRect> SdlRenderer::opaqueArea(const Recorded& r) const {
    if (r.cmd.alpha != 255) return std::nullopt;
    if (r.cmd.kind == DrawCmd::Kind::Fill) return r.cmd.visible;
    if (r.cmd.kind != DrawCmd::Kind::Picture) return std::nullopt;
    const ImageEntry* e = peekPicture(r);
    if (!e || !e->texture) return std::nullopt;
    const PixelRect core = coreOf(*e, r.cmd);
    if (core.empty()) return std::nullopt;
    return core;
}

PixelRect SdlRenderer::coreOf(const ImageEntry& e, const DrawCmd& c) {
    // Only a picture copied 1:1 and not faded keeps its opaque pixels as they are.
    if (c.alpha != 255 || e.fullW != c.dst.w || e.fullH != c.dst.h || e.core.empty()) return {};
    return PixelRect{c.dst.x + e.core.x, c.dst.y + e.core.y, e.core.w, e.core.h}.intersect(c.visible);
}

SdlRenderer::ImageEntry* SdlRenderer::pictureOf(const Recorded& r) {
    if (!r.group) return findImage(r.key, *r.image);
    auto it = groupPictures_.find(*r.group);
    if (it == groupPictures_.end()) return nullptr;
    it->second.lastUsed = frame_;
    return &it->second;
}

const SdlRenderer::ImageEntry* SdlRenderer::peekPicture(const Recorded& r) const {
    if (r.group) {
        auto it = groupPictures_.find(*r.group);
        return it == groupPictures_.end() ? nullptr : &it->second;
    }
    auto it = images_.find(r.key);
    return it == images_.end() || it->second.path != r.image->path ? nullptr : &it->second;
}

SdlRenderer::Entry* SdlRenderer::textOf(const Recorded& r) {
    return textTexture(std::string_view(textArena_).substr(r.text, r.textLength), r.pixelSize, r.color, r.align, r.box.w,
                       r.box.h);
}

bool SdlRenderer::finish(const Recorded& r, Entry* text, DrawCmd& cmd, Drawing& drawing) {
    cmd = r.cmd;
    drawing = {};
    if (cmd.kind == DrawCmd::Kind::Fill) {
        if (!cmd.blend) drawing.core = cmd.visible;
    } else if (cmd.kind == DrawCmd::Kind::Picture) {
        ImageEntry* e = pictureOf(r);
        if (!e || !e->texture) return false;
        drawing.texture = e->texture;
        drawing.core = coreOf(*e, cmd);
        cmd.source = e->serial;
        cmd.blend = !(e->opaque && cmd.alpha == 255);
        cmd.exact = e->fullW == cmd.dst.w && e->fullH == cmd.dst.h;
        // Only the part that shows is drawn (scaled with the picture when it is stretched).
        const PixelRect& d = cmd.dst;
        const PixelRect part =
            cmd.exact ? PixelRect{d.x + e->offX, d.y + e->offY, e->w, e->h}
                      : PixelRect{d.x + int(std::lround(double(e->offX) * d.w / e->fullW)),
                                  d.y + int(std::lround(double(e->offY) * d.h / e->fullH)),
                                  int(std::lround(double(e->w) * d.w / e->fullW)),
                                  int(std::lround(double(e->h) * d.h / e->fullH))};
        cmd.visible = cmd.visible.intersect(part);
        if (cmd.visible.empty()) return false;
        cmd.dst = part;
    } else if (cmd.kind == DrawCmd::Kind::Text) {
        if (!text || !text->texture) return false;
        drawing.texture = text->texture;
        SDL_Rect at{r.box.x, r.box.y, text->w, text->h};
        if (r.align == engine::TextAlign::Center) at.x = r.box.x + (r.box.w - text->w) / 2;
        if (r.align == engine::TextAlign::Right) at.x = r.box.x + r.box.w - text->w;
        if (r.vcenter) at.y = r.box.y + (r.box.h - text->h) / 2;
        const SDL_Rect visible = intersect(at, r.clip);
        if (visible.w <= 0 || visible.h <= 0) return false;
        cmd.source = text->serial;
        cmd.dst = toPixelRect(at);
        cmd.visible = toPixelRect(visible);
    }
    return true;
}

SdlRenderer::GroupKey SdlRenderer::keyOf(const Group& g) {
    // The group's calls as bytes, placed from its corner: equal bytes draw equal pictures.
    std::string& b = groupBytes_;
    b.clear();
    auto put = [&b](const auto& v) { b.append(reinterpret_cast<const char*>(&v), sizeof v); };
    auto putRect = [&](const PixelRect& r) {
        for (int v : {r.x - g.dst.x, r.y - g.dst.y, r.w, r.h}) put(v);
    };
    for (size_t i = g.first; i < g.end; ++i) {
        const Recorded& r = recorded_[i];
        put(r.cmd.kind);
        put(r.cmd.alpha);
        switch (r.cmd.kind) {
        case DrawCmd::Kind::Picture:
            putRect(r.cmd.dst);
            putRect(r.cmd.visible);
            put(r.key.w);
            put(r.key.h);
            put(r.key.bytes);
            b += r.image->path;
            b.push_back('\0');
            break;
        case DrawCmd::Kind::Fill:
            putRect(r.cmd.dst);
            putRect(r.cmd.visible);
            put(r.cmd.source);
            break;
        case DrawCmd::Kind::Text:
            putRect(toPixelRect(r.box));
            putRect(toPixelRect(r.clip));
            put(r.pixelSize);
            put(packColor(r.color));
            put(r.align);
            put(r.vcenter);
            put(r.textLength);
            b.append(textArena_, r.text, r.textLength);
            break;
        }
    }
    const auto [a, c] = PictureCache::hash(b.data(), b.size(), 0x47524f5550ull);
    return {a, c, g.dst.w, g.dst.h};
}

void SdlRenderer::resolveGroups() {
    auto order = [](const GroupKey& x, const GroupKey& y) {
        return std::tie(x.a, x.b, x.w, x.h) < std::tie(y.a, y.b, y.w, y.h);
    };
    std::vector<GroupKey> seen;
    seen.reserve(groups_.size());
    for (const Group& g : groups_) seen.push_back(g.key);
    std::sort(seen.begin(), seen.end(), order);
    // A group is drawn from its kept picture, or from one made now when it drew the same in
    // the last frame (a group that changes every frame would make a picture a frame for
    // nothing); those in view are made first.
    std::vector<char> pictured(groups_.size(), 0);
    long long budget = kGroupPixelsPerFrame;
    for (const bool inView : {true, false})
        for (size_t i = 0; i < groups_.size(); ++i) {
            const Group& g = groups_[i];
            if (g.first == g.end || g.visible.empty() == inView) continue;
            if (auto it = groupPictures_.find(g.key); it != groupPictures_.end()) {
                it->second.lastUsed = frame_;
                pictured[i] = 1;
                continue;
            }
            const bool fits = g.dst.w <= kMaxRaster && g.dst.h <= kMaxRaster && g.dst.area() * 4 <= outputRect().area();
            if (budget <= 0 || !fits || groupsFailed_ ||
                !std::binary_search(lastGroups_.begin(), lastGroups_.end(), g.key, order))
                continue;
            if (compose(g)) {
                pictured[i] = 1;
                budget -= g.dst.area();
            }
        }
    lastGroups_.swap(seen);

    std::vector<Recorded> flat;
    flat.reserve(recorded_.size());
    size_t next = 0;
    for (size_t i = 0; i < groups_.size(); ++i) {
        const Group& g = groups_[i];
        flat.insert(flat.end(), recorded_.begin() + std::ptrdiff_t(next), recorded_.begin() + std::ptrdiff_t(g.first));
        next = g.end;
        if (pictured[i]) {
            if (g.visible.empty()) continue;
            Recorded r;
            r.cmd.kind = DrawCmd::Kind::Picture;
            r.cmd.dst = g.dst;
            r.cmd.visible = g.visible;
            r.group = &g.key;
            flat.push_back(r);
            continue;
        }
        // Its calls, cut to where the group shows; the pictures of one out of view are made
        // ahead, as any picture near the screen.
        for (size_t k = g.first; k < g.end; ++k) {
            Recorded r = recorded_[k];
            if (r.cmd.kind == DrawCmd::Kind::Text) {
                r.clip = intersect(r.clip, toSdl(g.visible));
                if (r.clip.w > 0 && r.clip.h > 0) flat.push_back(r);
                continue;
            }
            r.cmd.visible = r.cmd.visible.intersect(g.visible);
            if (!r.cmd.visible.empty()) flat.push_back(r);
            else if (r.cmd.kind == DrawCmd::Kind::Picture) ahead_.push_back({r.image, r.key});
        }
    }
    flat.insert(flat.end(), recorded_.begin() + std::ptrdiff_t(next), recorded_.end());
    recorded_.swap(flat);
}

bool SdlRenderer::compose(const Group& g) {
    // Only from pictures at hand: while some are being made, the group is drawn as it is.
    for (size_t i = g.first; i < g.end; ++i)
        if (recorded_[i].cmd.kind == DrawCmd::Kind::Picture && !findImage(recorded_[i].key, *recorded_[i].image))
            return false;
    const int w = g.dst.w, h = g.dst.h;
    const size_t bytes = size_t(w) * size_t(h) * 4;
    if (bytes_ + bytes > budget_) evict(false, bytes);
    // Drawn into a clear texture, the calls add up to the group's picture with its colours
    // multiplied by its alpha; divided back, it blends over anything as the calls would.
    SDL_Texture* const was = SDL_GetRenderTarget(renderer_);
    SDL_Texture* target = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    Raster raster;
    bool made = false;
    if (target && SDL_SetRenderTarget(renderer_, target) == 0) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
        SDL_RenderClear(renderer_);
        for (size_t i = g.first; i < g.end; ++i) {
            const Recorded& r = recorded_[i];
            DrawCmd cmd;
            Drawing drawing;
            if (!finish(r, r.cmd.kind == DrawCmd::Kind::Text ? textOf(r) : nullptr, cmd, drawing)) continue;
            for (PixelRect* at : {&cmd.dst, &cmd.visible, &drawing.core}) at->x -= g.dst.x, at->y -= g.dst.y;
            drawCall(cmd, drawing, cmd.visible);
        }
        raster.allocate(w, h);
        const SDL_Rect all{0, 0, w, h};
        made = raster.pixels &&
               SDL_RenderReadPixels(renderer_, &all, SDL_PIXELFORMAT_ARGB8888, raster.pixels.get(), w * 4) == 0;
        SDL_SetRenderTarget(renderer_, was);
    }
    if (!made) {
        engine::Log::line(std::string("Renderer: cannot keep a group as one picture (") + SDL_GetError() +
                          "), groups are drawn call by call");
        groupsFailed_ = true;
    }
    if (target) SDL_DestroyTexture(target);
    if (!made) return false;
    bool opaque = true;
    std::uint32_t* px = raster.pixels.get();
    // SDL's blitter adds alpha up rounding down, by up to one for each layer that blends over
    // a pixel: what comes out at kNearlyOpaque or more is taken as opaque, its colour then being
    // exactly what the calls give over anything (and the picture keeps an opaque core).
    constexpr std::uint32_t kNearlyOpaque = 251;
    for (size_t k = 0, n = size_t(w) * size_t(h); k < n; ++k) {
        const std::uint32_t p = px[k], a = p >> 24;
        if (a >= kNearlyOpaque) {
            px[k] = p | 0xff000000u;
            continue;
        }
        opaque = false;
        auto un = [a](std::uint32_t c) { return std::min<std::uint32_t>(255, (c * 255 + a / 2) / a); };
        px[k] = a == 0 ? 0 : a << 24 | un(p >> 16 & 255) << 16 | un(p >> 8 & 255) << 8 | un(p & 255);
    }
    raster.opaque = opaque;
    raster.measureContent();
    ImageEntry e;
    e.lastUsed = frame_;
    e.serial = ++serial_;
    if (raster.boxW > 0 && !adopt(e, raster)) return false;
    bytes_ += e.bytes;
    groupPictures_[g.key] = std::move(e);
    ++stats_.groupsComposed;
    return true;
}

std::vector<char> SdlRenderer::hiddenCalls() const {
    // From the top down: a call is hidden when one opaque call above it covers it whole.
    std::vector<char> hidden(recorded_.size(), 0);
    std::vector<PixelRect> covers;  // the biggest few seen so far
    for (size_t i = recorded_.size(); i-- > 0;) {
        const PixelRect area = reach(recorded_[i]);
        hidden[i] = std::any_of(covers.begin(), covers.end(), [&](const PixelRect& c) { return c.contains(area); });
        if (hidden[i]) continue;
        const auto cover = opaqueArea(recorded_[i]);
        if (!cover || cover->area() * 64 < outputRect().area()) continue;
        if (covers.size() < 8) {
            covers.push_back(*cover);
        } else {
            auto smallest = std::min_element(covers.begin(), covers.end(),
                                             [](const PixelRect& a, const PixelRect& b) { return a.area() < b.area(); });
            if (smallest->area() < cover->area()) *smallest = *cover;
        }
    }
    return hidden;
}

void SdlRenderer::resolve(FrameResult& result) {
    collectFinished(kAheadUploadBytes);
    if (!groups_.empty() || !lastGroups_.empty()) resolveGroups();
    // The pictures this frame draws: waited for when missing, the workers making them.
    std::vector<RasterPool::Ticket> wait;
    std::vector<size_t> fresh;     // calls whose picture is missing and not asked for yet
    std::vector<size_t> underway;  // calls whose picture is being made (ahead, or late for an earlier frame)
    for (size_t i = 0; i < recorded_.size(); ++i) {
        const Recorded& r = recorded_[i];
        if (r.cmd.kind != DrawCmd::Kind::Picture || r.group) continue;  // a group's picture is at hand
        if (findImage(r.key, *r.image)) {
            ++stats_.imageHits;
            continue;
        }
        auto p = pending_.find(r.key);
        auto sameKey = [&](size_t f) { return recorded_[f].key == r.key; };
        auto& list = p != pending_.end() ? underway : fresh;
        if (std::any_of(list.begin(), list.end(), sameKey)) {
            ++stats_.imageHits;  // drawn twice in this frame: one picture
            continue;
        }
        list.push_back(i);
    }
    // Pictures just out of sight are kept too (and made, below, if missing).
    std::vector<const std::pair<const engine::Image*, ImageKey>*> unmade;
    for (const auto& ahead : ahead_)
        if (!findImage(ahead.second, *ahead.first) && !pending_.count(ahead.second)) unmade.push_back(&ahead);
    // Room first, so that a new screen's pictures do not pile up on the last one's: what this
    // frame draws or keeps in reach is marked used by now and stays.
    size_t incoming = 0;
    for (size_t f : fresh) incoming += size_t(recorded_[f].key.w) * size_t(recorded_[f].key.h) * 4;
    if (incoming && bytes_ + incoming > budget_) evict(false, incoming);
    // A big new picture above missing ones it may cover whole (an interstitial over a screen)
    // is made first: when it is opaque, what it hides is made ahead rather than waited for.
    std::vector<RasterPool::Ticket> covering;
    std::vector<char> asked(recorded_.size(), 0), missing(recorded_.size(), 0);
    for (size_t i : fresh) missing[i] = 1;
    for (size_t i : underway) missing[i] = 1;
    for (size_t f : fresh) {
        const PixelRect area = recorded_[f].cmd.visible;
        if (area.area() * 4 < outputRect().area() || recorded_[f].cmd.alpha != 255) continue;
        bool coversSome = false;
        for (size_t j = 0; j < f && !coversSome; ++j) coversSome = missing[j] && area.contains(reach(recorded_[j]));
        if (!coversSome) continue;
        covering.push_back(request(recorded_[f].key, *recorded_[f].image, RasterPool::Priority::Now));
        asked[f] = 1;
    }
    // The text is set here meanwhile: the fonts belong to this thread.
    std::vector<Entry*> texts;
    for (const Recorded& r : recorded_)
        if (r.cmd.kind == DrawCmd::Kind::Text) texts.push_back(textOf(r));
    const auto deadline = std::chrono::steady_clock::now() +
                          std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                              std::chrono::duration<double>(pictureWait_));
    if (!covering.empty()) pool_->wait(covering, [this] { collectFinished(0); }, deadline);
    const std::vector<char> hidden = hiddenCalls();
    for (size_t u : underway) {
        if (hidden[u]) continue;  // it goes on being made ahead
        Pending& p = pending_[recorded_[u].key];
        p.wanted = true;
        pool_->hurry(p.job);
        wait.push_back(p.job);
    }
    for (size_t f : fresh) {
        if (asked[f]) continue;
        const Recorded& r = recorded_[f];
        if (hidden[f]) request(r.key, *r.image, RasterPool::Priority::Ahead);
        else wait.push_back(request(r.key, *r.image, RasterPool::Priority::Now));
    }
    for (const auto* ahead : unmade)
        if (!pending_.count(ahead->second)) request(ahead->second, *ahead->first, RasterPool::Priority::Ahead);
    // Each picture becomes a texture as soon as it is made, so that its raster is gone
    // before the rest are done.
    if (!wait.empty()) pool_->wait(wait, [this] { collectFinished(0); }, deadline);
    result.misses = static_cast<unsigned>(wait.size() + covering.size());
    collectFinished(0);  // those that came in after the waits ended
    stats_.imageMisses += wait.size() + covering.size();

    // What is hidden under an opaque call is not drawn either.
    current_.clear();
    drawings_.clear();
    size_t text = 0;
    for (size_t i = 0; i < recorded_.size(); ++i) {
        const Recorded& r = recorded_[i];
        Entry* textEntry = r.cmd.kind == DrawCmd::Kind::Text ? texts[text++] : nullptr;
        DrawCmd cmd;
        Drawing drawing;
        if (hidden[i]) continue;
        if (!finish(r, textEntry, cmd, drawing)) {
            // A picture with no entry at all is still being made (a broken one has an empty entry).
            result.late += r.cmd.kind == DrawCmd::Kind::Picture && !peekPicture(r);
            continue;
        }
        current_.push_back(cmd);
        drawings_.push_back(drawing);
    }
}

bool SdlRenderer::ensureCanvas() {
    if (output_ != Output::Presented) return true;
    if (canvas_ && canvasW_ == box_.outW && canvasH_ == box_.outH) return true;
    if (canvas_) SDL_DestroyTexture(canvas_);
    canvas_ = nullptr;
    for (Uint32 format : {SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_ARGB8888}) {
        canvas_ = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, box_.outW, box_.outH);
        if (canvas_) break;
    }
    full_ = true;
    if (!canvas_) {
        engine::Log::once("Renderer: no canvas texture",
                          std::string("Renderer: no canvas texture (") + SDL_GetError() + "), every frame is drawn whole");
        return false;
    }
    SDL_SetTextureBlendMode(canvas_, SDL_BLENDMODE_NONE);
    canvasW_ = box_.outW;
    canvasH_ = box_.outH;
    return true;
}

SdlRenderer::FrameResult SdlRenderer::endFrame() {
    FrameResult result;
    resolve(result);
    // Without a canvas the window's buffer holds nothing from the last frame.
    const bool kept = ensureCanvas();
    std::vector<PixelRect> damage;
    if (full_ || !kept) damage.push_back(outputRect());
    else damage = DisplayList::damage(last_, current_, outputRect());
    full_ = false;
    replay(damage);
    for (const PixelRect& r : damage) result.drawnPixels += r.area();
    result.changed = !damage.empty() || showAgain_;
    if (output_ == Output::Presented && result.changed && canvas_) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_RenderCopy(renderer_, canvas_, nullptr, nullptr);
    }
    showAgain_ = false;
    // The offscreen surface holds the frame once the queued drawing has run.
    if (output_ == Output::Kept && !damage.empty()) SDL_RenderFlush(renderer_);
    last_.swap(current_);
    if (frame_ % 60 == 0 || bytes_ > budget_) evict(false);
    return result;
}

void SdlRenderer::redrawWhole() {
    // The frame's calls are in last_ now; its textures and cores are still in drawings_.
    current_.swap(last_);
    replay({outputRect()});
    if (output_ == Output::Kept) SDL_RenderFlush(renderer_);
    current_.swap(last_);
}

void SdlRenderer::replay(const std::vector<PixelRect>& damage) {
    if (damage.empty()) return;
    if (canvas_) SDL_SetRenderTarget(renderer_, canvas_);
    for (const PixelRect& area : damage) {
        // What lies under the topmost call whose opaque part covers the area is not drawn.
        size_t from = current_.size();
        while (from > 0 && !drawings_[from - 1].core.contains(area)) --from;
        if (from > 0) {
            --from;
        } else {
            const SDL_Rect r = toSdl(area);
            SDL_RenderSetClipRect(renderer_, &r);
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
            SDL_RenderFillRect(renderer_, &r);
        }
        for (size_t i = from; i < current_.size(); ++i) {
            const PixelRect v = current_[i].visible.intersect(area);
            if (!v.empty()) draw(i, v);
        }
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (canvas_) SDL_SetRenderTarget(renderer_, nullptr);
}

void SdlRenderer::draw(size_t call, const PixelRect& clip) { drawCall(current_[call], drawings_[call], clip); }

void SdlRenderer::drawCall(const DrawCmd& c, const Drawing& d, const PixelRect& clip) {
    const SDL_Rect area = toSdl(clip);
    if (c.kind == DrawCmd::Kind::Fill) {
        SDL_RenderSetClipRect(renderer_, &area);
        SDL_SetRenderDrawBlendMode(renderer_, c.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, Uint8(c.source >> 24), Uint8(c.source >> 16), Uint8(c.source >> 8), c.alpha);
        SDL_RenderFillRect(renderer_, &area);
        return;
    }
    SDL_SetTextureAlphaMod(d.texture, c.alpha);
    const SDL_Rect dst = toSdl(c.dst);
    auto copy = [&](const PixelRect& part, bool blend) {
        if (part.empty()) return;
        const SDL_Rect r = toSdl(part);
        SDL_RenderSetClipRect(renderer_, &r);
        SDL_SetTextureBlendMode(d.texture, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        SDL_RenderCopy(renderer_, d.texture, nullptr, &dst);
    };
    const PixelRect core = d.core.intersect(clip);
    if (!c.blend || core.empty()) return copy(clip, c.blend);
    // The opaque part is copied; the rest, in up to four bands around it, blended.
    const int right = clip.x + clip.w, bottom = clip.y + clip.h;
    copy(core, false);
    copy({clip.x, clip.y, clip.w, core.y - clip.y}, true);
    copy({clip.x, core.y + core.h, clip.w, bottom - core.y - core.h}, true);
    copy({clip.x, core.y, core.x - clip.x, core.h}, true);
    copy({core.x + core.w, core.y, right - core.x - core.w, core.h}, true);
}

void SdlRenderer::evict(bool all, size_t incoming) {
    auto drop = [&](Entry& e) {
        if (e.texture) SDL_DestroyTexture(e.texture);
        bytes_ -= e.bytes;
    };
    if (all) {
        for (auto& [key, e] : images_) drop(e);
        for (auto& [key, e] : texts_) drop(e);
        for (auto& [key, e] : groupPictures_) drop(e);
        images_.clear();
        texts_.clear();
        groupPictures_.clear();
        return;
    }
    auto sweep = [&](auto& cache) {
        for (auto it = cache.begin(); it != cache.end();) {
            if (frame_ - it->second.lastUsed > kIdleFrames) {
                drop(it->second);
                it = cache.erase(it);
            } else {
                ++it;
            }
        }
    };
    sweep(images_);
    sweep(texts_);
    sweep(groupPictures_);
    if (bytes_ + incoming <= budget_) return;
    // Over budget: the least recently used go first, never one drawn this frame.
    struct Use {
        std::uint64_t lastUsed;
        int cache;  // 0 images, 1 texts, 2 groups' pictures
        const void* key;
    };
    std::vector<Use> order;
    for (auto& [key, e] : images_) order.push_back({e.lastUsed, 0, &key});
    for (auto& [key, e] : texts_) order.push_back({e.lastUsed, 1, &key});
    for (auto& [key, e] : groupPictures_) order.push_back({e.lastUsed, 2, &key});
    std::sort(order.begin(), order.end(), [](const Use& a, const Use& b) { return a.lastUsed < b.lastUsed; });
    auto dropFrom = [&](auto& cache, const auto* key) {
        auto it = cache.find(*key);
        drop(it->second);
        cache.erase(it);
    };
    for (const Use& u : order) {
        if (bytes_ + incoming <= budget_ * 3 / 4 || u.lastUsed >= frame_) break;
        if (u.cache == 0) dropFrom(images_, static_cast<const ImageKey*>(u.key));
        else if (u.cache == 1) dropFrom(texts_, static_cast<const std::string*>(u.key));
        else dropFrom(groupPictures_, static_cast<const GroupKey*>(u.key));
    }
}

void SdlRenderer::dropTextures() {
    // After a device reset the old handles are already invalid in the driver; SDL still
    // wants them destroyed to free its own records.
    evict(true);
    if (canvas_) SDL_DestroyTexture(canvas_);
    canvas_ = nullptr;
    full_ = true;
}

SdlRenderer::Stats SdlRenderer::stats() const {
    Stats s = stats_;
    s.textures = images_.size() + texts_.size() + groupPictures_.size();
    s.bytes = bytes_;
    return s;
}

std::string SdlRenderer::textKey(std::string_view text, int pixelSize, engine::Color color, engine::TextAlign align,
                                 int boxW, int boxH) const {
    char buf[80];
    std::snprintf(buf, sizeof buf, "|%d|%02x%02x%02x|%d|%dx%d", pixelSize, color.r, color.g, color.b, int(align), boxW,
                  boxH);
    return std::string(text) + buf;
}

SdlRenderer::Entry* SdlRenderer::textTexture(std::string_view text, int pixelSize, engine::Color color,
                                             engine::TextAlign align, int boxW, int boxH) {
    std::string key = textKey(text, pixelSize, color, align, boxW, boxH);
    if (auto it = texts_.find(key); it != texts_.end()) {
        ++stats_.textHits;
        it->second.lastUsed = frame_;
        return &it->second;
    }
    ++stats_.textMisses;
    Entry e;
    e.lastUsed = frame_;
    e.serial = ++serial_;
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
    if (regular && bold) {
        const SDL_Color fg{color.r, color.g, color.b, 255};
        const std::vector<TextLine>& lines = laid.lines;
        const int skip = lineSkip(laid.pixelSize);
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
                e.texture = SDL_CreateTextureFromSurface(renderer_, block);
                if (e.texture) {
                    e.w = blockW;
                    e.h = blockH;
                    e.bytes = size_t(blockW) * blockH * 4;
                }
                SDL_FreeSurface(block);
            }
        }
        for (auto& line : rendered)
            for (SDL_Surface* s : line) SDL_FreeSurface(s);
    }
    bytes_ += e.bytes;
    return &texts_.emplace(std::move(key), e).first->second;
}

}  // namespace platform
