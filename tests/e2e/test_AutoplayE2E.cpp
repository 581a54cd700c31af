// Autoplay scripts run headless against the real executable's code: exit codes, the dump
// and the pixels of the screenshot.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "RunBinary.h"

namespace fs = std::filesystem;

namespace {

using e2e::run;
using e2e::RunResult;

// Gives each test a folder of its own under the system's temporary directory. The tests start the
// built executables as child processes through run or e2e::start and judge them by exit code,
// stderr and the files they leave there.
class AutoplayE2E : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running side by side apart, and the test name keeps
        // the tests within one process apart.
        dir_ = fs::temp_directory_path() / ("glimmer-e2e-" + std::to_string(getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A failed test leaves its folder behind and process ids come round again, so old output
        // is cleared first. Otherwise a stale dump or screenshot could pass for a new one.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override {
        // After a failure the folder stays, so that the script, dump, screenshot and stderr can be
        // looked at.
        if (!HasFailure()) fs::remove_all(dir_);
    }
    // Points the data and pictures folders into dir_, so that runs start from the test's own
    // state. Callers may append further options after the script path.
    std::vector<std::string> demoArgs(const std::string& script) {
        return {"--headless",
                "--data-dir",
                (dir_ / "data").string(),
                "--pictures-dir",
                (dir_ / "pictures").string(),
                "--scene-dir",
                GLIMMER_FIXTURES_DIR "/scenes",
                "--scene",
                "Demo",
                "--autoplay",
                script};
    }
    // Every call overwrites the same script.txt, so a run must have ended before the next script
    // is written. Tests with several runs at once need files of their own.
    fs::path writeScript(const std::string& text) {
        fs::path p = dir_ / "script.txt";
        // The temporary stream is flushed and closed at the end of this statement, so the file is
        // complete before a child process reads it.
        std::ofstream(p) << text;
        return p;
    }
    fs::path dir_;
};

struct Pixel {
    int r, g, b;
};

// Reads one pixel whatever format the image was loaded in, by converting the surface to 32 bits
// per pixel first. The surface passed in stays the caller's to free.
Pixel pixelAt(SDL_Surface* s, int x, int y) {
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGB888, 0);
    // The pitch is in bytes and a pixel takes four. In an image 1920 wide the pitch is 7680, so
    // (1110, 410) is at index 410 * 7680 / 4 + 1110 = 788310.
    Uint32 v = static_cast<Uint32*>(rgb->pixels)[y * rgb->pitch / 4 + x];
    Uint8 r, g, b;
    SDL_GetRGB(v, rgb->format, &r, &g, &b);
    SDL_FreeSurface(rgb);
    return {r, g, b};
}

}  // namespace

TEST_F(AutoplayE2E, DemoScriptClicksDragsDumpsAndTakesAScreenshot) {
    RunResult r = run(GLIMMER_DEMO_BINARY, dir_, demoArgs(GLIMMER_E2E_DIR "/demo.autoplay"));
    ASSERT_EQ(r.exitCode, 0) << r.err;

    std::ifstream in(dir_ / "demo-dump.json");
    // Stops here if the file is missing, since parse would throw on a stream that never opened.
    ASSERT_TRUE(in) << "no dump written";
    nlohmann::json dump = nlohmann::json::parse(in);
    EXPECT_EQ(dump["scene"], "Demo");
    // The lookups below give a default for a missing key, so a click that never registered shows
    // up as 0 against the expected count and not as an exception.
    const auto& prefs = dump["prefs"];
    // Two clicks on the counting button, one on the button that covers another.
    EXPECT_EQ(prefs.value("demoClicks", 0), 3);
    EXPECT_FALSE(prefs.contains("coveredClicks")) << "the covered button was clicked through its cover";
    // An item of the scroll panel, below the panel until a drag scrolled it into view.
    EXPECT_EQ(prefs.value("itemClicks", 0), 1);
    EXPECT_EQ(prefs.value("lastItem", std::string()), "item3");
    // The sticker (centre 1700, 800) was dragged by -500, -300.
    EXPECT_EQ(prefs.value("stickerX", 0), 1200);
    EXPECT_EQ(prefs.value("stickerY", 0), 500);

    SDL_Surface* shot = IMG_Load((dir_ / "demo-shot.png").c_str());
    ASSERT_NE(shot, nullptr) << IMG_GetError();
    EXPECT_EQ(shot->w, 1920);
    EXPECT_EQ(shot->h, 1080);
    // The sticker is a green square with art inside a 20 px border: probe the border,
    // now where it was dropped (rect 1100..1300 × 400..600), no longer where it was.
    Pixel moved = pixelAt(shot, 1110, 410);
    // The probe lies 10 px inside the corner at (1100, 400), in the middle of the 20 px border.
    // Ranges are used instead of an exact colour.
    EXPECT_TRUE(moved.g > 140 && moved.r < 80 && moved.b < 120) << moved.r << "," << moved.g << "," << moved.b;
    // The same spot of the sticker before the drag: 1110 + 500 and 410 + 300.
    Pixel old = pixelAt(shot, 1610, 710);
    EXPECT_FALSE(old.g > 140 && old.r < 80) << old.r << "," << old.g << "," << old.b;
    SDL_FreeSurface(shot);
}

