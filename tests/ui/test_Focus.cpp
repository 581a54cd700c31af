// Focus without a pointer: the spatial rule, named neighbours, where the focus starts, Accept
// as a tap, popups and overlays taking the focus and giving it back, the ring shown by nav
// presses and hidden by the pointer, panels kept in view and paged, stickers carried.
#include "UiFixture.h"

#include <functional>

#include "core/Input.h"
#include "ui/Button.h"
#include "ui/Drag.h"
#include "ui/Focus.h"
#include "ui/FocusOrder.h"
#include "ui/FocusRing.h"
#include "ui/FocusRule.h"
#include "ui/ScrollPanel.h"

using namespace uitest;
using engine::NavAction;
using engine::Node;
using engine::Rect;
using engine::ui::Button;
using engine::ui::Carry;
using engine::ui::Drag;
using engine::ui::Focus;
using engine::ui::nearestInDirection;
using engine::ui::ScrollPanel;

namespace {

constexpr auto Up = NavAction::Up, Down = NavAction::Down, Left = NavAction::Left, Right = NavAction::Right;

// Records each frame whether it saw a Back press.
std::vector<bool>& backsSeen() {
    // A static outlives the single test, so SetUp has to empty it or one test's presses would be
    // counted in the next.
    static std::vector<bool> seen;
    return seen;
}
// An entry is added only on a frame with a Back press, so the list's size is the number of such
// frames, and an empty list means that no Back reached the screen's components.
class BackProbe : public engine::ComponentOf<BackProbe> {
public:
    static constexpr const char* kTypeName = "BackProbe";
    void update(float) override {
        if (engine().input().navPressed(NavAction::Back)) backsSeen().push_back(true);
    }
};

// The extra text lands inside the Button component's own object, after "onClick", so it has to
// start with a comma, as in , "firstFocus": true. It cannot add fields to the node itself.
std::string button(const std::string& name, Rect r, const std::string& extra = "") {
    return R"({"name": ")" + name + R"(", "rect": [)" + std::to_string(r.x) + "," + std::to_string(r.y) + "," +
           std::to_string(r.w) + "," + std::to_string(r.h) +
           R"(], "components": [{"type": "Button", "onClick": ["OnA"])" + extra + "}]}";
}

class FocusTest : public UiTest {
protected:
    // The base goes first because the engine it sets up is used here. The probe's type is
    // registered before a test loads a scene that names it.
    void SetUp() override {
        UiTest::SetUp();
        engine::Engine::registerComponent<BackProbe>();
        backsSeen().clear();
        focus = &Focus::of(*eng);
    }
    // The device is set again on each press, since a test may have switched it to the pointer in
    // between. One frame runs per call, so calls in a row are presses on consecutive frames.
    void nav(NavAction a) {
        eng->input().nav = {a};
        eng->input().device = engine::InputDevice::Keyboard;
        frames(1);
    }
    // Without a focus it gives a name that no test button has, so a comparison fails with a
    // readable message instead of following a null pointer.
    std::string focusedName() const { return focus->focused() ? focus->focused()->node().name() : "(none)"; }
    // Frames drawn with a recording renderer: the ring's pictures among their calls.
    std::vector<RecordingRenderer::Call> ringsDrawn() {
        RecordingRenderer r;
        eng->draw(r);
        std::vector<RecordingRenderer::Call> rings;
        // Copied out, because the renderer and its calls end with this function.
        for (auto& c : r.calls)
            if (c.what == "image focusring") rings.push_back(c);
        return rings;
    }
    Focus* focus = nullptr;
};

}  // namespace

