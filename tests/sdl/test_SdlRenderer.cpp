// The SDL backend drawn offscreen: letterbox, clipping, the picture and text caches.
#include <gtest/gtest.h>

#include "Offscreen.h"
#include "TestComponents.h"
#include "core/Log.h"
#include "sdl/Fonts.h"

using namespace testing_platform;

namespace {

const char* kRedScreen = R"({"nodes": [
  {"name": "bg", "rect": [0, 0, 1920, 1080], "components": [{"type": "TestBox"}]}]})";

struct Fit {
    int w, h;
    float scale, offsetX, offsetY;
};

class SdlRendererTest : public ::testing::Test {
protected:
    void SetUp() override { registerTestComponents(); }
};

}  // namespace

TEST(Letterbox, FitsTheDesignSpaceIntoAnyOutput) {
    const Fit cases[] = {
        {1920, 1080, 1.0f, 0, 0},
        {1280, 720, 2.0f / 3, 0, 0},
        {3840, 2160, 2.0f, 0, 0},                              // high-DPI output of a 1920×1080 window
        {1000, 1000, 1000.0f / 1920, 0, (1000 - 562.5f) / 2},  // bars above and below
        {3840, 1080, 1.0f, 960, 0},                            // bars left and right
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        auto box = platform::Letterbox::fit(c.w, c.h);
        EXPECT_NEAR(box.scale, c.scale, 1e-5);
        EXPECT_NEAR(box.offsetX, c.offsetX, 0.01);
        EXPECT_NEAR(box.offsetY, c.offsetY, 0.01);
        // Output pixels map back to the design point they show.
        engine::Vec2 p = box.toDesign(box.offsetX + 960 * box.scale, box.offsetY + 270 * box.scale);
        EXPECT_NEAR(p.x, 960, 0.01);
        EXPECT_NEAR(p.y, 270, 0.01);
        SDL_Rect area = box.designArea();
        EXPECT_EQ(area.w, static_cast<int>(std::lround(1920 * box.scale)));
    }
}

TEST_F(SdlRendererTest, LetterboxBarsStayBlack) {
    Offscreen screen(1000, 1000);
    ASSERT_TRUE(screen.load(kRedScreen));
    screen.frame();
    EXPECT_EQ(screen.pixel(500, 10), (Rgb{0, 0, 0}));   // bar above
    EXPECT_EQ(screen.pixel(500, 990), (Rgb{0, 0, 0}));  // bar below
    EXPECT_EQ(screen.pixel(500, 500), (Rgb{255, 0, 0}));
    EXPECT_EQ(screen.pixel(0, 218), (Rgb{0, 0, 0}));
    EXPECT_EQ(screen.pixel(0, 219), (Rgb{255, 0, 0}));  // (1000 - 562.5) / 2 rounds to 219
}

TEST_F(SdlRendererTest, DrawingOutsideTheDesignSpaceIsCutAtTheBars) {
    Offscreen screen(1000, 1000);
    ASSERT_TRUE(screen.load(R"({"nodes": [
      {"name": "tall", "rect": [100, -500, 200, 2080], "components": [{"type": "TestBox"}]}]})"));
    screen.frame();
    EXPECT_EQ(screen.pixel(100, 100), (Rgb{0, 0, 0}));
    EXPECT_EQ(screen.pixel(100, 500), (Rgb{255, 0, 0}));
}

