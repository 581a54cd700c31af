// The renderer keeps what it drew and redraws only where a frame differs from the last one:
// after every frame of a sticker drag, a panel slide, a popup opening and closing, an
// element hidden and shown and the gallery's thumbnails scrolling (drawn from their kept
// pictures), the kept picture is exactly what a full redraw gives.
#include <gtest/gtest.h>

#include <functional>

#include "Offscreen.h"
#include "SeedLooks.h"
#include "StillUiTest.h"
#include "game/Game.h"
#include "ui/ScrollPanel.h"
#include "ui/UIAnimator.h"

using namespace testing_platform;

namespace {

// A screen of the game's own art: an opaque background, a figure, a sticker that can be
// dragged, a panel that slides in with a scrolling grid and a title, a lock over the figure
// and a popup (a translucent backdrop with a panel, text and a button) that starts closed.
const char* kScene = R"({"nodes": [
  {"name": "bg", "rect": [0, 0, 1920, 1080], "components": [{"type": "Sprite", "image": "Deco\\bg\\bk1", "fit": "stretch"}]},
  {"name": "figure", "rect": [710, 50, 500, 1000], "children": [
    {"name": "body", "rect": [0, 0, 500, 1000], "components": [{"type": "Sprite", "image": "Deco\\body\\body1"}]},
    {"name": "dress", "rect": [0, 0, 500, 1000], "components": [{"type": "Sprite", "image": "Deco\\dresses\\d3"}]}]},
  {"name": "lock", "rect": [900, 400, 120, 120], "components": [{"type": "Sprite", "image": "ui\\lock"}]},
  {"name": "sticker", "rect": [860, 440, 200, 200], "components": [
    {"type": "Sprite", "image": "Deco\\extrass\\e2"}, {"type": "Drag"}]},
  {"name": "panel", "rect": [1430, 150, 440, 790], "components": [
    {"type": "Sprite", "image": "ui\\wardrobe"},
    {"type": "UIAnimation", "inFrom": [495, 0], "outTo": [495, 0], "duration": 0.3}], "children": [
    {"name": "title", "rect": [0, 14, 440, 96], "components": [{"type": "Label", "text": "[b]Dresses[/b]", "size": 44}]},
    {"name": "view", "rect": [40, 130, 360, 625], "components": [{"type": "ScrollPanel", "direction": "vertical"}], "children": [
      {"name": "grid", "rect": [0, 0, 360, 10], "components": [{"type": "Grid", "cellSize": [170, 170], "columns": 2, "spacing": [20, 16]}], "children": [
        {"name": "a", "rect": [0, 0, 170, 170], "components": [{"type": "Sprite", "image": "ui\\itemslot", "fit": "stretch"}]},
        {"name": "b", "rect": [0, 0, 170, 170], "components": [{"type": "Sprite", "image": "Deco\\dresses\\d1"}]},
        {"name": "c", "rect": [0, 0, 170, 170], "components": [{"type": "Sprite", "image": "Deco\\dresses\\d5"}]},
        {"name": "d", "rect": [0, 0, 170, 170], "components": [{"type": "Sprite", "image": "ui\\itemslot", "fit": "stretch"}]},
        {"name": "e", "rect": [0, 0, 170, 170], "components": [{"type": "Sprite", "image": "Deco\\dresses\\d7"}]}]}]}]},
  {"name": "popup", "rect": [0, 0, 1920, 1080], "active": false, "components": [
    {"type": "Sprite", "color": [40, 20, 50, 150], "blocksPointer": true}], "children": [
    {"name": "box", "rect": [510, 240, 900, 600], "components": [{"type": "Sprite", "image": "ui\\popup"}], "children": [
      {"name": "text", "rect": [60, 170, 780, 200], "components": [{"type": "Label", "text": "Unlock [b]DRESS[/b]?", "size": 50}]},
      {"name": "ok", "rect": [285, 420, 330, 110], "components": [{"type": "Sprite", "image": "ui\\button_wide"}, {"type": "Button"}]}]}]},
  {"name": "cover", "rect": [0, 0, 1920, 1080], "active": false, "components": [
    {"type": "Sprite", "image": "ui\\menubg", "fit": "stretch"}], "children": [
    {"name": "badge", "rect": [860, 440, 200, 200], "components": [{"type": "Sprite", "image": "ui\\coin"}]}]}
]})";

