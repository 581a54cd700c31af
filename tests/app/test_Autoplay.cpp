// The autoplay driver in process: what each command hands the engine, frame by frame,
// and the dump's shape.
#include <gtest/gtest.h>

#include <chrono>
#include <sstream>

#include "Offscreen.h"
#include "app/Autoplay.h"
#include "app/Options.h"
#include "app/StateDump.h"
#include "core/Binder.h"
#include "game/Automation.h"
#include "sdl/SdlPlatform.h"
#include "ui/UiComponents.h"

using namespace testing_platform;

namespace {

// Records every frame's input.
struct InputRecorder : engine::ComponentOf<InputRecorder> {
    static constexpr const char* kTypeName = "InputRecorder";
    // Static because the scene loader creates the component: the tests read the frames here
    // without looking for the node. It outlives each test, so SetUp() empties it.
    static inline std::vector<engine::Input> frames;
    // Stores a copy of the whole input, one entry per frame, so a frame's index in the list is its
    // place in the script's run.
    void update(float) override { frames.push_back(engine().input()); }
};

// Shows the node "late" (its sibling) once `after` seconds of real time have passed since its
// first frame, as an answer from outside the game does, and says so in the log.
struct ShowsLater : engine::ComponentOf<ShowsLater> {
    static constexpr const char* kTypeName = "ShowsLater";
    // In seconds. SetUp() sets it before the scene loads, and the wait-for test compares the time
    // a script took with it.
    static inline double after = 0;
    // The zero time point stands for "no frame seen yet". The clock belongs to the component, so
    // loading the scene again starts a new one.
    std::chrono::steady_clock::time_point first{};
    void update(float) override {
        const auto now = std::chrono::steady_clock::now();
        if (first == std::chrono::steady_clock::time_point{}) first = now;
        // The scene has to hold a node "late" under the same parent, since the result is used
        // without a check.
        engine::Node* late = node().parent()->findChild("late");
        // The activeSelf() test makes this happen once: after the node is shown the branch is
        // skipped, so the log gets a single line however many frames follow.
        if (!late->activeSelf() && now - first >= std::chrono::duration<double>(after)) {
            late->setActive(true);
            // A script in the wait-for test waits for the words "ShowsLater: the answer", so this
            // text and that script must change together.
            engine::Log::line("ShowsLater: the answer came");
        }
    }
};

// An offscreen engine with an autoplay driver on top. The order of the fields matters: autoplay is
// built from screen's engine, so screen must come first. The frame callback holds this object's
// address, so a Driver has to stay where it was made.
struct Driver {
    Offscreen screen;
    app::Autoplay autoplay{screen.engine(),
                           {[this] {
                                // One call is one engine frame, with no platform events polled. A
                                // script's input therefore reaches the recorder only through what
                                // the driver itself puts into the engine.
                                screen.frame();
                                return true;
                            },
                            {},
                            {}}};
    // Collects the messages of all runs, so a test that runs several scripts empties it in
    // between.
    std::ostringstream err;
    // Returns the script's exit code: 0 when it ran through, 1 when a line failed, with the reason
    // in err.
    int run(const std::string& script) {
        std::istringstream in(script);
        return autoplay.run(in, err);
    }
};

class AutoplayTest : public ::testing::Test {
protected:
    // The wait-for test also calls this by hand before each of its cases, so it has to work
    // repeatedly on the same driver and bring everything back to the start. The types are
    // registered before the load because the scene data refers to them by name.
    void SetUp() override {
        engine::ui::registerUiComponents();
        engine::Engine::registerComponent<InputRecorder>();
        engine::Engine::registerComponent<ShowsLater>();
        InputRecorder::frames.clear();
        ShowsLater::after = 0.25;
        // Rects are [x, y, width, height], so the centre of "box" is (100 + 300 / 2, 200 + 100 /
        // 2) = (250, 250), the point the pointer tests expect. "late" begins inactive and "far"
        // lies off the screen at x 2000, which gives the scripts one target for each kind of
        // refusal.
        ASSERT_TRUE(d.screen.load(R"({"nodes": [
          {"name": "rec", "components": [{"type": "InputRecorder"}]},
          {"name": "clock", "components": [{"type": "ShowsLater"}]},
          {"name": "late", "active": false, "rect": [1000, 200, 300, 100], "components": [{"type": "Button"}]},
          {"name": "box", "rect": [100, 200, 300, 100], "components": [{"type": "Button"}]},
          {"name": "far", "rect": [2000, 200, 300, 100], "components": [{"type": "Button"}]}]})"));
        // The scene gets one frame before the script. What it recorded is then thrown away, so
        // that frames[0] is the first frame the script causes.
        d.screen.frame();
        InputRecorder::frames.clear();
    }
    Driver d;
};

}  // namespace

