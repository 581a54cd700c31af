#include "desktop/ScreenCapture.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>
#include <tuple>

#include "core/Log.h"
#include "render/TempFile.h"
#include "sdl/PngRows.h"

namespace platform {

// The calls as the engine made them, to be played again into each band's renderer.
class ScreenCapture::Recording final : public engine::Renderer {
public:
    void drawImage(const engine::Image& image, const engine::Rect& dst, float alpha) override {
        std::shared_ptr<engine::Image>& copy = images_[&image];
        if (!copy) copy = std::make_shared<engine::Image>(image);
        add(Call::Kind::Image, dst, alpha).image = copy.get();
    }
    void fillRect(const engine::Rect& dst, engine::Color color) override { add(Call::Kind::Fill, dst).color = color; }
    void drawText(std::string_view text, const engine::Rect& dst, const engine::TextStyle& style,
                  float alpha) override {
        Call& c = add(Call::Kind::Text, dst, alpha);
        c.text = text;
        c.style = style;
    }
    void pushClip(const engine::Rect& r) override { add(Call::Kind::Clip, r); }
    void popClip() override { add(Call::Kind::EndClip, {}); }
    // Groups are drawn call by call (the base class's clip): a capture is drawn once.

    // Plays the calls into a renderer that draws the rows [y0, y1) of the picture that `box`
    // maps the design space into. A drawing that reaches beyond those rows is drawn as the
    // slice of it that falls within them (rasterized at the same scale as the whole, so it
    // lands on the same pixels), and one outside them not at all: no picture is made whole
    // at the capture's size.
    void playInto(engine::Renderer& r, const Letterbox& box, int y0, int y1) {
        for (size_t i = 0; i < calls_.size(); ++i) {
            const Call& c = calls_[i];
            switch (c.kind) {
                case Call::Kind::Image: {
                    const SDL_Rect px = box.pictureToPixels(c.dst);
                    const int top = std::max(px.y, y0), bottom = std::min(px.y + px.h, y1);
                    if (top >= bottom) break;
                    if ((top == px.y && bottom == px.y + px.h) || !c.image->viewBox) {
                        r.drawImage(*c.image, c.dst, c.alpha);
                        break;
                    }
                    // Kept to the end: the renderer knows a picture by its image's address.
                    std::unique_ptr<engine::Image>& slice = slices_[{i, top, bottom}];
                    if (!slice) {
                        const engine::Rect v = *c.image->viewBox;
                        const float from = float(top - px.y) / float(px.h), part = float(bottom - top) / float(px.h);
                        slice = std::make_unique<engine::Image>(*c.image);
                        slice->viewBox = engine::Rect{v.x, v.y + v.h * from, v.w, v.h * part};
                    }
                    const engine::Rect dst{c.dst.x, (float(top) - box.offsetY) / box.scale, c.dst.w,
                                           float(bottom - top) / box.scale};
                    r.drawImage(*slice, dst, c.alpha);
                    break;
                }
                case Call::Kind::Fill: r.fillRect(c.dst, c.color); break;
                case Call::Kind::Text: r.drawText(c.text, c.dst, c.style, c.alpha); break;
                case Call::Kind::Clip: r.pushClip(c.dst); break;
                case Call::Kind::EndClip: r.popClip(); break;
            }
        }
    }

private:
    struct Call {
        enum class Kind { Image, Fill, Text, Clip, EndClip } kind = Kind::Fill;
        const engine::Image* image = nullptr;
        engine::Rect dst{};
        float alpha = 1;
        engine::Color color{};
        std::string text;
        engine::TextStyle style{};
    };
    Call& add(Call::Kind kind, const engine::Rect& dst, float alpha = 1) {
        Call& c = calls_.emplace_back();
        c.kind = kind;
        c.dst = dst;
        c.alpha = alpha;
        return c;
    }

