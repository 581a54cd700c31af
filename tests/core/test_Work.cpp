// The engine's lists of work: a component that reports its work is left alone while idle
// and stepped again once it has some; the next due time comes from those lists.
#include <gmock/gmock.h>

#include "EngineFixture.h"
#include "core/Input.h"
#include "ports/Renderer.h"

using namespace enginetest;
using engine::Component;
using engine::Node;
using ::testing::ElementsAre;

namespace {

// Busy for `busy` updates after each give(); counts its updates and how often it is asked
// when it is due.
class Worker : public engine::ComponentOf<Worker> {
public:
    static constexpr const char* kTypeName = "Worker";
    // Opts in to being left alone while idle. From then on the engine relies on updateDueIn() and
    // wake() to know when to step this component.
    Worker() { reportWork(); }
    std::string tag;
    int busy = 0;
    int updates = 0;
    mutable int asked = 0;
    void bind(engine::Binder& b) override { b.prop("tag", tag); }
    void update(float) override {
        ++updates;
        // Stops at zero, so an update that comes without given work, such as the first one or one
        // after a press, does not turn the count negative.
        if (busy > 0) --busy;
        events().push_back(tag + ".update");
    }
    // Zero means due now and kNever means idle. The count of calls is mutable because this method
    // is const, and it lets a test prove that idle workers are not even asked.
    double updateDueIn() const override {
        ++asked;
        return busy > 0 ? 0 : kNever;
    }
    // Lets the press at (50, 50) in the "pressed" case land on the worker, whose node covers 0 to
    // 100 both ways.
    bool acceptsPointer(engine::Vec2 p) const override { return node().worldRect().contains(p); }
    void give(int frames) {
        busy = frames;
        // Needed because an idle worker is not asked when it is due, so setting busy alone would
        // go unnoticed.
        wake();
    }
};

}  // namespace

class WorkTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Engine::registerComponent<Worker>();
    }
    // Looks among the root's direct children and dereferences without a check, so the name must
    // exist there and carry a Worker. A nested worker has to be fetched step by step.
    Worker& worker(const char* name) { return *eng->sceneRoot()->findChild(name)->get<Worker>(); }
};

TEST_F(WorkTest, AnIdleComponentIsNotSteppedUntilItHasWorkAgain) {
    struct Case {
        const char* how;
        std::function<void(Worker&, engine::Engine&)> wake;
        int updates;  // over the ten frames that follow
    };
    // With give(3) the count falls 3, 2, 1, 0 over three updates and the worker is idle again. The
    // other wakes give no work, so they bring a single update each.
    const Case cases[] = {
        {"nothing", [](Worker&, engine::Engine&) {}, 0},
        {"work for three frames", [](Worker& w, engine::Engine&) { w.give(3); }, 3},
        {"enabled again",
         [](Worker& w, engine::Engine&) {
             w.setEnabled(false);
             w.setEnabled(true);
         },
         1},
        {"its node switched on again",
         [](Worker& w, engine::Engine&) {
             w.node().setActive(false);
             w.node().setActive(true);
         },
         1},
        {"pressed",
         [](Worker&, engine::Engine& e) {
             e.input().pointer = {50, 50};
             e.input().pressed = e.input().pointerDown = true;
         },
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        ASSERT_TRUE(eng->loadSceneFromText("S", R"({"nodes": [
            {"name": "w", "rect": [0, 0, 100, 100], "components": [{"type": "Worker", "tag": "w"}]}]})",
                                           "S.json"));
        frames(3);
        Worker& w = worker("w");
        EXPECT_EQ(w.updates, 1) << "its first update, then idle";
        EXPECT_EQ(eng->nextDueIn(), Component::kNever);
        // Drops the first update from the count, so that what is checked below comes from the wake
        // alone.
        w.updates = 0;
        c.wake(w, *eng);
        // The first frame runs by itself so that the press is seen before the pointer is let go.
        // The remaining nine make up the ten frames that the table counts.
        frames(1);
        eng->input().pointerDown = false;
        eng->input().released = true;  // let go where it was pressed: one more event
        const bool pressed = std::string(c.how) == "pressed";
        if (!pressed) eng->input().released = false;
        frames(9);
        // The press and the release each wake the worker once, so that case ends at 2 updates
        // while the others match the table.
        EXPECT_EQ(w.updates, c.updates + (pressed ? 1 : 0));
        EXPECT_EQ(eng->nextDueIn(), Component::kNever);
    }
}

