// The game context: a new one is a fresh run, the one before it comes back as it was when the
// new one ends, and the log's captures hear the lines of every context made inside theirs.
#include <gmock/gmock.h>

#include <memory>

#include "core/Clock.h"
#include "core/Context.h"
#include "core/Engine.h"
#include "core/Log.h"
#include "core/LogOnce.h"

using engine::Clock;
using engine::Context;
using engine::DateTime;
using engine::Log;

namespace {

// What a higher layer keeps in a context: a setting and the one object of its kind.
struct Settings {
    int speed = 1;
};
struct Controller {
    int id = 0;
};

class Marker : public engine::ComponentOf<Marker> {
public:
    static constexpr const char* kTypeName = "Marker";
};

// The state a run changes, set to tell one run from another.
void play(int run) {
    // Everything is written into whichever context is current, so the caller has to make the
    // context it wants marked before calling this.
    Context& c = Context::current();
    // The run number serves as the day and as the seconds added: play(2) sets 2 March 10:00:00 and
    // advances 2 s, so expectRun(2) finds 10:00:02 and a game time of 2.
    c.clock().setNow({2026, 3, run, 10, 0, 0});
    c.clock().advance(run);
    c.get<Settings>().speed = run;
    // The context is given only a pointer, so the controllers are static to outlive this call. The
    // run number is also the index here, which limits it to 0 to 2.
    static Controller controllers[3];
    controllers[run].id = run;
    c.instance<Controller>() = &controllers[run];
    engine::Engine::registerComponent<Marker>();
}

// Which run the current context's state comes from.
void expectRun(int run) {
    Context& c = Context::current();
    EXPECT_EQ(c.clock().now(), (DateTime{2026, 3, run, 10, 0, run}));
    EXPECT_EQ(c.clock().gameTime(), run);
    EXPECT_EQ(c.get<Settings>().speed, run);
    // An ASSERT leaves the function on failure, so the line below never dereferences null.
    ASSERT_NE(c.instance<Controller>(), nullptr);
    EXPECT_EQ(c.instance<Controller>()->id, run);
    EXPECT_EQ(c.componentTypes().count("Marker"), 1u);
}

// The expected values are the ones that Settings and an empty context start with, so it has to run
// before play() in the same context.
void expectFresh() {
    Context& c = Context::current();
    EXPECT_EQ(c.clock().gameTime(), 0);
    EXPECT_EQ(c.get<Settings>().speed, 1);
    EXPECT_EQ(c.instance<Controller>(), nullptr);
    EXPECT_TRUE(c.componentTypes().empty());
    EXPECT_TRUE(c.sceneGenerators().empty());
}

}  // namespace

TEST(Context, ANewContextIsAFreshRunAndTheOneBeforeComesBackAsItWas) {
    Context first;
    EXPECT_EQ(&Context::current(), &first);
    expectFresh();
    play(1);
    {
        // Making a context puts it in front of the one before, and the end of this block brings
        // the first back. Clock::get() follows the current context, so it now reaches the second's
        // clock.
        Context second;
        EXPECT_EQ(&Context::current(), &second);
        EXPECT_EQ(&Clock::get(), &second.clock());
        expectFresh();
        play(2);
        expectRun(2);
    }
    EXPECT_EQ(&Context::current(), &first);
    // Run 2 wrote to the same kinds of state, yet the first context's time, settings, controller
    // and component types are still those of run 1.
    expectRun(1);
}

TEST(Context, OneEndedBeforeANewerOneLeavesTheNewerCurrent) {
    // Held by pointer so that it can end while the newer context is still alive, out of the usual
    // nested order.
    auto older = std::make_unique<Context>();
    Context newer;
    Log::Capture outer;
    older.reset();
    EXPECT_EQ(&Context::current(), &newer);
    Log::line("after the older one ended");
    EXPECT_THAT(outer.lines(), testing::ElementsAre("after the older one ended"));
    {
        // This context has no capture of its own, so its line travels out to the one opened before
        // it was made.
        Context newest;
        Log::line("from the newest");
    }
    EXPECT_THAT(outer.lines(), testing::ElementsAre("after the older one ended", "from the newest"));
}

TEST(Context, ACaptureHearsTheLinesOfContextsMadeInsideItsOwn) {
    Log::Capture outer;
    {
        Context game;
        Log::line("passed on outward");
        {
            // A capture made without an argument keeps its lines to itself, so the outer one
            // receives only the line said before this block.
            Log::Capture quiet;
            Log::line("kept by the game's capture");
            EXPECT_THAT(quiet.lines(), testing::ElementsAre("kept by the game's capture"));
        }
    }
    EXPECT_THAT(outer.lines(), testing::ElementsAre("passed on outward"));
}

TEST(Context, ACaptureThatOutlivesItsContextKeepsItsLinesAndHearsNoMore) {
    Log::Capture outer;
    auto game = std::make_unique<Context>();
    // Made while the game's context is current, so it ends its listening with that context, though
    // the object and its lines live on.
    auto inner = std::make_unique<Log::Capture>();
    Log::line("while the game runs");
    game.reset();
    Log::line("after the game ended");
    EXPECT_THAT(inner->lines(), testing::ElementsAre("while the game runs"));
    // Ending the capture after its context is gone must leave the outer one undisturbed, which has
    // heard just the line said after the game ended.
    inner.reset();
    EXPECT_THAT(outer.lines(), testing::ElementsAre("after the game ended"));
}

TEST(Log, OnceSaysAKeysLineOncePerRun) {
    Context run;
    Log::Capture log;
    struct Say {
        const char* key;
        const char* text;
        bool written;
    };
    // The key alone decides: "canvas" is refused the second time even with another text, while
    // "font" in between is new and gets through.
    for (const Say& s : {Say{"canvas", "no canvas", true}, Say{"canvas", "no canvas again", false},
                         Say{"font", "no font", true}, Say{"canvas", "no canvas", false}}) {
        EXPECT_EQ(Log::once(s.key, s.text), s.written) << s.key << ": " << s.text;
    }
    {
        Context next;
        Log::Capture nextLog;
        EXPECT_TRUE(Log::once("canvas", "no canvas in the next run"));
        EXPECT_THAT(nextLog.lines(), testing::ElementsAre("no canvas in the next run"));
    }
    // The keys already said belong to the context, so the first run still remembers "canvas" once
    // the next run has ended.
    EXPECT_FALSE(Log::once("canvas", "no canvas"));
    EXPECT_THAT(log.lines(), testing::ElementsAre("no canvas", "no font"));
}

TEST(Log, AnOwnersLinesAreSaidOncePerKeyUntilTheKeyIsForgotten) {
    Log::Capture log;
    engine::LogOnce said;
    EXPECT_TRUE(said.line("coin", "coin holds text"));
    EXPECT_FALSE(said.line("coin", "coin holds text"));
    EXPECT_TRUE(said.line("numOfHero", "numOfHero holds text"));
    // Forgetting clears one key only: "coin" may speak again with its new text, while "numOfHero"
    // stays silent.
    said.forget("coin");
    EXPECT_TRUE(said.line("coin", "coin holds a float"));
    EXPECT_FALSE(said.line("numOfHero", "numOfHero holds text"));
    engine::LogOnce other;
    EXPECT_TRUE(other.line("coin", "another store's coin")) << "each owner says its own";
    EXPECT_THAT(log.lines(), testing::ElementsAre("coin holds text", "numOfHero holds text", "coin holds a float",
                                                  "another store's coin"));
}