TEST(FocusRule, PicksTheNearestInTheDirection) {
    // A 3×3 grid of 100 px cells 50 px apart, and some layouts where the nearest is not
    // the closest centre.
    std::vector<Rect> grid;
    // Filled row by row, so cell (row, col) has index 3 * row + col: 4 is the centre, 1 above it,
    // 7 below it, 3 and 5 beside it.
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) grid.push_back({150.0f * col, 150.0f * row, 100, 100});
    // From the first cell the diagonal's centre is about 219 px away and the one in its row 400
    // px, yet Right must take the row. Down has only the diagonal to go to.
    const std::vector<Rect> rowAndDiagonal = {{0, 0, 100, 100}, {400, 0, 100, 100}, {150, 160, 100, 100}};
    const std::vector<Rect> levelAndUpRight = {{0, 200, 100, 100}, {150, 0, 100, 100}, {400, 200, 100, 100}};
    // The wide button spans x 0 to 400 with its centre at 200, which lies over the middle button
    // (150 to 250). That is why Up from it gives 1, while Down from the last button, centred at
    // 350, still finds it.
    const std::vector<Rect> rowAndWideBelow = {
        {0, 0, 100, 100}, {150, 0, 100, 100}, {300, 0, 100, 100}, {0, 300, 400, 100}};
    // Three tabs on the left, panel items on the right. The middle tab, y 170 to 270, shares just
    // 20 px with the items at 250 to 400 and none with the item at 0 to 150; even that small
    // overlap decides.
    const std::vector<Rect> tabsAndPanel = {{0, 0, 100, 100},     {0, 170, 100, 100},   {0, 300, 100, 100},
                                            {300, 250, 150, 150}, {500, 250, 150, 150}, {300, 0, 150, 150}};
    struct Case {
        const char* name;
        const std::vector<Rect>* layout;
        // Both this and the expected result are indices into the whole layout, not into the list
        // handed to the rule.
        size_t from;
        NavAction dir;
        std::optional<size_t> expect;
    };
    const Case cases[] = {
        {"grid centre up", &grid, 4, Up, 1},
        {"grid centre down", &grid, 4, Down, 7},
        {"grid centre left", &grid, 4, Left, 3},
        {"grid centre right", &grid, 4, Right, 5},
        {"grid corner: nothing above", &grid, 0, Up, std::nullopt},
        {"grid corner: nothing to the left", &grid, 0, Left, std::nullopt},
        {"grid right edge: nothing further right", &grid, 5, Right, std::nullopt},
        {"grid bottom row goes along its row", &grid, 6, Right, 7},
        {"along the row, not the nearer diagonal", &rowAndDiagonal, 0, Right, 1},
        {"the diagonal is what lies below", &rowAndDiagonal, 0, Down, 2},
        {"along the row, not the nearer one up to the right", &levelAndUpRight, 0, Right, 2},
        {"a wide button below takes every one above it", &rowAndWideBelow, 2, Down, 3},
        {"back up from the wide button: the one over its centre", &rowAndWideBelow, 3, Up, 1},
        {"from a tab into the panel beside it", &tabsAndPanel, 2, Right, 3},
        {"from the lower tab to the overlapping row", &tabsAndPanel, 1, Right, 3},
        {"from the top tab along its own row", &tabsAndPanel, 0, Right, 5},
        {"from the panel back to the tab level with it", &tabsAndPanel, 3, Left, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Rect> others;
        // The starting rectangle is left out of the list, which shifts the ones after it, so this
        // maps a result back. From grid cell 4, a found position 4 means layout index 5.
        std::vector<size_t> index;
        for (size_t i = 0; i < c.layout->size(); ++i)
            if (i != c.from) others.push_back((*c.layout)[i]), index.push_back(i);
        auto got = nearestInDirection((*c.layout)[c.from], c.dir, others);
        EXPECT_EQ(got ? std::optional(index[*got]) : std::nullopt, c.expect);
    }
    // Accept is no direction, so there is no answer even with candidates all around.
    EXPECT_EQ(nearestInDirection(grid[4], NavAction::Accept, grid), std::nullopt);
}

