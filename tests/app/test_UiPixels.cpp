// The UI toolkit drawn by the real backend offscreen, and pressed through the engine's
// hit-testing as a player would.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "DemoController.h"
#include "Offscreen.h"
#include "app/TargetResolver.h"
#include "ui/Sprite.h"
#include "ui/UIAnimator.h"
#include "ui/UiComponents.h"

using namespace testing_platform;

namespace {

// Loads small JSON scenes into an offscreen engine, draws frames and reads the result back as
// pixels, node rectangles and click counters kept in the engine's prefs. Input goes in as clicks
// and drags at design coordinates, so a press takes the same route through overlapping nodes as on
// a screen. A scene has to be loaded and a frame run before the tests probe it. The larger scenes
// come from fixture files, where a file that cannot be opened gives an empty text; the others are
// written inline.
std::string fixtureScene(const std::string& name) {
    std::ifstream in(std::string(GLIMMER_FIXTURES_DIR) + "/scenes/" + name + ".json");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class UiPixels : public ::testing::Test {
protected:
    // The component types have to be registered before a scene names them. Autoplay and speed are
    // set through static calls, not on a screen, so they are put back to known values before each
    // test.
    void SetUp() override {
        engine::ui::registerUiComponents();
        demo::DemoController::registerType();
        engine::ui::UIAnimator::setAutoPlay(true);
        engine::ui::UIAnimator::setSpeed(1);
    }
    // Clicks are seen through the prefs: a key such as "demoClicks" holds how many times its
    // handler ran on this screen.
    int count(Offscreen& s, const char* key) { return s.engine().prefs().getInt(key); }
};

// Every pixel of a rectangle's border ring inside it has the colour, just outside does not.
void expectRectPainted(Offscreen& s, engine::Rect r, Rgb colour) {
    // x1 and y1 are the last pixels inside, hence the - 1: a rectangle at x 300 with width 400
    // covers 300 to 699.
    const int x0 = int(r.x), y0 = int(r.y), x1 = int(r.x + r.w) - 1, y1 = int(r.y + r.h) - 1;
    // The four corners and the middle stand for the whole rectangle; a shift or a wrong size moves
    // at least one corner off the colour.
    for (auto [x, y] : {std::pair{x0, y0}, {x1, y0}, {x0, y1}, {x1, y1}, {(x0 + x1) / 2, (y0 + y1) / 2}})
        EXPECT_EQ(s.designPixel(float(x), float(y)), colour) << "inside at " << x << "," << y;
    // Two pixels out from an edge, so 298 and 701 for a rectangle covering 300 to 699.
    for (auto [x, y] : {std::pair{x0 - 2, y0}, {x1 + 2, y0}, {x0, y0 - 2}, {x1, y1 + 2}})
        EXPECT_NE(s.designPixel(float(x), float(y)), colour) << "outside at " << x << "," << y;
}

}  // namespace

// A node's rectangle is relative to its parent: the child at 50, 60 in a parent at 1000, 500 is
// expected at 1050, 560. The last case squeezes the 1920x1080 design into a square output, where
// positions must still agree after scaling and centring.
TEST_F(UiPixels, SpritePixelsAreWhereItsRectangleIs) {
    struct Case {
        const char* what;
        int outW, outH;
        const char* scene;
        engine::Rect expected;
    };
    const Case cases[] = {
        {"top level",
         1920,
         1080,
         R"({"nodes": [{"name": "s", "rect": [300, 200, 400, 250], "components": [{"type": "Sprite", "color": [10, 200, 30, 255]}]}]})",
         {300, 200, 400, 250}},
        {"child of an offset parent",
         1920,
         1080,
         R"({"nodes": [{"name": "p", "rect": [1000, 500, 600, 400], "children": [
            {"name": "s", "rect": [50, 60, 200, 100], "components": [{"type": "Sprite", "color": [10, 200, 30, 255]}]}]}]})",
         {1050, 560, 200, 100}},
        {"letterboxed output",
         1000,
         1000,
         R"({"nodes": [{"name": "s", "rect": [960, 0, 960, 540], "components": [{"type": "Sprite", "color": [10, 200, 30, 255]}]}]})",
         {960, 0, 960, 540}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Offscreen screen(c.outW, c.outH);
        ASSERT_TRUE(screen.load(c.scene));
        screen.frame();
        // Through the letterbox a design pixel is about half an output pixel: probe 2 px in.
        engine::Rect inner = c.outW == 1920
                                 ? c.expected
                                 : engine::Rect{c.expected.x + 2, c.expected.y + 2, c.expected.w - 4, c.expected.h - 4};
        if (c.outW == 1920) {
            expectRectPainted(screen, inner, {10, 200, 30});
        } else {
            // The inset rectangle is {962, 2, 956, 536}, so these two probes land at 962, 4 and
            // 1918, 538, near opposite corners but still inside.
            EXPECT_EQ(screen.designPixel(inner.x, inner.y + 2), (Rgb{10, 200, 30}));
            EXPECT_EQ(screen.designPixel(inner.x + inner.w, inner.y + inner.h), (Rgb{10, 200, 30}));
            // Ten design pixels left of the sprite and twenty below it, where only the black
            // background may show.
            EXPECT_EQ(screen.designPixel(950, 100), (Rgb{0, 0, 0}));
            EXPECT_EQ(screen.designPixel(1500, 560), (Rgb{0, 0, 0}));
        }
    }
}

