// Buttons: who gets a press, switching buttons off under a node, press and release
// rules, the press and hover feedback, the toggle behaviour and replaceable click handlers.
#include "UiFixture.h"

#include "ui/Button.h"

using namespace uitest;
using engine::Node;
using engine::ui::Button;
using engine::ui::UIAnimator;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {
// Two overlapping buttons: "top" is the later sibling, so it is drawn over "under".
const char* kOverlap = R"(
    {"name": "under", "rect": [100, 100, 200, 100], "components": [{"type": "Button", "onClick": ["OnA"]}]},
    {"name": "top", "rect": [200, 100, 200, 100], "components": [{"type": "Button", "onClick": ["OnB"]}]})";
}  // namespace

// The two rects share x 200..300, so 250,150 lies under both buttons while 150,150 is over the
// lower one alone. Being switched off and being out of the way differ: a button that is not
// interactable still swallows the press, while a hidden node or a disabled component lets it fall
// to the one below.
TEST_F(UiTest, OnlyTheTopmostButtonUnderThePointerIsClicked) {
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas in the table must not capture; each gets the
        // node to change as its argument.
        void (*change)(Node& top);
        engine::Vec2 where;
        std::vector<std::string> expect;
    };
    const Case cases[] = {
        {"overlap goes to the top button", [](Node&) {}, {250, 150}, {"OnB:top"}},
        {"uncovered part of the lower one", [](Node&) {}, {150, 150}, {"OnA:under"}},
        {"switched-off top still covers", [](Node& t) { t.get<Button>()->setInteractable(false); }, {250, 150}, {}},
        {"hidden top lets it through", [](Node& t) { t.setActive(false); }, {250, 150}, {"OnA:under"}},
        {"disabled component lets it through",
         [](Node& t) { t.get<Button>()->setEnabled(false); },
         {250, 150},
         {"OnA:under"}},
        {"outside both", [](Node&) {}, {50, 50}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Loaded afresh for each case, because a hidden or switched-off "top" would otherwise
        // carry over into the next one.
        load(kOverlap);
        c.change(at("top"));
        // The click list is a static that outlives a scene load, so it has to be emptied by hand
        // before each case.
        clicks().clear();
        tap(c.where);
        EXPECT_EQ(clicks(), c.expect);
    }
}

TEST_F(UiTest, ButtonsSwitchedOffUnderANodeIgnoreClicksUntilSwitchedOn) {
    load(R"({"name": "panel", "rect": [0, 0, 800, 400],
             "components": [{"type": "Button", "onClick": ["OnC"]}],
             "children": [
               {"name": "a", "rect": [10, 10, 100, 100], "components": [{"type": "Button", "onClick": ["OnA"]}]},
               {"name": "box", "rect": [200, 0, 300, 300], "children": [
                 {"name": "b", "rect": [10, 10, 100, 100], "components": [{"type": "Button", "onClick": ["OnB"]}]}]}]},
            {"name": "outside", "rect": [900, 0, 100, 100], "components": [{"type": "Button", "onClick": ["OnA"]}]})");
    // One point for each button: a (x 10..110), b (200 + 10 = 210, so x 210..310), a stretch of
    // the panel with no child over it, and the button outside the panel.
    const engine::Vec2 points[] = {{50, 50}, {250, 50}, {600, 300}, {950, 50}};

    // The switch takes in the panel's own button and those at any depth tested here, b being two
    // levels down; the sibling "outside" keeps working.
    UIAnimator::setButtonsEnabled(at("panel"), false);
    for (auto p : points) tap(p);
    EXPECT_THAT(clicks(), ElementsAre("OnA:outside"));
    // A click made by code is refused too, so the switch does not rest on the pointer alone.
    EXPECT_FALSE(at("panel/box/b").get<Button>()->click());

    clicks().clear();
    UIAnimator::setButtonsEnabled(at("panel"), true);
    for (auto p : points) tap(p);
    EXPECT_THAT(clicks(), ElementsAre("OnA:a", "OnB:b", "OnC:panel", "OnA:outside"));
}