TEST_F(WorkTest, WokenComponentsAreSteppedInTreeOrderTheSurvivorsFirst) {
    ASSERT_TRUE(eng->loadSceneFromText("S", R"({"nodes": [
        {"name": "a", "components": [{"type": "Worker", "tag": "a"}]},
        {"name": "box", "children": [{"name": "b", "components": [{"type": "Worker", "tag": "b"}]}]},
        {"name": "c", "components": [{"type": "Worker", "tag": "c"}]},
        {"name": "keeper", "components": [{"type": "Probe", "tag": "keeper", "keep": true}]}]})",
                                       "S.json"));
    frames(1);
    events().clear();
    // Woken in the order c, b, a, the reverse of the tree, so the a, b, c expected below cannot
    // come from the order of waking.
    worker("c").give(1);
    eng->sceneRoot()->findChild("box")->findChild("b")->get<Worker>()->give(1);
    worker("a").give(1);
    frames(2);
    // The keeper is last in the scene data, yet its "keep" flag puts it first. In the second frame
    // it is alone, since each worker had work for one update.
    EXPECT_THAT(events(), ElementsAre("keeper.update", "a.update", "b.update", "c.update", "keeper.update"));
}

TEST_F(WorkTest, AnIdleSceneIsNotAskedWhenItIsDue) {
    std::string nodes;
    for (int i = 0; i < 500; ++i)
        nodes += std::string(i ? "," : "") + R"({"name": "w)" + std::to_string(i) +
                 R"(", "components": [{"type": "Worker"}]})";
    ASSERT_TRUE(eng->loadSceneFromText("S", R"({"nodes": [)" + nodes + "]}", "S.json"));
    EXPECT_EQ(eng->nextDueIn(), 0) << "components to start";
    frames(2);
    std::vector<Worker*> all;
    eng->sceneRoot()->getAllInChildren(all);
    // Starting up may ask the workers when they are due, so the counters are cleared once
    // everything has settled.
    for (Worker* w : all) w->asked = 0;
    events().clear();
    EXPECT_EQ(eng->nextDueIn(), Component::kNever);
    frames(5);
    EXPECT_EQ(eng->nextDueIn(), Component::kNever);
    for (Worker* w : all) ASSERT_EQ(w->asked, 0) << "an idle worker is asked nothing";
    EXPECT_TRUE(events().empty()) << "nor stepped";
    all[250]->give(2);
    EXPECT_EQ(eng->nextDueIn(), 0);
    frames(2);
    EXPECT_EQ(eng->nextDueIn(), Component::kNever);
    // One update from the start plus the two given. Its neighbour stays at 1, so waking one worker
    // does not step the others.
    EXPECT_EQ(all[250]->updates, 3);
    EXPECT_EQ(all[249]->updates, 1);
}