TEST_F(SdlRendererTest, ClippingNodesCutTheirChildrenAndNest) {
    Offscreen screen;
    ASSERT_TRUE(screen.load(R"({"nodes": [
      {"name": "outer", "rect": [100, 100, 400, 400], "clip": true, "children": [
        {"name": "inner", "rect": [200, 0, 400, 200], "clip": true, "children": [
          {"name": "box", "rect": [-300, -50, 1000, 1000], "components": [{"type": "TestBox", "g": 255}]}]}]}]})"));
    screen.frame();
    // Only outer ∩ inner = x 300..500, y 100..300 is painted.
    EXPECT_EQ(screen.pixel(301, 101), (Rgb{255, 255, 0}));
    EXPECT_EQ(screen.pixel(498, 298), (Rgb{255, 255, 0}));
    EXPECT_EQ(screen.pixel(299, 150), (Rgb{0, 0, 0}));  // left of inner
    EXPECT_EQ(screen.pixel(400, 301), (Rgb{0, 0, 0}));  // below inner
    EXPECT_EQ(screen.pixel(501, 150), (Rgb{0, 0, 0}));  // right of outer
    EXPECT_EQ(screen.pixel(400, 99), (Rgb{0, 0, 0}));   // above outer
}

TEST_F(SdlRendererTest, SvgIsRasterizedPerPixelSizeAndCached) {
    Offscreen screen(960, 540);
    ASSERT_TRUE(screen.load(R"({"nodes": [
      {"name": "coin", "rect": [100, 100, 400, 400], "components": [{"type": "TestPicture", "image": "ui\\coin"}]}]})"));
    screen.frame();
    auto s = screen.renderer().stats();
    EXPECT_EQ(s.imageMisses, 1u);
    screen.frames(3);
    EXPECT_EQ(screen.renderer().stats().imageMisses, 1u);
    EXPECT_EQ(screen.renderer().stats().imageHits, 3u);
    // A new size (the window grew, or the node was scaled) rasterizes the drawing again.
    screen.node("coin")->setScale(2);
    screen.frame();
    EXPECT_EQ(screen.renderer().stats().imageMisses, 2u);
    // After the render targets reset, the textures are made again.
    screen.renderer().dropTextures();
    screen.frame();
    EXPECT_EQ(screen.renderer().stats().imageMisses, 3u);
}

TEST_F(SdlRendererTest, PicturesOutsideTheClipAreNotRasterized) {
    Offscreen screen;
    ASSERT_TRUE(screen.load(R"({"nodes": [
      {"name": "away", "rect": [2500, 100, 400, 400], "components": [{"type": "TestPicture", "image": "ui\\coin"}]}]})"));
    screen.frame();
    EXPECT_EQ(screen.renderer().stats().imageMisses, 0u);
}

TEST_F(SdlRendererTest, UnusedTexturesAreEvicted) {
    Offscreen screen(640, 360);
    ASSERT_TRUE(screen.load(R"({"nodes": [
      {"name": "coin", "rect": [0, 0, 400, 400], "components": [{"type": "TestPicture", "image": "ui\\coin"}]}]})"));
    screen.frame();
    EXPECT_EQ(screen.renderer().stats().textures, 1u);
    screen.node("coin")->setActive(false);
    screen.frames(400);
    EXPECT_EQ(screen.renderer().stats().textures, 0u);
    EXPECT_EQ(screen.renderer().stats().bytes, 0u);
}

TEST_F(SdlRendererTest, CacheStaysWithinItsBudget) {
    Offscreen screen;
    screen.renderer().setCacheBudget(4u << 20);  // 4 MB: about four 500×500 rasters
    ASSERT_TRUE(screen.load(R"({"nodes": [
      {"name": "coin", "rect": [0, 0, 500, 500], "components": [{"type": "TestPicture", "image": "ui\\coin"}]}]})"));
    for (int i = 0; i < 30; ++i) {
        screen.node("coin")->setScale(1.0f + i * 0.02f);
        screen.frame();
    }
    EXPECT_LE(screen.renderer().stats().bytes, size_t(4u << 20) + 4 * 800 * 800);
    EXPECT_GE(screen.renderer().stats().textures, 1u);
}