TEST_F(UiTest, AClickNeedsPressAndReleaseInsideTheSameButton) {
    load(kOverlap);
    struct Case {
        engine::Vec2 down, up;
        std::vector<std::string> expect;
    };
    // In the last case the button is 200 wide and held at 0.94, which is 188: shrunk about its
    // middle, its left edge is drawn near x 106. The release at 101 still counts, so the hit test
    // has to go by the resting rect and not by the drawn one.
    const Case cases[] = {
        {{150, 150}, {150, 150}, {"OnA:under"}},
        {{150, 150}, {50, 50}, {}},               // let go outside
        {{50, 50}, {150, 150}, {}},               // pressed elsewhere
        {{150, 150}, {350, 150}, {}},             // let go on another button
        {{101, 101}, {101, 101}, {"OnA:under"}},  // the edge counts although the held button shrinks
    };
    for (const auto& c : cases) {
        clicks().clear();
        // Press and release each step a frame of their own, and the release moves the pointer and
        // lets go in the same frame, with no move seen in between.
        press(c.down);
        release(c.up);
        EXPECT_EQ(clicks(), c.expect) << c.down.x << "," << c.down.y << " -> " << c.up.x << "," << c.up.y;
    }
}

TEST_F(UiTest, AHeldButtonShrinksAndComesBackWhenLetGo) {
    load(kOverlap);
    Node& under = at("under");
    press({150, 150});
    EXPECT_TRUE(under.get<Button>()->isPressed());
    EXPECT_FLOAT_EQ(under.drawnScale(), 0.94f);
    moveTo({20, 20});  // dragged off: shown as resting again
    EXPECT_FLOAT_EQ(under.drawnScale(), 1.0f);
    // The button is still held, so coming back shrinks it again without a new press.
    moveTo({150, 150});
    EXPECT_FLOAT_EQ(under.drawnScale(), 0.94f);
    release({150, 150});
    // Back to 1.0 and not to the hover scale, because nothing in this test marks the pointer as
    // hovering.
    EXPECT_FLOAT_EQ(under.drawnScale(), 1.0f);
    EXPECT_FALSE(under.get<Button>()->isPressed());
}

namespace {
// The pointer as a mouse moves it, or as a finger leaves it after a touch.
void hover(engine::Engine& e, engine::Vec2 p, bool mouse = true) {
    // This sets the input alone; the caller has to step a frame before the engine acts on it.
    e.input().pointer = p;
    e.input().hovering = mouse;
}
}  // namespace

TEST_F(UiTest, AMouseRestingOverAButtonGrowsItUntilItMovesOffOrPresses) {
    load(kOverlap);
    Node& under = at("under");
    Node& top = at("top");
    struct Step {
        const char* what;
        std::function<void()> act;
        // The drawn scale expected of each button after the step: 1.05 hovered, 0.94 held, 1.0 at
        // rest.
        float under, top;
    };
    // The steps run in order on one scene, each starting from the state the last one left. The two
    // that switch the top button off and on step no frame, so its drawn scale must follow at once,
    // with the pointer still resting over it.
    const Step steps[] = {
        {"over the lower one",
         [&] {
             hover(*eng, {150, 150});
             frames(1);
         },
         1.05f, 1.0f},
        {"on to the top one",
         [&] {
             hover(*eng, {250, 150});
             frames(1);
         },
         1.0f, 1.05f},
        {"held down",
         [&] {
             // press() leaves the hovering flag as it was, so the held scale has to win over the
             // hover scale here, and the hover scale returns after the release.
             press({250, 150});
         },
         1.0f, 0.94f},
        {"let go, still over it",
         [&] {
             release({250, 150});
         },
         1.0f, 1.05f},
        {"switched off", [&] { top.get<Button>()->setInteractable(false); }, 1.0f, 1.0f},
        {"switched on", [&] { top.get<Button>()->setInteractable(true); }, 1.0f, 1.05f},
        {"off both",
         [&] {
             hover(*eng, {50, 50});
             frames(1);
         },
         1.0f, 1.0f},
        {"a finger's last place",
         [&] {
             // The same point as in the first step, which gave 1.05; with the hovering flag off
             // the button stays at 1.0.
             hover(*eng, {150, 150}, false);
             frames(1);
         },
         1.0f, 1.0f},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.what);
        s.act();
        EXPECT_FLOAT_EQ(under.drawnScale(), s.under);
        EXPECT_FLOAT_EQ(top.drawnScale(), s.top);
        // The flag is derived from the expected scale: "under" counts as hovered just in the step
        // where it is drawn larger than 1.
        EXPECT_EQ(under.get<Button>()->isHovered(), s.under > 1.0f);
    }
    EXPECT_THAT(clicks(), ElementsAre("OnB:top"));
}