// Each script must end the run with exit code 1 and name both the failing line and the reason on
// stderr.
TEST_F(AutoplayE2E, FailingCommandsExitOneNamingTheLine) {
    struct Case {
        std::string script;
        const char* line;
        const char* why;
    };
    std::string manyModifiers = "key ";
    // This makes about 500,000 bytes on one line, below the 1 MiB limit on scripts, so the run
    // gets as far as the repeated modifier and is not refused for its length.
    for (int i = 0; i < 100000; ++i) manyModifiers += "Ctrl+";
    const Case cases[] = {
        {"# unknown target\n\nclick path:nothingHere\n", "line 3:", "path:nothingHere"},
        {"click field:noSuchField\n", "line 1:", "noSuchField"},
        {"wait 0.1\nclick path:hiddenButton\n", "line 2:", "not visible"},
        {"click path:offscreen\n", "line 1:", "not visible"},
        {"expect-scene MainMenu\n", "line 1:", "Demo"},
        {"jump path:btnCount\n", "line 1:", "unknown command"},
        {"key NotAKey\n", "line 1:", "unknown key"},
        {"wait 0.1\n\f\n", "line 2:", "control character 0x0C"},
        {"\v\n", "line 1:", "control character 0x0B"},
        {"wait 100000000\n", "line 1:", "from 0 to 86400"},
        {"screenshot /dev/full\n", "line 1:", "could not write \"/dev/full\""},
        {"dump /dev/full\n", "line 1:", "could not write \"/dev/full\""},
        {"key Ctrl+Shift+Z\nkey Shift+Ctrl+shift+Z\n", "line 2:", "\"shift\" given twice"},
        {manyModifiers + "Z\n", "line 1:", "\"Ctrl\" given twice"},
    };
    for (const auto& c : cases) {
        // Cut to 40 characters so that a failure doesn't print the script with 100,000 modifiers.
        SCOPED_TRACE(c.script.substr(0, 40));
        RunResult r = run(GLIMMER_DEMO_BINARY, dir_, demoArgs(writeScript(c.script).string()));
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_NE(r.err.find(c.line), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(c.why), std::string::npos) << r.err;
    }
}

// The click after quit names a target that fails with exit code 1 when reached, so a 0 shows that
// nothing after quit is played.
TEST_F(AutoplayE2E, QuitEndsTheScriptWithSuccess) {
    RunResult r = run(GLIMMER_DEMO_BINARY, dir_, demoArgs(writeScript("quit\nclick path:nothingHere\n").string()));
    EXPECT_EQ(r.exitCode, 0) << r.err;
}