// Four pictures that take twice the budget, and each frame one more: whatever has to go to
// make room, it is never one the frame draws.
TEST_F(SdlRendererTest, AFrameNeedingMoreThanTheBudgetStillShowsEveryPicture) {
    Offscreen screen(960, 540);
    screen.renderer().setCacheBudget(1u << 20);  // four 480×270 pictures take 2 MB
    ASSERT_TRUE(screen.load(R"({"nodes": [
      {"name": "a", "rect": [0, 0, 960, 540], "components": [{"type": "TestPicture", "image": "ui\\menubg"}]},
      {"name": "b", "rect": [960, 0, 950, 530], "components": [{"type": "TestPicture", "image": "ui\\menubg"}]},
      {"name": "c", "rect": [0, 540, 940, 520], "components": [{"type": "TestPicture", "image": "ui\\menubg"}]},
      {"name": "d", "rect": [960, 540, 930, 510], "components": [{"type": "TestPicture", "image": "ui\\menubg"}]},
      {"name": "coin", "rect": [860, 440, 200, 200], "active": false, "components": [{"type": "TestPicture", "image": "ui\\coin"}]}]})"));
    for (int f = 0; f < 6; ++f) {
        SCOPED_TRACE("frame " + std::to_string(f));
        if (f > 0) {
            screen.node("coin")->setActive(true);
            screen.node("coin")->setScale(1.0f + 0.1f * f);  // a new picture every frame
        }
        screen.frame();
        for (auto [x, y] : {std::pair{100, 100}, {580, 100}, {100, 380}, {580, 380}})
            EXPECT_NE(screen.pixel(x, y), (Rgb{0, 0, 0})) << x << "," << y;
    }
}

TEST_F(SdlRendererTest, BrokenPictureLogsOnceAndDrawsNothing) {
    Offscreen screen;
    engine::Image broken;
    broken.path = "ui\\broken";
    broken.format = engine::ImageFormat::Png;
    broken.bytes = {'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g'};
    engine::Log::Capture log;
    for (int i = 0; i < 3; ++i) {
        screen.renderer().beginFrame();
        screen.renderer().drawImage(broken, {0, 0, 100, 100}, 1);
        screen.renderer().endFrame();
    }
    int lines = 0;
    for (auto& l : log.lines()) lines += l.find("ui\\broken") != std::string::npos;
    EXPECT_EQ(lines, 1);
    EXPECT_EQ(screen.pixel(50, 50), (Rgb{0, 0, 0}));
}