TEST_F(UiTest, ACardShowsThePressAndHoverOfItsTappablePartAndKeepsItsPlaceForThePointer) {
    load(R"({"name": "card", "rect": [100, 100, 300, 600], "children": [
              {"name": "picture", "rect": [0, 0, 300, 500]},
              {"name": "tap", "rect": [0, 0, 300, 600],
               "components": [{"type": "Button", "onClick": ["OnA"], "feedback": "parent"}]}]})");
    // With "feedback" set to "parent" the button scales the card, so the picture moves along with
    // it, while the button's own node keeps a drawn scale of 1.
    Node& card = at("card");
    Node& tap = at("card/tap");
    hover(*eng, {250, 400});
    frames(1);
    EXPECT_FLOAT_EQ(card.drawnScale(), 1.05f);
    EXPECT_FLOAT_EQ(tap.drawnScale(), 1.0f);
    // Grown, the card reaches past its place; the pointer still finds it only where it rests.
    hover(*eng, {396, 400});
    frames(1);
    EXPECT_FLOAT_EQ(card.drawnScale(), 1.05f);
    // The card rests on x 100..400. Grown to 300 × 1.05 = 315 about its middle, it is drawn to
    // about 407.5, so 404 is over the drawn card but outside its place. If the hit test followed
    // the drawn size, the card would stay grown here.
    hover(*eng, {404, 400});
    frames(1);
    EXPECT_FLOAT_EQ(card.drawnScale(), 1.0f);
    press({250, 400});
    EXPECT_FLOAT_EQ(card.drawnScale(), 0.94f);
    release({250, 400});
    // The sender is the node that holds the button, not the card that shows the feedback.
    EXPECT_THAT(clicks(), ElementsAre("OnA:tap"));
}

TEST_F(UiTest, AButtonPlacedAnewWhileHoveredStaysWhereItWasPlaced) {
    load(kOverlap);
    Node& under = at("under");
    hover(*eng, {150, 150});
    frames(1);
    ASSERT_FLOAT_EQ(under.drawnScale(), 1.05f);
    under.setScale(0.5f);  // an animation's move takes the node meanwhile
    hover(*eng, {50, 50});
    frames(1);
    EXPECT_FLOAT_EQ(under.scale(), 0.5f) << "not put back to the scale it had before the move";
    // The feedback is kept apart from the node's own scale: it ends at 1 while scale() stays 0.5.
    // Saving the scale on hover and writing it back afterwards would undo the animation's move.
    EXPECT_FLOAT_EQ(under.drawnScale(), 1.0f);
}

TEST_F(UiTest, AHoveredButtonThatGoesAwayIsForgotten) {
    load(kOverlap);
    hover(*eng, {150, 150});
    frames(1);
    ASSERT_EQ(eng->hovered(), at("under").get<Button>());
    at("under").destroy();
    // The check comes after a full frame. The pointer still rests at 150,150, which "top" does not
    // cover, so no other button takes over the hover. A pointer kept to the destroyed button would
    // dangle.
    frames(1);
    EXPECT_EQ(eng->hovered(), nullptr);
    ASSERT_TRUE(eng->loadSceneFromText("U", R"({"nodes": [{"name": "x", "rect": [0, 0, 10, 10]}]})", "U.json"));
    // This is where "top" lay in the first scene; the new scene has no button, so nothing may be
    // found there.
    hover(*eng, {250, 150});
    frames(1);
    EXPECT_EQ(eng->hovered(), nullptr);
}

TEST_F(UiTest, ToggleFlipsShowsItsOnChildAndCanBeSwitchedOff) {
    load(R"({"name": "t", "rect": [0, 0, 100, 100],
             "components": [{"type": "Button", "toggle": true, "onClick": ["OnA"]}],
             "children": [{"name": "on", "rect": [0, 0, 100, 100]}]},
            {"name": "u", "rect": [200, 0, 100, 100],
             "components": [{"type": "Button", "toggle": true, "toggleOn": true}],
             "children": [{"name": "on"}]})");
    auto* t = at("t").get<Button>();
    EXPECT_FALSE(t->isOn());
    EXPECT_FALSE(at("t/on").activeSelf());
    EXPECT_TRUE(at("u").get<Button>()->isOn());
    EXPECT_TRUE(at("u/on").activeSelf());

    tap({50, 50});
    EXPECT_TRUE(t->isOn());
    EXPECT_TRUE(at("t/on").activeSelf());
    // The "on" child is now active and covers the same rect, yet the tap reaches the button
    // beneath, since the child has no component to take it.
    tap({50, 50});
    EXPECT_FALSE(t->isOn());

    t->setToggleEnabled(false);
    tap({50, 50});
    EXPECT_FALSE(t->isOn());  // no longer flips, but the click still runs its handlers
    // Two taps that flipped the toggle and one that did not, each running OnA once.
    EXPECT_EQ(clicks().size(), 3u);
    t->setToggleEnabled(true);
    tap({50, 50});
    EXPECT_TRUE(t->isOn());
}

