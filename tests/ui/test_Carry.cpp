// A sticker carried without a pointer shows lifted, with the glyphs of putting it down and
// putting it back for the device in use.
#include "UiFixture.h"

#include "core/Input.h"
#include "ui/Focus.h"

using namespace uitest;
using engine::InputDevice;
using engine::NavAction;
using engine::Rect;
using engine::ui::Focus;

namespace {

// The assets share this 200 by 200 picture, so draws are told apart by name. Its size matches the
// stickers' rectangles, which is why a resting sticker's picture covers its node exactly.
const char* kSquare =
    R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 200 200"><rect width="200" height="200"/></svg>)";

// Wholly inside, give or take rounding.
bool inside(const Rect& r, const Rect& in) {
    // Touching edges count as inside: a rectangle at x 1720 and 200 wide ends at 1920 and passes
    // against a limit of 1920, as would an end at 1920.005.
    return r.x >= in.x - 0.01f && r.y >= in.y - 0.01f && r.x + r.w <= in.x + in.w + 0.01f &&
           r.y + r.h <= in.y + in.h + 0.01f;
}

class CarryTest : public UiTest {
protected:
    // Press and device are set together before the frame runs, so that one update sees both.
    // Assigning the list drops whatever presses it held.
    void nav(NavAction a, InputDevice device) {
        eng->input().nav = {a};
        eng->input().device = device;
        frames(1);
    }
    // What one frame draws, by what it is ("image star", "text Put down").
    std::vector<RecordingRenderer::Call> drawn() {
        RecordingRenderer r;
        eng->draw(r);
        return r.calls;
    }
};

// Gives the first match in drawing order, or null. The pointer goes into the caller's vector, so
// keep that vector in a variable: searching the temporary that drawn() returns would leave it
// dangling.
const RecordingRenderer::Call* find(const std::vector<RecordingRenderer::Call>& calls, const std::string& what) {
    for (const auto& c : calls)
        if (c.what == what) return &c;
    return nullptr;
}

}  // namespace

TEST_F(CarryTest, ACarriedStickerShowsLiftedWithTheGlyphsToPutItDownOrBack) {
    struct Case {
        InputDevice device;
        const char* accept;
        const char* back;
        Rect sticker;
    };
    // Accept is drawn as a on Xbox but as b on Nintendo, with Back the other way round, so glyphs
    // chosen by letter alone would fail one of the two rows. Two stickers sit in screen corners,
    // where the glyphs have least room.
    const Case cases[] = {
        {InputDevice::Keyboard, "glyph_key_enter", "glyph_key_esc", {800, 300, 200, 200}},
        {InputDevice::Xbox, "glyph_xbox_a", "glyph_xbox_b", {1720, 880, 200, 200}},  // the bottom right corner
        {InputDevice::PlayStation, "glyph_ps_cross", "glyph_ps_circle", {0, 0, 200, 200}},
        {InputDevice::Nintendo, "glyph_nintendo_b", "glyph_nintendo_a", {800, 300, 200, 200}},
    };
    writeAsset("ui/star.svg", kSquare);
    for (const char* art :
         {"lift_shadow", "glyph_chip", "glyph_key_enter", "glyph_key_esc", "glyph_xbox_a", "glyph_xbox_b",
          "glyph_ps_cross", "glyph_ps_circle", "glyph_nintendo_b", "glyph_nintendo_a"})
        writeAsset(std::string("ui/") + art + ".svg", kSquare);
    const Rect screen{0, 0, engine::kDesignWidth, engine::kDesignHeight};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.accept);
        // A float is written with six decimals, as 1720.000000, which is still a valid JSON
        // number.
        const std::string at = std::to_string(c.sticker.x) + "," + std::to_string(c.sticker.y);
        load(R"({"name": "sticker", "rect": [)" + at + R"(, 200, 200],
                 "components": [{"type": "Sprite", "image": "ui\\star"}, {"type": "Drag"}]})");
        Focus& focus = Focus::of(*eng);
        nav(NavAction::Right, c.device);  // shows the focus, on the one sticker
        ASSERT_NE(focus.focused(), nullptr);
        const auto resting = drawn();
        ASSERT_NE(find(resting, "image star"), nullptr);
        EXPECT_EQ(find(resting, "image star")->dst, c.sticker);
        EXPECT_EQ(find(resting, "text Put down"), nullptr);

        nav(NavAction::Accept, c.device);
        ASSERT_NE(focus.carried(), nullptr);
        const auto lifted = drawn();
        // Kept as iterators because their order is the drawing order, compared below: what is
        // drawn earlier lies beneath.
        const auto shadow = std::find_if(lifted.begin(), lifted.end(),
                                         [](auto& k) { return k.what == "image lift_shadow"; });
        const auto star = std::find_if(lifted.begin(), lifted.end(), [](auto& k) { return k.what == "image star"; });
        ASSERT_NE(shadow, lifted.end());
        ASSERT_NE(star, lifted.end());
        EXPECT_LT(shadow, star) << "the shadow beneath it";
        EXPECT_EQ(std::count_if(lifted.begin(), lifted.end(), [](auto& k) { return k.what == "image star"; }), 1)
            << "only the lifted picture: the one in its place is left out";
        EXPECT_GT(star->dst.w, c.sticker.w) << "larger";
        // For a sticker at y 300 the top must be at 299 or less. At y 0 the limit is max(0, -1) =
        // 0, so it may stay level but not sink.
        EXPECT_LE(star->dst.y, std::max(0.0f, c.sticker.y - 1)) << "raised, or held at the screen's top";
        EXPECT_TRUE(inside(star->dst, screen));
        for (const std::string& what : {std::string("image ") + c.accept, std::string("image ") + c.back,
                                        std::string("text Put down"), std::string("text Put back")}) {
            SCOPED_TRACE(what);
            const auto* k = find(lifted, what);
            ASSERT_NE(k, nullptr);
            EXPECT_TRUE(inside(k->dst, screen));
            EXPECT_TRUE(star->dst.intersect(k->dst).empty()) << "beside the sticker, not over it: " << k->dst.x << ","
                                                             << k->dst.y << " " << k->dst.w << "x" << k->dst.h;
        }

        // No direction was pressed while it was carried, so it must land on exactly the rectangle
        // it left.
        nav(NavAction::Accept, c.device);
        EXPECT_EQ(focus.carried(), nullptr);
        const auto down = drawn();
        ASSERT_NE(find(down, "image star"), nullptr);
        EXPECT_EQ(find(down, "image star")->dst, c.sticker);
        EXPECT_EQ(find(down, "image lift_shadow"), nullptr);
        EXPECT_EQ(find(down, "text Put down"), nullptr);
    }
}