TEST_F(UiPixels, SvgSpriteIsDrawnInsideItsRectangleOnly) {
    Offscreen screen;
    ASSERT_TRUE(screen.load(R"({"nodes": [
      {"name": "coin", "rect": [600, 300, 300, 300], "components": [{"type": "Sprite", "image": "ui\\coin"}]}]})"));
    screen.frame();
    EXPECT_NE(screen.pixel(750, 450), (Rgb{0, 0, 0}));  // the coin's middle
    int painted = 0;
    // Two rows and two columns run 5 px outside the 600 to 900 by 300 to 600 box, and each pixel
    // that is not the black clear colour adds one.
    for (int x = 590; x < 910; ++x)
        for (int y : {295, 605}) painted += screen.pixel(x, y) != Rgb{0, 0, 0};
    for (int y = 290; y < 610; ++y)
        for (int x : {595, 905}) painted += screen.pixel(x, y) != Rgb{0, 0, 0};
    EXPECT_EQ(painted, 0) << "pixels drawn outside the sprite's rectangle";
}

TEST_F(UiPixels, CoveredButtonGetsNoClick) {
    Offscreen screen;
    ASSERT_TRUE(screen.engine().loadSceneFromText("Demo", fixtureScene("Demo"), "Demo.json"));
    screen.frame();
    // Taken once while the cover is up, so both clicks land on exactly the same point.
    const auto centre = screen.node("btnCovered")->worldRect().center();
    screen.click(centre);
    EXPECT_EQ(count(screen, "coveredClicks"), 0);
    EXPECT_EQ(count(screen, "demoClicks"), 1);  // the cover took it
    // With the cover gone the same press reaches the button.
    screen.node("cover")->setActive(false);
    screen.frame();
    screen.click(centre);
    EXPECT_EQ(count(screen, "coveredClicks"), 1);
    EXPECT_EQ(screen.designPixel(centre.x, centre.y), (Rgb{200, 60, 60}));
}

