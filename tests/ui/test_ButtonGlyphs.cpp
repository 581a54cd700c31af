// The button glyphs: which picture stands for Accept and Back on each device, and where they go
// on the button they press: whole inside its popup or panel and the screen, wherever it is.
#include <gtest/gtest.h>

#include <string>
#include <vector>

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

TEST(ButtonGlyphs, SitOnTheButtonsCornerWholeInsideItsFrameAndTheScreen) {
    const float h = ButtonGlyphs::kHeight;
    const Rect screen{0, 0, engine::kDesignWidth, engine::kDesignHeight};
    const Rect popup{510, 240, 900, 600};  // a popup's board, its No button near its right edge
    const struct {
        const char* what;
        ButtonGlyphs::On on;
        std::vector<float> widths;  // Enter's cap is wider than a controller's button
    } cases[] = {
        {"in the middle", {{800, 500, 200, 100}, screen}, {h}},
        {"Accept and Back on a popup's No", {{990, 660, 330, 110}, popup}, {h * 1.5f, h * 1.5f}},
        {"on a popup's No", {{990, 660, 330, 110}, popup}, {h * 1.5f}},
        {"an ad's close at the top right", {{1760, 24, 136, 136}, screen}, {h * 1.5f, h * 1.5f}},
        {"the viewer's bin at the top right", {{1740, 30, 140, 140}, screen}, {h * 1.5f}},
        {"at the top left", {{0, 0, 100, 100}, screen}, {h}},
        {"at the bottom right", {{1850, 1040, 70, 40}, screen}, {h, h}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<Rect> at = ButtonGlyphs::place(c.on, c.widths);
        ASSERT_EQ(at.size(), c.widths.size());
        const Rect in = c.on.frame.intersect(screen);
        for (size_t i = 0; i < at.size(); ++i) {
            const Rect& g = at[i];
            EXPECT_FLOAT_EQ(g.w, c.widths[i]);
            EXPECT_FLOAT_EQ(g.h, h);
            EXPECT_TRUE(g.x >= in.x + ButtonGlyphs::kInset && g.y >= in.y + ButtonGlyphs::kInset &&
                        g.x + g.w <= in.x + in.w - ButtonGlyphs::kInset + 0.01f &&
                        g.y + g.h <= in.y + in.h - ButtonGlyphs::kInset + 0.01f)
                << "glyph " << i << " at " << g.x << "," << g.y << " is not whole inside its frame";
            if (i > 0) {
                EXPECT_FLOAT_EQ(g.x, at[i - 1].x + at[i - 1].w + ButtonGlyphs::kGap) << "a row, apart";
                EXPECT_EQ(g.y, at[i - 1].y);
            }
        }
        // On the button, over its top right corner: the row ends right of the button's middle
        // and begins above it.
        const Rect row{at.front().x, at.front().y, at.back().x + at.back().w - at.front().x, h};
        EXPECT_GT(row.intersect(c.on.button).w * row.intersect(c.on.button).h, 0) << "not on its button";
        EXPECT_GT(at.back().x + at.back().w, c.on.button.center().x);
        EXPECT_LT(at.front().y, c.on.button.center().y);
    }
}
