#include "sdl/FrameRecorder.h"

// Compiled in (see the CMakeLists.txt of render).
#define XXH_INLINE_ALL
#include <xxhash.h>

#include <algorithm>
#include <cmath>
#include <tuple>

#include "SdlRects.h"

namespace platform {

namespace {

// Adding a half rounds to nearest: 0.5 gives 127.5 + 0.5, so 128.
std::uint8_t alphaByte(float a) { return static_cast<std::uint8_t>(std::clamp(a, 0.0f, 1.0f) * 255.0f + 0.5f); }

// Red is in the highest of the four bytes and alpha in the lowest; FramePainter::paint shifts the
// colours back out in this order.
std::uint64_t packColor(engine::Color c) {
    return std::uint64_t(c.r) << 24 | std::uint64_t(c.g) << 16 | std::uint64_t(c.b) << 8 | c.a;
}

// The seed of the groups' keys.
constexpr XXH64_hash_t kGroupSeed = 0x47524f5550ull;

}  // namespace

size_t PictureKeyHash::operator()(const PictureKey& k) const {
    // Whole words leave no padding bytes to hash. The casts through 32 bits keep a negative h from
    // spilling into w's half.
    const std::uint64_t words[3] = {std::uint64_t(reinterpret_cast<std::uintptr_t>(k.image)), std::uint64_t(k.bytes),
                                    std::uint64_t(std::uint32_t(k.w)) << 32 | std::uint32_t(k.h)};
    return size_t(XXH3_64bits(words, sizeof words));
}

bool GroupKey::operator<(const GroupKey& o) const { return std::tie(a, b, w, h) < std::tie(o.a, o.b, o.w, o.h); }

void FrameRecorder::begin(const Letterbox& box) {
    box_ = box;
    clips_.assign(1, box_.designArea());
    calls_.clear();
    ahead_.clear();
    text_.clear();
    groups_.clear();
    groupDepth_ = 0;
    scales_.clear();
    outerScales_.clear();
}

void FrameRecorder::pushClip(const engine::Rect& r) {
    clips_.push_back(intersect(clips_.back(), scaled(box_.toPixels(r))));
}

void FrameRecorder::pushScale(const engine::Rect& around, float factor) {
    const SDL_Rect px = box_.toPixels(around);
    scales_.push_back({px.x + px.w / 2.0, px.y + px.h / 2.0, factor});
}

void FrameRecorder::popScale() {
    if (!scales_.empty()) scales_.pop_back();
}

SDL_Rect FrameRecorder::scaled(const SDL_Rect& px) const {
    if (scales_.empty()) return px;
    double x0 = px.x, y0 = px.y, x1 = px.x + px.w, y1 = px.y + px.h;
    // The innermost scale first: each centre is where its node rests, before the scales around it.
    for (auto s = scales_.rbegin(); s != scales_.rend(); ++s) {
        x0 = s->cx + (x0 - s->cx) * s->factor, x1 = s->cx + (x1 - s->cx) * s->factor;
        y0 = s->cy + (y0 - s->cy) * s->factor, y1 = s->cy + (y1 - s->cy) * s->factor;
    }
    const int left = int(std::lround(x0)), top = int(std::lround(y0));
    return {left, top, int(std::lround(x1)) - left, int(std::lround(y1)) - top};
}

void FrameRecorder::popClip() {
    if (clips_.size() > 1) clips_.pop_back();
}

bool FrameRecorder::nearScreen(const SDL_Rect& px) const {
    // Within half a screen of it: an element sliding in, a panel's next rows.
    const SDL_Rect reach{-box_.outW / 2, -box_.outH / 2, 2 * box_.outW, 2 * box_.outH};
    const SDL_Rect near = intersect(px, reach);
    return near.w > 0 && near.h > 0;
}

bool FrameRecorder::beginGroup(const engine::Rect& bounds) {
    if (groupDepth_ > 0) {
        ++groupDepth_;
        pushClip(bounds);
        return true;
    }
    const SDL_Rect px = box_.pictureToPixels(bounds), shown = scaled(px);
    if (px.w <= 0 || px.h <= 0 || shown.w <= 0 || shown.h <= 0) return false;
    const SDL_Rect visible = intersect(shown, clips_.back());
    if ((visible.w <= 0 || visible.h <= 0) && !nearScreen(shown)) return false;
    RecordedGroup g;
    g.first = calls_.size();
    g.dst = toPixelRect(px);
    g.shown = toPixelRect(shown);
    g.visible = visible.w > 0 && visible.h > 0 ? toPixelRect(visible) : PixelRect{};
    groups_.push_back(g);
    groupDepth_ = 1;
    // Its picture is made at its own size; the scales around it place that picture.
    outerScales_.swap(scales_);
    scales_.clear();
    // Inside, calls are placed from the group's pixel corner, so that they keep their places
    // in its picture wherever the group lands, and are cut to the group alone: its picture is
    // the same whatever clips it from outside.
    outerBox_ = box_;
    box_.offsetX = float(px.x) - bounds.x * box_.scale;
    box_.offsetY = float(px.y) - bounds.y * box_.scale;
    clips_.push_back(px);
    return true;
}

void FrameRecorder::endGroup() {
    if (groupDepth_ <= 0) return;
    popClip();
    if (--groupDepth_ > 0) return;
    box_ = outerBox_;
    scales_.swap(outerScales_);
    RecordedGroup& g = groups_.back();
    g.end = calls_.size();
    g.key = keyOf(g);
}

void FrameRecorder::drawImage(const engine::Image& image, const engine::Rect& dst, float alpha) {
    if (alpha <= 0 || image.bytes.empty()) return;
    // Rasterized at its own size, and drawn where the scales in force put it.
    const SDL_Rect own = box_.pictureToPixels(dst), px = scaled(own);
    if (own.w <= 0 || own.h <= 0 || px.w <= 0 || px.h <= 0) return;
    const SDL_Rect visible = intersect(px, clips_.back());
    const PictureKey key{&image, image.bytes.size(), std::min(own.w, kMaxRaster), std::min(own.h, kMaxRaster)};
    if (visible.w <= 0 || visible.h <= 0) {
        // Not on screen now, but likely soon when it is near: made on the workers after what
        // frames wait for. (What a group cuts off never shows.)
        if (groupDepth_ == 0 && nearScreen(px)) ahead_.push_back(key);
        return;
    }
    RecordedCall r;
    r.cmd.kind = DrawCmd::Kind::Picture;
    r.cmd.alpha = alphaByte(alpha);
    r.cmd.dst = toPixelRect(px);
    r.cmd.visible = toPixelRect(visible);
    r.key = key;
    calls_.push_back(r);
}

void FrameRecorder::fillRect(const engine::Rect& dst, engine::Color color) {
    const SDL_Rect px = scaled(box_.toPixels(dst));
    if (px.w <= 0 || px.h <= 0 || color.a == 0) return;
    const SDL_Rect visible = intersect(px, clips_.back());
    if (visible.w <= 0 || visible.h <= 0) return;
    RecordedCall r;
    r.cmd.kind = DrawCmd::Kind::Fill;
    r.cmd.alpha = color.a;
    r.cmd.blend = color.a < 255;
    r.cmd.source = packColor(color);
    r.cmd.dst = toPixelRect(px);
    r.cmd.visible = toPixelRect(visible);
    calls_.push_back(r);
}

void FrameRecorder::drawText(std::string_view text, const engine::Rect& dst, const engine::TextStyle& style,
                             float alpha) {
    const float a = alpha * style.color.a / 255.0f;
    if (text.empty() || a <= 0 || clips_.back().w <= 0 || clips_.back().h <= 0) return;
    double factor = box_.scale;
    for (const Scale& s : scales_) factor *= s.factor;
    const int pixelSize = static_cast<int>(std::lround(style.size * factor));
    if (pixelSize <= 0) return;
    RecordedCall r;
    r.cmd.kind = DrawCmd::Kind::Text;
    r.cmd.alpha = alphaByte(a);
    r.text = text_.size();
    r.textLength = text.size();
    text_.append(text);
    r.pixelSize = pixelSize;
    r.color = style.color;
    r.align = style.align;
    r.vcenter = style.vcenter;
    r.box = scaled(box_.toPixels(dst));
    r.clip = clips_.back();
    calls_.push_back(r);
}

GroupKey FrameRecorder::keyOf(const RecordedGroup& g) {
    // The group's calls as bytes, placed from its corner: equal bytes draw equal pictures.
    std::string& b = groupBytes_;
    b.clear();
    // Copies raw bytes, so it should be given plain scalars; padding inside a struct would make
    // equal calls differ.
    auto put = [&b](const auto& v) { b.append(reinterpret_cast<const char*>(&v), sizeof v); };
    auto putRect = [&](const PixelRect& r) {
        // In a group at 100,50 a call at 110,70 is written as 10,20, and stays so when the group
        // moves.
        for (int v : {r.x - g.dst.x, r.y - g.dst.y, r.w, r.h}) put(v);
    };
    for (size_t i = g.first; i < g.end; ++i) {
        const RecordedCall& r = calls_[i];
        put(r.cmd.kind);
        put(r.cmd.alpha);
        switch (r.cmd.kind) {
            case DrawCmd::Kind::Picture:
                putRect(r.cmd.dst);
                putRect(r.cmd.visible);
                put(r.key.w);
                put(r.key.h);
                put(r.key.bytes);
                // The path stands for the image instead of its address, which may differ for the
                // same picture.
                b += r.key.image->path;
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
                // The length goes before the text, so that the text's end cannot be confused with
                // the next call's bytes.
                put(r.textLength);
                b.append(text(r));
                break;
        }
    }
    const XXH128_hash_t h = XXH3_128bits_withSeed(b.data(), b.size(), kGroupSeed);
    // The group's own size is not among the hashed bytes, so it joins the key here.
    return {h.low64, h.high64, g.dst.w, g.dst.h};
}

}  // namespace platform
