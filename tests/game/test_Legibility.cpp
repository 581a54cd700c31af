// Every text the player is meant to read, on every screen, popup and ad, drawn by the real
// renderer from the real scene files: it stands out from what is drawn behind it (WCAG AA
// contrast), and nothing else is drawn close around its letters (an ornament, a border,
// another element).
//
// Each label is measured by drawing the screen twice, with the label and without it: the
// pixels that differ are its letters, and the second picture is what lies behind them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iomanip>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "Canvas.h"
#include "GameHarness.h"
#include "ScreenViews.h"
#include "ui/Label.h"

using namespace gametest;
using namespace legibility;

namespace {

// What a label needs: WCAG AA asks 3:1 of large text and 4.5:1 of the rest. Large is 14 pt bold
// or 18 pt (18.7 and 24 CSS pixels) at the size the game opens its window, 1280×720: two thirds
// of the design size.
constexpr double kWindowScale = 1280.0 / 1920.0;
bool isBold(const std::string& text) {
    return text.rfind("[b]", 0) == 0 && text.size() >= 7 && text.compare(text.size() - 4, 4, "[/b]") == 0;
}
double contrastNeeded(const std::string& text, float designPx) {
    const double px = designPx * kWindowScale;
    return px >= (isBold(text) ? 18.66 : 24.0) ? 3.0 : 4.5;
}

// How far from its letters a label's ground must be clear of anything else: about the
// stroke of a bold letter.
int clearance(float designPx) { return std::max(3, int(std::lround(designPx * 0.15))); }
// Two neighbouring pixels of a clear ground differ by at most this much in any channel: a
// gradient changes by a step or two a pixel, the edge of a shape by far more.
constexpr int kSmoothStep = 12;

// The size of the screen the letters must read at: 1280×800 (a handheld's), into which the
// 1920×1080 design space is letterboxed at two thirds. Their glyphs must be 12 px tall there.
constexpr double kHandheldScale = std::min(1280.0 / kW, 800.0 / kH);
constexpr double kLeastGlyphPx = 12.0;

struct Reading {
    std::string text;
    double glyph = 0;  // design px from the baseline to the top of the capitals (x-height without any)
    double contrast = 0, needed = 0;
    int letters = 0;                     // pixels of the text
    int step = 0, stepX = 0, stepY = 0;  // the sharpest edge near the letters, and where
};

std::ostream& operator<<(std::ostream& o, const Reading& r) {
    return o << std::quoted(r.text) << ": glyphs " << std::fixed << std::setprecision(1) << r.glyph * kHandheldScale
             << " px at 1280x800, contrast " << std::fixed << std::setprecision(2) << r.contrast << " (needs "
             << r.needed << "), sharpest edge near its letters " << r.step << " at (" << r.stepX << ", " << r.stepY
             << ")";
}

// The labels shown under `front`, in tree order.
void collectLabels(engine::Node& n, std::vector<engine::ui::Label*>& out) {
    if (!n.activeSelf()) return;
    if (auto* l = n.get<engine::ui::Label>(); l && l->enabled() && !l->text().empty() && n.worldAlpha() > 0) {
        const engine::Rect r = n.worldRect().intersect({0, 0, float(kW), float(kH)});
        if (r.w > 0 && r.h > 0) out.push_back(l);
    }
    for (auto& c : n.children()) collectLabels(*c, out);
}

// How tall a label's letters are drawn, in design px: for each line of text (rows of letter
// pixels between empty rows), every column's topmost and lowest clear letter pixel; the
// baseline is the lowest most columns reach, the top the highest that a tenth of them reach
// (the capitals and tall letters; most columns, the x-height, in a text with no capital or
// digit). The smallest line counts.
double glyphHeight(const std::string& text, int bx0, int by0, int bx1, int by1, const std::vector<std::uint32_t>& with,
                   const std::vector<std::uint32_t>& without) {
    auto letter = [&](int x, int y) {
        const size_t i = size_t(y) * kW + x;
        int d = 0;
        for (int k = 0; k < 3; ++k) d = std::max(d, std::abs(channel(with[i], k) - channel(without[i], k)));
        return d >= 64;  // not the faint edge of the letters' smoothing
    };
    const bool tall = std::any_of(text.begin(), text.end(), [](char c) { return std::isupper(c) || std::isdigit(c); });
    double least = 0;
    int y = by0;
    while (y < by1) {
        auto rowHas = [&](int row) {
            for (int x = bx0; x < bx1; ++x)
                if (letter(x, row)) return true;
            return false;
        };
        while (y < by1 && !rowHas(y)) ++y;
        const int top = y;
        while (y < by1 && rowHas(y)) ++y;
        if (y <= top) break;
        std::vector<int> tops, bottoms;
        for (int x = bx0; x < bx1; ++x) {
            int t = -1, b = -1;
            for (int row = top; row < y; ++row)
                if (letter(x, row)) {
                    if (t < 0) t = row;
                    b = row;
                }
            if (t >= 0) tops.push_back(t), bottoms.push_back(b);
        }
        std::sort(tops.begin(), tops.end());
        std::sort(bottoms.begin(), bottoms.end());
        const int baseline = bottoms[bottoms.size() / 2];
        const int capTop = tops[tall ? tops.size() / 10 : tops.size() / 2];
        const double h = baseline - capTop + 1;
        if (h >= 3 && (least == 0 || h < least)) least = h;  // a line of dots or dashes is not a line of letters
    }
    return least;
}

Reading measure(engine::ui::Label& label, const std::vector<std::uint32_t>& with,
                const std::vector<std::uint32_t>& without) {
    Reading r;
    r.text = label.text();
    const float size = label.style().size * label.node().worldScale();
    r.needed = contrastNeeded(r.text, size);
    const engine::Rect box = label.node().worldRect().intersect({0, 0, float(kW), float(kH)});
    const int bx0 = int(box.x), by0 = int(box.y), bx1 = int(std::ceil(box.x + box.w)),
              by1 = int(std::ceil(box.y + box.h));
    const int m = clearance(size);
    // The letters, and the clear ground around them: every pixel within m of a letter.
    const int x0 = std::max(0, bx0 - m), y0 = std::max(0, by0 - m);
    const int x1 = std::min(kW, bx1 + m), y1 = std::min(kH, by1 + m);
    const int w = x1 - x0, h = y1 - y0;
    std::vector<int> sum(size_t(w + 1) * (h + 1), 0);  // letters counted in [x0, x) × [y0, y)
    auto at = [&](int x, int y) -> int& { return sum[size_t(y - y0) * (w + 1) + (x - x0)]; };
    const engine::Color c = label.style().color;
    const double alpha = c.a / 255.0 * label.node().worldAlpha();
    r.contrast = 1e9;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const size_t i = size_t(y) * kW + x;
            const bool letter = x >= bx0 && x < bx1 && y >= by0 && y < by1 && with[i] != without[i];
            at(x + 1, y + 1) = at(x, y + 1) + at(x + 1, y) - at(x, y) + (letter ? 1 : 0);
            if (!letter) continue;
            ++r.letters;
            const std::uint32_t bg = without[i];
            auto mix = [&](int k, int fg) { return fg * alpha + channel(bg, k) * (1 - alpha); };
            const double lt = luminance(mix(0, c.r), mix(1, c.g), mix(2, c.b));
            const double lb = luminance(channel(bg, 0), channel(bg, 1), channel(bg, 2));
            r.contrast = std::min(r.contrast, contrast(lt, lb));
        }
    r.glyph = glyphHeight(r.text, std::max(0, bx0), std::max(0, by0), std::min(kW, bx1), std::min(kH, by1), with,
                          without);
    auto near = [&](int x, int y) {
        const int ax = std::max(x0, x - m), ay = std::max(y0, y - m);
        const int cx = std::min(x1, x + m + 1), cy = std::min(y1, y + m + 1);
        return at(cx, cy) - at(ax, cy) - at(cx, ay) + at(ax, ay) > 0;
    };
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            if (!near(x, y)) continue;
            const std::uint32_t p = without[size_t(y) * kW + x];
            for (auto [nx, ny] : {std::pair{x + 1, y}, {x, y + 1}}) {
                if (nx >= x1 || ny >= y1 || !near(nx, ny)) continue;
                const std::uint32_t q = without[size_t(ny) * kW + nx];
                for (int k = 0; k < 3; ++k) {
                    const int d = std::abs(channel(p, k) - channel(q, k));
                    if (d > r.step) r.step = d, r.stepX = x, r.stepY = y;
                }
            }
        }
    return r;
}