TEST_F(WorkTest, AComponentDestroyedWhileListedLeavesNoEntryBehind) {
    ASSERT_TRUE(eng->loadSceneFromText("S", R"({"nodes": [
        {"name": "a", "components": [{"type": "Worker", "tag": "a"}]},
        {"name": "b", "components": [{"type": "Worker", "tag": "b"}]}]})",
                                       "S.json"));
    frames(1);
    worker("a").give(5);
    worker("b").give(5);
    Node* a = eng->sceneRoot()->findChild("a");
    // Destroyed with work still to do, so the engine's list holds it at this moment; a stale entry
    // would show up as "a.update" or a crash.
    a->destroy();
    events().clear();
    frames(2);
    EXPECT_THAT(events(), ElementsAre("b.update", "b.update"));
    // Gone before it ever started: the starts' list forgets it too.
    Node* late = eng->sceneRoot()->addChild(std::make_unique<Node>("late"));
    late->add(std::make_unique<Worker>())->tag = "late";
    // Detaching hands the node back to the caller, and the reset deletes it at once, before any
    // frame could start its component.
    eng->sceneRoot()->detachChild(late).reset();
    events().clear();
    frames(1);
    // The worker b was given 5 and has used 2, so it is still busy and shows that the frame really
    // stepped the list.
    EXPECT_THAT(events(), ElementsAre("b.update"));
}

namespace {

// Lets only its first child be drawn; counts the draws of a Worker by tag.
class FirstOnly : public engine::ComponentOf<FirstOnly> {
public:
    static constexpr const char* kTypeName = "FirstOnly";
    // The range is the same whatever area is asked for, so the second child is left out even when
    // it would be visible.
    std::pair<size_t, size_t> childrenIn(const engine::Rect&) const override { return {0, 1}; }
};

class Drawn : public engine::ComponentOf<Drawn> {
public:
    static constexpr const char* kTypeName = "Drawn";
    std::string tag;
    void bind(engine::Binder& b) override { b.prop("tag", tag); }
    void draw(engine::Renderer&) override { events().push_back(tag + ".draw"); }
};

// Draws nothing; what reaches the screen is judged by the events that Drawn writes.
struct NullRenderer : engine::Renderer {
    void drawImage(const engine::Image&, const engine::Rect&, float) override {}
    void fillRect(const engine::Rect&, engine::Color) override {}
    void drawText(std::string_view, const engine::Rect&, const engine::TextStyle&, float) override {}
    void pushClip(const engine::Rect&) override {}
    void popClip() override {}
};

}  // namespace

// A cell the grid leaves out, and the children of a clip far off the screen.
TEST_F(WorkTest, ASubtreeLeftOutOfDrawingStillLivesItsLifecycle) {
    engine::Engine::registerComponent<FirstOnly>();
    engine::Engine::registerComponent<Drawn>();
    // The child at -5000 inside a parent at 5000 lands back at x 0, so it is the parent's clip
    // that cuts it and not its own place. The node "deep" carries both a Probe and a Drawn, so its
    // lifecycle and its drawing can be told apart.
    ASSERT_TRUE(eng->loadSceneFromText("S", R"({"nodes": [
        {"name": "far", "rect": [5000, 0, 100, 100], "clip": true, "children": [
            {"name": "inside", "rect": [-5000, 0, 100, 100], "components": [{"type": "Drawn", "tag": "cut"}]}]},
        {"name": "shelf", "components": [{"type": "FirstOnly"}], "children": [
            {"name": "shown", "components": [{"type": "Drawn", "tag": "shown"}]},
            {"name": "left", "components": [{"type": "Drawn", "tag": "left"}], "children": [
                {"name": "deep", "components": [{"type": "Probe", "tag": "deep"}, {"type": "Drawn", "tag": "deepd"}]}]}]}]})",
                                       "S.json"));
    NullRenderer r;
    frames(1);
    eng->draw(r);
    // The Probe under the skipped cell goes through its whole start, while of the four Drawn
    // components "shown" alone is drawn.
    EXPECT_THAT(events(), ElementsAre("deep.awake", "deep.onEnable", "deep.start", "deep.update", "shown.draw"));
    events().clear();
    eng->sceneRoot()->find("shelf/left")->setActive(false);
    eng->sceneRoot()->find("shelf/left")->setActive(true);
    frames(1);
    eng->draw(r);
    // Switching off and on again repeats neither awake nor start, and the skipped subtree still
    // gets its update.
    EXPECT_THAT(events(), ElementsAre("deep.onDisable", "deep.onEnable", "deep.update", "shown.draw"));
}
