// Routines: waits in game time, the next-frame wait, and routines that end with their owner.
#include "EngineFixture.h"

using namespace enginetest;

namespace {
class Waiter : public engine::ComponentOf<Waiter> {
public:
    static constexpr const char* kTypeName = "Waiter";
    std::vector<int> marks;
    // Notes the frame before and after the wait, so the difference between the two marks is the
    // wait measured in frames.
    engine::Routine run(double seconds) {
        marks.push_back(engine().frameCount());
        co_await engine::waitSeconds(seconds);
        marks.push_back(engine().frameCount());
    }
};
}  // namespace

TEST_F(EngineTest, RoutinesResumeAfterTheirWaitInGameTime) {
    struct Case {
        double seconds;
        int resumeFrame;
    };
    // The fixture's frames fit sixty to the second: 0.1 s is 6 frames and 0.5 s is 30. A wait of 0
    // still gives up the current frame and resumes on the next.
    for (Case c : {Case{0, 1}, Case{0.1, 6}, Case{0.5, 30}}) {
        ASSERT_TRUE(eng->loadSceneFromText("S", R"({"nodes": [{"name": "w"}]})", "S.json"));
        auto* w = eng->sceneRoot()->findChild("w")->add(std::make_unique<Waiter>());
        int started = eng->frameCount();
        w->startRoutine(w->run(c.seconds));
        ASSERT_EQ(w->marks.size(), 1u) << "runs at once up to its first wait";
        // Longer than the longest wait in the table, 30 frames, so each routine has finished by
        // the checks below.
        frames(40);
        ASSERT_EQ(w->marks.size(), 2u) << c.seconds;
        EXPECT_EQ(w->marks[1] - started, c.resumeFrame) << c.seconds;
        EXPECT_EQ(eng->routineCount(), 0u);
    }
}

TEST_F(EngineTest, ARoutineEndsWithItsOwnerMidWait) {
    ASSERT_TRUE(eng->loadSceneFromText("S", R"({"nodes": [{"name": "w"}, {"name": "x"}]})", "S.json"));
    auto* w = eng->sceneRoot()->findChild("w")->add(std::make_unique<Waiter>());
    w->startRoutine(w->run(0.1));
    // Two frames are short of the six that 0.1 s takes, so the routine is still waiting when its
    // owner goes.
    frames(2);
    EXPECT_EQ(eng->routineCount(), 1u);
    eng->sceneRoot()->findChild("w")->destroy();
    frames(20);  // the owner is gone: nothing resumes, nothing crashes (ASan watches)
    EXPECT_EQ(eng->routineCount(), 0u);

    // Leaving the scene ends its routines too.
    auto* x = eng->sceneRoot()->findChild("x")->add(std::make_unique<Waiter>());
    // A wait of 1.0 s is 60 frames; the 80 run after the scene change pass the moment it would
    // have resumed.
    x->startRoutine(x->run(1.0));
    ASSERT_TRUE(eng->loadSceneFromText("T", R"({"nodes": []})", "T.json"));
    frames(80);
    EXPECT_EQ(eng->routineCount(), 0u);
}