    std::vector<Call> calls_;
    std::map<const engine::Image*, std::shared_ptr<engine::Image>> images_;
    // The slices made, by call and rows.
    std::map<std::tuple<size_t, int, int>, std::unique_ptr<engine::Image>> slices_;
};

ScreenCapture::ScreenCapture() = default;

ScreenCapture::~ScreenCapture() { finish(); }

engine::Status ScreenCapture::start(const DrawFrame& draw, int w, int h, const std::string& file) {
    if (busy()) return engine::Failure{"Screenshot: still making the last one; \"" + file + "\" is not captured"};
    end();  // the last one's thread, if it is still to be waited for
    const std::filesystem::path path(file);
    const std::string dir = path.has_parent_path() ? path.parent_path().string() : ".";
    std::string prefix = ".";  // built in steps: GCC 12 warns of `"." + name + "-"` (-Wrestrict)
    prefix += path.filename().string();
    prefix += '-';
    const int fd = TempFile::create(dir, prefix, ".part", temp_);
    if (fd < 0) return engine::Failure{"Capture: could not write in \"" + dir + "\": " + std::strerror(errno)};
    w_ = w;
    h_ = h;
    bandRows_ = int(std::clamp<long long>(kBandPixels / std::max(w, 1), 1, h));
    nextRow_ = 0;
    viewRow_ = -1;
    giveUpAt_ = SDL_GetTicks64() + Uint64(kPictureWait * 1000);
    file_ = file;
    png_ = std::make_unique<PngRows>(fd, w, h);
    band_ = SDL_CreateRGBSurfaceWithFormat(0, w, bandRows_, 32, SDL_PIXELFORMAT_RGB888);
    soft_ = band_ ? SDL_CreateSoftwareRenderer(band_) : nullptr;
    if (soft_) {
        // Pictures of this size are made apart from the game's: no disk cache, and gone with
        // the capture.
        renderer_ = std::make_unique<SdlRenderer>(soft_, SdlRenderer::Output::Kept, std::make_shared<RasterPool>());
        busy_.store(true, std::memory_order_release);
        // Without a worker of its own (no memory for their stacks) no picture would be made.
        if (renderer_->pool().workers() > 0) writer_ = SDL_CreateThread(writerMain, "capture", this);
    }
    if (!writer_) {
        engine::Failure failure{std::string("Capture: cannot draw the picture: ") + SDL_GetError()};
        busy_.store(false, std::memory_order_release);
        end();
        ::unlink(temp_.c_str());
        return failure;
    }
    recording_ = std::make_unique<Recording>();
    draw(*recording_);
    return {};
}

void ScreenCapture::step() {
    if (!recording_) return;
    {
        std::lock_guard lock(mutex_);
        if (queue_.size() >= kBandsQueued) return;  // the writer is behind: no more pixels held
    }
    drawBand(0);
}

void ScreenCapture::finish() {
    while (recording_) {
        {
            std::unique_lock lock(mutex_);
            changed_.wait(lock, [this] { return queue_.size() < kBandsQueued; });
        }
        drawBand(SdlRenderer::kFrameWait);
    }
    end();
}

// Draws the band that starts at nextRow_ and, when none of its pictures was missing, hands it
// to the writer.
void ScreenCapture::drawBand(double pictureWait) {
    const Letterbox whole = Letterbox::fit(w_, h_);
    const int rows = std::min(bandRows_, h_ - nextRow_);
    if (viewRow_ != nextRow_) {
        Letterbox view = whole;
        view.offsetY -= float(nextRow_);
        renderer_->drawThrough(view);
        viewRow_ = nextRow_;
    }
    renderer_->setPictureWait(pictureWait);
    renderer_->beginFrame();
    recording_->playInto(*renderer_, whole, nextRow_, nextRow_ + rows);
    const SdlRenderer::FrameResult drawn = renderer_->endFrame();
    if (renderer_->stats().leftOutForMemory > 0) {
        engine::Log::line("Screenshot: not enough memory for its pictures; \"" + file_ + "\" is not captured");
        end();
        return;
    }
    if (drawn.late > 0) {
        if (SDL_GetTicks64() < giveUpAt_) return;  // drawn again when they are made
        engine::Log::line("Capture: the screen's pictures were not made in time");
        end();
        return;
    }
    SDL_Surface* copy = SDL_CreateRGBSurfaceWithFormat(0, w_, rows, 32, SDL_PIXELFORMAT_RGB888);
    if (!copy) {
        engine::Log::line(std::string("Capture: no memory for the picture: ") + SDL_GetError());
        end();
        return;
    }
    for (int y = 0; y < rows; ++y)
        std::memcpy(static_cast<Uint8*>(copy->pixels) + y * copy->pitch,
                    static_cast<const Uint8*>(band_->pixels) + y * band_->pitch, size_t(w_) * 4);
    send(copy);
    nextRow_ += rows;
    if (nextRow_ >= h_) {
        send(nullptr);  // the picture is drawn: what it drew with goes now
        dropDrawing();
    }
}

void ScreenCapture::send(SDL_Surface* rows) {
    std::lock_guard lock(mutex_);
    queue_.push_back(rows);
    changed_.notify_all();
}

int ScreenCapture::writerMain(void* self) {
    static_cast<ScreenCapture*>(self)->write();
    return 0;
}

// The writer's thread: each band as it comes, then the file published whole (or removed).
void ScreenCapture::write() {
    for (;;) {
        SDL_Surface* rows = nullptr;
        {
            std::unique_lock lock(mutex_);
            changed_.wait(lock, [this] { return !queue_.empty(); });
            rows = queue_.front();
            queue_.pop_front();
            changed_.notify_all();
        }
        if (!rows) break;  // the end, whole or not (PngRows knows which)
        png_->add(rows);
        SDL_FreeSurface(rows);
    }
    engine::Status written = png_->finish();
    if (written && ::rename(temp_.c_str(), file_.c_str()) != 0) written = engine::Failure{std::strerror(errno)};
    if (!written) ::unlink(temp_.c_str());
    if (written) engine::Log::line("Screenshot: wrote \"" + file_ + "\"");
    else engine::Log::line("Capture: could not write \"" + file_ + "\": " + written.error());
    png_.reset();
    busy_.store(false, std::memory_order_release);
}

void ScreenCapture::end() {
    if (writer_) {
        if (recording_) send(nullptr);  // given up before the picture was drawn
        SDL_WaitThread(writer_, nullptr);
        writer_ = nullptr;
    }
    dropDrawing();
    png_.reset();
    std::lock_guard lock(mutex_);
    for (SDL_Surface* rows : queue_) SDL_FreeSurface(rows);
    queue_.clear();
}

void ScreenCapture::dropDrawing() {
    recording_.reset();
    renderer_.reset();
    if (soft_) SDL_DestroyRenderer(soft_);
    soft_ = nullptr;
    if (band_) SDL_FreeSurface(band_);
    band_ = nullptr;
}

}  // namespace platform
