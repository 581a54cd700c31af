// Pictures on disk: a full disk, links, FIFOs, quit signals and what a killed game left.
#include "GameE2E.h"

using namespace gamee2e;

// ---- Pictures on disk: a full disk, links, FIFOs ----

namespace {

// The box of the confirmation's text (LookScreen.json: lblConfirm in its panel).
const Rect kConfirmText{570, 380, 780, 300};

std::string bytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

TEST_F(GameE2E, APhotoOnAFullDiskIsNotKeptCutOffAndTheConfirmationSaysSo) {
    // 128 KiB: a few pages of the look's JPEG, which takes some 300 KB.
    testing_fixtures::SmallDisk disk(dir_ / "pictures", 128 << 10);
    if (!disk.ready()) GTEST_SKIP() << disk.why();
    e2e::RunResult r = playWith("photo_dressed", {"--now", "2025-02-03 14:05:09"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.err.find("Photo album: the screenshot was not saved"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("Screenshot saved to: /"), std::string::npos) << r.err;
    EXPECT_EQ(namesIn(dir_ / "pictures" / "MyScreenshotFolder"), std::set<std::string>{}) << "nothing, not even a part";

    // With room, the same look is kept and the confirmation's text is another.
    const fs::path roomy = dir_ / "roomy";
    fs::create_directories(roomy / "data");
    e2e::RunResult kept = playWith("photo_dressed", {"--now", "2025-02-03 14:05:09"}, roomy);
    ASSERT_EQ(kept.exitCode, 0) << kept.err;
    ASSERT_EQ(filesIn(roomy / "pictures" / "MyScreenshotFolder").size(), 1u);
    Shot failed = shot("confirm.png"), saved = shot("confirm.png", roomy);
    ASSERT_TRUE(failed.ok() && saved.ok());
    EXPECT_GT(failed.differingPixels(saved, kConfirmText), kConfirmText.w * kConfirmText.h / 50);
    EXPECT_LT(failed.meanDifference(saved, {0, 0, 1920, 300}), 1.0) << "the rest of the screen is the same";
}

TEST_F(GameE2E, TheTKeyOnAFullDiskLeavesTheEarlierScreenshotAsItWas) {
    // 1 MiB: room for the store, not for a picture at four times the screen's size.
    testing_fixtures::SmallDisk disk(dir_ / "data", 1 << 20);
    if (!disk.ready()) GTEST_SKIP() << disk.why();
    const std::string earlier = "the screenshot of an earlier run";
    std::ofstream(dir_ / "data" / "Screenshot.png", std::ios::binary) << earlier;
    e2e::RunResult r = play("menu_capture");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.err.find("Capture: could not write \"" + (dir_ / "data" / "Screenshot.png").string() + "\""),
              std::string::npos)
        << r.err;
    EXPECT_TRUE(bytesOf(dir_ / "data" / "Screenshot.png") == earlier) << "the earlier screenshot was written over";
    for (const std::string& name : namesIn(dir_ / "data"))
        EXPECT_TRUE(name == "Screenshot.png" || name == "picture-cache" || name == "glimmer.lock" ||
                    name.rfind("prefs.sqlite3", 0) == 0)
            << name;
}

TEST_F(GameE2E, PicturesAreNeverWrittenThroughALinkPlacedUnderTheirNames) {
    const fs::path outside = dir_ / "outside.png";
    std::ofstream(outside) << "not the game's";
    fs::create_symlink(outside, dir_ / "data" / "Screenshot.png");
    fs::create_directories(dir_ / "pictures" / "MyScreenshotFolder");
    fs::create_symlink(outside, dir_ / "pictures" / "MyScreenshotFolder" / "MyScreenshot_02-05-09_03-02-25.jpg");
    ASSERT_EQ(play("menu_capture").exitCode, 0);
    ASSERT_EQ(playWith("photo_now", {"--scene", "Completed", "--now", "2025-02-03 14:05:09"}).exitCode, 0);
    EXPECT_TRUE(bytesOf(outside) == "not the game's") << "written through a link";

    // The T key's picture took the link's place; the album's went beside the link.
    EXPECT_FALSE(fs::is_symlink(dir_ / "data" / "Screenshot.png"));
    Shot capture = shot("Screenshot.png", dir_ / "data");
    ASSERT_TRUE(capture.ok());
    EXPECT_EQ(capture.width(), 4 * 1920);
    const fs::path album = dir_ / "pictures" / "MyScreenshotFolder";
    EXPECT_EQ(namesIn(album),
              (std::set<std::string>{"MyScreenshot_02-05-09_03-02-25-2.jpg", "MyScreenshot_02-05-09_03-02-25.jpg"}));
    EXPECT_TRUE(fs::is_symlink(album / "MyScreenshot_02-05-09_03-02-25.jpg"));
    EXPECT_FALSE(fs::is_symlink(album / "MyScreenshot_02-05-09_03-02-25-2.jpg"));
    EXPECT_TRUE(shot("MyScreenshot_02-05-09_03-02-25-2.jpg", album).ok());
}

TEST_F(GameE2E, FifosInThePictureCacheHoldNoFrameAndSigtermEndsEveryRunAtOnce) {
    ASSERT_EQ(play("menu_shot").exitCode, 0);
    Shot menu = shot("menu.png");
    ASSERT_TRUE(menu.ok());
    // Each cached picture's file becomes a FIFO that nothing ever writes into.
    auto fifos = [&] {
        int made = 0;
        for (const fs::path& f : filesIn(dir_ / "data" / "picture-cache")) {
            if (f.extension() != ".px") continue;
            fs::remove(f);
            made += mkfifo(f.c_str(), 0644) == 0;
        }
        return made;
    };
    ASSERT_GT(fifos(), 0);
    {
        const e2e::Started game = e2e::start(GLIMMER_BINARY, dir_, gameArgs("menu_shot", dir_));
        e2e::Child child(game.pid);
        ASSERT_EQ(child.wait(60), 0) << "the run did not end";
        EXPECT_LT(shot("menu.png").meanDifference(menu, {0, 0, 1920, 1080}), 0.5)
            << "the pictures are drawn all the same";
        for (const fs::path& f : filesIn(dir_ / "data" / "picture-cache"))
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(f))) << f << " is a file again";
    }
    // However a run goes on (on its own, a script of a day, the monkey), SIGTERM ends it
    // within a second (more under the sanitizers), the FIFOs back in the cache.
    const std::string script = std::string(GLIMMER_GAME_SCRIPTS) + "/wait_a_day.autoplay";
    const struct {
        const char* what;
        std::vector<std::string> more;
    } runs[] = {
        {"headless", {}}, {"a script of a day", {"--autoplay", script}}, {"the monkey", {"--monkey", "3:100000"}}};
    for (const auto& run : runs) {
        SCOPED_TRACE(run.what);
        ASSERT_GT(fifos(), 0);
        std::vector<std::string> args = {
            "--headless", "--data-dir", (dir_ / "data").string(), "--pictures-dir", (dir_ / "pictures").string(),
            "--ads",      "empty"};
        args.insert(args.end(), run.more.begin(), run.more.end());
        const e2e::Started game = e2e::start(GLIMMER_BINARY, dir_, args);
        e2e::Child child(game.pid);
        ASSERT_EQ(child.wait(1.5), -2) << "it ended by itself";
        kill(game.pid, SIGTERM);
        const auto sent = std::chrono::steady_clock::now();
        const int code = child.wait(5);
        const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - sent).count();
        EXPECT_EQ(code, 0) << e2e::readText(game.errFile);
        EXPECT_LT(took, GLIMMER_SIGTERM_SECONDS);
    }
}