TEST_F(AutoplayTest, KeyCarriesItsModifiersForOneFrame) {
    // Ctrl+Z comes first so that the two plain keys after it would show a modifier that stayed
    // down. The lower-case "t" must still give Key::T.
    ASSERT_EQ(d.run("key Ctrl+Z\nkey Escape\nkey t\n"), 0) << d.err.str();
    using engine::Key;
    struct Pressed {
        Key key;
        bool ctrl, shift;
        bool operator==(const Pressed&) const = default;
    };
    // Flattens the key presses of all frames into one list. A key reported in two frames would
    // appear twice, so the comparison below also proves that each press lasts a single frame.
    std::vector<Pressed> keys;
    for (auto& f : InputRecorder::frames)
        for (Key k : f.keysDown) keys.push_back({k, f.ctrl, f.shift});
    EXPECT_EQ(keys, (std::vector<Pressed>{{Key::Z, true, false}, {Key::Escape, false, false}, {Key::T, false, false}}));
}

// The frames' nav presses, one string per frame that had any.
std::vector<std::vector<engine::NavAction>> navFrames() {
    std::vector<std::vector<engine::NavAction>> out;
    // Frames without an action are dropped, so the result doesn't depend on how many idle frames a
    // command runs. An action repeated in a second frame would still show up as an extra entry.
    for (auto& f : InputRecorder::frames)
        if (!f.nav.empty()) out.push_back(f.nav);
    return out;
}

TEST_F(AutoplayTest, KeysBecomeTheirNavActions) {
    using engine::NavAction;
    // Nine keys but eight expected entries: T is no navigation key and adds nothing. Return and
    // Space both accept, and Shift turns Tab from Next into Prev.
    ASSERT_EQ(d.run("key Down\nkey Tab\nkey Shift+Tab\nkey Return\nkey Space\nkey Escape\nkey Ctrl+Z\nkey PageUp\n"
                    "key T\n"),
              0)
        << d.err.str();
    EXPECT_EQ(navFrames(), (std::vector<std::vector<NavAction>>{{NavAction::Down},
                                                                {NavAction::Next},
                                                                {NavAction::Prev},
                                                                {NavAction::Accept},
                                                                {NavAction::Accept},
                                                                {NavAction::Back},
                                                                {NavAction::Undo},
                                                                {NavAction::PagePrev}}));
    EXPECT_EQ(InputRecorder::frames.back().lastDevice(), engine::InputDevice::Keyboard);
}