// A pile of stickers over the background, the last one ("top") draggable, a title over all.
std::string pileScene(int stickers) {
    // Nodes are joined by hand into one JSON array: the background opens it without a comma, and
    // each later node brings its own ", " in front, so the text parses for a pile of any size.
    std::string nodes =
        R"({"name": "bg", "rect": [0, 0, 1920, 1080], "components": [{"type": "Sprite", "image": "Deco\\bg\\bk2", "fit": "stretch"}]})";
    // The end is inclusive: pileScene(80) makes s0 to s79 and then "top", 81 stickers, with the
    // draggable one last.
    for (int i = 0; i <= stickers; ++i) {
        const bool top = i == stickers;
        // Steps of 37 and 53 wrapped at 300 and 280 scatter the 200-unit squares but keep x in
        // 700..999 and y in 300..579, so they overlap heavily. s7 lands at 959, 391 and, for 80
        // stickers, "top" at 960, 340. The images repeat after e12, so many stickers share one
        // picture.
        nodes += R"(, {"name": ")" + (top ? std::string("top") : "s" + std::to_string(i)) + R"(", "rect": [)" +
                 std::to_string(700 + (i * 37) % 300) + ", " + std::to_string(300 + (i * 53) % 280) +
                 R"(, 200, 200], "components": [{"type": "Sprite", "image": "Deco\\extrass\\e)" +
                 std::to_string(1 + i % 12) + R"("})" + (top ? R"(, {"type": "Drag"})" : "") + "]}";
    }
    nodes +=
        R"(, {"name": "title", "rect": [560, 400, 800, 120], "components": [{"type": "Label", "text": "[b]Over the pile[/b]", "size": 60}]})";
    return R"({"nodes": [)" + nodes + "]}";
}

std::vector<Uint32> pixels(SDL_Surface* s) {
    const auto* p = static_cast<const Uint32*>(s->pixels);
    // The pitch is in bytes and a pixel takes four, so pitch / 4 is the length of a row, with any
    // padding counted in. Two results can be compared only when they come from surfaces of the
    // same size and pitch.
    return {p, p + size_t(s->pitch / 4) * s->h};
}

// Runs `frames` frames; after each, the kept picture must equal a full redraw of it.
void expectEveryFrameAsFull(Offscreen& s, int frames, const std::function<void(int)>& before = {}) {
    for (int i = 0; i < frames; ++i) {
        // The change goes in ahead of the frame, so this very frame has to show it. Without a
        // callback the frames simply run on, as for an animation already started.
        if (before) before(i);
        s.frame();
        // The picture has to be copied out here, because the full redraw below goes to the same
        // surface and would leave nothing to compare with.
        const auto kept = pixels(s.surface());
        s.renderer().redrawWhole();
        // A mismatch ends this helper at the first bad frame but not the lambda that called it,
        // which goes on with its next step.
        ASSERT_EQ(kept, pixels(s.surface())) << "frame " << i << " differs from its full redraw";
    }
}

class Redraw : public StillUiTest {};

}  // namespace