// Keeps up to twelve processes running at once: as one ends, its slot is given to the next, until
// GLIMMER_QUICK_STARTS have been started or one has failed.
TEST_F(AutoplayE2E, QuickStartsAndQuitsSideBySideEndWithoutASignal) {
    // Each run quits one to twelve frames after its first: at another moment of the web
    // library's load, which starts with that frame, on a thread of its own.
    constexpr int kSideBySide = 12, kLatestQuit = 12;
    std::vector<fs::path> scripts;
    for (int frames = 1; frames <= kLatestQuit; ++frames) {
        scripts.push_back(dir_ / ("quit" + std::to_string(frames) + ".autoplay"));
        // Frames are turned into seconds at 60 per second: 1 gives about 0.0167 and 12 gives 0.2.
        std::ofstream(scripts.back()) << "wait " << frames / 60.0 << "\nquit\n";
    }
    std::map<pid_t, int> running;  // pid: its slot, which has a folder of its own
    int started = 0, failures = 0;
    auto startOne = [&](int slot) {
        // Runs that overlap must not share data, pictures or stderr.txt, which is why demoArgs,
        // with its single data folder, is not used here.
        const fs::path d = dir_ / ("slot" + std::to_string(slot));
        fs::create_directories(d);
        std::vector<std::string> args = {"--headless",
                                         "--data-dir",
                                         (d / "data").string(),
                                         "--pictures-dir",
                                         (d / "pictures").string(),
                                         "--scene-dir",
                                         GLIMMER_FIXTURES_DIR "/scenes",
                                         "--scene",
                                         "Plain",
                                         "--autoplay",
                                         scripts[started % scripts.size()].string()};
        // The script was picked by the value of started before the increment below, so starts go
        // through the scripts in turn: the thirteenth takes the first script again.
        running[e2e::start(GLIMMER_DEMO_BINARY, d, args).pid] = slot;
        ++started;
    };
    for (int slot = 0; slot < kSideBySide && started < GLIMMER_QUICK_STARTS; ++slot) startOne(slot);
    while (!running.empty()) {
        int status = 0;
        // Waits for whichever child ends first. The test process must have no other children,
        // which the lookup below checks.
        const pid_t pid = waitpid(-1, &status, 0);
        ASSERT_GT(pid, 0);
        auto it = running.find(pid);
        ASSERT_NE(it, running.end());
        const int slot = it->second;
        // Removed before the slot is filled again, because the system may hand a reaped process id
        // to a new child.
        running.erase(it);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            ++failures;
            // The slot's stderr is read here, before its folder goes to another run.
            ADD_FAILURE() << "start " << started << ": "
                          << (WIFSIGNALED(status) ? "signal " + std::to_string(WTERMSIG(status))
                                                  : "exit " + std::to_string(WEXITSTATUS(status)))
                          << "\n"
                          << e2e::readText(dir_ / ("slot" + std::to_string(slot)) / "stderr.txt");
        }
        // After a failure nothing new is started, but the loop goes on until the children still
        // running have been reaped.
        if (started < GLIMMER_QUICK_STARTS && failures == 0) startOne(slot);  // the first failure says enough
    }
}