TEST_F(UiTest, ClickHandlersCanBeReplacedByCode) {
    load(R"({"name": "b", "rect": [0, 0, 100, 100], "components": [{"type": "Button", "onClick": ["OnA", "OnB"]}]})");
    auto* b = at("b").get<Button>();
    EXPECT_THAT(b->handlerNames(), ElementsAre("OnA", "OnB"));
    tap({50, 50});
    EXPECT_THAT(clicks(), ElementsAre("OnA:b", "OnB:b"));

    clicks().clear();
    int mine = 0;
    b->setHandler([&](Node& sender) { mine += sender.name() == "b"; });
    // The new handler takes the place of the whole list from the scene data, and one set by code
    // has no name to report.
    EXPECT_THAT(b->handlerNames(), IsEmpty());
    tap({50, 50});
    EXPECT_EQ(mine, 1);
    EXPECT_THAT(clicks(), IsEmpty());

    // A handler that replaces the list while it runs does not disturb the click in progress.
    b->setHandlers({[&](Node&) { b->setHandler([&](Node&) { mine += 100; }); }, [&](Node&) { mine += 10; }});
    // mine starts at 1. This tap runs both handlers of the old list: the first swaps the list, the
    // second still adds 10, giving 11. The next tap runs the swapped-in handler alone and adds
    // 100, giving 111.
    tap({50, 50});
    EXPECT_EQ(mine, 11);
    tap({50, 50});
    EXPECT_EQ(mine, 111);
}

TEST_F(UiTest, ACopiedButtonCallsTheHandlerInsideItsCopy) {
    load(R"({"name": "templ", "rect": [0, 0, 100, 100], "active": false,
             "components": [{"type": "ClickLog"}],
             "children": [{"name": "btn", "rect": [0, 0, 100, 100], "components": [{"type": "Button", "onClick": ["OnA"]}]}]},
            {"name": "holder", "rect": [500, 0, 100, 100]})");
    Node* copy = eng->instantiate(at("templ"), at("holder"));
    copy->setName("copy");
    // The template is inactive, so the copy is switched on by itself and the template stays out of
    // the pointer's reach.
    copy->setActive(true);
    Button* b = copy->findChild("btn")->get<Button>();
    // The recorded click would read "OnA:btn" whichever ClickLog answered, and the template and
    // the fixture's "log" node each have one. Comparing the target is what shows that the
    // reference was moved to the copy's own component.
    EXPECT_EQ(b->handlers().at(0).ref.target, copy->get<ClickLog>());
    tap({550, 50});
    EXPECT_THAT(clicks(), ElementsAre("OnA:btn"));
}

TEST_F(UiTest, ButtonSceneDataMistakesFailTheLoad) {
    const char* bad[] = {
        R"({"name": "b", "components": [{"type": "Button", "onClick": ["OnNowhere"]}]})",
        R"({"name": "b", "components": [{"type": "Button", "pressScale": 0}]})",
        R"({"name": "b", "components": [{"type": "Button", "hoverScale": -1}]})",
        R"({"name": "b", "components": [{"type": "Button", "feedback": "grandparent"}]})",
        R"({"name": "b", "components": [{"type": "Button", "toogle": true}]})",
    };
    for (const char* nodes : bad) {
        engine::Log::Capture log;
        // Loaded directly, because the fixture's load() fails the test when a scene is refused.
        // The mistakes are an unknown handler, a press scale of zero, a negative hover scale, an
        // unknown feedback word and a misspelled key.
        const engine::Status loaded = eng->loadSceneFromText("T", std::string(R"({"nodes": [)") + nodes + "]}",
                                                             "T.json");
        EXPECT_FALSE(loaded) << nodes;
        // The mistake comes back in the status alone; the load itself must not log it as well.
        EXPECT_THAT(log.lines(), ::testing::IsEmpty());
        EXPECT_THAT(loaded.error(), ::testing::HasSubstr("node \"b\" Button"));
    }
}
