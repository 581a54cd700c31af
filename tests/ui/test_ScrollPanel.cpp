// Scroll panels and grids: range clamping, wheel, drag (also begun on a button inside,
// which then does not click), clipping, and a grid's deferred layout.
#include "UiFixture.h"

#include "ui/Button.h"
#include "ui/Grid.h"
#include "ui/ScrollPanel.h"

using namespace uitest;
using engine::Node;
using engine::ui::Grid;
using engine::ui::ScrollPanel;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {
// A 400-wide panel at x=100 holding a grid of five 100x100 item buttons in one row with
// 20 px spacing: 5*100 + 4*20 = 580 wide, so it scrolls by at most 180.
std::string panelScene(const std::string& direction = "horizontal") {
    std::string items;
    for (int i = 0; i < 5; ++i)
        items += std::string(i ? "," : "") + R"({"name": "item)" + std::to_string(i) +
                 R"(", "rect": [0, 0, 100, 100], "components": [{"type": "Button", "onClick": ["OnA"]}]})";
    return R"({"name": "panel", "rect": [100, 100, 400, 100],
               "components": [{"type": "ScrollPanel", "direction": ")" +
           direction + R"("}],
               "children": [{"name": "grid", "components": [{"type": "Grid", "cellSize": [100, 100], "spacing": [20, 20]}],
                             "children": [)" +
           items + "]}]}";
}
}  // namespace

TEST_F(UiTest, ScrollOffsetStaysInRange) {
    load(panelScene());
    auto* sp = at("panel").get<ScrollPanel>();
    EXPECT_TRUE(at("panel").clipsChildren());
    EXPECT_EQ(sp->content(), &at("panel/grid"));
    EXPECT_FLOAT_EQ(sp->maxScrollOffset(), 180);
    struct Case {
        float set, expect;
    };
    for (auto c : {Case{50, 50}, Case{500, 180}, Case{-30, 0}, Case{180, 180}}) {
        sp->setScrollOffset(c.set);
        EXPECT_FLOAT_EQ(sp->scrollOffset(), c.expect) << c.set;
        EXPECT_FLOAT_EQ(at("panel/grid").localRect().x, -c.expect);
    }
}

TEST_F(UiTest, ContentThatFitsDoesNotScroll) {
    load(
        R"({"name": "panel", "rect": [0, 0, 400, 400], "components": [{"type": "ScrollPanel", "direction": "vertical"}],
             "children": [{"name": "c", "rect": [0, 0, 400, 300]}]})");
    auto* sp = at("panel").get<ScrollPanel>();
    EXPECT_FLOAT_EQ(sp->maxScrollOffset(), 0);
    wheel({200, 200}, -3);
    drag({200, 300}, {200, 50});
    EXPECT_FLOAT_EQ(sp->scrollOffset(), 0);
    EXPECT_FLOAT_EQ(at("panel/c").localRect().y, 0);
}

TEST_F(UiTest, TheWheelScrollsByStepsWithinRange) {
    load(panelScene());
    auto* sp = at("panel").get<ScrollPanel>();
    wheel({150, 150}, -1);  // towards the player: further along
    EXPECT_FLOAT_EQ(sp->scrollOffset(), ScrollPanel::kWheelStep);
    wheel({150, 150}, -1);
    EXPECT_FLOAT_EQ(sp->scrollOffset(), 160);
    wheel({150, 150}, -1);
    EXPECT_FLOAT_EQ(sp->scrollOffset(), 180);
    wheel({150, 150}, 1);
    EXPECT_FLOAT_EQ(sp->scrollOffset(), 100);
    wheel({700, 150}, 1);  // not over the panel
    EXPECT_FLOAT_EQ(sp->scrollOffset(), 100);
}

TEST_F(UiTest, ADragBegunOnAnItemButtonScrollsThePanelAndDoesNotClick) {
    load(panelScene());
    auto* sp = at("panel").get<ScrollPanel>();
    drag({150, 150}, {50, 160});  // 100 px to the left on item0
    EXPECT_FLOAT_EQ(sp->scrollOffset(), 100);
    EXPECT_THAT(clicks(), IsEmpty());
    EXPECT_FALSE(at("panel/grid/item0").get<engine::ui::Button>()->isPressed());
    EXPECT_FLOAT_EQ(at("panel/grid/item0").scale(), 1);

    // A small wobble under the threshold is still a click.
    drag({330, 150}, {336, 153});
    EXPECT_FLOAT_EQ(sp->scrollOffset(), 100);
    EXPECT_EQ(clicks().size(), 1u);

    // A drag on the panel's own free space (the gap between item3 and item4 once scrolled
    // to the end: 380..400) scrolls too; the movement across the panel's direction is ignored.
    clicks().clear();
    sp->setScrollOffset(180);
    ASSERT_EQ(eng->hitTest({390, 150}), sp);
    drag({390, 150}, {450, 400});
    EXPECT_FLOAT_EQ(sp->scrollOffset(), 120);
    EXPECT_THAT(clicks(), IsEmpty());
}

