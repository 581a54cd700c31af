/*
 * Draws a frame's resolved calls, repainting just the pixels that differ from the frame before. A
 * frame runs startFrame, then place and add for each call from the bottom up, then finishFrame,
 * which compares current_ with last_ and repaints the damage. For a presented window the pixels
 * live on in a canvas texture that is copied out whole; a kept offscreen output is its own memory.
 * A second texture, under_, holds what lies below a single changing call, so that moving it does
 * not replay everything beneath.
 */
#include "sdl/FramePainter.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "SdlRects.h"
#include "core/Log.h"

namespace platform {

// Completes a recorded call with its texture and final place. False means there is nothing to
// draw, and the caller must then not add it.
bool FramePainter::place(const RecordedCall& r, const PictureTexture* picture, const KeptTexture* text, DrawCmd& cmd,
                         Drawing& drawing) {
    cmd = r.cmd;
    drawing = {};
    if (cmd.kind == DrawCmd::Kind::Fill) {
        // An unblended fill hides all it touches, so its whole visible part counts as the core
        // that paintCalls can start from.
        if (!cmd.blend) drawing.core = cmd.visible;
    } else if (cmd.kind == DrawCmd::Kind::Picture) {
        const PictureTexture* e = picture;
        if (!e || !e->texture) return false;
        drawing.texture = e->texture.get();
        // Asked while cmd still has the whole picture's dst and visible; both are narrowed further
        // down.
        drawing.core = e->coreAt(cmd);
        cmd.source = e->serial;
        cmd.blend = !(e->opaque && cmd.alpha == 255);
        // Must be compared before dst shrinks to the part kept in the texture.
        cmd.exact = e->fullW == cmd.dst.w && e->fullH == cmd.dst.h;
        // Only the part that shows is drawn (scaled with the picture when it is stretched).
        const PixelRect& d = cmd.dst;
        // Stretched example: a picture 100 wide keeps 50 pixels from offset 10 and goes to x 30,
        // width 200. The part then lands at 30 + 10 * 200 / 100 = 50 and is 50 * 200 / 100 = 100
        // wide.
        const PixelRect part = cmd.exact ? PixelRect{d.x + e->offX, d.y + e->offY, e->w, e->h}
                                         : PixelRect{d.x + int(std::lround(double(e->offX) * d.w / e->fullW)),
                                                     d.y + int(std::lround(double(e->offY) * d.h / e->fullH)),
                                                     int(std::lround(double(e->w) * d.w / e->fullW)),
                                                     int(std::lround(double(e->h) * d.h / e->fullH))};
        cmd.visible = cmd.visible.intersect(part);
        if (cmd.visible.empty()) return false;
        cmd.dst = part;
    } else if (cmd.kind == DrawCmd::Kind::Text) {
        if (!text || !text->texture) return false;
        drawing.texture = text->texture.get();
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

// Clip says which pixels may change, while dst stays the full destination. A partial repaint
// therefore samples the texture exactly as a whole one would.
void FramePainter::paint(SDL_Renderer* renderer, const DrawCmd& c, const Drawing& d, const PixelRect& clip) {
    const SDL_Rect area = toSdl(clip);
    if (c.kind == DrawCmd::Kind::Fill) {
        SDL_RenderSetClipRect(renderer, &area);
        SDL_SetRenderDrawBlendMode(renderer, c.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer, Uint8(c.source >> 24), Uint8(c.source >> 16), Uint8(c.source >> 8), c.alpha);
        SDL_RenderFillRect(renderer, &area);
        return;
    }
    SDL_SetTextureAlphaMod(d.texture, c.alpha);
    const SDL_Rect dst = toSdl(c.dst);
    auto copy = [&](const PixelRect& part, bool blend) {
        if (part.empty()) return;
        const SDL_Rect r = toSdl(part);
        SDL_RenderSetClipRect(renderer, &r);
        SDL_SetTextureBlendMode(d.texture, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        SDL_RenderCopy(renderer, d.texture, nullptr, &dst);
    };
    const PixelRect core = d.core.intersect(clip);
    // Without blending, or with no opaque pixels inside the clip, one copy does it all.
    if (!c.blend || core.empty()) return copy(clip, c.blend);
    // The opaque part is copied; the rest, in up to four bands around it, blended.
    const int right = clip.x + clip.w, bottom = clip.y + clip.h;
    copy(core, false);
    // For a clip of 100 × 100 at 0,0 and a core of 50 × 40 at 20,30, the bands are 100 × 30 above,
    // 100 × 30 below, 20 × 40 left and 30 × 40 right. They must not overlap, or a translucent
    // pixel would be blended twice.
    copy({clip.x, clip.y, clip.w, core.y - clip.y}, true);
    copy({clip.x, core.y + core.h, clip.w, bottom - core.y - core.h}, true);
    copy({clip.x, core.y, core.x - clip.x, core.h}, true);
    copy({core.x + core.w, core.y, right - core.x - core.w, core.h}, true);
}

// The drawings hold bare texture pointers, which redrawWhole may still use until this clears them.
void FramePainter::startFrame() {
    current_.clear();
    drawings_.clear();
}

// The two lists are read by the same index and must grow together; their order is the painting
// order.
void FramePainter::add(const DrawCmd& cmd, const Drawing& drawing) {
    current_.push_back(cmd);
    drawings_.push_back(drawing);
}

// False only when a presented output gets no canvas. The next frame tries again, since canvas_
// stays null.
bool FramePainter::ensureCanvas(const PixelRect& output) {
    if (output_ != Output::Presented) return true;
    if (canvas_ && canvasW_ == output.w && canvasH_ == output.h) return true;
    canvas_.reset();
    for (Uint32 format : {SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_ARGB8888}) {
        canvas_.reset(SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, output.w, output.h));
        if (canvas_) break;
    }
    // A new texture holds no earlier frame, so comparing with last_ would leave most of it
    // undefined.
    full_ = true;
    if (!canvas_) {
        engine::Log::once("Renderer: no canvas texture", std::string("Renderer: no canvas texture (") + SDL_GetError() +
                                                             "), every frame is drawn whole");
        return false;
    }
    SDL_SetTextureBlendMode(canvas_.get(), SDL_BLENDMODE_NONE);
    canvasW_ = output.w;
    canvasH_ = output.h;
    return true;
}

namespace {

// Below this many calls under a moving one, drawing them again costs less than keeping them.
constexpr size_t kKeptUnderFrom = 32;

// How many leading calls two lists share.
size_t sharedStart(const std::vector<DrawCmd>& a, const std::vector<DrawCmd>& b) {
    size_t p = 0;
    while (p < a.size() && p < b.size() && a[p] == b[p]) ++p;
    return p;
}

// The index of the one call that differs between two lists of the same length, if only one
// does; `same` is how many leading calls they share.
std::optional<size_t> onlyChange(const std::vector<DrawCmd>& before, const std::vector<DrawCmd>& after, size_t same) {
    // Equal lists have no changed call, and without this test the index returned would be past the
    // end.
    if (before.size() != after.size() || same == before.size()) return std::nullopt;
    for (size_t i = same + 1; i < before.size(); ++i)
        if (!(before[i] == after[i])) return std::nullopt;
    return same;
}

}  // namespace

// Brings the output up to date with current_, then makes that list the one the next frame is
// compared with.
FramePainter::Painted FramePainter::finishFrame(const PixelRect& output) {
    // Without a canvas the window's buffer holds nothing from the last frame.
    const bool kept = ensureCanvas(output);
    const bool whole = full_ || !kept;
    std::vector<PixelRect> damage;
    if (whole) damage.push_back(output);
    else damage = DisplayList::damage(last_, current_, output);
    // The kept picture under a moving call lasts while the calls under it stay the same.
    const size_t same = whole ? 0 : sharedStart(last_, current_);
    // under_ holds the calls before split. If split is 40 and call 12 changed, same is 12 and the
    // tiles are stale; 0 never equals a split worth keeping, so replayOverUnder starts them
    // afresh.
    if (same < under_.split) under_.split = 0;
    const std::optional<size_t> moving = whole ? std::nullopt : onlyChange(last_, current_, same);
    full_ = false;
    // replayOverUnder refuses before it touches the frame, so replay can still take over with the
    // same damage.
    if (!moving || *moving < kKeptUnderFrom || !replayOverUnder(damage, output, *moving)) replay(damage);
    Painted painted;
    for (const PixelRect& r : damage) painted.drawnPixels += r.area();
    painted.changed = !damage.empty() || showAgain_;
    // The whole canvas is copied even for small damage, because the window's buffer does not keep
    // its pixels between frames. Without a canvas the calls were already drawn straight to the
    // window.
    if (output_ == Output::Presented && painted.changed && canvas_) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_RenderCopy(renderer_, canvas_.get(), nullptr, nullptr);
    }
    showAgain_ = false;
    // The offscreen surface holds the frame once the queued drawing has run.
    if (output_ == Output::Kept && !damage.empty()) SDL_RenderFlush(renderer_);
    last_.swap(current_);
    return painted;
}

// Valid only between finishFrame and the next startFrame, while drawings_ still matches last_
// index by index. With a canvas it is the canvas that is repainted, not the window.
void FramePainter::redrawWhole(const PixelRect& output) {
    // The frame's calls are in last_ now; its textures and cores are still in drawings_.
    current_.swap(last_);
    replay({output});
    if (output_ == Output::Kept) SDL_RenderFlush(renderer_);
    current_.swap(last_);
}

// Paints the calls before `end` that show in the area, bottom to top.
void FramePainter::paintCalls(const PixelRect& area, size_t end) {
    // What lies under the topmost call whose opaque part covers the area is not drawn.
    size_t from = end;
    while (from > 0 && !drawings_[from - 1].core.contains(area)) --from;
    if (from > 0) {
        // The loop stops one past the covering call, so this steps back onto it: if call 2 of 5
        // covers the area, `from` goes from 3 to 2 and calls 2, 3 and 4 are drawn.
        --from;
    } else {
        // Nothing covers the area, so old pixels are blacked out first; blended calls would
        // otherwise build up on them.
        const SDL_Rect r = toSdl(area);
        SDL_RenderSetClipRect(renderer_, &r);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderFillRect(renderer_, &r);
    }
    for (size_t i = from; i < end; ++i) {
        const PixelRect v = current_[i].visible.intersect(area);
        if (!v.empty()) paint(renderer_, current_[i], drawings_[i], v);
    }
}

void FramePainter::replay(const std::vector<PixelRect>& damage) {
    if (damage.empty()) return;
    if (canvas_) SDL_SetRenderTarget(renderer_, canvas_.get());
    for (const PixelRect& area : damage) paintCalls(area, current_.size());
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (canvas_) SDL_SetRenderTarget(renderer_, nullptr);
}

// Fills the tiles the area touches, rounding outwards. Were t 100, an area from x 120 to 220 would
// take columns 1 and 2. Tiles already made are skipped, which is where the saving comes from. The
// render target must already be under_'s texture.
void FramePainter::makeUnder(const PixelRect& area) {
    const int t = Under::kTile, cols = (under_.w + t - 1) / t;
    const int x0 = std::max(0, area.x / t), x1 = std::min(cols, (area.x + area.w + t - 1) / t);
    const int rows = (under_.h + t - 1) / t;
    for (int ty = std::max(0, area.y / t); ty < std::min(rows, (area.y + area.h + t - 1) / t); ++ty) {
        // Each run of tiles not made yet in the row, drawn as one rectangle.
        for (int tx = x0; tx < x1;) {
            if (under_.made[size_t(ty * cols + tx)]) {
                ++tx;
                continue;
            }
            const int run = tx;
            while (tx < x1 && !under_.made[size_t(ty * cols + tx)]) under_.made[size_t(ty * cols + tx++)] = 1;
            // The last column and row may reach past the texture, so the run is cut to it.
            const PixelRect tiles = PixelRect{run * t, ty * t, (tx - run) * t, t}.intersect({0, 0, under_.w, under_.h});
            paintCalls(tiles, under_.split);
        }
    }
}

// Repaints the damage as the kept picture of the calls before `split` with the calls from `split`
// on drawn over it.
bool FramePainter::replayOverUnder(const std::vector<PixelRect>& damage, const PixelRect& output, size_t split) {
    // Tiles are counted from 0,0 and copied to the same coordinates, which holds only for an
    // output at the origin.
    if (output.x != 0 || output.y != 0) return false;
    if (!under_.texture || under_.w != output.w || under_.h != output.h) {
        under_ = {};
        under_.texture.reset(
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET, output.w, output.h));
        if (!under_.texture) return false;
        SDL_SetTextureBlendMode(under_.texture.get(), SDL_BLENDMODE_NONE);
        under_.w = output.w;
        under_.h = output.h;
    }
    // Another split means other calls underneath, so no tile made so far can be used.
    if (under_.split != split) {
        under_.split = split;
        const int t = Under::kTile;
        under_.made.assign(size_t(((output.w + t - 1) / t) * ((output.h + t - 1) / t)), 0);
    }
    SDL_SetRenderTarget(renderer_, under_.texture.get());
    // All tiles are made before the target changes back, since the copies below read this texture.
    for (const PixelRect& area : damage) makeUnder(area);
    SDL_SetRenderTarget(renderer_, canvas_ ? canvas_.get() : nullptr);
    for (const PixelRect& area : damage) {
        const SDL_Rect r = toSdl(area);
        SDL_RenderSetClipRect(renderer_, &r);
        SDL_RenderCopy(renderer_, under_.texture.get(), &r, &r);
        // The changed call comes first, then whatever lies above it.
        for (size_t i = split; i < current_.size(); ++i) {
            const PixelRect v = current_[i].visible.intersect(area);
            if (!v.empty()) paint(renderer_, current_[i], drawings_[i], v);
        }
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (canvas_) SDL_SetRenderTarget(renderer_, nullptr);
    ++overKeptUnder_;
    return true;
}

void FramePainter::dropCanvas() {
    // After a device reset the old handle is already invalid in the driver; SDL still wants
    // it destroyed to free its own records.
    canvas_.reset();
    // The kept tiles go with the canvas, and the next frame is drawn whole because last_ describes
    // pixels that no longer exist.
    under_ = {};
    full_ = true;
}

}  // namespace platform
