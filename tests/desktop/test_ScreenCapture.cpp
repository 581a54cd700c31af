// The big capture (T on the main menu: the frame at four times the screen's size), on the real
// services, renderer, picture workers and disk cache: written by a thread of its own while the
// game goes on, whole and equal to the frame drawn at that size, never a second one at once,
// and without touching the pictures the game keeps on disk.
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <set>
#include <thread>

#include "Offscreen.h"
#include "core/Log.h"
#include "desktop/SdlServices.h"
#include "render/PictureCache.h"
#include "sdl/RasterPool.h"
#include "sdl/SdlAssetReader.h"
#include "sdl/SdlAudio.h"
#include "ui/UiComponents.h"

namespace fs = std::filesystem;
using testing_platform::Offscreen;

namespace {

constexpr int kFactor = 4;

std::string linesOf(const engine::Log::Capture& log) {
    std::string all;
    for (const std::string& line : log.lines()) all += line + "\n";
    return all;
}

// A screen of pictures, text and fills drawn by the game's renderer with the game's pool and
// disk cache, and the services capturing it.
class CaptureScreen {
public:
    explicit CaptureScreen(const std::string& tag)
        : dir_(fs::temp_directory_path() / ("glimmer-capture-" + std::to_string(getpid()) + "-" + tag)),
          reader_(GLIMMER_ASSETS_DIR),
          audio_(reader_, true) {
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "data");
        pool_ = std::make_shared<platform::RasterPool>(
            std::make_shared<platform::PictureCache>((dir_ / "data" / "picture-cache").string()));
        game_ = std::make_unique<platform::SdlRenderer>(screen_.renderer().sdl(), platform::SdlRenderer::Output::Kept,
                                                        pool_);
        game_->setPictureWait(Offscreen::kPictureWait);  // every picture in, however busy the machine
        services_ = std::make_unique<platform::SdlServices>(
            audio_, platform::ServiceDirs{(dir_ / "data").string(), (dir_ / "Pictures").string()}, true);
        engine::ui::registerUiComponents();
        EXPECT_TRUE(screen_.load(R"({"nodes": [
          {"name": "sky", "rect": [0, 0, 1920, 1080], "components": [{"type": "Sprite", "color": [250, 220, 235, 255]}]},
          {"name": "logo", "rect": [60, 40, 600, 300], "components": [{"type": "Sprite", "image": "ui\\logo"}]},
          {"name": "button", "rect": [100, 500, 400, 150],
           "components": [{"type": "Sprite", "image": "ui\\button_wide", "fit": "stretch"}]},
          {"name": "title", "rect": [700, 60, 1000, 200],
           "components": [{"type": "Label", "text": "Big [b]picture[/b]", "size": 56}]},
          {"name": "veil", "rect": [900, 600, 700, 300], "components": [{"type": "Sprite", "color": [30, 40, 230, 120]}]}]})"));
        services_->setFrameSource([this](engine::Renderer& r) { screen_.engine().draw(r); },
                                  [](int& w, int& h) { w = 1920, h = 1080; }, pool_);
    }
    ~CaptureScreen() {
        services_.reset();
        game_.reset();
        pool_.reset();
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    // One frame of the game at the screen's size, its pictures made and kept on disk.
    void drawGameFrame() {
        for (int i = 0; i < 2; ++i) {
            game_->beginFrame();
            screen_.engine().draw(*game_);
            game_->endFrame();
        }
        pool_->drain();
    }
    std::set<std::string> diskPictures() const {
        std::set<std::string> names;
        for (const auto& e : fs::directory_iterator(dir_ / "data" / "picture-cache"))
            if (e.is_regular_file()) names.insert(e.path().filename().string());
        return names;
    }
    // The frame drawn whole at the capture's size by a renderer of its own, in one go.
    SDL_Surface* drawnAtCaptureSize() {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 1920 * kFactor, 1080 * kFactor, 32, SDL_PIXELFORMAT_RGB888);
        SDL_Renderer* soft = SDL_CreateSoftwareRenderer(s);
        {
            platform::SdlRenderer r(soft);
            r.setPictureWait(Offscreen::kPictureWait);
            r.beginFrame();
            screen_.engine().draw(r);
            EXPECT_EQ(r.endFrame().late, 0u);
        }
        SDL_DestroyRenderer(soft);
        return s;
    }

    platform::SdlServices& services() { return *services_; }
    Offscreen& screen() { return screen_; }
    fs::path shot() const { return dir_ / "data" / "Screenshot.png"; }

private:
    fs::path dir_;
    Offscreen screen_;
    platform::SdlAssetReader reader_;
    platform::SdlAudio audio_;
    std::shared_ptr<platform::RasterPool> pool_;
    std::unique_ptr<platform::SdlRenderer> game_;
    std::unique_ptr<platform::SdlServices> services_;
};

