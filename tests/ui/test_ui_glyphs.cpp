// The button glyphs: which picture stands for Accept and Back on each device, and where they
// go beside the focused button, on the screen wherever the button is.
#include <gtest/gtest.h>

#include <string>

#include "ui/ButtonGlyphs.h"

using engine::InputDevice;
using engine::Rect;
using engine::ui::ButtonGlyphs;

TEST(ButtonGlyphs, EachDeviceShowsItsOwnAcceptAndBackByPosition) {
    const struct {
        InputDevice device;
        const char* accept;
        const char* back;
    } cases[] = {
        {InputDevice::Keyboard, "ui\\glyph_key_enter", "ui\\glyph_key_esc"},
        {InputDevice::Xbox, "ui\\glyph_xbox_a", "ui\\glyph_xbox_b"},
        {InputDevice::PlayStation, "ui\\glyph_ps_cross", "ui\\glyph_ps_circle"},
        // The south button accepts on a Nintendo controller too, and it is labelled B there.
        {InputDevice::Nintendo, "ui\\glyph_nintendo_b", "ui\\glyph_nintendo_a"},
    };
    for (const auto& c : cases) {
        const ButtonGlyphs::Names n = ButtonGlyphs::names(c.device);
        ASSERT_TRUE(n.accept && n.back) << int(c.device);
        EXPECT_EQ(std::string(n.accept), c.accept);
        EXPECT_EQ(std::string(n.back), c.back);
    }
    EXPECT_EQ(ButtonGlyphs::names(InputDevice::Pointer).accept, nullptr) << "no glyph in mouse or touch play";
}

TEST(ButtonGlyphs, SitOverTheButtonsTopRightCornerAndStayOnTheScreen) {
    const float h = ButtonGlyphs::kHeight;
    const struct {
        const char* what;
        Rect button;
        bool withBack;
    } cases[] = {
        {"in the middle", {800, 500, 200, 100}, false},      {"with Back", {800, 500, 200, 100}, true},
        {"at the right edge", {1800, 500, 120, 100}, true},  {"at the top", {800, 0, 200, 100}, true},
        {"at the bottom right", {1850, 1040, 70, 40}, true},
    };
    for (const auto& c : cases) {
        Rect back;
        const Rect accept = ButtonGlyphs::place(c.button, h * 1.5f, h, c.withBack, back);
        auto onScreen = [](const Rect& r) {
            return r.x >= 0 && r.y >= 0 && r.x + r.w <= engine::kDesignWidth + 0.01f &&
                   r.y + r.h <= engine::kDesignHeight + 0.01f;
        };
        EXPECT_TRUE(onScreen(accept)) << c.what;
        if (c.withBack) {
            EXPECT_TRUE(onScreen(back)) << c.what;
            EXPECT_GT(back.x, accept.x + accept.w) << c.what << ": Back after Accept, apart";
            EXPECT_EQ(back.y, accept.y) << c.what;
        }
        // Near the corner: it touches the button's rectangle grown by a glyph.
        const Rect near{c.button.x - h, c.button.y - h, c.button.w + 2 * h, c.button.h + 2 * h};
        EXPECT_FALSE(near.intersect(accept).w <= 0) << c.what;
    }
}
