#include "desktop/ScreenCapture.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>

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

    void playInto(engine::Renderer& r) const {
        for (const Call& c : calls_) {
            switch (c.kind) {
                case Call::Kind::Image: r.drawImage(*c.image, c.dst, c.alpha); break;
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
};

ScreenCapture::ScreenCapture() = default;

ScreenCapture::~ScreenCapture() { finish(); }

bool ScreenCapture::start(const DrawFrame& draw, int w, int h, const std::string& file) {
    if (busy()) {
        engine::Log::line("Capture: still writing the last picture; \"" + file + "\" is not captured");
        return false;
    }
    end();  // the last one's thread, if it is still to be waited for
    const std::filesystem::path path(file);
    const std::string dir = path.has_parent_path() ? path.parent_path().string() : ".";
    const int fd = TempFile::create(dir, "." + path.filename().string() + "-", ".part", temp_);
    if (fd < 0) {
        engine::Log::line("Capture: could not write in \"" + dir + "\": " + std::strerror(errno));
        return false;
    }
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
        writer_ = SDL_CreateThread(writerMain, "capture", this);
    }
    if (!writer_) {
        engine::Log::line(std::string("Capture: cannot draw the picture: ") + SDL_GetError());
        busy_.store(false, std::memory_order_release);
        end();
        ::unlink(temp_.c_str());
        return false;
    }
    recording_ = std::make_unique<Recording>();
    draw(*recording_);
    return true;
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

// Draws the band that starts at nextRow_; true when it went to the writer whole.
bool ScreenCapture::drawBand(double pictureWait) {
    if (viewRow_ != nextRow_) {
        Letterbox view = Letterbox::fit(w_, h_);
        view.offsetY -= float(nextRow_);
        renderer_->drawThrough(view);
        viewRow_ = nextRow_;
    }
    renderer_->setPictureWait(pictureWait);
    renderer_->beginFrame();
    recording_->playInto(*renderer_);
    if (renderer_->endFrame().late > 0) {
        if (SDL_GetTicks64() < giveUpAt_) return false;  // drawn again when they are made
        engine::Log::line("Capture: the screen's pictures were not made in time");
        end();
        return false;
    }
    const int rows = std::min(bandRows_, h_ - nextRow_);
    SDL_Surface* copy = SDL_CreateRGBSurfaceWithFormat(0, w_, rows, 32, SDL_PIXELFORMAT_RGB888);
    if (!copy) {
        engine::Log::line(std::string("Capture: no memory for the picture: ") + SDL_GetError());
        end();
        return false;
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
    return true;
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
    if (written) engine::Log::line("Capture: wrote \"" + file_ + "\"");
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
