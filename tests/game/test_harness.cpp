// The harness itself: what a test makes in the temp folder is gone when the test ends.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "GameHarness.h"

using namespace gametest;

TEST(Harness, FoldersItMadeAreGoneWhenTheTestsProcessEnds) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // A test's process: a folder of its own and the harness's file store, both holding files.
        std::ofstream(freshDir("own") + "/note.txt") << "x";
        {
            GameHarness h(GameHarness::Store::File);
            h.prefs().setInt("coin", 5);
        }
        std::exit(0);  // as a test's process ends: static objects are destroyed
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    const std::string prefix = "glimmer-game-" + std::to_string(child) + "-";
    for (const char* tag : {"own", "FoldersItMadeAreGoneWhenTheTestsProcessEnds"}) {
        const auto dir = std::filesystem::temp_directory_path() / (prefix + tag);
        EXPECT_FALSE(std::filesystem::exists(dir)) << dir;
    }
}
