// Every text the player is meant to read, on every screen, popup and ad, drawn by the real
// renderer from the real scene files: it stands out from what is drawn behind it (WCAG AA
// contrast), and nothing else is drawn close around its letters (an ornament, a border,
// another element). And the focus ring around every button of each of them stands out from
// what it is drawn over.
//
// Each label is measured by drawing the screen twice, with the label and without it: the
// pixels that differ are its letters, and the second picture is what lies behind them. The
// ring likewise, drawn around each button in turn and not at all.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <iomanip>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "GameHarness.h"
#include "Offscreen.h"
#include "core/Clock.h"
#include "game/Automation.h"
#include "houseads/HouseAdSdk.h"
#include "sdl/Fonts.h"
#include "sdl/SdlRenderer.h"
#include "ui/Focus.h"
#include "ui/FocusRing.h"
#include "ui/Label.h"

using namespace gametest;

namespace {

constexpr int kW = 1920, kH = 1080;  // drawn at the design size: one design pixel, one pixel

// The screen as the game draws it headless, read back as 0xRRGGBB pixels.
class Canvas {
public:
    Canvas() {
        SDL_Init(0);
        TTF_Init();
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGB888);
        sdl_ = SDL_CreateSoftwareRenderer(surface_);
        renderer_ = std::make_unique<platform::SdlRenderer>(sdl_);
        renderer_->setPictureWait(testing_platform::Offscreen::kPictureWait);
    }
    ~Canvas() {
        renderer_.reset();
        SDL_DestroyRenderer(sdl_);
        SDL_FreeSurface(surface_);
        platform::Fonts::get().closeAll();
        TTF_Quit();
    }

    // Draws until a frame changes nothing (every picture made), then reads the pixels.
    std::vector<std::uint32_t> draw(engine::Engine& engine) {
        for (int i = 0; i < 30; ++i) {
            renderer_->beginFrame();
            engine.draw(*renderer_);
            if (!renderer_->endFrame().changed && i > 0) break;
        }
        std::vector<std::uint32_t> px(size_t(kW) * kH);
        for (int y = 0; y < kH; ++y) {
            const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const char*>(surface_->pixels) +
                                                                     size_t(y) * surface_->pitch);
            for (int x = 0; x < kW; ++x) px[size_t(y) * kW + x] = row[x] & 0xFFFFFF;
        }
        return px;
    }
    void save(const std::string& file) { IMG_SavePNG(surface_, file.c_str()); }

private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<platform::SdlRenderer> renderer_;
};

// WCAG 2 relative luminance and contrast ratio.
double luminance(double r, double g, double b) {
    auto lin = [](double c) {
        c /= 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin(r) + 0.7152 * lin(g) + 0.0722 * lin(b);
}
double contrast(double la, double lb) { return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05); }
int channel(std::uint32_t c, int k) { return int((c >> (16 - 8 * k)) & 0xFF); }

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

// One thing the player looks at: how to get there from a fresh start, and where its texts
// are (the open popup or ad, else the whole screen).
struct View {
    const char* name;
    std::function<void(GameHarness&)> open;
    std::function<engine::Node*(GameHarness&)> front;    // null: the screen's every label
    std::function<std::unique_ptr<GameHarness>()> make;  // null: a harness on an in-memory store
};
void PrintTo(const View& v, std::ostream* os) { *os << v.name; }

std::function<engine::Node*(GameHarness&)> field(const char* name) {
    return [name](GameHarness& h) { return h.field(name); };
}
engine::Node* modal(GameHarness& h) { return h.engine().modal(); }
engine::Node* target(GameHarness& h, const std::string& t) {
    auto n = game::resolveTarget(h.engine(), t);
    return n ? *n : nullptr;
}
void press(GameHarness& h, const char* handler, double settle = 0.8) {
    ASSERT_TRUE(h.press(handler)) << handler;
    h.wait(settle);
}
void load(GameHarness& h, const char* scene) {
    ASSERT_TRUE(h.load(scene));
    h.wait(1.5);
}
void garmentPanel(GameHarness& h, const char* handler) {
    h.toGarments();
    press(h, handler);
}
void accessoryPanel(GameHarness& h, const char* handler) {
    h.toAccessories();
    press(h, handler);
}
void savePopup(GameHarness& h) {
    h.toCompleted();
    press(h, "OnButtonSave", 0.6);
}
void savedVia(GameHarness& h, const char* handler) {
    savePopup(h);
    press(h, handler, 0.6);
}