TEST(FocusRule, ReadingOrderGoesRowByRowEachFromTheLeft) {
    struct Case {
        const char* name;
        std::vector<Rect> rects;
        std::vector<size_t> expect;
    };
    // The results are input indices in reading order. A row is as deep as the middle of its
    // topmost rectangle: beside a 120 px one at y 0, a start at 30 is on the row and a start at 70
    // is not, the limit being 60.
    const Case cases[] = {
        {"a grid given out of order",
         {{150, 150, 100, 100}, {0, 0, 100, 100}, {150, 0, 100, 100}, {0, 150, 100, 100}},
         {1, 2, 3, 0}},
        {"a smaller button a little lower is on the row",
         {{300, 30, 60, 60}, {0, 0, 120, 120}, {0, 200, 120, 120}},
         {1, 0, 2}},
        {"one that begins below the middle starts the next row", {{300, 70, 60, 60}, {0, 0, 120, 120}}, {1, 0}},
        {"a tall panel beside a column goes after the column's top button",
         {{0, 0, 100, 100}, {0, 150, 100, 100}, {0, 300, 100, 100}, {200, 20, 400, 500}},
         {0, 3, 1, 2}},
        {"the bottom bar after everything above it",
         {{1700, 950, 100, 100}, {1550, 950, 100, 100}, {900, 500, 100, 100}},
         {2, 1, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(engine::ui::inReadingOrder(c.rects), c.expect);
    }
}

TEST_F(FocusTest, NavPressesMoveTheFocusOverTheButtonsOfAScreen) {
    load(button("a", {100, 100, 200, 100}) + "," + button("b", {400, 100, 200, 100}) + "," +
         button("c", {100, 400, 200, 100}) + "," + button("d", {400, 400, 200, 100}));
    EXPECT_EQ(focus->focused(), nullptr) << "no focus before a nav press";
    struct Step {
        NavAction press;
        const char* expect;
    };
    // The repeated steps are the edges: Left from "c" and Up from "a" find nothing and leave the
    // focus alone, so it does not wrap round.
    const Step steps[] = {{Right, "a"},  // the first press places the focus on the first button
                          {Right, "b"}, {Down, "d"}, {Left, "c"}, {Left, "c"}, {Up, "a"}, {Up, "a"}};
    for (const auto& s : steps) {
        nav(s.press);
        EXPECT_EQ(focusedName(), s.expect);
    }
}

TEST_F(FocusTest, ScreenDataNamesTheFirstFocusAndNeighbours) {
    // "b" starts; Down from "a" would go to "c" by the rule, the scene says "d" (by path) and
    // Right from "b" says "c" (by name).
    load(button("a", {100, 100, 200, 100}, R"(, "focusDown": "box/d")") + "," +
         button("b", {400, 100, 200, 100}, R"(, "firstFocus": true, "focusRight": "c")") + "," +
         button("c", {100, 400, 200, 100}) + R"(, {"name": "box", "children": [)" + button("d", {400, 400, 200, 100}) +
         "]}");
    // The first press just places the focus, whatever its direction, and "firstFocus" puts it on
    // "b" although "a" comes first in the scene.
    nav(Down);
    EXPECT_EQ(focusedName(), "b");
    nav(Right);
    EXPECT_EQ(focusedName(), "c");
    // "c" names no neighbour, so this Up goes by the spatial rule, to the button straight above.
    nav(Up);
    EXPECT_EQ(focusedName(), "a");
    nav(Down);
    EXPECT_EQ(focusedName(), "d");
    // A named neighbour that cannot take the focus now leaves it to the rule.
    at("box/d").setActive(false);
    nav(Up);
    nav(Down);
    EXPECT_EQ(focusedName(), "c");
}

TEST_F(FocusTest, WhatCannotBeReachedNeverTakesTheFocus) {
    // One button for each reason to be passed over: not interactable, inactive, outside the screen
    // at x 2000, and covered. The cover spans x 950 to 1250 and comes after "under" in the scene;
    // "last", from x 1300, is clear of it.
    load(
        button("a", {100, 100, 200, 100}) + "," + button("off", {400, 100, 200, 100}, R"(, "interactable": false)") +
        "," + button("hidden", {700, 100, 200, 100}) + "," + button("away", {2000, 100, 200, 100}) + "," +
        button("under", {1000, 100, 200, 100}) + "," +
        R"({"name": "cover", "rect": [950, 50, 300, 200], "components": [{"type": "Sprite", "blocksPointer": true}]},)" +
        button("last", {1300, 100, 200, 100}));
    at("hidden").setActive(false);
    std::vector<std::string> names;
    for (auto* c : focus->takers()) names.push_back(c->node().name());
    EXPECT_EQ(names, (std::vector<std::string>{"a", "last"}));
    // The first press places the focus on "a", the second has to skip the four others.
    nav(Right);
    nav(Right);
    EXPECT_EQ(focusedName(), "last");
}

TEST_F(FocusTest, AcceptPressesTheFocusedButtonAsATapDoes) {
    load(
        button("a", {100, 100, 200, 100}) + "," +
        R"({"name": "t", "rect": [400, 100, 200, 100], "components": [{"type": "Button", "onClick": ["OnB"], "toggle": true}]})");
    tap({200, 150});
    tap({500, 150});
    // A copy, because the same list is cleared and filled again by the nav presses.
    const std::vector<std::string> tapped = clicks();
    const bool toggledByTap = at("t").get<Button>()->isOn();
    // Loading the scene anew puts the toggle back to its starting state. Otherwise Accept would
    // undo what the tap did, and the two states compared below would differ.
    load(
        button("a", {100, 100, 200, 100}) + "," +
        R"({"name": "t", "rect": [400, 100, 200, 100], "components": [{"type": "Button", "onClick": ["OnB"], "toggle": true}]})");
    clicks().clear();
    nav(Right);  // placed on "a"
    nav(NavAction::Accept);
    nav(Right);
    nav(NavAction::Accept);
    EXPECT_EQ(clicks(), tapped);
    EXPECT_EQ(at("t").get<Button>()->isOn(), toggledByTap);
    // Switched off for a moment (a screen holding its buttons back after a press): Accept does
    // nothing, as a tap would, and the focus stays.
    at("t").get<Button>()->setInteractable(false);
    // Emptied before both attempts, so the single check after them covers Accept and the tap.
    clicks().clear();
    nav(NavAction::Accept);
    tap({500, 150});
    EXPECT_TRUE(clicks().empty());
    EXPECT_EQ(focusedName(), "t");
}

TEST_F(FocusTest, APopupTakesTheFocusAndGivesItBack) {
    // The popup's blocking sprite fills the screen and comes after "a" and "b", so while it is
    // active they are covered. "close" is its first button but "yes" is marked as the first focus,
    // so the test can tell which one decides.
    load(button("a", {100, 100, 200, 100}) + "," + button("b", {400, 100, 200, 100}) + "," +
         R"({"name": "popup", "active": false, "rect": [0, 0, 1920, 1080],
             "components": [{"type": "Sprite", "blocksPointer": true}], "children": [)" +
         button("close", {1500, 200, 100, 100}) + "," + button("yes", {700, 600, 200, 100}, R"(, "firstFocus": true)") +
         "," + button("no", {1000, 600, 200, 100}) + "]}");
    nav(Right);
    nav(Right);
    ASSERT_EQ(focusedName(), "b");
    // No nav press follows: the focus has to move to the popup of its own accord.
    at("popup").setActive(true);
    frames(30);  // its entrance
    EXPECT_EQ(focusedName(), "yes");
    struct Step {
        NavAction press;
        const char* expect;
    };
    // Nothing under the popup is reached ("a" and "b" lie up and left of "yes").
    for (auto [press, expect] : {Step{Right, "no"}, {Left, "yes"}, {Left, "yes"}, {Up, "close"}, {Left, "no"}}) {
        nav(press);
        EXPECT_EQ(focusedName(), expect);
    }
    at("popup").setActive(false);
    frames(1);
    // Back on "b", where it was, and not on "a", where a newly placed focus would start.
    EXPECT_EQ(focusedName(), "b");
}

TEST_F(FocusTest, AnOverlayTakesTheFocusWhenItsCloseShowsAndGivesItBack) {
    load(button("a", {100, 100, 200, 100}) + "," +
         R"({"name": "ad", "rect": [0, 0, 1920, 1080], "components": [{"type": "Sprite", "blocksPointer": true}],
             "children": [)" +
         button("close", {1700, 50, 100, 100}) + "]}");
    // Out of the way before the first press, as its blocking sprite would otherwise cover "a".
    at("ad").setActive(false);
    nav(Right);
    ASSERT_EQ(focusedName(), "a");
    at("ad").setActive(true);
    at("ad/close").setActive(false);  // the close button shows a moment later
    // From here the overlay is modal with no button to offer. The focus must be empty for that
    // time rather than stay on the covered "a", where Accept would still press it.
    eng->setModal(&at("ad"));
    frames(2);
    EXPECT_EQ(focus->focused(), nullptr);
    at("ad/close").setActive(true);
    frames(30);
    EXPECT_EQ(focusedName(), "close");
    nav(Left);
    EXPECT_EQ(focusedName(), "close") << "the screen under the overlay is not reached";
    eng->setModal(nullptr);
    at("ad").setActive(false);
    // Modal and node are both switched off before this frame, and one frame is enough for the
    // focus to return.
    frames(1);
    EXPECT_EQ(focusedName(), "a");
}

TEST_F(FocusTest, TheRingShowsAfterANavPressAndHidesOnPointerInput) {
    load(button("a", {100, 100, 200, 100}) + "," + button("b", {400, 100, 200, 100}));
    tap({200, 150});
    frames(5);
    EXPECT_TRUE(ringsDrawn().empty()) << "pointer play draws no ring";
    nav(Right);
    // The ring's rectangle is measured below, so it is given time to come to rest first.
    frames(120);  // settled
    auto rings = ringsDrawn();
    ASSERT_EQ(rings.size(), 1u);
    const Rect b = at("a").worldRect(), r = rings[0].dst;
    EXPECT_TRUE(r.x < b.x && r.y < b.y && r.x + r.w > b.x + b.w && r.y + r.h > b.y + b.h) << "around the button";
    // The button is 200 px wide, so the ring has to be under 280 px.
    EXPECT_LT(r.w, b.w + 80) << "a little larger than it";
    struct Case {
        const char* name;
        std::function<void()> pointer;
    };
    // The pointer acts at (1000, 900), away from both buttons, so it is the input itself that
    // hides the ring and not a press on a button.
    const Case cases[] = {
        {"a tap",
         [this] {
             tap({1000, 900});
         }},
        {"the wheel",
         [this] {
             wheel({1000, 900}, 1);
         }},
        {"the mouse used again",
         [this] {
             eng->input().device = engine::InputDevice::Pointer;
             moveTo({1000, 900});
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Brings the ring back for each case; without it the later ones would pass merely because
        // the case before had hidden it.
        nav(Right);
        EXPECT_EQ(ringsDrawn().size(), 1u);
        c.pointer();
        EXPECT_TRUE(ringsDrawn().empty());
    }
    // After the pointer, the first press shows the ring where the focus is, and moves nothing.
    const std::string was = focusedName();
    nav(Left);
    EXPECT_EQ(focusedName(), was);
    EXPECT_EQ(ringsDrawn().size(), 1u);
}

TEST_F(FocusTest, ThePanelScrollsToShowTheFocusedItemAndPages) {
    // Ten 100 px items 20 px apart in a 400 px window: three and a bit show at a time.
    std::string items;
    // The last item starts at 9 * 120 = 1080 and ends at 1180, the content's width, so the largest
    // scroll in the 400 px window is 780.
    for (int i = 0; i < 10; ++i)
        items += std::string(i ? "," : "") + button("item" + std::to_string(i), {120.0f * i, 0, 100, 100});
    load(R"({"name": "panel", "rect": [100, 100, 400, 100], "components": [{"type": "ScrollPanel"}],
             "children": [{"name": "content", "rect": [0, 0, 1180, 100], "children": [)" +
         items + "]}]}");
    auto* panel = at("panel").get<ScrollPanel>();
    // Needs a focused item, as it follows the pointer unchecked. It looks at x alone, because the
    // panel scrolls sideways, and an item has to be wholly visible.
    auto inView = [&] {
        const Rect v = at("panel").worldRect(), f = focus->focused()->node().worldRect();
        return f.x >= v.x && f.x + f.w <= v.x + v.w;
    };
    nav(Right);
    ASSERT_EQ(focusedName(), "item0");
    for (int i = 1; i < 10; ++i) {
        nav(Right);
        EXPECT_EQ(focusedName(), "item" + std::to_string(i));
        // Each press runs a single frame, so the panel must have caught up by then and not some
        // frames later.
        EXPECT_TRUE(inView()) << focusedName();
    }
    EXPECT_FLOAT_EQ(panel->scrollOffset(), panel->maxScrollOffset());
    for (int i = 0; i < 9; ++i) nav(Left);
    EXPECT_EQ(focusedName(), "item0");
    EXPECT_FLOAT_EQ(panel->scrollOffset(), 0);
    nav(NavAction::PageNext);
    // A page is the window's width. At 400 the items wholly in view are "item4" (480 to 580) and
    // "item5" (600 to 700), so the focus cannot stay on "item0".
    EXPECT_FLOAT_EQ(panel->scrollOffset(), 400);
    EXPECT_TRUE(inView()) << "the focus moved onto the page: " << focusedName();
    nav(NavAction::PagePrev);
    EXPECT_FLOAT_EQ(panel->scrollOffset(), 0);
    EXPECT_TRUE(inView()) << focusedName();
}

TEST_F(FocusTest, TabAndShiftTabWalkInReadingOrderThroughAPanelWhateverItsScroll) {
    // A row of ten items in a 400 px window, a button above it and one below; Tab walks the
    // top button, the items in their order (the panel scrolling to each), the bottom button,
    // and round; Shift+Tab walks back the same way.
    std::string items;
    for (int i = 0; i < 10; ++i)
        items += std::string(i ? "," : "") + button("item" + std::to_string(i), {120.0f * i, 0, 100, 100});
    load(button("top", {700, 20, 200, 60}) + "," +
         R"({"name": "panel", "rect": [100, 100, 400, 100], "components": [{"type": "ScrollPanel"}],
             "children": [{"name": "content", "rect": [0, 0, 1180, 100], "children": [)" +
         items + "]}]}," + button("bottom", {100, 400, 200, 100}));
    // Twelve stops in all: the top button, ten items and the bottom button.
    std::vector<std::string> order{"top"};
    for (int i = 0; i < 10; ++i) order.push_back("item" + std::to_string(i));
    order.push_back("bottom");
    nav(NavAction::Next);  // places the focus
    ASSERT_EQ(focusedName(), "top");
    // Runs one step past the end. At i = 12 the remainder is 0, so the last Tab has to come round
    // to "top".
    for (size_t i = 1; i <= order.size(); ++i) {
        nav(NavAction::Next);
        EXPECT_EQ(focusedName(), order[i % order.size()]);
    }
    // The walk starts on "top", so the first Prev wraps to "bottom" at index 11, and the last one
    // ends on "top" again. The test i-- > 0 stops the unsigned index before it runs below zero.
    for (size_t i = order.size(); i-- > 0;) {
        nav(NavAction::Prev);
        EXPECT_EQ(focusedName(), order[i]);
    }
    // Scrolled to its end, the panel's items keep their order.
    at("panel").get<ScrollPanel>()->setScrollOffset(1e6f);
    // "item1" lies at 120 to 220 in the content, far out of view at this scroll. Next must still
    // go to "item2" and not to one of the items showing.
    focus->setFocus(at("panel/content/item1").get<Button>());
    nav(NavAction::Next);
    EXPECT_EQ(focusedName(), "item2");
    nav(NavAction::Prev);
    EXPECT_EQ(focusedName(), "item1");
}

TEST_F(FocusTest, AStickerIsPickedUpMovedAndPutDownOrBack) {
    load(R"({"name": "bounds", "rect": [0, 0, 1000, 800]},
            {"name": "probe", "components": [{"type": "BackProbe"}]},
            {"name": "sticker", "rect": [400, 300, 100, 100],
             "components": [{"type": "Drag", "bounds": "bounds", "onDragEnd": ["OnC"]}]})");
    // The scene is not loaded again in this test, so the reference stays good throughout.
    Node& s = at("sticker");
    auto centre = [&] { return s.worldRect().center(); };
    nav(Right);
    ASSERT_EQ(focusedName(), "sticker");
    nav(Right);  // not carried: nothing else to go to, it stays
    EXPECT_EQ(centre(), (engine::Vec2{450, 350}));

    nav(NavAction::Accept);
    ASSERT_NE(focus->carried(), nullptr);
    nav(Right);
    EXPECT_EQ(centre(), (engine::Vec2{450 + Carry::kStep, 350})) << "a step per press";
    // A pause without presses, so the ones that follow count as a new hold and start from a single
    // step.
    frames(30);
    // Held: the repeats come soon after each other and the steps grow.
    float before = centre().y, first = 0, last = 0;
    // Six presses on consecutive frames, measured one by one; the first and last steps are enough
    // to show the growth.
    for (int i = 0; i < 6; ++i) {
        nav(Down);
        const float step = centre().y - before;
        before = centre().y;
        if (i == 0) first = step;
        last = step;
    }
    EXPECT_FLOAT_EQ(first, Carry::kStep);
    EXPECT_GT(last, first);
    EXPECT_LE(last, Carry::kMaxStep);
    nav(NavAction::Accept);
    EXPECT_EQ(focus->carried(), nullptr);
    // The list holds one entry for the whole carry, so the single moves on the way did not count
    // as drag ends.
    EXPECT_EQ(clicks(), std::vector<std::string>{"OnC:sticker"}) << "put down as a drag ends";
    // The place Back has to restore, and the starting point for the stick's movement further down.
    const engine::Vec2 placed = centre();

    // Picked up again, moved, and Back: where it was, and the screen sees no Back.
    nav(NavAction::Accept);
    nav(Left);
    nav(Up);
    nav(NavAction::Back);
    EXPECT_EQ(centre(), placed);
    EXPECT_EQ(focus->carried(), nullptr);
    // The carry used up this Back, so the probe saw none. The next press, with nothing carried, is
    // the first to be counted.
    EXPECT_TRUE(backsSeen().empty());
    nav(NavAction::Back);
    EXPECT_EQ(backsSeen().size(), 1u) << "not carried, Back is the screen's";

    // The stick moves it by its deflection, and the bounds hold it as they hold a drag.
    nav(NavAction::Accept);
    eng->input().stickVector = {0.5f, 0};
    frames(30);
    // Half deflection times the speed times 0.5, the thirty frames taken as half a second. The 20
    // px allow for the speed not being exact from the first frame.
    EXPECT_NEAR(centre().x - placed.x, 0.5f * Carry::kStickSpeed * 0.5f, 20.0f);
    eng->input().stickVector = {-1, 0};
    frames(120);
    // The sticker is 100 px wide and the bounds start at x 0, so its centre can go no lower than
    // 50.
    EXPECT_FLOAT_EQ(centre().x, 50) << "wholly inside the bounds";
    // The stick is let go before Accept, so it cannot push the sticker in the frame that puts it
    // down.
    eng->input().stickVector = {};
    nav(NavAction::Accept);
    EXPECT_FLOAT_EQ(centre().x, 50);
}

// Held, a direction's steps grow up to their cap; a turn starts again from one step.
TEST_F(FocusTest, ACarriedStickersStepsGrowWhileHeldUpToACapAndAgainFromOneOnATurn) {
    // Press n of a hold moves (1 + (n - 1) / 2) steps. The sixth gives 3.5 steps and the seventh
    // would give 4 but is expected at the cap, so these rows need a cap between the two; changing
    // either constant may mean changing the rows.
    const float s = Carry::kStep, cap = Carry::kMaxStep;
    const struct {
        const char* name;
        std::vector<NavAction> presses;  // one a frame
        std::vector<float> steps;
    } cases[] = {
        {"held on",
         {Right, Right, Right, Right, Right, Right, Right, Right, Right},
         {s, 1.5f * s, 2 * s, 2.5f * s, 3 * s, 3.5f * s, cap, cap, cap}},
        {"a turn", {Right, Right, Right, Down, Down}, {s, 1.5f * s, 2 * s, s, 1.5f * s}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        load(R"({"name": "bounds", "rect": [0, 0, 1920, 1080]},
                {"name": "sticker", "rect": [100, 100, 100, 100],
                 "components": [{"type": "Drag", "bounds": "bounds"}]})");
        Node& sticker = at("sticker");
        nav(Right);
        nav(NavAction::Accept);
        ASSERT_NE(focus->carried(), nullptr);
        // Parts the Right that placed the focus from the presses measured, since presses close
        // together count as one hold.
        frames(30);
        std::vector<float> steps;
        for (NavAction a : c.presses) {
            const engine::Vec2 before = sticker.worldRect().center();
            nav(a);
            const engine::Vec2 d = sticker.worldRect().center() - before;
            // Each press moves along one axis, so the sum of both parts is the step's length,
            // whichever way it went.
            steps.push_back(std::abs(d.x) + std::abs(d.y));
        }
        EXPECT_EQ(steps, c.steps);
        // Put down, so that no case ends with a sticker still carried when the next scene loads.
        nav(NavAction::Accept);
    }
}
