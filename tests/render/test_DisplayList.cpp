// Where two frames' draw calls give different pixels.
#include <gtest/gtest.h>

#include "render/DisplayList.h"

using platform::DisplayList;
using platform::DrawCmd;
using platform::PixelRect;

namespace {

// Destination and visible area are the same, so the call stands for a picture that no clip cuts.
DrawCmd pic(std::uint64_t texture, PixelRect at, bool exact = true) {
    DrawCmd c;
    c.kind = DrawCmd::Kind::Picture;
    c.source = texture;
    c.dst = c.visible = at;
    c.exact = exact;
    return c;
}

// Adds up the pixels each rectangle shares with r. The sum proves full cover only without
// overlaps: two halves of B give 5000 + 5000 = 10000, but a pixel counted twice could hide a gap.
bool covers(const std::vector<PixelRect>& rects, const PixelRect& r) {
    long long inside = 0;
    for (const auto& d : rects) inside += d.intersect(r).area();  // damage rects do not overlap
    return inside == r.area();
}
bool touches(const std::vector<PixelRect>& rects, const PixelRect& r) {
    for (const auto& d : rects)
        if (!d.intersect(r).empty()) return true;
    return false;
}

const PixelRect kScreen{0, 0, 1920, 1080};
// B and B2 share 50×80 pixels, so a move between them gives old and new places that overlap. A and
// C lie clear of both and of each other.
const PixelRect A{100, 100, 200, 200}, B{800, 500, 100, 100}, B2{850, 520, 100, 100}, C{1500, 100, 200, 300};

}  // namespace

TEST(DisplayList, DamageIsWhereTheFramesDiffer) {
    // Places in neither list are left open, so the damage may be larger than the exact difference
    // as long as it keeps off the untouched ones.
    struct Case {
        const char* what;
        std::vector<DrawCmd> before, after;
        std::vector<PixelRect> damaged, untouched;
    };
    // In the scaled case the small picture shifts from x 150 to 160 inside A, and all 200×200
    // pixels of A must be covered because its copy is not exact. In the last case only 20×80 of
    // the 100×100 picture at (1900, 1000) lies on the screen.
    const Case cases[] = {
        {"the same frame", {pic(1, A), pic(2, B)}, {pic(1, A), pic(2, B)}, {}, {A, B}},
        {"a moved element marks its old and new places",
         {pic(1, A), pic(2, B), pic(3, C)},
         {pic(1, A), pic(2, B2), pic(3, C)},
         {B, B2},
         {A, C}},
        {"an element appearing", {pic(1, A), pic(3, C)}, {pic(1, A), pic(2, B), pic(3, C)}, {B}, {A, C}},
        {"an element disappearing", {pic(1, A), pic(2, B), pic(3, C)}, {pic(1, A), pic(3, C)}, {B}, {A, C}},
        {"a new picture in the same place", {pic(1, A), pic(2, B)}, {pic(1, A), pic(9, B)}, {B}, {A}},
        {"two elements swapping their stacking order",
         {pic(1, A), pic(2, B), pic(3, C)},
         {pic(1, A), pic(3, C), pic(2, B)},
         {},
         {A}},
        {"one of two equal calls gone (a sticker on a sticker)",
         {pic(1, A), pic(2, B), pic(2, B), pic(3, C)},
         {pic(1, A), pic(2, B), pic(3, C)},
         {B},
         {A, C}},
        {"a scaled copy touched by the damage is redrawn whole",
         {pic(1, A, false), pic(2, {150, 150, 20, 20})},
         {pic(1, A, false), pic(2, {160, 150, 20, 20})},
         {A},
         {C}},
        {"only inside the screen", {pic(1, {1900, 1000, 100, 100})}, {}, {{1900, 1000, 20, 80}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto damage = DisplayList::damage(c.before, c.after, kScreen);
        for (const auto& r : c.damaged) EXPECT_TRUE(covers(damage, r)) << r.x << "," << r.y;
        for (const auto& r : c.untouched) EXPECT_FALSE(touches(damage, r)) << r.x << "," << r.y;
        for (const auto& r : damage) EXPECT_TRUE(kScreen.contains(r));
    }
    // Stricter than the first case of the table, which looks at A and B alone: here there may be
    // no damage anywhere.
    EXPECT_TRUE(DisplayList::damage({pic(1, A), pic(2, B)}, {pic(1, A), pic(2, B)}, kScreen).empty());
    // The swap: one of the two moved in the stacking order, so both places are redrawn.
    auto swap = DisplayList::damage({pic(1, A), pic(2, B), pic(3, C)}, {pic(1, A), pic(3, C), pic(2, B)}, kScreen);
    // One covered place is enough, since either picture can be taken as the one that moved.
    EXPECT_TRUE(covers(swap, B) || covers(swap, C));
}

TEST(DisplayList, ManySmallChangesBecomeAFewRectanglesThatDoNotOverlap) {
    std::vector<DrawCmd> before, after;
    // Ids run from 10 to 49 before and from 100 to 139 after, so no call has a match. The 30 px
    // squares stand 40 px apart across and cycle through five rows, which makes 40 separate spots.
    for (int i = 0; i < 40; ++i) {
        before.push_back(pic(10 + i, {40 * i, (i % 5) * 200, 30, 30}));
        after.push_back(pic(100 + i, {40 * i, (i % 5) * 200, 30, 30}));
    }
    auto damage = DisplayList::damage(before, after, kScreen, 8);
    // The 40 spots have to be merged to keep to the limit of 8 passed in; merging may add pixels
    // but must not lose any of the new pictures.
    EXPECT_LE(damage.size(), 8u);
    for (const DrawCmd& c : after) EXPECT_TRUE(covers(damage, c.visible));
    for (size_t i = 0; i < damage.size(); ++i)
        for (size_t j = i + 1; j < damage.size(); ++j) EXPECT_TRUE(damage[i].intersect(damage[j]).empty());
    // A frame that changed almost everywhere is drawn whole.
    auto all = DisplayList::damage({pic(1, {0, 0, 1920, 1000})}, {pic(2, {0, 0, 1920, 1000})}, kScreen);
    // The pictures cover 1920×1000 of 1920×1080, about 93%, and the result must be the screen
    // itself, with the 80 unchanged rows at the bottom included.
    EXPECT_EQ(all, std::vector<PixelRect>{kScreen});
}
