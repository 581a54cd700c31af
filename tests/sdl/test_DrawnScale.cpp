// A button's press and hover are drawn, not laid out: the card that shows them is drawn bigger
// or smaller from the pictures it rests with. No picture is made again or waited for, a kept
// card's picture is not composed again, and what is drawn looks like the card laid out at that
// size.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "Offscreen.h"
#include "StillUiTest.h"

using namespace testing_platform;

namespace {

// A character card as the character screen has them: a frame, a figure of three layers, a
// name, and its tappable part, kept as one picture or drawn call by call.
std::string cardScene(bool kept) {
    return R"({"nodes": [
      {"name": "bg", "rect": [0, 0, 1920, 1080], "components": [{"type": "Sprite", "image": "ui\\menubg", "fit": "stretch"}]},
      {"name": "card", ")" +
           std::string(kept ? "cacheAsPicture" : "clip") +
           R"(": true, "rect": [760, 200, 400, 640], "components": [{"type": "Sprite", "image": "ui\\charcard", "fit": "stretch"}], "children": [
        {"name": "body", "rect": [40, 20, 320, 540], "components": [{"type": "Sprite", "image": "Deco\\body\\body2", "fit": "stretch"}]},
        {"name": "dress", "rect": [40, 20, 320, 540], "components": [{"type": "Sprite", "image": "Deco\\dresses\\d4", "fit": "stretch"}]},
        {"name": "hair", "rect": [40, 20, 320, 540], "components": [{"type": "Sprite", "image": "Deco\\hairs\\h3", "fit": "stretch"}]},
        {"name": "name", "rect": [0, 560, 400, 70], "components": [{"type": "Label", "text": "[b]Lily[/b]", "size": 40}]},
        {"name": "tap", "rect": [0, 0, 400, 640], "components": [{"type": "Button", "feedback": "parent"}]}]}]})";
}

// Draws until every picture is made and a frame changes nothing.
void settle(Offscreen& s) {
    s.frames(3);
    s.renderer().pool().drain();
    s.frames(4);
}

// The mean difference of the colour channels of two surfaces over r (0: the same).
double meanDifference(SDL_Surface* a, SDL_Surface* b, SDL_Rect r) {
    double sum = 0;
    for (int y = r.y; y < r.y + r.h; ++y) {
        const auto* pa = reinterpret_cast<const Uint8*>(a->pixels) + size_t(y) * size_t(a->pitch);
        const auto* pb = reinterpret_cast<const Uint8*>(b->pixels) + size_t(y) * size_t(b->pitch);
        for (int x = r.x * 4; x < (r.x + r.w) * 4; ++x)
            if (x % 4 != 3) sum += std::abs(pa[x] - pb[x]);  // the fourth byte of RGB888 is not shown
    }
    return sum / (3.0 * r.w * r.h);
}

// A surface copied as it was.
class SurfaceCopy {
public:
    explicit SurfaceCopy(SDL_Surface* s) : s_(SDL_DuplicateSurface(s)) {}
    ~SurfaceCopy() { SDL_FreeSurface(s_); }
    SurfaceCopy(const SurfaceCopy&) = delete;
    SurfaceCopy& operator=(const SurfaceCopy&) = delete;
    SDL_Surface* get() const { return s_; }

private:
    SDL_Surface* s_;
};

class DrawnScale : public StillUiTest {};

}  // namespace

TEST_F(DrawnScale, APressedOrHoveredCardIsDrawnFromThePicturesItRestsWith) {
    const engine::Vec2 middle{960, 520};
    for (const bool kept : {false, true}) {
        SCOPED_TRACE(kept ? "kept as one picture" : "drawn call by call");
        Offscreen screen(1280, 720);
        ASSERT_TRUE(screen.load(cardScene(kept)));
        settle(screen);
        const auto before = screen.renderer().stats();
        SurfaceCopy resting(screen.surface());
        struct Step {
            const char* what;
            float scale;
        };
        for (const Step& step : {Step{"hovered", 1.05f}, Step{"held down", 0.94f}}) {
            SCOPED_TRACE(step.what);
            if (step.scale > 1) {
                screen.engine().input().pointer = middle;
                screen.engine().input().hovering = true;
                screen.frame();
            } else {
                screen.press(middle);
            }
            ASSERT_FLOAT_EQ(screen.node("card")->drawnScale(), step.scale);
            const auto now = screen.renderer().stats();
            EXPECT_EQ(now.imageMisses, before.imageMisses) << "a picture was made again for the scale";
            EXPECT_EQ(now.groupsComposed, before.groupsComposed) << "the kept picture was composed again";

            // The card laid out at that size, from pictures made for it.
            Offscreen laidOut(1280, 720);
            ASSERT_TRUE(laidOut.load(cardScene(kept)));
            laidOut.node("card")->setScale(step.scale);
            settle(laidOut);
            const SDL_Rect grown{480 - 24, 133 - 24, 267 + 48, 427 + 48};  // the card at 1.05, and around it
            const double drawn = meanDifference(screen.surface(), laidOut.surface(), grown);
            const double unscaled = meanDifference(resting.get(), laidOut.surface(), grown);
            EXPECT_LT(drawn, unscaled / 3) << "drawn at the scale (apart from the stretch's rounding)";
            EXPECT_GT(drawn, 0.0) << "stretched, not made at that size";
        }
    }
}