// A quit signal that comes while the game starts ends it with its dump, however the start
// goes: SIGHUP (the terminal closed) as SIGINT and SIGTERM do, and a start held up by a
// mapping file of 50,000 controllers (a real database has some 2,000) too.
TEST_F(GameE2E, AQuitSignalDuringTheStartEndsTheGameWithItsDump) {
    const struct {
        const char* name;
        int signal;
        size_t mappings;  // lines of the data dir's gamecontrollerdb.txt
    } cases[] = {
        {"SIGINT", SIGINT, 0},
        {"SIGTERM", SIGTERM, 0},
        {"SIGHUP", SIGHUP, 0},
        {"SIGTERM with a huge mapping file", SIGTERM, 50000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path where = dir_ / ("case" + std::to_string(&c - cases)), data = where / "data";
        fs::create_directories(data);
        {
            std::ofstream db(data / "gamecontrollerdb.txt");
            for (size_t i = 0; i < c.mappings; ++i)
                db << "03000000" << std::hex << std::setw(8) << std::setfill('0') << i << std::setw(16) << i * 7919
                   << std::dec << ",Pad " << i << ",a:b0,b:b1,x:b2,y:b3,leftx:a0,lefty:a1,platform:Linux,\n";
        }
        const e2e::Started game = e2e::start(GLIMMER_BINARY, where,
                                             {"--headless", "--data-dir", data.string(), "--pictures-dir",
                                              (where / "pictures").string(), "--dump-on-exit", "end.json"});
        e2e::Child child(game.pid);
        // The lock is taken once the game can answer a signal.
        for (int i = 0; i < 2000 && !fs::exists(data / "glimmer.lock"); ++i) usleep(1000);
        kill(game.pid, c.signal);
        EXPECT_EQ(child.wait(5), 0) << e2e::readText(game.errFile);
        EXPECT_EQ(dump("end.json", where)["scene"], "MainMenu");
    }
}

// A game killed while it writes the big screenshot (SIGKILL, or a second quit signal while
// it finishes the picture as it ends) leaves the picture's unfinished file; the next start
// removes it, and nothing else.
TEST_F(GameE2E, WhatAGameKilledDuringTheBigScreenshotLeftIsRemovedByTheNextStart) {
    const struct {
        const char* name;
        std::vector<int> signals;
    } cases[] = {
        {"SIGKILL", {SIGKILL}},
        {"SIGHUP twice", {SIGHUP, SIGHUP}},
        {"SIGTERM twice", {SIGTERM, SIGTERM}},
    };
    std::ofstream(dir_ / "capture.autoplay") << "wait 0.5\nkey T\nwait 600\n";
    auto unfinished = [](const fs::path& data) {
        std::set<std::string> out;
        for (const std::string& name : namesIn(data))
            if (name.rfind(".Screenshot.png-", 0) == 0) out.insert(name);
        return out;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path where = dir_ / ("case" + std::to_string(&c - cases)), data = where / "data";
        fs::create_directories(data);
        std::ofstream(data / ".mine.part") << "the player's";
        const e2e::Started game = e2e::start(GLIMMER_BINARY, where,
                                             {"--headless", "--data-dir", data.string(), "--pictures-dir",
                                              (where / "pictures").string(), "--autoplay",
                                              (dir_ / "capture.autoplay").string()});
        e2e::Child child(game.pid);
        for (int i = 0; i < 30000 && unfinished(data).empty(); ++i) usleep(1000);
        ASSERT_FALSE(unfinished(data).empty()) << "no capture under way\n" << e2e::readText(game.errFile);
        for (int sig : c.signals) {
            kill(game.pid, sig);
            usleep(20000);
        }
        ASSERT_EQ(child.wait(10), -1) << "killed\n" << e2e::readText(game.errFile);
        ASSERT_FALSE(unfinished(data).empty()) << "the picture was finished after all";

        const e2e::RunResult next = play("first_start", where);
        EXPECT_EQ(next.exitCode, 0) << next.err;
        EXPECT_EQ(unfinished(data), std::set<std::string>{});
        EXPECT_NE(next.err.find("Data dir: removed what an earlier run left half-written"), std::string::npos)
            << next.err;
        EXPECT_EQ(e2e::readText(data / ".mine.part"), "the player's");
    }
}
