// A subtree marked "cacheAsPicture" is drawn from one kept picture while it stays the same:
// it looks like its calls drawn one by one, at any scale and wherever a clip cuts it, and a
// change inside it (a picture swapped, a layer hidden, a label's text, a child moving, the
// whole fading) shows in the very frame it happens; a group that changes every frame is not
// kept at all, and kept pictures stay within the texture budget.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Offscreen.h"
#include "StillUiTest.h"
#include "ui/Label.h"
#include "ui/ScrollPanel.h"
#include "ui/Sprite.h"

using namespace testing_platform;

namespace {

// A board with a scrolling row of cards; each card is a picture, a tinted band, three layers
// of a figure and a label, kept as one picture or (to compare with) drawn call by call, cut
// to the card all the same. Inside a card everything lies on whole output pixels at the
// scales tested, 1/2, 2/3 and 5/6 (multiples of 6 design px, the layers stretched), so both
// ways place every call alike: a kept picture's calls are placed from its card's pixel
// corner, which elsewhere can put a layer one pixel from where it lands on its own.
std::string scene(bool kept) {
    std::string cards;
    const char* dresses[] = {"d1", "d4", "d7", "d9"};
    for (int i = 0; i < 4; ++i) {
        if (i) cards += ",";
        cards +=
            R"({"name": "card)" + std::to_string(i) + R"(", ")" + (kept ? "cacheAsPicture" : "clip") +
            R"(": true, "rect": [0, 0, 240, 420], "components": [{"type": "Sprite", "image": "ui\\lookcard", "fit": "stretch"}], "children": [
          {"name": "band", "rect": [18, 330, 198, 42], "components": [{"type": "Sprite", "color": [120, 60, 160, 110]}]},
          {"name": "body", "rect": [12, 12, 216, 396], "components": [{"type": "Sprite", "image": "Deco\\body\\body2", "fit": "stretch"}]},
          {"name": "dress", "rect": [12, 12, 216, 396], "components": [{"type": "Sprite", "image": "Deco\\dresses\\)" +
            dresses[i] + R"(", "fit": "stretch"}]},
          {"name": "hair", "rect": [12, 12, 216, 396], "components": [{"type": "Sprite", "image": "Deco\\hairs\\h3", "fit": "stretch"}]},
          {"name": "name", "rect": [0, 366, 240, 42], "components": [{"type": "Label", "text": "Look [b]#)" +
            std::to_string(i + 1) + R"([/b]", "size": 30}]}]})";
    }
    return R"({"nodes": [
      {"name": "bg", "rect": [0, 0, 1920, 1080], "components": [{"type": "Sprite", "image": "ui\\menubg", "fit": "stretch"}]},
      {"name": "board", "rect": [140, 180, 1640, 870], "components": [{"type": "Sprite", "image": "ui\\galleryboard", "fit": "stretch"}], "children": [
        {"name": "view", "rect": [48, 132, 700, 700], "components": [{"type": "ScrollPanel", "direction": "horizontal"}], "children": [
          {"name": "row", "rect": [0, 100, 1600, 420], "components": [{"type": "Grid", "cellSize": [240, 420], "columns": 6, "spacing": [30, 0]}], "children": [)" +
           cards + R"(]}]}]}]})";
}

std::vector<Uint32> pixels(SDL_Surface* s) {
    const auto* p = static_cast<const Uint32*>(s->pixels);
    return {p, p + size_t(s->pitch / 4) * s->h};
}

// The largest difference of any colour channel between two frames of the same size.
int largestDifference(SDL_Surface* a, SDL_Surface* b) {
    int most = 0;
    for (int y = 0; y < a->h; ++y) {
        const auto* pa = reinterpret_cast<const Uint8*>(a->pixels) + size_t(y) * size_t(a->pitch);
        const auto* pb = reinterpret_cast<const Uint8*>(b->pixels) + size_t(y) * size_t(b->pitch);
        for (int i = 0; i < a->w * 4; ++i) {
            const int d = pa[i] > pb[i] ? pa[i] - pb[i] : pb[i] - pa[i];
            if (d > most && i % 4 != 3) most = d;  // the fourth byte of RGB888 is not shown
        }
    }
    return most;
}

// A kept picture is composed with SDL's blitter, which rounds by a level or two per layer
// where a soft edge blends over another: no more than this apart from the calls drawn one by one.
constexpr int kRounding = 6;

class KeptGroups : public StillUiTest {};

}  // namespace

TEST_F(KeptGroups, EveryFrameLooksLikeTheCallsDrawnOneByOne) {
    struct Case {
        const char* what;
        int outW, outH;
        std::function<void(Offscreen&, int frame)> change;
        unsigned composedLater;  // pictures made after the first frames: only for a card that changed
    };
    auto node = [](Offscreen& s, const char* path) { return s.node("board/view/row/" + std::string(path)); };
    const Case cases[] = {
        {"still, at a scale that rounds", 1280, 720, [](Offscreen&, int) {}, 0},
        {"scrolled by fractions, cut by the panel's edges", 1600, 900,
         [](Offscreen& s, int) { s.node("board/view")->get<engine::ui::ScrollPanel>()->scrollBy(57.3f); }, 0},
        {"a layer's picture swapped", 960, 540,
         [&](Offscreen& s, int f) {
             if (f == 4)
                 node(s, "card1/dress")->get<engine::ui::Sprite>()->setImage(s.resources().load("Deco\\dresses\\d2"));
         },
         1},
        // Shown twice in a row, then hidden once: kept when shown, drawn call by call when hidden.
        {"a layer hidden and shown", 1280, 720,
         [&](Offscreen& s, int f) { node(s, "card2/hair")->setActive(f % 3 != 1); }, 1},
        {"a label's text changed", 960, 540,
         [&](Offscreen& s, int f) {
             if (f == 5) node(s, "card0/name")->get<engine::ui::Label>()->setText("Look [b]#9[/b]");
         },
         1},
        {"a child moving every frame, out of its card", 960, 540,
         [&](Offscreen& s, int f) {
             node(s, "card3/hair")->setLocalPosition({12.0f + 12 * f, 12});
         },
         0},
        {"the whole card fading", 960, 540, [&](Offscreen& s, int f) { node(s, "card1")->setAlpha(1.0f - 0.08f * f); },
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Offscreen kept(c.outW, c.outH), plain(c.outW, c.outH);
        ASSERT_TRUE(kept.load(scene(true)));
        ASSERT_TRUE(plain.load(scene(false)));
        std::uint64_t composedAtStart = 0;
        for (int f = 0; f < 8; ++f) {
            SCOPED_TRACE("frame " + std::to_string(f));
            if (f == 3) composedAtStart = kept.renderer().stats().groupsComposed;
            c.change(kept, f);
            c.change(plain, f);
            kept.frame();
            plain.frame();
            ASSERT_LE(largestDifference(kept.surface(), plain.surface()), kRounding);
            const auto shown = pixels(kept.surface());
            kept.renderer().redrawWhole();
            ASSERT_EQ(shown, pixels(kept.surface())) << "differs from its full redraw";
        }
        const auto stats = kept.renderer().stats();
        EXPECT_GE(stats.groupsComposed, 3u) << "the cards that stood still were kept";
        EXPECT_EQ(stats.groupsComposed - composedAtStart, c.composedLater);
    }
}

TEST_F(KeptGroups, AStillCardIsDrawnAsOneCopy) {
    Offscreen kept(960, 540), plain(960, 540);
    ASSERT_TRUE(kept.load(scene(true)));
    ASSERT_TRUE(plain.load(scene(false)));
    kept.frames(3);
    plain.frames(3);
    // The background, the board and one picture for each of the three cards in view; the
    // plain screen draws each card's six calls.
    EXPECT_EQ(kept.renderer().lastFrame().size(), 2u + 3u);
    EXPECT_EQ(plain.renderer().lastFrame().size(), 2u + 3u * 6);
}

TEST_F(KeptGroups, KeptPicturesStayWithinTheTextureBudget) {
    // At 960×540 the background, the board and the layers take about 4 MB, a card 0.1 MB.
    Offscreen screen(960, 540);
    constexpr size_t kBudget = size_t(5) << 20;
    screen.renderer().setCacheBudget(kBudget);
    ASSERT_TRUE(screen.load(scene(true)));
    auto* row = screen.node("board/view/row");
    for (int i = 0; i < 40; ++i) {
        // A new look on every card each few frames: old pictures must go.
        if (i % 4 == 0)
            for (int c = 0; c < 4; ++c)
                row->children()[size_t(c)]->find("name")->get<engine::ui::Label>()->setText(std::to_string(i + c));
        screen.frame();
        ASSERT_LE(screen.renderer().stats().bytes, kBudget + 4 * 120 * 210 * 4) << "frame " << i;
    }
    EXPECT_GE(screen.renderer().stats().groupsComposed, 30u);
}
