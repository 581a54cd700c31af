#include "sdl/GroupComposer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "SdlRects.h"
#include "core/Log.h"
#include "sdl/FramePainter.h"

namespace platform {

namespace {

// A call of a group drawn scaled, moved from where the group's picture would be to where the
// group is shown (its pictures stretched, its text at its own size).
void placeScaled(RecordedCall& r, const RecordedGroup& g) {
    const double sx = double(g.shown.w) / g.dst.w, sy = double(g.shown.h) / g.dst.h;
    auto move = [&](int x, int y, int w, int h) {
        const int left = g.shown.x + int(std::lround((x - g.dst.x) * sx));
        const int top = g.shown.y + int(std::lround((y - g.dst.y) * sy));
        return PixelRect{left, top, g.shown.x + int(std::lround((x + w - g.dst.x) * sx)) - left,
                         g.shown.y + int(std::lround((y + h - g.dst.y) * sy)) - top};
    };
    auto movePixels = [&](PixelRect& p) { p = move(p.x, p.y, p.w, p.h); };
    auto moveSdl = [&](SDL_Rect& p) { p = toSdl(move(p.x, p.y, p.w, p.h)); };
    if (r.cmd.kind == DrawCmd::Kind::Text) {
        moveSdl(r.box);
        moveSdl(r.clip);
        return;
    }
    movePixels(r.cmd.dst);
    movePixels(r.cmd.visible);
}

}  // namespace

GroupComposer::GroupComposer(SDL_Renderer* renderer, TextureBudget& budget)
    : renderer_(renderer), budget_(budget), pictures_(budget, kIdleFrames) {}

void GroupComposer::resolve(FrameRecorder& frame, PictureTextures& pictures, TextTextures& texts,
                            const PixelRect& output) {
    const std::vector<RecordedGroup>& groups = frame.groups();
    if (groups.empty() && lastGroups_.empty()) return;
    std::vector<GroupKey> seen;
    seen.reserve(groups.size());
    for (const RecordedGroup& g : groups) seen.push_back(g.key);
    std::sort(seen.begin(), seen.end());
    // A group is drawn from its kept picture, or from one made now when it drew the same in
    // the last frame (a group that changes every frame would make a picture a frame for
    // nothing); those in view are made first.
    std::vector<char> pictured(groups.size(), 0);
    long long budget = kPixelsPerFrame;
    for (const bool inView : {true, false})
        for (size_t i = 0; i < groups.size(); ++i) {
            const RecordedGroup& g = groups[i];
            if (g.first == g.end || g.visible.empty() == inView) continue;
            if (pictures_.use(g.key)) {
                pictured[i] = 1;
                continue;
            }
            const bool fits = g.dst.w <= FrameRecorder::kMaxRaster && g.dst.h <= FrameRecorder::kMaxRaster &&
                              g.dst.area() * 4 <= output.area();
            if (budget <= 0 || !fits || failed_ || !std::binary_search(lastGroups_.begin(), lastGroups_.end(), g.key))
                continue;
            if (compose(g, frame, pictures, texts)) {
                pictured[i] = 1;
                budget -= g.dst.area();
            }
        }
    lastGroups_.swap(seen);

    const std::vector<RecordedCall>& calls = frame.calls();
    std::vector<RecordedCall> flat;
    flat.reserve(calls.size());
    size_t next = 0;
    for (size_t i = 0; i < groups.size(); ++i) {
        const RecordedGroup& g = groups[i];
        flat.insert(flat.end(), calls.begin() + std::ptrdiff_t(next), calls.begin() + std::ptrdiff_t(g.first));
        next = g.end;
        if (pictured[i]) {
            if (g.visible.empty()) continue;
            RecordedCall r;
            r.cmd.kind = DrawCmd::Kind::Picture;
            r.cmd.dst = g.shown;
            r.cmd.visible = g.visible;
            r.group = &g.key;
            flat.push_back(r);
            continue;
        }
        // Its calls, cut to where the group shows; the pictures of one out of view are made
        // ahead, as any picture near the screen.
        for (size_t k = g.first; k < g.end; ++k) {
            RecordedCall r = calls[k];
            if (!(g.shown == g.dst)) placeScaled(r, g);
            if (r.cmd.kind == DrawCmd::Kind::Text) {
                r.clip = intersect(r.clip, toSdl(g.visible));
                if (r.clip.w > 0 && r.clip.h > 0) flat.push_back(r);
                continue;
            }
            r.cmd.visible = r.cmd.visible.intersect(g.visible);
            if (!r.cmd.visible.empty()) flat.push_back(r);
            else if (r.cmd.kind == DrawCmd::Kind::Picture) frame.ahead().push_back(r.key);
        }
    }
    flat.insert(flat.end(), calls.begin() + std::ptrdiff_t(next), calls.end());
    frame.calls().swap(flat);
}

bool GroupComposer::compose(const RecordedGroup& g, const FrameRecorder& frame, PictureTextures& pictures,
                            TextTextures& texts) {
    const std::vector<RecordedCall>& calls = frame.calls();
    // Only from pictures at hand: while some are being made, the group is drawn as it is.
    for (size_t i = g.first; i < g.end; ++i)
        if (calls[i].cmd.kind == DrawCmd::Kind::Picture && !pictures.use(calls[i].key)) return false;
    const int w = g.dst.w, h = g.dst.h;
    budget_.makeRoom(size_t(w) * size_t(h) * 4);
    // Drawn into a clear texture, the calls add up to the group's picture with its colours
    // multiplied by its alpha; divided back, it blends over anything as the calls would.
    SDL_Texture* const was = SDL_GetRenderTarget(renderer_);
    TextureHandle target(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h));
    Raster raster;
    bool made = false;
    if (target && SDL_SetRenderTarget(renderer_, target.get()) == 0) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
        SDL_RenderClear(renderer_);
        for (size_t i = g.first; i < g.end; ++i) {
            const RecordedCall& r = calls[i];
            const bool isText = r.cmd.kind == DrawCmd::Kind::Text;
            DrawCmd cmd;
            FramePainter::Drawing drawing;
            if (!FramePainter::place(r, isText ? nullptr : pictures.use(r.key), isText ? &texts.use(frame, r) : nullptr,
                                     cmd, drawing))
                continue;
            for (PixelRect* at : {&cmd.dst, &cmd.visible, &drawing.core}) at->x -= g.dst.x, at->y -= g.dst.y;
            FramePainter::paint(renderer_, cmd, drawing, cmd.visible);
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
        failed_ = true;
        return false;
    }
    target.reset();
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
    PictureTexture e;
    if (raster.boxW > 0 && !e.adopt(renderer_, raster)) return false;
    pictures_.keep(g.key, std::move(e));
    ++composed_;
    return true;
}

}  // namespace platform