// The coin screen at that moment, a day's reward claimed on 1 March at 10:00.
void coinScreenAt(GameHarness& h, const char* now) {
    h.prefs().setString("PlayDate", "2026-03-01 10:00:00");
    engine::Clock::get().setNow(*engine::Clock::parse(now));
    load(h, "GetCoin");
}

// A look kept in the gallery, opened in the viewer, its delete popup open.
void deletePopup(GameHarness& h) {
    savedVia(h, "OnButtonSaveGallery");
    press(h, "OnButtonOK", 0.6);
    load(h, "Gallery");
    h.tap(target(h, "look:0"));
    h.wait(1.2);
    press(h, "OnButtonDelete", 0.6);
}

// The Yes / No question the screen asks, opened by `way` once `reach` has got there.
View question(const char* name, std::function<void(GameHarness&)> reach, const char* way) {
    return {name,
            [reach, way](GameHarness& h) {
                reach(h);
                if (::testing::Test::HasFatalFailure()) return;
                press(h, way, 0.6);
            },
            [](GameHarness& h) { return h.target("path:ConfirmPopup/pnConfirm"); }, nullptr};
}

// Every screen with text, every popup and both ads. The finished look and the viewer show no
// text of their own: their popups are here (the viewer's are the finished look's, and its
// delete popup).
const View kViews[] = {
    {"MainMenu", [](GameHarness& h) { load(h, "MainMenu"); }, nullptr, nullptr},
    {"MainMenu_DailyReward",
     [](GameHarness& h) {
         h.prefs().setString("PlayDate", "2026-03-01 10:00:00");
         engine::Clock::get().setNow(*engine::Clock::parse("2026-03-02 10:30:00"));
         load(h, "MainMenu");
     },
     [](GameHarness& h) { return h.engine().sceneRoot()->find("DailyRewardDlg"); }, nullptr},
    {"MainMenu_Quit",
     [](GameHarness& h) {
         load(h, "MainMenu");
         h.key("Escape");
         h.wait(0.6);
     },
     [](GameHarness& h) { return h.target("path:ConfirmPopup/pnConfirm"); }, nullptr},
    {"MainMenu_CannotSave",
     [](GameHarness& h) {
         static_cast<StoreDouble&>(h.prefs()).readOnly = true;
         load(h, "MainMenu");
     },
     field("lblNoSave"), [] { return std::make_unique<GameHarness>(std::make_unique<StoreDouble>()); }},
    {"MainMenu_DailyRewardCannotKeep",
     [](GameHarness& h) {
         h.prefs().setString("PlayDate", "2026-03-01 10:00:00");
         static_cast<StoreDouble&>(h.prefs()).readOnly = true;
         engine::Clock::get().setNow(*engine::Clock::parse("2026-03-02 10:30:00"));
         load(h, "MainMenu");
     },
     [](GameHarness& h) { return h.engine().sceneRoot()->find("DailyRewardDlg"); },
     [] { return std::make_unique<GameHarness>(std::make_unique<StoreDouble>()); }},
    {"CharSelect", [](GameHarness& h) { load(h, "CharSelect"); }, nullptr, nullptr},
    {"CharSelect_Unlock",
     [](GameHarness& h) {
         load(h, "CharSelect");
         h.tap(target(h, "char:3"));
         h.wait(0.6);
     },
     field("popupUnlock"), nullptr},
    {"CharSelect_UnlockShort",
     [](GameHarness& h) {
         h.prefs().setInt("coin", 300);
         load(h, "CharSelect");
         h.tap(target(h, "char:4"));
         h.wait(0.6);
         press(h, "OnButtonUnlock", 0.3);
     },
     field("popupUnlock"), nullptr},
    {"CharSelect_FreeUnlock",
     [](GameHarness& h) {
         load(h, "CharSelect");
         h.tap(target(h, "freebadge:2"));
         h.wait(0.6);
     },
     field("popupFreeUnlock"), nullptr},
    {"GarbSelect_Dresses", [](GameHarness& h) { garmentPanel(h, "OnButton_Dress"); }, nullptr, nullptr},
    {"GarbSelect_Shirts", [](GameHarness& h) { garmentPanel(h, "OnButton_Shirt"); }, nullptr, nullptr},
    {"GarbSelect_Pants", [](GameHarness& h) { garmentPanel(h, "OnButton_Pant"); }, nullptr, nullptr},
    {"GarbSelect_Shoes", [](GameHarness& h) { garmentPanel(h, "OnButton_Shoe"); }, nullptr, nullptr},
    {"GarbSelect_Unlock",
     [](GameHarness& h) {
         h.toGarments();
         h.pick("DRESS", 8);
         h.wait(0.6);
     },
     field("popupUnlock"), nullptr},
    {"GarbSelect_UnlockShort",
     [](GameHarness& h) {
         h.prefs().setInt("coin", 120);
         h.toGarments();
         h.pick("DRESS", 8);
         h.wait(0.6);
     },
     field("popupUnlock"), nullptr},
    question(
        "GarbSelect_Leave",
        [](GameHarness& h) {
            h.toGarments();
            h.pick("DRESS", 2);
        },
        "OnButtonBack"),
    {"AcceSelect_Hair", [](GameHarness& h) { accessoryPanel(h, "OnButton_Hair"); }, nullptr, nullptr},
    {"AcceSelect_Bags", [](GameHarness& h) { accessoryPanel(h, "OnButton_Bag"); }, nullptr, nullptr},
    {"AcceSelect_Necklaces", [](GameHarness& h) { accessoryPanel(h, "OnButton_Necklace"); }, nullptr, nullptr},
    {"AcceSelect_Stickers", [](GameHarness& h) { accessoryPanel(h, "OnButton_Extra"); }, nullptr, nullptr},
    {"AcceSelect_Backgrounds", [](GameHarness& h) { accessoryPanel(h, "OnButton_BG"); }, nullptr, nullptr},
    {"AcceSelect_Unlock",
     [](GameHarness& h) {
         h.toAccessories();
         h.pick("NECKLACE", 5);
         h.wait(0.6);
     },
     field("popupUnlock"), nullptr},
    {"AcceSelect_UnlockShort",
     [](GameHarness& h) {
         h.prefs().setInt("coin", 40);
         h.toAccessories();
         h.pick("EXTRA", 9);
         h.wait(0.6);
         press(h, "OnButtonUnlock", 0.3);
     },
     field("popupUnlock"), nullptr},
    question(
        "AcceSelect_Leave",
        [](GameHarness& h) {
            h.toAccessories();
            h.pick("HAIR", 2);
        },
        "OnButtonBack"),
    {"Completed_Save", savePopup, field("pnPopup"), nullptr},
    {"Completed_Share",
     [](GameHarness& h) {
         h.toCompleted();
         press(h, "OnButtonShare", 0.6);
     },
     field("pnPopupShare"), nullptr},
    {"Completed_SavedToGallery", [](GameHarness& h) { savedVia(h, "OnButtonSaveGallery"); }, field("pnPopupConfirm"),
     nullptr},
    {"Completed_GalleryRefused",
     [](GameHarness& h) {
         h.toCompleted();
         static_cast<StoreDouble&>(h.prefs()).refuse = true;
         press(h, "OnButtonSave", 0.6);
         press(h, "OnButtonSaveGallery", 0.6);
     },
     field("pnPopupConfirm"), [] { return std::make_unique<GameHarness>(std::make_unique<StoreDouble>()); }},
    {"Completed_SavedToPhotos", [](GameHarness& h) { savedVia(h, "OnButtonSavePhotos"); }, field("pnPopupConfirm"),
     nullptr},
    {"Completed_PhotosFailed",
     [](GameHarness& h) {
         h.services().deviceLayer.screenshotWorks = false;
         savedVia(h, "OnButtonSavePhotos");
     },
     field("pnPopupConfirm"), nullptr},
    {"Completed_EmailNotSent",
     [](GameHarness& h) {
         h.toCompleted();
         press(h, "OnButtonShare", 0.6);
         press(h, "OnButtonEmail", 0.6);
         h.services().deviceLayer.answerEmailNotOpened("no e-mail program is set up");
         h.wait(0.6);
     },
     field("pnPopupConfirm"), nullptr},
    question(
        "Completed_Leave",
        [](GameHarness& h) {
            h.toAccessories();
            h.pick("HAIR", 2);
            h.toCompleted();
        },
        "OnButtonHome"),
    {"ShowHero_Delete", deletePopup, field("pnPopupDelete"), nullptr},
    {"ShowHero_DeleteRefused",
     [](GameHarness& h) {
         deletePopup(h);
         static_cast<StoreDouble&>(h.prefs()).refuse = true;
         press(h, "OnButtonDeleteYes", 0.6);
     },
     field("pnPopupConfirm"), [] { return std::make_unique<GameHarness>(std::make_unique<StoreDouble>()); }},
    {"Gallery_Empty", [](GameHarness& h) { load(h, "Gallery"); }, nullptr, nullptr},
    {"Gallery_OneLook",
     [](GameHarness& h) {
         savedVia(h, "OnButtonSaveGallery");
         press(h, "OnButtonOK", 0.6);
         load(h, "Gallery");
     },
     nullptr, nullptr},
    {"GetCoin", [](GameHarness& h) { load(h, "GetCoin"); }, nullptr, nullptr},
    {"GetCoin_NextReward", [](GameHarness& h) { coinScreenAt(h, "2026-03-01 14:47:30"); }, nullptr, nullptr},
    {"GetCoin_RewardWaits", [](GameHarness& h) { coinScreenAt(h, "2026-03-02 10:00:00"); }, nullptr, nullptr},
    {"GetCoin_NoVideo",
     [](GameHarness& h) {
         load(h, "GetCoin");
         press(h, "OnButtonGetCoin", 0.5);
     },
     nullptr, nullptr},
    {"Ad_InterstitialCountdown",
     [](GameHarness& h) {
         h.ads().setFill(platform::HouseAdSdk::Fill::Fill);
         load(h, "MainMenu");
         press(h, "OnButtonPlay", 0.8);
     },
     modal, nullptr},
    {"Ad_Interstitial",
     [](GameHarness& h) {
         h.ads().setFill(platform::HouseAdSdk::Fill::Fill);
         load(h, "MainMenu");
         press(h, "OnButtonPlay", 2.5);
     },
     modal, nullptr},
    {"Ad_RewardedPlaying",
     [](GameHarness& h) {
         h.ads().setFill(platform::HouseAdSdk::Fill::Fill);
         h.toGarments();
         press(h, "OnButtonFreeCoin", 2.0);
     },
     modal, nullptr},
    {"Ad_RewardedEnded",
     [](GameHarness& h) {
         h.ads().setFill(platform::HouseAdSdk::Fill::Fill);
         h.toGarments();
         press(h, "OnButtonFreeCoin", 5.5);
     },
     modal, nullptr},
};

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

INSTANTIATE_TEST_SUITE_P(Screens, Legibility, ::testing::ValuesIn(kViews),
                         [](const auto& i) { return std::string(i.param.name); });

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
    for (const View& v : kViews)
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