// Through the platform's SDL events, as the game runs them: a key queued as a player's, the
// script's virtual controller.
TEST_F(AutoplayTest, KeysAndAControllerComeThroughThePlatformsEvents) {
    using engine::NavAction;
    // Declared before the driver that takes its devices from it, so that it is destroyed after
    // that driver.
    platform::SdlPlatform sdl;
    ASSERT_TRUE(sdl.open({true, 320, 180, false, ""}));
    // A second driver on the fixture's engine. Its callback polls the platform's events into the
    // engine's input before running the frame; the other way round, a queued key would be seen one
    // frame late.
    app::Autoplay autoplay(d.screen.engine(), {[&] {
                                                   sdl.pollEvents(d.screen.engine().input(), false);
                                                   d.screen.frame();
                                                   return true;
                                               },
                                               {},
                                               {}});
    // Gives the driver a controller to plug in. Without this call the pad commands fail with "no
    // controller can be plugged in here", as the failure table below expects of the fixture's own
    // driver.
    autoplay.input().setDevices(app::InputDriver::devicesOf(sdl));
    std::istringstream script(
        "key Ctrl+Z\npad dpdown\npad a\npad-type nintendo\npad b\npad-axis lefty -1\npad-axis lefty 0\nkey Escape\n");
    ASSERT_EQ(autoplay.run(script, d.err), 0) << d.err.str();
    // Eight commands, six entries: pad-type changes only the device, and returning the stick to 0
    // is no press. Pushing lefty to -1 counts as Up.
    EXPECT_EQ(navFrames(), (std::vector<std::vector<NavAction>>{{NavAction::Undo},
                                                                {NavAction::Down},
                                                                {NavAction::Accept},
                                                                {NavAction::Back},
                                                                {NavAction::Up},
                                                                {NavAction::Back}}));
    // Uses the same filter as navFrames(), so entry i here is the device behind entry i there. The
    // controller counts as Xbox until the pad-type command, and the Escape at the end hands the
    // input back to the keyboard.
    std::vector<engine::InputDevice> devices;
    for (auto& f : InputRecorder::frames)
        if (!f.nav.empty()) devices.push_back(f.lastDevice());
    using engine::InputDevice;
    EXPECT_EQ(devices, (std::vector<InputDevice>{InputDevice::Keyboard, InputDevice::Xbox, InputDevice::Xbox,
                                                 InputDevice::Nintendo, InputDevice::Nintendo, InputDevice::Keyboard}));
    // The key's name too, and Ctrl with it, as the screens read them.
    EXPECT_TRUE(InputRecorder::frames.back().keyPressed(engine::Key::Escape));
}

TEST_F(AutoplayTest, WheelTurnsOverItsTarget) {
    // Fractions of a step are allowed and must arrive unrounded. The pointer has to be on the
    // target in the same frame as the turn.
    ASSERT_EQ(d.run("wheel path:box -2.5\n"), 0) << d.err.str();
    ASSERT_FALSE(InputRecorder::frames.empty());
    EXPECT_EQ(InputRecorder::frames[0].wheel, -2.5f);
    EXPECT_EQ(InputRecorder::frames[0].pointer, (engine::Vec2{250, 250}));
}

TEST_F(AutoplayTest, ClickIsDownOneFrameAndUpTheNextAtTheCentre) {
    ASSERT_EQ(d.run("click path:box\n"), 0) << d.err.str();
    // The checks below index two frames, so a shorter run has to stop the test here.
    ASSERT_GE(InputRecorder::frames.size(), 2u);
    const auto& down = InputRecorder::frames[0];
    const auto& up = InputRecorder::frames[1];
    // The press and the held state begin in the same frame. In the release frame pointerDown is
    // already false, so a reader that looks only at pointerDown sees a single frame of holding.
    EXPECT_TRUE(down.pressed && down.pointerDown && !down.released);
    EXPECT_TRUE(up.released && !up.pointerDown && !up.pressed);
    EXPECT_EQ(down.pointer, (engine::Vec2{250, 250}));
    EXPECT_EQ(up.pointer, (engine::Vec2{250, 250}));
}

TEST_F(AutoplayTest, DragMovesThePointerOverSeveralFrames) {
    ASSERT_EQ(d.run("drag path:box 100 -50\n"), 0) << d.err.str();
    auto& f = InputRecorder::frames;
    // Two frames more than kDragFrames. The first frame presses and the last one releases.
    ASSERT_EQ(f.size(), size_t(app::InputDriver::kDragFrames + 2));
    EXPECT_TRUE(f.front().pressed);
    // The first and last frames are left out. Writing the bound as i + 1 < size avoids subtracting
    // from an unsigned size.
    for (size_t i = 1; i + 1 < f.size(); ++i) EXPECT_TRUE(f[i].pointerDown);
    EXPECT_TRUE(f.back().released);
    // The offset counts from the target's centre: (250 + 100, 250 - 50) = (350, 200). The release
    // happens at the end of the path, not where the drag began.
    EXPECT_EQ(f.back().pointer, (engine::Vec2{350, 200}));
}