class Legibility : public ::testing::TestWithParam<View> {};

TEST_P(Legibility, EveryTextStandsOutFromAClearGround) {
    const View& v = GetParam();
    std::unique_ptr<GameHarness> h = v.make ? v.make() : std::make_unique<GameHarness>();
    Canvas canvas;
    v.open(*h);
    if (::testing::Test::HasFatalFailure()) return;
    engine::Node* front = v.front ? v.front(*h) : nullptr;
    ASSERT_TRUE(!v.front || (front && front->activeInHierarchy())) << "the popup or ad is not open";

    std::vector<engine::ui::Label*> labels;
    if (front) {
        collectLabels(*front, labels);
    } else {
        for (engine::Node* root : {h->engine().sceneRoot(), h->engine().persistentRoot()})
            if (root) collectLabels(*root, labels);
    }
    ASSERT_FALSE(labels.empty()) << "no text on " << v.name;

    const std::vector<std::uint32_t> with = canvas.draw(h->engine());
    if (const char* dir = std::getenv("GLIMMER_LEGIBILITY_SHOTS"))
        canvas.save(std::string(dir) + "/" + v.name + ".png");
    double lowest = 1e9, smallest = 0;
    std::string lowestText, smallestText;
    for (engine::ui::Label* label : labels) {
        const std::string text = label->text();
        label->setText("");
        const std::vector<std::uint32_t> without = canvas.draw(h->engine());
        label->setText(text);
        const Reading r = measure(*label, with, without);
        SCOPED_TRACE(label->node().path());
        ASSERT_GT(r.letters, 0) << r.text << " is not seen at all: something covers it";
        std::cout << v.name << ": " << r << "\n";
        EXPECT_GE(r.contrast, r.needed) << r;
        EXPECT_GE(r.glyph * kHandheldScale, kLeastGlyphPx) << "too small to read at 1280x800: " << r;
        if (smallest == 0 || r.glyph < smallest) smallest = r.glyph, smallestText = r.text;
        EXPECT_LE(r.step, kSmoothStep) << "something is drawn close around the letters of " << r;
        if (r.contrast < lowest) lowest = r.contrast, lowestText = r.text;
    }
    std::cout << "smallest text on " << v.name << ": " << std::fixed << std::setprecision(1)
              << smallest * kHandheldScale << " px at 1280x800 (" << smallestText << ")\n";
    std::cout << "lowest contrast on " << v.name << ": " << std::fixed << std::setprecision(2) << lowest << " ("
              << lowestText << ")\n";
}

INSTANTIATE_TEST_SUITE_P(Screens, Legibility, ::testing::ValuesIn(screenViews()),
                         [](const auto& i) { return std::string(i.param.name); });

}  // namespace