// How two pictures of the same size differ: in how many pixels and by how much at most in one
// channel (-1 pixels: other sizes).
struct Difference {
    long long pixels = -1;
    int worst = 0;
};
Difference compare(SDL_Surface* a, SDL_Surface* b) {
    SDL_Surface* x = SDL_ConvertSurfaceFormat(a, SDL_PIXELFORMAT_RGB888, 0);
    SDL_Surface* y = SDL_ConvertSurfaceFormat(b, SDL_PIXELFORMAT_RGB888, 0);
    Difference d;
    if (x && y && x->w == y->w && x->h == y->h) {
        d.pixels = 0;
        for (int row = 0; row < x->h; ++row) {
            const auto* p = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(x->pixels) + row * x->pitch);
            const auto* q = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(y->pixels) + row * y->pitch);
            for (int col = 0; col < x->w; ++col) {
                if ((p[col] & 0xFFFFFF) == (q[col] & 0xFFFFFF)) continue;
                ++d.pixels;
                for (int shift : {0, 8, 16})
                    d.worst = std::max(d.worst, std::abs(int(p[col] >> shift & 255) - int(q[col] >> shift & 255)));
            }
        }
    }
    SDL_FreeSurface(x);
    SDL_FreeSurface(y);
    return d;
}

// The capture against the frame drawn whole at its size: the same picture, but for the
// antialiasing of the drawings cut into bands, which may round differently, as the picture
// workers' own bands do (a drawing or text out of place would differ along all its edges).
void expectSamePicture(SDL_Surface* captured, SDL_Surface* whole) {
    const Difference d = compare(captured, whole);
    ASSERT_GE(d.pixels, 0) << "other sizes";
    EXPECT_LT(d.pixels, 1LL * whole->w * whole->h / 1000);
    EXPECT_LE(d.worst, 96);
}

}  // namespace

TEST(ScreenCapture, TheBigPictureIsDrawnABandAFrameWrittenWholeAndEqualsTheFrameDrawnAtItsSize) {
    CaptureScreen c("whole");
    engine::Log::Capture log;
    ASSERT_TRUE(c.services().captureScreen(c.shot().string(), kFactor, engine::CaptureFormat::Png));
    // The game's frames, each giving the capture its step, until it is written.
    int frames = 0;
    while (c.services().capturing() && frames < 100000) {
        c.services().stepCapture();
        ++frames;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_FALSE(c.services().capturing());
    const long long bandRows = platform::ScreenCapture::kBandPixels / (1920 * kFactor);
    EXPECT_GE(frames, 1080 * kFactor / bandRows) << "a band a frame at most";
    EXPECT_TRUE(log.contains("Screenshot: wrote \"" + c.shot().string() + "\"")) << linesOf(log);
    for (const auto& e : fs::directory_iterator(c.shot().parent_path()))
        EXPECT_NE(e.path().extension(), ".part") << "left behind: " << e.path();

    SDL_Surface* written = IMG_Load(c.shot().c_str());
    ASSERT_NE(written, nullptr) << IMG_GetError();
    SDL_Surface* drawn = c.drawnAtCaptureSize();
    EXPECT_EQ(written->w, 1920 * kFactor);
    EXPECT_EQ(written->h, 1080 * kFactor);
    expectSamePicture(written, drawn);
    SDL_FreeSurface(written);
    SDL_FreeSurface(drawn);
}

TEST(ScreenCapture, AnEndedRunFinishesTheBigPictureItHadBegun) {
    CaptureScreen c("end");
    ASSERT_TRUE(c.services().captureScreen(c.shot().string(), kFactor, engine::CaptureFormat::Png));
    c.services().stepCapture();
    c.services().waitForCapture();
    EXPECT_FALSE(c.services().capturing());
    SDL_Surface* written = IMG_Load(c.shot().c_str());
    ASSERT_NE(written, nullptr) << IMG_GetError();
    SDL_Surface* drawn = c.drawnAtCaptureSize();
    expectSamePicture(written, drawn);
    SDL_FreeSurface(written);
    SDL_FreeSurface(drawn);
}

TEST(ScreenCapture, ASecondCaptureWhileOneIsWrittenIsRefusedAndTheFirstLandsWhole) {
    CaptureScreen c("second");
    engine::Log::Capture log;
    ASSERT_TRUE(c.services().captureScreen(c.shot().string(), kFactor, engine::CaptureFormat::Png));
    ASSERT_TRUE(c.services().capturing());
    const fs::path other = c.shot().parent_path() / "Other.png";
    const engine::Status refused = c.services().captureScreen(other.string(), kFactor, engine::CaptureFormat::Png);
    EXPECT_FALSE(refused);
    EXPECT_EQ(refused.error(), "Screenshot: still making the last one; \"" + other.string() + "\" is not captured");
    c.services().waitForCapture();
    EXPECT_FALSE(fs::exists(other));
    SDL_Surface* written = IMG_Load(c.shot().c_str());
    ASSERT_NE(written, nullptr) << IMG_GetError();
    EXPECT_EQ(written->w, 1920 * kFactor);
    SDL_FreeSurface(written);

    // Once written, the next one is taken.
    EXPECT_TRUE(c.services().captureScreen(other.string(), kFactor, engine::CaptureFormat::Png));
    c.services().waitForCapture();
    EXPECT_TRUE(fs::exists(other));
}

TEST(ScreenCapture, TheDiskCacheKeepsTheGamesPicturesAcrossABigCapture) {
    CaptureScreen c("cache");
    c.drawGameFrame();
    const std::set<std::string> before = c.diskPictures();
    ASSERT_FALSE(before.empty()) << "the game's pictures were kept on disk";
    ASSERT_TRUE(c.services().captureScreen(c.shot().string(), kFactor, engine::CaptureFormat::Png));
    c.services().waitForCapture();
    c.drawGameFrame();
    EXPECT_EQ(c.diskPictures(), before);
}
