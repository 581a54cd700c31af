// The desktop program launcher with recording stand-ins first on PATH: the exact argument
// vector reaches the program with no shell in between, output and exit codes come back
// through poll(), and headless runs start nothing.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "StandIns.h"
#include "core/Log.h"
#include "desktop/ProgramLauncher.h"

using platform::ProgramLauncher;
using testing_platform::StandIns;

namespace {

// Polls until every started program has ended (at most a few seconds).
void waitAll(ProgramLauncher& launcher) {
    // At most 500 rounds of 10 milliseconds, so about five seconds before a program that hangs
    // fails the test.
    for (int i = 0; i < 500 && launcher.running() > 0; ++i) {
        launcher.poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // A failed ASSERT leaves just this helper; the calling test carries on with its next line.
    ASSERT_EQ(launcher.running(), 0u) << "a stand-in did not end";
}

}  // namespace

TEST(ProgramLauncher, PassesEveryArgumentAsItIsWithNoShell) {
    StandIns bin("launcher-args");
    bin.recorder("xdg-email");
    ProgramLauncher launcher(false);
    // Two of the arguments below would create this file if a shell expanded or split them, so its
    // absence shows that none did.
    const std::string marker = bin.dir() + "/shell-ran";
    // The remaining entries cover what quoting or splitting tends to damage: double spaces, both
    // kinds of quotes, a line break, a glob and an empty last argument.
    const std::vector<std::string> argv = {"xdg-email",
                                           "--subject",
                                           "Check out my Glimmer Squad!",
                                           "--body",
                                           "<html><body><b>x</b></body></html>",
                                           "two  spaces 'quoted' \"double\"",
                                           "$(touch " + marker + ")",
                                           "; touch " + marker,
                                           "line\nbreak",
                                           "*",
                                           ""};
    ASSERT_TRUE(launcher.start(argv));
    EXPECT_EQ(launcher.running(), 1u);
    waitAll(launcher);
    // The recorder keeps the arguments without the program's name, hence begin() + 1; the outer
    // list of one entry also checks that it ran exactly once.
    EXPECT_EQ(bin.calls("xdg-email"),
              (std::vector<std::vector<std::string>>{std::vector<std::string>(argv.begin() + 1, argv.end())}));
    EXPECT_FALSE(std::filesystem::exists(marker)) << "an argument was read by a shell";
}

TEST(ProgramLauncher, HandsBackOutputAndExitCodeFromPoll) {
    StandIns bin("launcher-output");
    // The doubled backslash leaves \n for the script's printf to turn into a line break, and the
    // exit code of 3 shows that output is handed back from a failing program too.
    bin.script("picker", "printf '/home/me/Pictures/cat.png\\n'\nexit 3\n");
    ProgramLauncher launcher(false);
    std::vector<ProgramLauncher::Ended> ended;
    // The callback writes to ended by reference during the polls in waitAll, so the vector has to
    // outlive them.
    ASSERT_TRUE(
        launcher.start({"picker", "--file-selection"}, [&](const ProgramLauncher::Ended& e) { ended.push_back(e); }));
    EXPECT_TRUE(ended.empty()) << "nothing comes back inside the call";
    waitAll(launcher);
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended[0].exitCode, 3);
    // The trailing line break is kept, so a caller that wants a bare path has to strip it.
    EXPECT_EQ(ended[0].output, "/home/me/Pictures/cat.png\n");
}

TEST(ProgramLauncher, HeadlessStartsNothingAndLogsTheExactArgumentsInOneLine) {
    StandIns bin("launcher-headless");
    bin.recorder("notify-send");
    ProgramLauncher launcher(true);
    engine::Log::Capture log;
    // The last argument holds quotes and a line break; both must be escaped for the log entry to
    // stay on one line.
    EXPECT_FALSE(launcher.start({"notify-send", "--app-name=Glimmer Squad", "--", "Hello there", "say \"hi\"\nnow"}));
    EXPECT_EQ(launcher.running(), 0u);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(
        log.lines()[0],
        R"(Headless, not started: ["notify-send","--app-name=Glimmer Squad","--","Hello there","say \"hi\"\nnow"])");
    // A program started by mistake would need a moment to leave its record; checking at once could
    // miss it.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_TRUE(bin.calls("notify-send").empty());
}

TEST(ProgramLauncher, AProgramThatCannotStartIsOneLogLine) {
    StandIns bin("launcher-missing");
    ProgramLauncher launcher(false);
    engine::Log::Capture log;
    // The failure is known inside the call: start() returns false and the program is not counted
    // as running.
    EXPECT_FALSE(launcher.start({"glimmer-no-such-program"}));
    // An empty vector has no program to name, so it is refused with a message of its own.
    EXPECT_FALSE(launcher.start({}));
    EXPECT_EQ(launcher.running(), 0u);
    EXPECT_EQ(log.lines(),
              (std::vector<std::string>{"Programs: could not start glimmer-no-such-program: No such file or directory",
                                        "Programs: nothing to start (no program named)"}));
    EXPECT_FALSE(ProgramLauncher::onPath("glimmer-no-such-program"));
    bin.recorder("xdg-email");
    EXPECT_TRUE(ProgramLauncher::onPath("xdg-email"));
}