TEST_F(UiTest, VerticalPanelsFollowTheVerticalMovement) {
    load(
        R"({"name": "panel", "rect": [0, 0, 200, 300], "components": [{"type": "ScrollPanel", "direction": "vertical"}],
             "children": [{"name": "c", "rect": [0, 20, 200, 1000]}]})");
    auto* sp = at("panel").get<ScrollPanel>();
    EXPECT_FLOAT_EQ(sp->maxScrollOffset(), 720);  // the far edge meets the panel's far edge
    drag({100, 250}, {40, 50});
    EXPECT_FLOAT_EQ(sp->scrollOffset(), 200);
    EXPECT_FLOAT_EQ(at("panel/c").localRect().y, -180);
    EXPECT_FLOAT_EQ(at("panel/c").localRect().x, 0);
}

TEST_F(UiTest, ButtonsScrolledOutOfThePanelAreNotClickable) {
    load(panelScene());
    at("panel").get<ScrollPanel>()->setScrollOffset(180);
    // item0 now lies at x = 100 - 180 .. 20, left of the panel: the press lands on nothing.
    tap({10, 150});
    EXPECT_THAT(clicks(), IsEmpty());
    tap({450, 150});  // item4: 100 + 480 - 180 = 400 .. 500
    EXPECT_THAT(clicks(), ElementsAre("OnA:item4"));
}

TEST_F(UiTest, GridLaysChildrenOutInCellsAndFitsItself) {
    struct Case {
        const char* grid;                  // the Grid's properties
        std::vector<engine::Vec2> expect;  // top-lefts of the three active children
        engine::Vec2 size;
    };
    const Case cases[] = {
        {R"("cellSize": [100, 100])", {{0, 0}, {100, 0}, {200, 0}}, {300, 100}},
        {R"("cellSize": [100, 100], "spacing": [10, 5], "columns": 2)", {{0, 0}, {110, 0}, {0, 105}}, {210, 205}},
        {R"("cellSize": [100, 100], "padding": [20, 8])", {{20, 8}, {120, 8}, {220, 8}}, {340, 116}},
        {R"("cellSize": [100, 100], "padding": [1, 2, 3, 4], "columns": 1)", {{1, 2}, {1, 102}, {1, 202}}, {104, 306}},
        // Children keep their size and sit in the middle of their cell.
        {R"("cellSize": [120, 140], "columns": 3)", {{10, 20}, {130, 20}, {250, 20}}, {360, 140}},
        // More columns than any whole number above: one row.
        {R"("cellSize": [100, 100], "columns": 2147483647)", {{0, 0}, {100, 0}, {200, 0}}, {300, 100}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.grid);
        load(std::string(R"({"name": "g", "rect": [50, 60, 1, 1], "components": [{"type": "Grid", )") + c.grid + R"(}],
              "children": [{"name": "a", "rect": [0, 0, 100, 100]}, {"name": "hidden", "rect": [0, 0, 100, 100], "active": false},
                           {"name": "b", "rect": [0, 0, 100, 100]}, {"name": "c", "rect": [0, 0, 100, 100]}]})");
        std::vector<engine::Vec2> got;
        for (const char* n : {"g/a", "g/b", "g/c"}) got.push_back({at(n).localRect().x, at(n).localRect().y});
        EXPECT_EQ(got, c.expect);
        EXPECT_EQ(at("g").localRect(), (engine::Rect{50, 60, c.size.x, c.size.y}));
    }
}

