// The harness itself: what a test makes in the temp folder is gone when the test ends.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "GameHarness.h"
#include "app/Autoplay.h"
#include "ui/Button.h"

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

// A test's press and a script's click find a button by the same rule and press it with the
// same input: a button whose component is switched off is not there for the pointer, so
// neither finds it, and both press it once it is back on.
TEST(Harness, PressesWhatAScriptsClickPressesAndNothingElse) {
    GameHarness h;
    ASSERT_TRUE(h.load("MainMenu"));
    h.wait(1.5);  // the menu's entrance
    app::Autoplay script(h.engine(), {[&] {
                                          h.engine().step(1.0f / 60);
                                          return true;
                                      },
                                      {},
                                      {}});
    auto clicks = [&](const std::string& target) {
        std::istringstream in("click " + target + "\n");
        std::ostringstream err;
        return script.run(in, err) == 0;
    };
    engine::Node* play = h.buttonFor("OnButtonPlay");
    ASSERT_NE(play, nullptr);
    auto* button = play->get<engine::ui::Button>();
    button->setEnabled(false);
    EXPECT_EQ(h.buttonFor("OnButtonPlay"), nullptr);
    EXPECT_FALSE(h.press("OnButtonPlay"));
    EXPECT_FALSE(clicks("handler:OnButtonPlay"));
    h.frames(2);
    EXPECT_EQ(h.scene(), "MainMenu");
    button->setEnabled(true);
    EXPECT_EQ(h.buttonFor("OnButtonPlay"), play);
    EXPECT_TRUE(clicks("handler:OnButtonPlay"));
    h.frames(2);
    EXPECT_EQ(h.scene(), "CharSelect");
}