// The outTo of 1200 is larger than the screen's height of 1080, so a finished move leaves no part
// of the panel in view. The move back must restore both the pixels and the visibility answer.
TEST_F(UiPixels, MovedOutElementIsOffScreenAfterItsAnimation) {
    Offscreen screen;
    ASSERT_TRUE(screen.load(R"({"nodes": [
      {"name": "panel", "rect": [700, 400, 500, 300], "components": [
        {"type": "Sprite", "color": [240, 120, 10, 255]},
        {"type": "UIAnimation", "outTo": [0, 1200], "duration": 0.3}]}]})"));
    screen.frame();
    engine::Node* panel = screen.node("panel");
    EXPECT_EQ(screen.pixel(950, 550), (Rgb{240, 120, 10}));
    engine::ui::UIAnimator::moveOut(*panel);
    // Half of the 0.3 s duration, so the move must still be running; the next wait brings the
    // total to 0.45 s, well past its end.
    screen.wait(0.15f);
    EXPECT_TRUE(engine::ui::UIAnimator::isPlaying(*panel));
    screen.wait(0.3f);
    EXPECT_FALSE(engine::ui::UIAnimator::isPlaying(*panel));
    EXPECT_FALSE(app::TargetResolver::visibleOnScreen(*panel));
    // A 20 px grid is enough, since a 500x300 panel would cover hundreds of its points. ASSERT
    // stops at the first hit instead of reporting each one.
    for (int y = 0; y < 1080; y += 20)
        for (int x = 0; x < 1920; x += 20) ASSERT_NE(screen.pixel(x, y), (Rgb{240, 120, 10})) << x << "," << y;
    engine::ui::UIAnimator::moveIn(*panel);
    screen.wait(0.5f);
    EXPECT_EQ(screen.pixel(950, 550), (Rgb{240, 120, 10}));
    EXPECT_TRUE(app::TargetResolver::visibleOnScreen(*panel));
}

// One button is a direct child of the group and the other sits a level deeper, so the switch has
// to reach the whole subtree. The third button is outside the group and shows that the switch goes
// no further.
TEST_F(UiPixels, ButtonsSwitchedOffUnderANodeIgnoreClicksUntilSwitchedOn) {
    Offscreen screen;
    ASSERT_TRUE(screen.load(R"({"nodes": [
      {"name": "controller", "components": [{"type": "DemoController"}]},
      {"name": "group", "rect": [100, 100, 1000, 600], "children": [
        {"name": "a", "rect": [0, 0, 300, 200], "components": [{"type": "Sprite", "color": [1, 2, 3, 255]}, {"type": "Button", "onClick": ["OnDemoClick"]}]},
        {"name": "row", "rect": [0, 300, 1000, 300], "children": [
          {"name": "b", "rect": [400, 0, 300, 200], "components": [{"type": "Sprite", "color": [1, 2, 3, 255]}, {"type": "Button", "onClick": ["OnDemoClick"]}]}]}]},
      {"name": "outside", "rect": [1300, 100, 300, 200], "components": [{"type": "Button", "onClick": ["OnCoveredClick"]}]}]})"));
    screen.frame();
    auto centre = [&](const char* path) { return screen.node(path)->worldRect().center(); };
    engine::ui::UIAnimator::setButtonsEnabled(*screen.node("group"), false);
    screen.click(centre("group/a"));
    screen.click(centre("group/row/b"));
    EXPECT_EQ(count(screen, "demoClicks"), 0);
    screen.click(centre("outside"));  // not under the node: still works
    EXPECT_EQ(count(screen, "coveredClicks"), 1);
    engine::ui::UIAnimator::setButtonsEnabled(*screen.node("group"), true);
    screen.click(centre("group/a"));
    screen.click(centre("group/row/b"));
    // Both earlier clicks were dropped, not held back: only the two made after switching on are
    // counted.
    EXPECT_EQ(count(screen, "demoClicks"), 2);
}

