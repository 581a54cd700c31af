// The focus ring around every button of every screen, popup and ad stands out from what it
// is drawn over: the screen drawn with the ring around each button in turn and not at all.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "Canvas.h"
#include "GameHarness.h"
#include "ScreenViews.h"
#include "core/Clock.h"
#include "ui/Focus.h"
#include "ui/FocusRing.h"

using namespace gametest;
using namespace legibility;

namespace {

// The focus ring. WCAG 2.2's focus appearance asks for a ring that differs by 3 : 1 from what
// it is drawn over, as large as a line 2 CSS px thick around the button: 3 design px at the
// size the game opens its window (1280x720). So on every ray from the button's centre, across
// the ring (from the first pixel it changes to the last), some 3 pixels in a row stand out by
// 3 : 1 from what the ring is drawn over there: the median of those pixels without the ring,
// so that a thin line of the art under the ring, which the ring's edge then takes in, does not
// decide.
constexpr int kRingRun = 3;

struct RingReading {
    int leastRun = 1 << 30;  // over the rays, the longest run of ring pixels that stand out
    int rays = 0;            // rays on the screen
    int atX = 0, atY = 0;    // where the ray of the least run leaves the ring
};

RingReading measureRing(const engine::Rect& button, const std::vector<std::uint32_t>& with,
                        const std::vector<std::uint32_t>& without) {
    auto lum = [](std::uint32_t p) { return luminance(channel(p, 0), channel(p, 1), channel(p, 2)); };
    RingReading r;
    const float reach = engine::ui::FocusRing::kMargin + engine::ui::FocusRing::kGlow + 4;
    const engine::Vec2 c = button.center();
    for (int deg = 0; deg < 360; deg += 4) {
        const double a = deg * 3.14159265358979 / 180;
        const double dx = std::cos(a), dy = std::sin(a);
        // Out to the ring's box grown a little, pixel by pixel.
        const double tx = dx > 0   ? (button.x + button.w + reach - c.x) / dx
                          : dx < 0 ? (button.x - reach - c.x) / dx
                                   : 1e9;
        const double ty = dy > 0   ? (button.y + button.h + reach - c.y) / dy
                          : dy < 0 ? (button.y - reach - c.y) / dy
                                   : 1e9;
        const double end = std::min(tx, ty);
        std::vector<size_t> ray;
        bool onScreen = true;
        for (double t = 0; t <= end && onScreen; t += 0.5) {
            const int x = int(std::floor(c.x + dx * t)), y = int(std::floor(c.y + dy * t));
            onScreen = x >= 0 && y >= 0 && x < kW && y < kH;
            if (onScreen && (ray.empty() || ray.back() != size_t(y) * kW + x)) ray.push_back(size_t(y) * kW + x);
        }
        if (!onScreen) continue;  // the ring runs off the screen there
        size_t first = ray.size(), last = 0;
        for (size_t k = 0; k < ray.size(); ++k)
            if (with[ray[k]] != without[ray[k]]) first = std::min(first, k), last = k;
        if (first > last) continue;
        std::vector<double> behind;
        for (size_t k = first; k <= last; ++k) behind.push_back(lum(without[ray[k]]));
        std::nth_element(behind.begin(), behind.begin() + long(behind.size() / 2), behind.end());
        const double ground = behind[behind.size() / 2];
        int run = 0, best = 0;
        for (size_t k = first; k <= last; ++k) {
            run = contrast(lum(with[ray[k]]), ground) >= 3.0 ? run + 1 : 0;
            best = std::max(best, run);
        }
        ++r.rays;
        if (best < r.leastRun) {
            r.leastRun = best;
            r.atX = int(c.x + dx * end), r.atY = int(c.y + dy * end);
        }
    }
    return r;
}

// Shows or hides the ring where the focus is, as a nav press or the wheel does, without the
// screen seeing either (no glyph: the pointer is the device).
void showRing(engine::ui::Focus& focus, bool show) {
    engine::Input in;
    if (show) in.nav = {engine::NavAction::Undo};
    else in.wheel = 1;
    focus.navigate(in);
}

// Every view with a button to focus (before its close button shows, nothing on the
// interstitial can take the focus), and the views with no text of their own.
std::vector<View> ringViews() {
    std::vector<View> all;
    for (const View& v : screenViews())
        if (std::string(v.name) != "Ad_InterstitialCountdown") all.push_back(v);
    all.push_back({"Completed", [](GameHarness& h) { h.toCompleted(); }, nullptr, nullptr});
    all.push_back({"ShowHero",
                   [](GameHarness& h) {
                       savedVia(h, "OnButtonSaveGallery");
                       press(h, "OnButtonOK", 0.6);
                       load(h, "Gallery");
                       h.tap(target(h, "look:0"));
                       h.wait(1.5);
                   },
                   nullptr, nullptr});
    return all;
}

class RingContrast : public ::testing::TestWithParam<View> {};

TEST_P(RingContrast, TheFocusRingStandsOutFromWhatItIsDrawnOver) {
    const View& v = GetParam();
    std::unique_ptr<GameHarness> h = v.make ? v.make() : std::make_unique<GameHarness>();
    Canvas canvas;
    v.open(*h);
    if (::testing::Test::HasFatalFailure()) return;
    engine::ui::Focus& focus = engine::ui::Focus::of(h->engine());
    const std::vector<engine::Component*> buttons = focus.takers();
    ASSERT_FALSE(buttons.empty()) << "nothing to focus on " << v.name;
    const char* dir = std::getenv("GLIMMER_LEGIBILITY_SHOTS");
    int least = 1 << 30;
    std::string leastAt;
    for (engine::Component* b : buttons) {
        ASSERT_TRUE(focus.setFocus(b)) << b->node().path();
        showRing(focus, false);
        const std::vector<std::uint32_t> without = canvas.draw(h->engine());
        showRing(focus, true);
        engine::Clock::get().advance(engine::ui::FocusRing::kBreath);  // settled, at rest
        const std::vector<std::uint32_t> with = canvas.draw(h->engine());
        const RingReading r = measureRing(b->node().worldRect(), with, without);
        if (dir && r.leastRun < least) canvas.save(std::string(dir) + "/" + v.name + "_ring.png");
        std::cout << v.name << ": ring around " << b->node().path() << ": " << r.leastRun << " px of 3:1 at least ("
                  << r.rays << " rays)\n";
        EXPECT_GE(r.leastRun, kRingRun) << "the ring around " << b->node().path() << " at (" << r.atX << ", " << r.atY
                                        << ") does not stand out from what is behind it";
        if (r.leastRun < least) least = r.leastRun, leastAt = b->node().path();
    }
    std::cout << "the ring on " << v.name << ": at least " << least << " px of 3:1 (" << leastAt << ")\n";
}

INSTANTIATE_TEST_SUITE_P(Screens, RingContrast, ::testing::ValuesIn(ringViews()),
                         [](const auto& i) { return std::string(i.param.name); });

}  // namespace
