// When the engine next has work of its own, without input: what an idle game sleeps until.
#include <gmock/gmock.h>

#include "EngineFixture.h"
#include "ui/UIAnimator.h"
#include "ui/UiComponents.h"

using namespace enginetest;
using engine::Component;

namespace {

// Waits `seconds` of game time in a routine started with the scene, then again as often.
class Waiter : public engine::ComponentOf<Waiter> {
public:
    static constexpr const char* kTypeName = "Waiter";
    float seconds = 1;
    int woke = 0;
    // Lets a scene set the wait in its JSON: the first test passes 2, which replaces the default
    // of 1.
    void bind(engine::Binder& b) override { b.prop("seconds", seconds); }
    void start() override { startRoutine(loop()); }

private:
    // Loops for as long as the routine lives: each pass reads `seconds` afresh, suspends for that
    // long and counts one wake, so between wakes exactly one wait is pending.
    engine::Routine loop() {
        for (;;) {
            co_await engine::waitSeconds(seconds);
            ++woke;
        }
    }
};

}  // namespace

TEST_F(EngineTest, NextDueIsTheSoonestRoutineTweenLoadOrPress) {
    engine::Engine::registerComponent<Waiter>();
    engine::ui::registerUiComponents();
    // With automatic playing on, "slide" could start its own tween, and the 0 that a playing tween
    // gives would hide the routine's 2 s.
    engine::ui::UIAnimator::setAutoPlay(false);
    writeAsset("scenes/Other.json", R"({"nodes": []})");
    ASSERT_TRUE(eng->loadSceneFromText("S", R"({"nodes": [
        {"name": "still", "rect": [0, 0, 100, 100], "components": [{"type": "Sprite", "color": [1, 2, 3, 255]}]},
        {"name": "slide", "rect": [0, 0, 100, 100], "components": [{"type": "UIAnimation", "inFrom": [500, 0], "duration": 0.5}]},
        {"name": "waiter", "components": [{"type": "Waiter", "seconds": 2}]}
    ]})",
                                       "S.json"));
    EXPECT_EQ(eng->nextDueIn(), 0) << "components to start";
    frames(1);
    EXPECT_NEAR(eng->nextDueIn(), 2.0, 1e-6) << "the routine's wait; nothing else is due";

    engine::ui::UIAnimator::moveIn(*eng->sceneRoot()->findChild("slide"));
    EXPECT_EQ(eng->nextDueIn(), 0) << "a tween playing";
    // The 0.5 s tween fills 30 frames of 1/60 s, and the 31st puts its end clearly behind. The
    // routine's wait ran on meanwhile: 2 - 31/60 leaves about 1.483 s.
    frames(31);
    EXPECT_NEAR(eng->nextDueIn(), 2.0 - 31 / 60.0, 1e-4) << "the tween is over";

    eng->input().pointerDown = true;
    EXPECT_EQ(eng->nextDueIn(), 0) << "the pointer held down";
    eng->input().pointerDown = false;

    // Stepped by the whole wait at once, the routine wakes in that one frame.
    auto* waiter = eng->sceneRoot()->findChild("waiter")->get<Waiter>();
    eng->step(static_cast<float>(eng->nextDueIn()));
    EXPECT_EQ(waiter->woke, 1);
    EXPECT_NEAR(eng->nextDueIn(), 2.0, 1e-4);

    // The load is only queued here; the frame below carries it out, after which the old scene's
    // routine no longer counts.
    eng->loadScene("Other");
    EXPECT_EQ(eng->nextDueIn(), 0) << "a scene load queued";
    frames(1);
    EXPECT_EQ(eng->nextDueIn(), Component::kNever) << "an empty scene waits for input only";
}

TEST_F(EngineTest, AnUpdateThatDoesNotSayWhenItIsDueRunsEveryFrame) {
    ASSERT_TRUE(eng->loadSceneFromText("S", R"({"nodes": [
        {"name": "a", "components": [{"type": "Probe", "tag": "a"}]}]})",
                                       "S.json"));
    // These frames get the component started, so the 0 below comes from its update and not from a
    // start still pending.
    frames(2);
    EXPECT_EQ(eng->nextDueIn(), 0);
}