// The sticker must keep its offset from the pointer. Grabbed at -70, 60 from its centre and
// dragged by 120, 40, it moves by 120, 40; snapping its centre to the pointer would move it by 50,
// 100 instead.
TEST_F(UiPixels, DragMovesItsTargetByThePointersMovement) {
    struct Case {
        float dx, dy;
        engine::Vec2 grabOffset;  // where on the sticker the press lands, from its centre
    };
    const Case cases[] = {{-500, -300, {0, 0}}, {120, 40, {-70, 60}}, {0, 0, {30, 30}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.dx) + "," + std::to_string(c.dy));
        Offscreen screen;
        ASSERT_TRUE(screen.engine().loadSceneFromText("Demo", fixtureScene("Demo"), "Demo.json"));
        screen.frame();
        engine::Node* sticker = screen.node("sticker");
        const engine::Rect before = sticker->worldRect();
        const engine::Vec2 grab = before.center() + c.grabOffset;
        screen.press(grab);
        // Eight equal steps, as a real drag arrives in pieces. The last has i / 8 = 1 and so ends
        // at exactly the full movement.
        for (int i = 1; i <= 8; ++i) screen.moveTo(grab + engine::Vec2{c.dx, c.dy} * (i / 8.0f));
        screen.release();
        const engine::Rect after = sticker->worldRect();
        EXPECT_FLOAT_EQ(after.x, before.x + c.dx);
        EXPECT_FLOAT_EQ(after.y, before.y + c.dy);
        EXPECT_EQ(screen.designPixel(after.x + 8, after.y + 8), (Rgb{40, 170, 90}));
        // Without movement the sticker still covers its old corner, so that check is only for the
        // cases that move.
        if (c.dx != 0 || c.dy != 0) {
            EXPECT_NE(screen.designPixel(before.x + before.w - 8, before.y + before.h - 8), (Rgb{40, 170, 90}));
        }
    }
}

// A label's text stays inside its rectangle: a sentence wraps onto lines, a word too long is
// drawn smaller or cut, and a text that fits is drawn as before, on one line.
TEST_F(UiPixels, ALabelsTextStaysInsideItsRectangle) {
    struct Case {
        const char* name;
        const char* text;
        engine::Rect box;
        int lines;  // bands of text rows, top to bottom
    };
    const Case cases[] = {
        {"sentence", "Save this look to your gallery, so that you can see it again later", {200, 100, 560, 420}, 4},
        {"long word", "Supercalifragilisticexpialidocious", {200, 100, 300, 120}, 1},
        {"short", "Unlock [b]DRESS[/b] ?", {200, 100, 560, 120}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Output coordinates are design coordinates halved: the sentence's box becomes x 100 to
        // 380 and y 50 to 260, right and bottom edges excluded.
        Offscreen s(960, 540);  // half the design size: the box is 280 wide on the screen, say
        std::ostringstream scene;
        scene << R"({"nodes": [{"name": "label", "rect": [)" << c.box.x << ", " << c.box.y << ", " << c.box.w << ", "
              << c.box.h << R"(], "components": [{"type": "Label", "text": ")" << c.text
              << R"(", "size": 60, "color": [255, 255, 255, 255]}]}]})";
        ASSERT_TRUE(s.load(scene.str()));
        s.frame();
        // Lit pixels (the text is white on the black clear colour), by output row.
        const int x0 = int(c.box.x / 2), y0 = int(c.box.y / 2), x1 = int((c.box.x + c.box.w) / 2),
                  y1 = int((c.box.y + c.box.h) / 2);
        int outside = 0, inside = 0;
        std::vector<bool> rowLit(540, false);
        for (int y = 0; y < 540; ++y)
            for (int x = 0; x < 960; ++x) {
                // Faint edge pixels from antialiasing, below half brightness, count neither as
                // inside nor as outside.
                if (s.pixel(x, y).r < 128) continue;
                const bool in = x >= x0 && x < x1 && y >= y0 && y < y1;
                (in ? inside : outside) += 1;
                rowLit[size_t(y)] = true;
            }
        EXPECT_EQ(outside, 0) << "lit pixels outside the rectangle";
        EXPECT_GT(inside, 0) << "the text is drawn";
        int bands = 0;
        // A band starts at a lit row with a dark row above it: rows 60 to 80 and 95 to 115 lit
        // make two bands. The gap under the dot of an "i" does not split a line, as taller letters
        // light those rows. Starting at 1 keeps y - 1 in range.
        for (int y = 1; y < 540; ++y) bands += rowLit[size_t(y)] && !rowLit[size_t(y - 1)];
        EXPECT_EQ(bands, c.lines);
    }
}