TEST_F(AutoplayTest, TheWheelTurnsForOneFrameOverItsPoint) {
    // Calls the input driver directly, without a script. scroll() runs a frame of its own, so with
    // the one from runFrames(1) there are two, and the second shows that the wheel went back to 0.
    ASSERT_TRUE(d.autoplay.input().scroll({250, 250}, -2));
    ASSERT_TRUE(d.autoplay.input().runFrames(1));
    auto& f = InputRecorder::frames;
    ASSERT_EQ(f.size(), 2u);
    EXPECT_EQ(f[0].wheel, -2);
    EXPECT_EQ(f[0].pointer, (engine::Vec2{250, 250}));
    EXPECT_FALSE(f[0].pressed || f[0].pointerDown);
    EXPECT_EQ(f[1].wheel, 0);
}

TEST_F(AutoplayTest, WaitRunsFramesForThatMuchGameTime) {
    struct Case {
        const char* script;
        size_t frames;
    };
    // Game time advances by 1/60 s per frame here: 0.5 s is 30 frames and 1 s is 60. A wait of 0
    // succeeds without running a frame.
    for (const Case& c : {Case{"wait 0.5\n", 30}, Case{"wait 1\n", 60}, Case{"wait 0\n", 0}}) {
        InputRecorder::frames.clear();
        ASSERT_EQ(d.run(c.script), 0);
        EXPECT_EQ(InputRecorder::frames.size(), c.frames) << c.script;
    }
}