// Bad options and unreadable or oversized scripts exit with 2, unlike a script command that fails
// while playing, which exits with 1.
TEST_F(AutoplayE2E, BadUsageExitsTwo) {
    // A script one byte longer than a script may be, of lines that would play.
    const fs::path tooLong = dir_ / "long.autoplay";
    {
        // The stream has a block of its own so that it is closed, and the file complete, before
        // the runs below.
        std::ofstream out(tooLong);
        const std::string line = "wait 0\n";
        // Writes 7 bytes at a time until the total passes 1,048,576: 149,797 lines, or 1,048,579
        // bytes.
        for (size_t n = 0; n <= (1u << 20); n += line.size()) out << line;
    }
    struct Case {
        std::vector<std::string> args;
        // Cases that give no text of their own only require the program's prefix on stderr.
        std::string said = "glimmer: ";
    };
    // The path "." is a directory, so it exists but can't be read as a file. /dev/zero never ends,
    // so the length limit has to stop the reading.
    const Case cases[] = {
        {{"--window", "12"}},
        {{"--window", "0x100"}},
        {{"--now", "yesterday"}},
        {{"--scene"}},
        {{"--bogus"}},
        {{"--headless", "--autoplay", "/nonexistent/script.txt"}, "glimmer: cannot read the autoplay script"},
        {{"--headless", "--autoplay", "."}, "glimmer: cannot read the autoplay script \".\""},
        {{"--headless", "--autoplay", "/dev/zero"},
         "glimmer: the autoplay script \"/dev/zero\" is longer than 1 MiB\n"},
        {{"--headless", "--data-dir", (dir_ / "data").string(), "--autoplay", tooLong.string()},
         "glimmer: the autoplay script \"" + tooLong.string() + "\" is longer than 1 MiB\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.back());
        RunResult r = run(GLIMMER_BINARY, dir_, c.args);
        EXPECT_EQ(r.exitCode, 2) << r.err;
        EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
    }
}

TEST_F(AutoplayE2E, RealBinaryRunsAFixtureSceneHeadless) {
    // The shipped executable, with no test-only component: a scene of toolkit widgets only.
    std::vector<std::string> args = {
        "--headless",
        "--data-dir",
        (dir_ / "data").string(),
        "--scene-dir",
        GLIMMER_FIXTURES_DIR "/scenes",
        "--scene",
        "Plain",
        "--autoplay",
        writeScript("expect-scene Plain\nclick path:button\nscreenshot plain.png\n").string()};
    RunResult r = run(GLIMMER_BINARY, dir_, args);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    // The script gives a relative name, so the screenshot is expected in the folder handed to run.
    EXPECT_TRUE(fs::exists(dir_ / "plain.png"));
}

// The script itself succeeds, so the exit code of 1 can only come from the file written at the end
// of the run.
TEST_F(AutoplayE2E, FiguresThatCannotBeWrittenAtTheEndFailTheRunThatWouldHaveSucceeded) {
    struct Case {
        std::vector<std::string> options;
        const char* line;
    };
    for (const Case& c :
         {Case{{"--frame-stats", "/dev/full"}, "glimmer: could not write the frame statistics \"/dev/full\"\n"},
          Case{{"--dump-on-exit", "/dev/full"}, "glimmer: could not write the dump \"/dev/full\"\n"}}) {
        SCOPED_TRACE(c.options[0]);
        auto args = demoArgs(writeScript("wait 0.2\n").string());
        args.insert(args.end(), c.options.begin(), c.options.end());
        RunResult r = run(GLIMMER_DEMO_BINARY, dir_, args);
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_NE(r.err.find(c.line), std::string::npos) << r.err;
    }
}

TEST_F(AutoplayE2E, FrameStatsShowWhatEachFrameDrewAndWaitedFor) {
    const fs::path stats = dir_ / "stats.tsv";
    // The still stretches before and after the drag show that frames without movement draw
    // nothing.
    auto args = demoArgs(writeScript("wait 0.2\ndrag field:sticker -300 0\nwait 0.2\n").string());
    args.insert(args.end(), {"--frame-stats", stats.string()});
    RunResult r = run(GLIMMER_DEMO_BINARY, dir_, args);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::ifstream in(stats);
    std::string header;
    std::getline(in, header);
    EXPECT_EQ(header, "frame\tcpu_ms\tdrawn_px\tcache_misses");
    struct Row {
        long long frame, drawn;
        double cpu;
        unsigned misses;
    };
    std::vector<Row> rows;
    for (Row row; in >> row.frame >> row.cpu >> row.drawn >> row.misses;) rows.push_back(row);
    // Two waits of 0.2 s are about 12 frames each at 60 per second, and the drag adds ten. The
    // check also guards the access to rows[0] below.
    ASSERT_GT(rows.size(), 30u);
    // The first frame has to paint the whole window and fill the caches.
    EXPECT_EQ(rows[0].drawn, 1920LL * 1080);
    EXPECT_GT(rows[0].misses, 0u);
    std::vector<size_t> drawing;
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].frame, static_cast<long long>(i + 1));
        EXPECT_GE(rows[i].cpu, 0);
        // The first frame is left out because it draws everything in any case.
        if (i > 0 && rows[i].drawn > 0) drawing.push_back(i);
    }
    // Nothing moves but the sticker, in the drag's ten moves: only around it is drawn.
    ASSERT_EQ(drawing.size(), 10u);
    // Ten entries whose first and last are 9 apart are consecutive, so the drag moves the sticker
    // on every frame without a pause.
    EXPECT_EQ(drawing.back() - drawing.front(), 9u);
    for (size_t i : drawing) {
        // A tenth of the window is 207,360 px. The sticker is 200 px square and moves 30 px a
        // frame, so its old and new places together cover about 230 × 200 = 46,000 px.
        EXPECT_LT(rows[i].drawn, 1920LL * 1080 / 10);
        // Moving the sticker must reuse what is already cached.
        EXPECT_EQ(rows[i].misses, 0u);
    }
    EXPECT_EQ(rows.back().drawn, 0);
}