TEST_F(Redraw, EveryPartialFrameEqualsAFullRedraw) {
    struct Case {
        const char* what;
        int outW, outH;
        std::function<void(Offscreen&)> play;
        std::function<bool(Offscreen&)> load = [](Offscreen& s) { return s.load(kScene); };
    };
    const Case cases[] = {
        {"sticker drag", 1920, 1080,
         [](Offscreen& s) {
             const engine::Vec2 grab = s.node("sticker")->worldRect().center();
             s.press(grab);
             expectEveryFrameAsFull(s, 12, [&](int i) {
                 s.engine().input().pointer = grab + engine::Vec2{-37.3f, 21.7f} * float(i + 1);
             });
             s.release();
         }},
        {"a sticker dragged across a pile, one of the pile moved, the sticker dragged again", 1280, 720,
         [](Offscreen& s) {
             for (int round = 0; round < 2; ++round) {
                 const engine::Vec2 grab = s.node("top")->worldRect().center();
                 s.press(grab);
                 expectEveryFrameAsFull(s, 14, [&](int i) {
                     s.engine().input().pointer = grab + engine::Vec2{i < 7 ? -61.3f : 47.9f, 19.1f} * float(i + 1);
                 });
                 s.release();
                 s.frames(1);
                 EXPECT_GT(s.renderer().stats().overKeptUnder, 10u * (round + 1)) << "drawn over the kept pile";
                 // A sticker under the dragged one moves: what was kept under it is stale.
                 expectEveryFrameAsFull(s, 2, [&](int i) { s.node("s7")->setLocalPosition({760.0f + 90 * i, 420}); });
             }
         },
         [](Offscreen& s) { return s.load(pileScene(80)); }},
        {"panel slide out and in, at a scale that rounds", 1280, 720,
         [](Offscreen& s) {
             engine::ui::UIAnimator::moveOut(*s.node("panel"));
             expectEveryFrameAsFull(s, 22);
             engine::ui::UIAnimator::moveIn(*s.node("panel"));
             expectEveryFrameAsFull(s, 22);
         }},
        {"panel scrolled", 1920, 1080,
         [](Offscreen& s) {
             auto* view = s.node("panel/view")->get<engine::ui::ScrollPanel>();
             expectEveryFrameAsFull(s, 6, [&](int) { view->scrollBy(23); });
         }},
        {"popup opening and closing", 1920, 1080,
         [](Offscreen& s) { expectEveryFrameAsFull(s, 2, [&](int i) { s.node("popup")->setActive(i == 0); }); }},
        {"element hidden and shown", 1600, 900,
         [](Offscreen& s) { expectEveryFrameAsFull(s, 4, [&](int i) { s.node("lock")->setActive(i % 2 == 1); }); }},
        {"an opaque cover over everything, shown and hidden", 1280, 720,
         [](Offscreen& s) {
             expectEveryFrameAsFull(s, 4, [&](int i) {
                 s.node("cover")->setActive(i % 2 == 0);
                 s.node("sticker")->setLocalPosition({860.0f + 40 * i, 440});  // moving under it
             });
         }},
        {"the gallery's thumbnails scrolled by fractions, then dragged, at a scale that rounds", 1280, 720,
         [](Offscreen& s) {
             auto* view = s.node("board/view")->get<engine::ui::ScrollPanel>();
             ASSERT_TRUE(view);
             expectEveryFrameAsFull(s, 16, [&](int i) { view->scrollBy(i < 8 ? 41.3f : -17.6f); });
             EXPECT_GT(s.renderer().stats().groupsComposed, 6u) << "the thumbnails are drawn from kept pictures";
             const engine::Vec2 grab = s.node("board/view")->worldRect().center();
             s.press(grab);
             expectEveryFrameAsFull(s, 10, [&](int i) {
                 s.engine().input().pointer = grab + engine::Vec2{0, -33.0f * (i + 1)};
             });
             s.release();
         },
         [](Offscreen& s) {
             static const bool registered = (game::registerGame(), true);
             (void)registered;
             if (!testing_fixtures::seedLooks(s.engine().prefs(), 40)) return false;
             return s.engine().loadSceneNow("Gallery").ok();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Offscreen screen(c.outW, c.outH);
        ASSERT_TRUE(c.load(screen));
        screen.frames(2);
        c.play(screen);
    }
}

TEST_F(Redraw, AFrameWhereNothingChangedDrawsNothing) {
    Offscreen screen(960, 540);
    ASSERT_TRUE(screen.load(kScene));
    // The frame is taken apart into its steps here because the test needs what endFrame returns.
    screen.engine().step(1.0f / 60);
    screen.renderer().beginFrame();
    screen.engine().draw(screen.renderer());
    auto first = screen.renderer().endFrame();
    EXPECT_EQ(first.drawnPixels, 960LL * 540);
    EXPECT_TRUE(first.changed);
    for (int i = 0; i < 3; ++i) {
        screen.engine().step(1.0f / 60);
        screen.renderer().beginFrame();
        screen.engine().draw(screen.renderer());
        auto idle = screen.renderer().endFrame();
        EXPECT_EQ(idle.drawnPixels, 0);
        EXPECT_EQ(idle.misses, 0u);
        EXPECT_FALSE(idle.changed);
    }
    // A move redraws only the sticker's old and new places.
    screen.node("sticker")->setLocalPosition({300, 300});
    // No step comes before this draw, so no time passes and the sticker's move is the only
    // difference from the idle frames.
    screen.renderer().beginFrame();
    screen.engine().draw(screen.renderer());
    auto moved = screen.renderer().endFrame();
    EXPECT_GT(moved.drawnPixels, 0);
    // At half size the sticker is 100 pixels square, and its two places do not overlap: 20000
    // pixels, with 8192 allowed on top. A full redraw would be 518400.
    EXPECT_LE(moved.drawnPixels, 2LL * 100 * 100 + 2 * 4096);
}

TEST_F(Redraw, EveryPictureIsCopiedOneToOneAndOpaqueOnesWithoutBlending) {
    Offscreen screen(1280, 720);
    ASSERT_TRUE(screen.load(kScene));
    screen.node("popup")->setActive(true);
    screen.frame();
    int pictures = 0, unblended = 0;
    for (const platform::DrawCmd& c : screen.renderer().lastFrame()) {
        // A fill has no source picture, so being copied one to one means nothing for it.
        if (c.kind == platform::DrawCmd::Kind::Fill) continue;
        EXPECT_TRUE(c.exact) << "a copy of " << c.dst.w << "x" << c.dst.h << " is scaled";
        pictures += c.kind == platform::DrawCmd::Kind::Picture;
        unblended += c.kind == platform::DrawCmd::Kind::Picture && !c.blend;
    }
    // With the popup open the scene has 13 sprites with an image, so the bound leaves a little
    // room. It keeps the checks in the loop from passing on a nearly empty frame.
    EXPECT_GE(pictures, 10);
    EXPECT_EQ(unblended, 1);  // the background: no pixel of it is transparent

    // Faded by its sprite's alpha, the background is blended over the clear like any other.
    const Rgb opaque = screen.pixel(20, 700);
    screen.node("bg")->setAlpha(0.5f);
    screen.frame();
    for (const platform::DrawCmd& c : screen.renderer().lastFrame())
        EXPECT_TRUE(c.kind == platform::DrawCmd::Kind::Fill || c.blend) << c.dst.w << "x" << c.dst.h << " is copied";
    const Rgb faded = screen.pixel(20, 700);
    // This pixel shows only the background under the popup's backdrop, which is still open. The
    // backdrop adds the same amount to both readings, so the sum does not fall by a full half when
    // the background fades; hence three quarters.
    EXPECT_LT(faded.r + faded.g + faded.b, (opaque.r + opaque.g + opaque.b) * 3 / 4) << faded << " against " << opaque;
}

TEST_F(Redraw, WhatAnOpaqueCoverHidesIsMadeAheadNotWaitedFor) {
    Offscreen screen(960, 540);
    ASSERT_TRUE(screen.load(kScene));
    screen.node("cover")->setActive(true);
    screen.frame();
    // The cover's picture is made first; its badge is waited for; the screen under it is not.
    EXPECT_EQ(screen.renderer().stats().imageMisses, 2u);
    // At half size the cover is 960 wide and the badge's square 100, while the figure's rectangle
    // is 250 and the panel's 220. Those two widths are what this would catch if hidden things were
    // drawn.
    for (const platform::DrawCmd& c : screen.renderer().lastFrame()) EXPECT_TRUE(c.dst.w <= 200 || c.dst.w == 960);
    // The pool has to finish first, so that the frames after it find the pictures ready to take
    // over.
    screen.renderer().pool().drain();
    screen.frames(10);  // what was made ahead becomes textures a few at a time
    // Counted after the warm-up, so the comparison below concerns only the frame that uncovers the
    // screen.
    const auto before = screen.renderer().stats().imageMisses;
    screen.node("cover")->setActive(false);
    screen.frame();
    EXPECT_EQ(screen.renderer().stats().imageMisses, before) << "all made while it was hidden";
    const auto kept = pixels(screen.surface());
    // Unlike redrawWhole in the helper above, this call is followed by a draw before the surface
    // is read again.
    screen.renderer().redrawAll();
    screen.draw();
    EXPECT_EQ(kept, pixels(screen.surface()));
}