TEST_F(UiTest, GridRepositionAppliesOnItsNextUpdate) {
    load(panelScene());
    auto* grid = at("panel/grid").get<Grid>();
    auto* sp = at("panel").get<ScrollPanel>();
    at("panel/grid/item1").setActive(false);
    at("panel/grid/item3").setActive(false);
    grid->reposition();
    EXPECT_TRUE(grid->layoutPending());
    EXPECT_FLOAT_EQ(at("panel/grid/item2").localRect().x, 240);  // not yet
    frames(1);
    EXPECT_FALSE(grid->layoutPending());
    EXPECT_FLOAT_EQ(at("panel/grid/item2").localRect().x, 120);
    EXPECT_FLOAT_EQ(at("panel/grid/item4").localRect().x, 240);
    EXPECT_FLOAT_EQ(at("panel/grid").localRect().w, 340);
    // The panel's range follows the smaller content.
    sp->setScrollOffset(1000);
    EXPECT_FLOAT_EQ(sp->scrollOffset(), 0);
}

TEST_F(UiTest, AGridNamesTheCellsThatMeetAnAreaAndTheCellsItLeavesOutMeetNone) {
    // 3 columns of 100x80 cells 10 px apart, 90 of them: 30 rows, scrolled and scaled.
    std::string cells;
    for (int i = 0; i < 90; ++i)
        cells += std::string(i ? "," : "") + R"({"name": "c)" + std::to_string(i) + R"(", "rect": [0, 0, 100, 80]})";
    load(R"({"name": "panel", "rect": [100, 50, 400, 600], "scale": 1.5,
             "components": [{"type": "ScrollPanel", "direction": "vertical"}],
             "children": [{"name": "grid", "rect": [0, 0, 320, 0], "components": [{"type": "Grid",
                 "cellSize": [100, 80], "columns": 3, "spacing": [10, 10], "padding": [5, 7]}],
                 "children": [)" +
         cells + "]}]}");
    auto* sp = at("panel").get<ScrollPanel>();
    auto* grid = at("panel/grid").get<Grid>();
    const engine::Rect areas[] = {{0, 0, 1920, 1080}, {0, 300, 1920, 40}, {0, -500, 1920, 100}, {0, 5000, 1920, 10}};
    for (float offset : {0.0f, 333.3f, 1700.0f}) {
        sp->setScrollOffset(offset);
        for (const engine::Rect& area : areas) {
            SCOPED_TRACE(std::to_string(offset) + " " + std::to_string(area.y));
            const auto [first, last] = grid->childrenIn(area);
            const auto& kids = at("panel/grid").children();
            for (size_t i = 0; i < kids.size(); ++i) {
                const engine::Rect r = kids[i]->worldRect();
                if (!r.intersect(area).empty()) {
                    EXPECT_TRUE(i >= first && i < last) << "cell " << i << " meets the area but is left out";
                }
            }
            EXPECT_LE(last - std::min(first, last), 3u * 6 * 3) << "no more than a few rows past what meets it";
        }
    }
    // A child hidden since the last layout: every child is named.
    at("panel/grid/c4").setActive(false);
    grid->applyLayout();
    EXPECT_EQ(grid->childrenIn(areas[1]), (std::pair<size_t, size_t>{0, 90}));
}

TEST_F(UiTest, AGridOfMoreCellsThanChildrenIsSizedToItsCellsAndThePanelSaysWhenItScrolls) {
    load(panelScene());
    auto& grid = *at("panel/grid").get<Grid>();
    auto* sp = at("panel").get<ScrollPanel>();
    grid.setCellCount(1000);
    grid.applyLayout();
    EXPECT_FLOAT_EQ(at("panel/grid").localRect().w, 1000 * 100 + 999 * 20) << "as many cells as asked for";
    EXPECT_FLOAT_EQ(at("panel/grid/item0").localRect().x, 0) << "the children stay where their owner put them";
    grid.placeInCell(at("panel/grid/item0"), 700);
    EXPECT_FLOAT_EQ(at("panel/grid/item0").localRect().x, 700 * 120);
    EXPECT_EQ(grid.childrenIn({0, 0, 1920, 1080}).second, at("panel/grid").children().size())
        << "children its owner places are all drawn";
    std::vector<float> said;
    sp->setOnScroll([&] { said.push_back(sp->scrollOffset()); });
    sp->setScrollOffset(84000);
    sp->setScrollOffset(84000);  // no change, no word
    wheel({300, 150}, 1);
    EXPECT_THAT(said, ElementsAre(84000, 84000 - ScrollPanel::kWheelStep));
    grid.setCellCount(-1);
    grid.applyLayout();
    EXPECT_FLOAT_EQ(at("panel/grid").localRect().w, 580) << "back to its children";
}
