#include "sdl/FramePainter.h"

#include <cmath>
#include <string>

#include "SdlRects.h"
#include "core/Log.h"

namespace platform {

bool FramePainter::place(const RecordedCall& r, const PictureTexture* picture, const KeptTexture* text, DrawCmd& cmd,
                         Drawing& drawing) {
    cmd = r.cmd;
    drawing = {};
    if (cmd.kind == DrawCmd::Kind::Fill) {
        if (!cmd.blend) drawing.core = cmd.visible;
    } else if (cmd.kind == DrawCmd::Kind::Picture) {
        const PictureTexture* e = picture;
        if (!e || !e->texture) return false;
        drawing.texture = e->texture.get();
        drawing.core = e->coreAt(cmd);
        cmd.source = e->serial;
        cmd.blend = !(e->opaque && cmd.alpha == 255);
        cmd.exact = e->fullW == cmd.dst.w && e->fullH == cmd.dst.h;
        // Only the part that shows is drawn (scaled with the picture when it is stretched).
        const PixelRect& d = cmd.dst;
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
    if (!c.blend || core.empty()) return copy(clip, c.blend);
    // The opaque part is copied; the rest, in up to four bands around it, blended.
    const int right = clip.x + clip.w, bottom = clip.y + clip.h;
    copy(core, false);
    copy({clip.x, clip.y, clip.w, core.y - clip.y}, true);
    copy({clip.x, core.y + core.h, clip.w, bottom - core.y - core.h}, true);
    copy({clip.x, core.y, core.x - clip.x, core.h}, true);
    copy({core.x + core.w, core.y, right - core.x - core.w, core.h}, true);
}

void FramePainter::startFrame() {
    current_.clear();
    drawings_.clear();
}

void FramePainter::add(const DrawCmd& cmd, const Drawing& drawing) {
    current_.push_back(cmd);
    drawings_.push_back(drawing);
}

bool FramePainter::ensureCanvas(const PixelRect& output) {
    if (output_ != Output::Presented) return true;
    if (canvas_ && canvasW_ == output.w && canvasH_ == output.h) return true;
    canvas_.reset();
    for (Uint32 format : {SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_ARGB8888}) {
        canvas_.reset(SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, output.w, output.h));
        if (canvas_) break;
    }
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

FramePainter::Painted FramePainter::finishFrame(const PixelRect& output) {
    // Without a canvas the window's buffer holds nothing from the last frame.
    const bool kept = ensureCanvas(output);
    std::vector<PixelRect> damage;
    if (full_ || !kept) damage.push_back(output);
    else damage = DisplayList::damage(last_, current_, output);
    full_ = false;
    replay(damage);
    Painted painted;
    for (const PixelRect& r : damage) painted.drawnPixels += r.area();
    painted.changed = !damage.empty() || showAgain_;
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

void FramePainter::redrawWhole(const PixelRect& output) {
    // The frame's calls are in last_ now; its textures and cores are still in drawings_.
    current_.swap(last_);
    replay({output});
    if (output_ == Output::Kept) SDL_RenderFlush(renderer_);
    current_.swap(last_);
}

void FramePainter::replay(const std::vector<PixelRect>& damage) {
    if (damage.empty()) return;
    if (canvas_) SDL_SetRenderTarget(renderer_, canvas_.get());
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
            if (!v.empty()) paint(renderer_, current_[i], drawings_[i], v);
        }
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (canvas_) SDL_SetRenderTarget(renderer_, nullptr);
}

void FramePainter::dropCanvas() {
    // After a device reset the old handle is already invalid in the driver; SDL still wants
    // it destroyed to free its own records.
    canvas_.reset();
    full_ = true;
}

}  // namespace platform