TEST_F(AutoplayTest, WaitForRunsFramesUntilItsConditionHoldsOrItsRealSecondsPass) {
    struct Case {
        const char* script;
        int exitCode;
        const char* said;        // part of the error ("" when it succeeds)
        bool waitsForTheAnswer;  // returns only once the answer came, a quarter second in
    };
    const Case cases[] = {
        {"wait-for visible path:late 10\nclick path:late\n", 0, "", true},
        {"wait-for log ShowsLater: the answer 10\n", 0, "", true},
        {"wait-for scene Test 0\n", 0, "", false},
        {"wait-for visible path:box 0\n", 0, "", false},
        {"wait-for visible path:late 0.05\n", 1,
         "line 1: wait-for: 0.05 s passed without path:late becoming visible "
         "(target path:late is not visible (inactive))",
         false},
        {"\nwait-for scene Gallery 0.05\n", 1,
         "line 2: wait-for: 0.05 s passed without scene Gallery (the active "
         "scene is Test)",
         false},
        {"wait-for log never said 0.05\n", 1,
         "line 1: wait-for: 0.05 s passed without a log line holding \"never said\"", false},
        {"wait-for visible path:late\n", 1, "usage: wait-for", false},
        {"wait-for scene 5\n", 1, "usage: wait-for", false},
        {"wait-for colour red 5\n", 1, "usage: wait-for", false},
        {"wait-for scene Test -1\n", 1, "wait-for: SECONDS must be a number of seconds from 0 to 86400, not \"-1\"",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        SetUp();  // "late" hidden again, its clock from the next frame
        // SetUp() leaves the collected messages alone, so they are emptied here for each case.
        d.err.str("");
        engine::Log::Capture log;
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(d.run(c.script), c.exitCode);
        const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // A failing case gives only a part of its message; a succeeding one must write nothing at
        // all.
        if (*c.said) EXPECT_NE(d.err.str().find(c.said), std::string::npos) << d.err.str();
        else EXPECT_EQ(d.err.str(), "");
        // Frames have to keep running during the wait, since it is a component's update() that
        // shows the node. A wait that slept through the time would never see its condition come
        // true.
        if (c.waitsForTheAnswer) {
            EXPECT_GE(took, ShowsLater::after);
            EXPECT_GT(InputRecorder::frames.size(), 2u) << "frames ran all along";
        }
    }
}

// What a script that goes wrong is told: the line (blank and comment lines counted) and why,
// for each command, and the exit code.
TEST_F(AutoplayTest, EveryFailureSaysItsLineAndWhyAndExitsOne) {
    const std::string seconds = "a number of seconds from 0 to 86400";
    const std::string waitForUsage =
        "usage: wait-for visible TARGET SECONDS, wait-for scene NAME SECONDS or wait-for log TEXT SECONDS";
    const std::vector<std::pair<std::string, std::string>> failing = {
        {"click\n", "line 1: usage: click TARGET"},
        {"click path:box path:box\n", "line 1: usage: click TARGET"},
        {"click path:nothing\n", "line 1: no such target path:nothing"},
        {"click path:box#x\n", "line 1: no such target path:box#x"},
        {"click path:late\n", "line 1: target path:late is not visible (inactive)"},
        {"click path:far\n", "line 1: target path:far is not visible (off screen)"},
        {"click field:box\n", "line 1: no scene controller in scene \"Test\" for field:box"},
        {"click handler:OnNothing\n", "line 1: no such target handler:OnNothing (no active button bound to it)"},
        {"click item:DRESS:x\n", "line 1: no such target item:DRESS:x"},
        {"click nothing\n", "line 1: no such target nothing"},
        {"drag path:box 1\n", "line 1: usage: drag TARGET DX DY"},
        {"drag path:box a 1\n", "line 1: drag: DX and DY must be numbers"},
        {"drag path:box 1 inf\n", "line 1: drag: DX and DY must be numbers"},
        {"drag path:nothing 1 1\n", "line 1: no such target path:nothing"},
        {"key\n", "line 1: usage: key NAME"},
        {"key Hyper+Z\n", "line 1: key: unknown modifier \"Hyper\""},
        {"key Ctrl+ctrl+Z\n", "line 1: key: modifier \"ctrl\" given twice"},
        {"key NotAKey\n", "line 1: key: unknown key \"NotAKey\""},
        {"wheel path:box\n", "line 1: usage: wheel TARGET STEPS"},
        {"wheel path:box x\n", "line 1: wheel: STEPS must be a number from -100 to 100, not \"x\""},
        {"wheel path:box 101\n", "line 1: wheel: STEPS must be a number from -100 to 100, not \"101\""},
        {"wheel path:far 1\n", "line 1: wheel: path:far is not on screen"},
        {"wheel path:nothing 1\n", "line 1: no such target path:nothing"},
        {"pad\n", "line 1: usage: pad BUTTON"},
        {"pad z\n",
         "line 1: pad: unknown button \"z\" (a, b, x, y, back, start, leftshoulder, rightshoulder, dpup, "
         "dpdown, dpleft, dpright)"},
        {"pad a\n", "line 1: pad: no controller can be plugged in here"},
        {"pad-axis leftx\n", "line 1: usage: pad-axis AXIS VALUE"},
        {"pad-axis rightx 1\n", "line 1: pad-axis: AXIS must be leftx or lefty, not \"rightx\""},
        {"pad-axis leftx 2\n", "line 1: pad-axis: VALUE must be a number from -1 to 1, not \"2\""},
        {"pad-axis leftx 1\n", "line 1: pad-axis: no controller can be plugged in here"},
        {"pad-type sega\n", "line 1: pad-type: FAMILY must be xbox, ps or nintendo, not \"sega\""},
        {"pad-type ps\n", "line 1: pad-type: no controller can be plugged in here"},
        {"expect-focus\n", "line 1: usage: expect-focus TARGET"},
        {"expect-focus path:box\n", "line 1: expected the focus on path:box, it is nowhere"},
        {"expect-focus path:nothing\n", "line 1: no such target path:nothing"},
        {"wait\n", "line 1: usage: wait SECONDS"},
        {"wait 1 2\n", "line 1: usage: wait SECONDS"},
        {"wait x\n", "line 1: wait: SECONDS must be " + seconds + ", not \"x\""},
        {"wait 86401\n", "line 1: wait: SECONDS must be " + seconds + ", not \"86401\""},
        {"wait-for\n", "line 1: " + waitForUsage},
        {"wait-for log\n", "line 1: " + waitForUsage},
        {"wait-for scene Test x\n", "line 1: wait-for: SECONDS must be " + seconds + ", not \"x\""},
        {"expect-scene\n", "line 1: usage: expect-scene NAME"},
        {"expect-scene Gallery\n", "line 1: expected scene Gallery, the active scene is Test"},
        {"screenshot\n", "line 1: usage: screenshot FILE"},
        {"screenshot shot.png\n", "line 1: screenshot: could not write \"shot.png\""},
        {"dump\n", "line 1: usage: dump FILE"},
        {"dump /dev/full\n", "line 1: dump: could not write \"/dev/full\""},
        {"quit now\n", "line 1: usage: quit"},
        {"jump path:box\n", "line 1: unknown command \"jump\""},
        {"wait 0\n\x01\n", "line 2: control character 0x01 in the script"},
        {"# a comment\n\n  \t\nwait 0 # a comment after a command\nclick  # nothing to click\n",
         "line 5: usage: click TARGET"},
    };
    for (const auto& [script, said] : failing) {
        SCOPED_TRACE(script);
        d.err.str("");
        EXPECT_EQ(d.run(script), 1);
        // Compares the whole text, so a second message or a missing line end fails too.
        EXPECT_EQ(d.err.str(), said + "\n");
    }
    // Scripts that must succeed in silence: empty ones, one whose quit ends the run before a click
    // that would fail, and one with a carriage return at a line end. "Ctrl++" is Ctrl with the
    // plus key, so the plus sign is both separator and key name.
    for (const char* script : {"", "# nothing\n", "\tquit \nclick path:nothing\n", "wait 0\r\nkey Ctrl++\nkey +\n"}) {
        SCOPED_TRACE(script);
        d.err.str("");
        EXPECT_EQ(d.run(script), 0);
        EXPECT_EQ(d.err.str(), "");
    }
}

// A type of the game registers its own targets and dump members; a script reaches them as it
// reaches the built-in ones, and a member with nothing to say is left out of the dump.
TEST_F(AutoplayTest, TargetsAndDumpMembersThatTheGameRegistersReachTheScript) {
    // The function gets what follows "test:" and returns the node, or null when there is none; the
    // driver turns null into its usual "no such target" message.
    game::Automation::addTarget(
        "test", [](engine::Engine& e, const std::string& rest) { return e.sceneRoot()->findOrNull(rest); });
    game::Automation::addDumpMember("testScene", [](engine::Engine& e) { return nlohmann::json(e.activeSceneName()); });
    // A default-constructed json is null, which is how a member says that it has nothing to add.
    game::Automation::addDumpMember("testSilent", [](engine::Engine&) { return nlohmann::json(); });
    ASSERT_EQ(d.run("click test:box\n"), 0) << d.err.str();
    ASSERT_FALSE(InputRecorder::frames.empty());
    EXPECT_EQ(InputRecorder::frames[0].pointer, (engine::Vec2{250, 250}));
    EXPECT_TRUE(InputRecorder::frames[0].pressed);
    // Both lines are wrong but only the first is reported: a script stops at its first failure.
    // The second one therefore gets a run of its own below.
    EXPECT_EQ(d.run("click test:late\nclick test:nothing\n"), 1);
    EXPECT_EQ(d.err.str(), "line 1: target test:late is not visible (inactive)\n");
    d.err.str("");
    EXPECT_EQ(d.run("click test:nothing\n"), 1);
    EXPECT_EQ(d.err.str(), "line 1: no such target test:nothing\n");
    const auto dump = app::StateDump::of(d.screen.engine());
    EXPECT_EQ(dump["testScene"], "Test");
    EXPECT_FALSE(dump.contains("testSilent"));
}

TEST_F(AutoplayTest, DumpHoldsThePrefsWithTheirTypes) {
    auto& prefs = d.screen.engine().prefs();
    prefs.setInt("coins", 120);
    prefs.setFloat("volume", 0.1f);
    prefs.setString("name", "Mia");
    prefs.setString("digits", "42");
    auto dump = app::StateDump::of(d.screen.engine());
    EXPECT_EQ(dump["scene"], "Test");
    EXPECT_EQ(dump["prefs"]["coins"], 120);
    // 0.1f widened to double is about 0.100000001, which doesn't equal 0.1. The dump has to write
    // the short decimal value of the float for this to hold.
    EXPECT_EQ(dump["prefs"]["volume"], 0.1);
    EXPECT_EQ(dump["prefs"]["name"], "Mia");
    EXPECT_EQ(dump["prefs"]["digits"], "42");  // text that looks like a number stays text
}

TEST(Options, ParsesEveryOptionAndRejectsBadUsage) {
    // All of these have to work together in one command line. The date is a leap day, which a
    // check for 28 days in February would refuse.
    auto o = app::parseOptions({"--data-dir", "/d", "--pictures-dir", "/p", "--window", "800x600", "--fullscreen",
                                "--headless", "--scene", "Gallery", "--now", "2024-02-29 23:59:30", "--autoplay",
                                "s.txt", "--scene-dir", "/s"});
    ASSERT_TRUE(o) << o.error();
    EXPECT_EQ(o->dataDir, "/d");
    EXPECT_EQ(o->picturesDir, "/p");
    EXPECT_EQ(o->windowW, 800);
    EXPECT_EQ(o->windowH, 600);
    EXPECT_TRUE(o->fullscreen && o->headless);
    EXPECT_EQ(o->scene, "Gallery");
    ASSERT_TRUE(o->now);
    EXPECT_EQ(*o->now, (engine::DateTime{2024, 2, 29, 23, 59, 30}));
    EXPECT_EQ(o->autoplay, "s.txt");
    EXPECT_EQ(o->sceneDir, "/s");
    // The seed is 2^64 - 1, the largest unsigned 64-bit value, so it can't pass through a signed
    // or floating-point number on its way.
    o = app::parseOptions({"--monkey", "18446744073709551615:5000", "--dump-on-exit", "end.json"});
    ASSERT_TRUE(o) << o.error();
    EXPECT_EQ(o->monkeySeed, 18446744073709551615ull);
    EXPECT_EQ(o->monkeyCount, 5000);
    EXPECT_EQ(o->dumpOnExit, "end.json");
    EXPECT_FALSE(o->monkeyPad);
    o = app::parseOptions({"--monkey", "7:50:pad"});
    ASSERT_TRUE(o) << o.error();
    EXPECT_TRUE(o->monkeyPad);
    EXPECT_EQ(o->monkeySeed, 7u);
    EXPECT_EQ(o->monkeyCount, 50);
    // One mistake per entry: malformed sizes, a month 13, options without their value, a word
    // without dashes, a misspelled option, and monkey runs with a missing, zero or non-decimal
    // part. --monkey and --autoplay are each valid alone but exclude each other.
    const std::vector<std::vector<std::string>> bad = {{"--window", "800"},
                                                       {"--window", "x600"},
                                                       {"--window", "800x"},
                                                       {"--window", "-1x5"},
                                                       {"--now", "2024-13-01 00:00:00"},
                                                       {"--scene"},
                                                       {"--data-dir"},
                                                       {"scene"},
                                                       {"--headles"},
                                                       {"--monkey", "7"},
                                                       {"--monkey", "7:0"},
                                                       {"--monkey", "-1:10"},
                                                       {"--monkey", ":10"},
                                                       {"--monkey", "7:1e3"},
                                                       {"--monkey", "7:10:pads"},
                                                       {"--monkey", "7:pad"},
                                                       {"--monkey", "7:10", "--autoplay", "s.txt"},
                                                       {"--dump-on-exit"}};
    for (const auto& args : bad) {
        const auto refused = app::parseOptions(args);
        EXPECT_FALSE(refused) << args[0];
        // A refusal has to carry a message, since that is all the user would see.
        EXPECT_FALSE(refused.error().empty());
    }
}
