// The button glyphs: each sits on the button it presses, whole inside its popup or the screen.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "FocusRoads.h"
#include "GameHarness.h"
#include "core/Input.h"
#include "houseads/HouseAdSdk.h"
#include "ports/Renderer.h"
#include "ui/Button.h"
#include "ui/Focus.h"

using namespace gametest;
using engine::NavAction;
using engine::ui::Focus;

namespace {

// A renderer that keeps the name and target rectangle of each image, in drawing order, and drops
// fills and text. Clips are ignored too, so a rectangle is recorded at full size even where a clip
// would cut it.
struct DrawnImages : engine::Renderer {
    std::vector<std::pair<std::string, engine::Rect>> images;
    void drawImage(const engine::Image& image, const engine::Rect& dst, float) override {
        images.emplace_back(image.name, dst);
    }
    void fillRect(const engine::Rect&, engine::Color) override {}
    void drawText(std::string_view, const engine::Rect&, const engine::TextStyle&, float) override {}
    void pushClip(const engine::Rect&) override {}
    void popClip() override {}
};

}  // namespace

// Each button glyph sits on the button it presses, whole inside that button's popup (or the
// screen, kept off its edge): Accept's on the focused button, Back's on a popup's Close or No.
TEST(FocusGlyphs, EachSitsOnTheButtonItPresses) {
    using engine::InputDevice;
    struct Glyph {
        const char* picture;
        const char* on;     // the button, as a script names it; "ad" for the ad's close
        const char* frame;  // the popup's board it stays inside; null: the screen
    };
    // One situation: how to reach it, which button then gets the focus, which device is in use,
    // and the glyphs expected. The list must be complete, since the number drawn is compared with
    // its length.
    struct Case {
        const char* name;
        std::function<void(GameHarness&)> open;
        const char* focus;  // as `on`
        InputDevice device;
        std::vector<Glyph> glyphs;  // every glyph drawn
    };
    // The openers may use ASSERT because they return nothing, but a failure leaves only the
    // opener; the loop below checks for it.
    auto freePopup = [](GameHarness& h) {
        ASSERT_TRUE(h.load("CharSelect"));
        h.wait(1.5);
        h.tap(target(h, "freebadge:2"));
        h.wait(1.0);
    };
    auto coinPopup = [](GameHarness& h) {
        ASSERT_TRUE(h.load("CharSelect"));
        h.wait(1.5);
        h.tap(target(h, "char:3"));
        h.wait(1.0);
    };
    const char* freeYes = "handler:OnButtonFreeUnlockYes";
    const char* freeNo = "handler:OnButtonFreeUnlockNo";
    const char* coinClose = "handler:OnButtonClosePopup";
    // The Accept glyph follows the focus and the Back glyph does not. In the first two cases the
    // focus goes from Yes to No: glyph_nintendo_b moves with it, glyph_nintendo_a stays on No, and
    // both then sit on the same button.
    const Case cases[] = {
        {"a Nintendo controller on a popup's Yes",
         freePopup,
         freeYes,
         InputDevice::Nintendo,
         {{"glyph_nintendo_b", freeYes, "popupFreeUnlock/panel"},
          {"glyph_nintendo_a", freeNo, "popupFreeUnlock/panel"}}},
        {"a Nintendo controller on a popup's No",
         freePopup,
         freeNo,
         InputDevice::Nintendo,
         {{"glyph_nintendo_b", freeNo, "popupFreeUnlock/panel"},
          {"glyph_nintendo_a", freeNo, "popupFreeUnlock/panel"}}},
        {"a PlayStation controller on a popup's Yes",
         freePopup,
         freeYes,
         InputDevice::PlayStation,
         {{"glyph_ps_cross", freeYes, "popupFreeUnlock/panel"}, {"glyph_ps_circle", freeNo, "popupFreeUnlock/panel"}}},
        {"a Nintendo controller on the quit question's Yes",
         [](GameHarness& h) {
             ASSERT_TRUE(h.load("MainMenu"));
             h.wait(1.5);
             // Back on the main menu, where there is no popup to close, brings up the quit
             // question.
             h.engine().input().nav = {NavAction::Back};
             h.wait(1.0);
         },
         "handler:OnButtonConfirmYes",
         InputDevice::Nintendo,
         {{"glyph_nintendo_b", "handler:OnButtonConfirmYes", "ConfirmPopup/pnConfirm/panel"},
          {"glyph_nintendo_a", "handler:OnButtonConfirmNo", "ConfirmPopup/pnConfirm/panel"}}},
        {"the keyboard on a popup's Close, at its board's right",
         coinPopup,
         coinClose,
         InputDevice::Keyboard,
         {{"glyph_key_enter", coinClose, "popupUnlock/panel"}, {"glyph_key_esc", coinClose, "popupUnlock/panel"}}},
        {"the keyboard on the interstitial's close, at the screen's top right",
         [](GameHarness& h) {
             // The fill is set before the menu loads; pressing Play then brings up the ad whose
             // close button this case looks for.
             h.ads().setFill(platform::HouseAdSdk::Fill::Fill);
             ASSERT_TRUE(h.load("MainMenu"));
             h.wait(1.0);
             ASSERT_TRUE(h.press("OnButtonPlay"));
             h.wait(2.5);
         },
         "ad",
         InputDevice::Keyboard,
         {{"glyph_key_enter", "ad", nullptr}, {"glyph_key_esc", "ad", nullptr}}},
        {"the keyboard on the viewer's bin, at the screen's top right",
         [](GameHarness& h) {
             galleryOfOneLook(h);
             h.wait(1.0);
             h.tap(target(h, "look:0"));
             h.wait(1.5);
         },
         "field:btnDelete",
         InputDevice::Keyboard,
         {{"glyph_key_enter", "field:btnDelete", nullptr}}},
        {"an Xbox controller on a screen's Back: no popup, no Back glyph",
         [](GameHarness& h) { h.toGarments(); },
         "field:btnBack",
         InputDevice::Xbox,
         {{"glyph_xbox_a", "field:btnBack", nullptr}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameHarness h;
        c.open(h);
        // Returns from the whole test, so the cases after a failed opener do not run.
        if (::testing::Test::HasFatalFailure()) return;
        // The ad's close button comes from the ad service, not from the script names that h.target
        // resolves, hence the special name. The button is looked up anew at each use.
        auto node = [&](const char* path) {
            return std::string(path) == "ad" ? h.ads().closeButton() : h.target(path);
        };
        Focus& focus = Focus::of(h.engine());
        // A navigation step brings up the focus ring, and the device set with it decides which
        // family of glyphs is drawn. The step may also move the focus, so the wanted button is
        // focused only afterwards.
        h.engine().input().nav = {NavAction::Down};
        h.engine().input().device = c.device;
        h.frames(1);
        engine::Node* focused = node(c.focus);
        ASSERT_NE(focused, nullptr);
        ASSERT_TRUE(focus.setFocus(focused->get<engine::ui::Button>()));
        h.wait(1.5);  // the ring settled
        DrawnImages drawn;
        // Draws the whole screen into the recorder instead of asking the focus where it put the
        // glyphs, so the test sees what would be shown.
        h.engine().draw(drawn);
        std::vector<std::pair<std::string, engine::Rect>> glyphs;
        // rfind with position 0 can match only at the start of the name, so this keeps the images
        // whose names begin with "glyph_".
        for (const auto& [name, at] : drawn.images)
            if (name.rfind("glyph_", 0) == 0) glyphs.emplace_back(name, at);
        std::string all;
        for (const auto& [name, at] : glyphs) all += name + " ";
        // The equal count, together with finding each wanted picture below, rules out an extra
        // glyph, such as one for Back on a screen without a popup.
        ASSERT_EQ(glyphs.size(), c.glyphs.size()) << "drawn: " << all;
        for (const Glyph& want : c.glyphs) {
            SCOPED_TRACE(want.picture);
            auto it = std::find_if(glyphs.begin(), glyphs.end(),
                                   [&](const auto& g) { return g.first == want.picture; });
            ASSERT_NE(it, glyphs.end()) << "drawn: " << all;
            const engine::Rect g = it->second, button = node(want.on)->worldRect();
            const engine::Rect on = g.intersect(button);
            // Some overlap is enough: a glyph may hang over its button's edge, but one that merely
            // touches it has an area of 0 and fails.
            EXPECT_GT(on.w * on.h, 0) << "not on " << want.on;
            // Whole inside its popup's board, or on the screen and off its edge.
            const engine::Rect frame = want.frame ? h.engine().sceneRoot()->find(want.frame)->worldRect()
                                                  : engine::Rect{4, 4, 1920 - 8, 1080 - 8};
            // The overlap equals the glyph only if the glyph lies wholly inside the frame. On the
            // 1920 by 1080 screen the frame runs from 4 to 1916 across and 4 to 1076 down: a glyph
            // at x 1890 and 30 wide would be cut to 26 and fail.
            EXPECT_EQ(g.intersect(frame), g) << want.picture << " at " << g.x << "," << g.y << " " << g.w << "x" << g.h
                                             << " is not whole inside " << (want.frame ? want.frame : "the screen");
        }
    }
}