// SVGs that cannot be drawn (no size at all, or a size of nothing) fail at every size they
// are drawn at and on every renderer (a capture has its own): one line for each picture,
// nothing left allocated (the sanitizer run checks), nothing drawn.
TEST_F(SdlRendererTest, AnSvgThatCannotBeDrawnIsSaidOnceForEverySizeAndLeavesNothingBehind) {
    auto svg = [](const char* path, const std::string& text, std::optional<engine::Rect> viewBox) {
        engine::Image image;
        image.path = path;
        image.format = engine::ImageFormat::Svg;
        image.bytes.assign(text.begin(), text.end());
        image.viewBox = viewBox;
        return image;
    };
    const engine::Image broken[] = {
        svg("ui\\sizeless", R"(<svg xmlns="http://www.w3.org/2000/svg"></svg>)", std::nullopt),
        svg("ui\\flat", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 0 0"></svg>)",
            engine::Rect{0, 0, 0, 0}),
    };
    engine::Log::Capture log;
    for (int screens = 0; screens < 2; ++screens) {
        Offscreen screen;
        for (float size : {100.0f, 200.0f, 100.0f}) {
            screen.renderer().beginFrame();
            for (const auto& image : broken) screen.renderer().drawImage(image, {0, 0, size, size}, 1);
            screen.renderer().endFrame();
        }
        EXPECT_EQ(screen.pixel(50, 50), (Rgb{0, 0, 0}));
    }
    for (const auto& image : broken) {
        int lines = 0;
        for (auto& l : log.lines()) lines += l.find(image.path) != std::string::npos;
        EXPECT_EQ(lines, 1) << image.path;
    }
}

// Columns of the output that hold ink of the text colour in the row band.
static std::pair<int, int> inkColumns(Offscreen& s, int y0, int y1) {
    int first = -1, last = -1;
    for (int x = 0; x < s.surface()->w; ++x)
        for (int y = y0; y < y1; ++y)
            if (s.pixel(x, y).r > 128) {
                if (first < 0) first = x;
                last = x;
                break;
            }
    return {first, last};
}

TEST_F(SdlRendererTest, TextIsLaidOutByAlignmentWithBoldRunsAndLines) {
    if (!platform::Fonts::get().available()) GTEST_SKIP() << "no font installed";
    Offscreen screen;
    engine::TextStyle style;
    style.size = 40;
    style.color = {255, 255, 255, 255};
    auto draw = [&](std::string_view text, engine::TextAlign align) {
        style.align = align;
        screen.renderer().beginFrame();
        screen.renderer().drawText(text, {200, 100, 1000, 200}, style, 1);
        screen.renderer().endFrame();
    };
    draw("Hello", engine::TextAlign::Left);
    auto left = inkColumns(screen, 100, 300);
    EXPECT_GE(left.first, 200);
    EXPECT_LT(left.first, 210);
    draw("Hello", engine::TextAlign::Right);
    auto right = inkColumns(screen, 100, 300);
    EXPECT_LE(right.second, 1200);
    EXPECT_GT(right.second, 1190);
    draw("Hello", engine::TextAlign::Center);
    auto centre = inkColumns(screen, 100, 300);
    EXPECT_NEAR((centre.first + centre.second) / 2.0, 700, 4);
    // Bold is wider; the markup itself is not drawn.
    draw("[b]Hello[/b]", engine::TextAlign::Left);
    auto bold = inkColumns(screen, 100, 300);
    EXPECT_GT(bold.second - bold.first, left.second - left.first);
    EXPECT_LT(bold.second - bold.first, (left.second - left.first) * 3 / 2);
    // A line break puts the second line below the first, both centred vertically.
    draw("Hello\nHello", engine::TextAlign::Left);
    auto rows = [&](int y0, int y1) { return inkColumns(screen, y0, y1).first >= 0; };
    EXPECT_TRUE(rows(100, 200));
    EXPECT_TRUE(rows(200, 300));
    EXPECT_FALSE(rows(0, 100));
    // Cached: the same text, size and colour again is a hit.
    auto before = screen.renderer().stats();
    draw("Hello\nHello", engine::TextAlign::Left);
    EXPECT_EQ(screen.renderer().stats().textMisses, before.textMisses);
    EXPECT_EQ(screen.renderer().stats().textHits, before.textHits + 1);
}

// A frame waits for the pictures it lacks only so long: one not made by then is left out of
// it (the frame says so), waited for again by the next frame and drawn there.
TEST_F(SdlRendererTest, APictureNotMadeInTimeIsLeftOutAndComesInALaterFrame) {
    Offscreen screen(3840, 2160);  // a big picture: some tenths of a second to make
    ASSERT_TRUE(screen.load(R"({"nodes": [
      {"name": "bg", "rect": [0, 0, 1920, 1080], "components": [{"type": "TestPicture", "image": "ui\\menubg"}]}]})"));
    auto frame = [&](double wait) {
        screen.renderer().setPictureWait(wait);
        screen.engine().step(1.0f / 60);
        screen.renderer().beginFrame();
        screen.engine().draw(screen.renderer());
        return screen.renderer().endFrame();
    };
    const auto hurried = frame(0);
    EXPECT_EQ(hurried.misses, 1u);
    EXPECT_EQ(hurried.late, 1u);
    EXPECT_EQ(screen.pixel(1920, 200), (Rgb{0, 0, 0})) << "drawn without it";
    const auto next = frame(30);
    EXPECT_EQ(next.misses, 1u) << "waited for again";
    EXPECT_EQ(next.late, 0u);
    EXPECT_NE(screen.pixel(1920, 200), (Rgb{0, 0, 0}));
    const auto kept = frame(0);
    EXPECT_EQ(kept.misses + kept.late, 0u);
}
