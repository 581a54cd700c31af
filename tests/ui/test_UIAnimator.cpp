// The animation package: move in and out with their scene-data settings, reset, the
// global switch and speed, children included or not.
#include "UiFixture.h"

#include "ui/Easing.h"
#include "ui/UIAnimation.h"

using namespace uitest;
using engine::Node;
using engine::Vec2;
using engine::ui::Children;
using engine::ui::Easing;
using engine::ui::UIAnimation;
using engine::ui::UIAnimator;

namespace {
// The position is relative to the parent, so a child's value does not change when only its parent
// moves.
Vec2 pos(Node& n) { return {n.localRect().x, n.localRect().y}; }

// "bar" (home 100,50) moves in from 300 px to the left and out 200 px up, in 0.5 s; its
// child "icon" (home 10,10) has its own animation; "plain" has none.
const char* kBar = R"(
    {"name": "bar", "rect": [100, 50, 300, 100],
     "components": [{"type": "UIAnimation", "inFrom": [-300, 0], "outTo": [0, -200], "duration": 0.5, "easing": "linear"}],
     "children": [
       {"name": "icon", "rect": [10, 10, 50, 50],
        "components": [{"type": "UIAnimation", "inFrom": [0, 40], "outTo": [40, 0], "duration": 0.25, "easing": "linear",
                        "inScaleFrom": 0.5, "outScaleTo": 2}]},
       {"name": "plain", "rect": [70, 10, 50, 50]}]})";
}  // namespace

// outTo is an offset from home, not a place: y runs from 50 to 50 - 200 = -150 and passes -50 half
// way. The 30 extra frames show that a finished move holds its end position, and the 5 after the
// reset that no leftover motion pulls the element away from home again.
TEST_F(UiTest, MoveOutEndsAtItsPlaceAndStaysUntilResetBringsItHome) {
    load(kBar);
    Node& bar = at("bar");
    UIAnimator::moveOut(bar);
    EXPECT_TRUE(UIAnimator::isPlaying(bar));
    frames(15);  // 0.25 s: half way, linear
    EXPECT_NEAR(pos(bar).y, -50, 0.01);
    frames(15);
    EXPECT_EQ(pos(bar), (Vec2{100, -150}));
    EXPECT_FALSE(UIAnimator::isPlaying(bar));
    frames(30);
    EXPECT_EQ(pos(bar), (Vec2{100, -150}));
    EXPECT_TRUE(bar.get<UIAnimation>()->isOut());

    UIAnimator::reset(bar);
    EXPECT_EQ(pos(bar), (Vec2{100, 50}));
    EXPECT_FALSE(bar.get<UIAnimation>()->isOut());
    frames(5);
    EXPECT_EQ(pos(bar), (Vec2{100, 50}));
}

// The jump happens inside moveIn itself, so no frame can show the element at home first. It starts
// at 100 - 300 = -200, and after 15 of the 30 frames has covered 150 px, which gives x = -50.
TEST_F(UiTest, MoveInJumpsToItsStartAtOnceAndArrivesHome) {
    load(kBar);
    Node& bar = at("bar");
    UIAnimator::moveIn(bar);
    EXPECT_EQ(pos(bar), (Vec2{-200, 50}));  // before any frame
    frames(15);
    EXPECT_NEAR(pos(bar).x, -50, 0.01);
    frames(15);
    EXPECT_EQ(pos(bar), (Vec2{100, 50}));
}

TEST_F(UiTest, ChildrenMoveOnlyWhenIncluded) {
    load(kBar);
    Node &bar = at("bar"), &icon = at("bar/icon"), &plain = at("bar/plain");
    // 60 frames are 1 s, longer than either duration (0.5 s and 0.25 s), so each wait of this
    // length in the test sees finished motions.
    UIAnimator::moveOut(bar, Children::Alone);
    frames(60);
    EXPECT_EQ(pos(icon), (Vec2{10, 10}));
    EXPECT_FLOAT_EQ(icon.scale(), 1);

    // The icon goes to its own start, not the bar's: y = 10 + 40 = 50 at scale 0.5.
    UIAnimator::moveIn(bar, Children::Included);
    EXPECT_EQ(pos(icon), (Vec2{10, 50}));
    EXPECT_FLOAT_EQ(icon.scale(), 0.5f);
    EXPECT_TRUE(UIAnimator::isPlaying(bar, Children::Included));
    frames(60);
    EXPECT_EQ(pos(bar), (Vec2{100, 50}));
    EXPECT_EQ(pos(icon), (Vec2{10, 10}));
    EXPECT_FLOAT_EQ(icon.scale(), 1);

    UIAnimator::moveOut(bar, Children::Included);
    frames(60);
    EXPECT_EQ(pos(icon), (Vec2{50, 10}));
    EXPECT_FLOAT_EQ(icon.scale(), 2);
    EXPECT_EQ(pos(plain), (Vec2{70, 10}));  // no animation of its own: left where it is

    // Reset always takes in the whole subtree.
    UIAnimator::reset(bar);
    EXPECT_EQ(pos(bar), (Vec2{100, 50}));
    EXPECT_EQ(pos(icon), (Vec2{10, 10}));
    EXPECT_FLOAT_EQ(icon.scale(), 1);
}

// Going out starts from the current place but still ends at home plus outTo. From (-50, 50) to
// (100, -150), half way is x = -50 + 75 = 25 and y = 50 - 100 = -50; a jump home first would have
// shown x = 100.
TEST_F(UiTest, MoveOutLeavesFromWhereverTheElementIs) {
    load(kBar);
    Node& bar = at("bar");
    UIAnimator::moveIn(bar);
    frames(15);  // half way in: x = -50
    UIAnimator::moveOut(bar);
    frames(15);
    EXPECT_NEAR(pos(bar).x, 25, 0.01);
    EXPECT_NEAR(pos(bar).y, -50, 0.01);
    frames(15);
    EXPECT_EQ(pos(bar), (Vec2{100, -150}));
}

TEST_F(UiTest, DelayAndSpeedAreAnimationTimeAndLeftoverTimeCarriesIntoTheMotion) {
    load(R"({"name": "e", "rect": [0, 0, 10, 10],
             "components": [{"type": "UIAnimation", "inFrom": [100, 0], "outTo": [0, 100], "duration": 1, "easing": "linear",
                             "delay": 0.5, "outDuration": 2, "outDelay": 0}]})");
    Node& e = at("e");
    auto* a = e.get<UIAnimation>();
    struct Case {
        float speed, step;
        float expectX;
    };
    // After moveIn, the element waits 0.5 s at x = 100, then moves 100 px per second.
    for (auto c : {Case{1, 0.25f, 100}, Case{1, 0.75f, 75}, Case{2, 0.5f, 50}, Case{0, 10, 100}, Case{4, 1, 0}}) {
        // Speed multiplies the step: at speed 2 a 0.5 s step is 1 s of animation, 0.5 s of it
        // delay and 0.5 s motion, so x = 50. Speed 0 holds the element at its start however long
        // the step, and 4 runs past the end and stops at home. Each moveIn starts over from x =
        // 100, so the cases do not depend on each other.
        UIAnimator::setSpeed(c.speed);
        UIAnimator::moveIn(e);
        eng->step(c.step);
        EXPECT_NEAR(pos(e).x, c.expectX, 0.01) << "speed " << c.speed << " step " << c.step;
    }
    // The speed is shared by all animations and the last case left it at 4, which would spoil the
    // timings below.
    UIAnimator::setSpeed(1);
    UIAnimator::reset(e);
    UIAnimator::moveOut(e);  // its own duration, no delay
    // A quarter of the 2 s outDuration: y = 100 * 0.5 / 2 = 25.
    eng->step(0.5f);
    EXPECT_NEAR(pos(e).y, 25, 0.01);
    // Advances this one animation directly, without an engine step; 0.5 + 1.5 s reaches the end of
    // the 2 s exactly.
    a->advance(1.5f);
    EXPECT_EQ(pos(e), (Vec2{0, 100}));
}

TEST_F(UiTest, AutomaticPlayingMovesInWhenEnabled) {
    // Inactive in the scene data, so that the setActive(true) below is what enables the animation.
    const char* scene = R"({"name": "e", "rect": [0, 0, 10, 10], "active": false,
        "components": [{"type": "UIAnimation", "inFrom": [0, 500], "duration": 0.2}]})";
    for (bool autoPlay : {true, false}) {
        SCOPED_TRACE(autoPlay);
        UIAnimator::setAutoPlay(autoPlay);
        load(scene);
        Node& e = at("e");
        e.setActive(true);
        EXPECT_EQ(UIAnimator::isPlaying(e), autoPlay);
        // Read before any frame has run: enabling alone already puts the element at its start.
        EXPECT_FLOAT_EQ(pos(e).y, autoPlay ? 500 : 0);
        frames(30);
        EXPECT_FLOAT_EQ(pos(e).y, 0);
    }
}

// The midpoints tell the curves apart: 0.5 squared is 0.25 for QuadIn, and QuadOut mirrors it at
// 0.75. BackOut is already above 1 half way, because it overshoots the target and then comes back,
// so eased values must not be assumed to stay within 0 to 1.
TEST_F(UiTest, EasingCurvesRunFromZeroToOne) {
    struct Case {
        Easing e;
        float mid;
    };
    for (auto c : {Case{Easing::Linear, 0.5f}, Case{Easing::QuadIn, 0.25f}, Case{Easing::QuadOut, 0.75f},
                   Case{Easing::QuadInOut, 0.5f}, Case{Easing::BackOut, 1.0876975f}}) {
        EXPECT_FLOAT_EQ(engine::ui::ease(c.e, 0), 0);
        EXPECT_NEAR(engine::ui::ease(c.e, 1), 1, 1e-6);
        EXPECT_NEAR(engine::ui::ease(c.e, 0.5f), c.mid, 1e-5);
    }
}

// One mistake per scene: an unknown easing name, three numbers where a pair belongs, a negative
// duration, and text in place of a pair. The error travels in the returned Status, names the node
// and component, and nothing is logged as well.
TEST_F(UiTest, AnimationSceneDataMistakesFailTheLoad) {
    const char* bad[] = {
        R"({"name": "e", "components": [{"type": "UIAnimation", "easing": "bounce"}]})",
        R"({"name": "e", "components": [{"type": "UIAnimation", "inFrom": [1, 2, 3]}]})",
        R"({"name": "e", "components": [{"type": "UIAnimation", "duration": -1}]})",
        R"({"name": "e", "components": [{"type": "UIAnimation", "outTo": "left"}]})",
    };
    for (const char* nodes : bad) {
        engine::Log::Capture log;
        const engine::Status loaded = eng->loadSceneFromText("T", std::string(R"({"nodes": [)") + nodes + "]}",
                                                             "T.json");
        EXPECT_FALSE(loaded) << nodes;
        EXPECT_THAT(log.lines(), ::testing::IsEmpty());
        EXPECT_THAT(loaded.error(), ::testing::HasSubstr("node \"e\" UIAnimation"));
    }
}
