// The game in a real window, as every desktop player has it: Xvfb with openbox, the window at
// 1280×720, driven only by real X input from xdotool at the letterboxed positions of what is
// pressed (mouse clicks, the wheel over an item panel, a sticker dragged with the button
// held, Esc, F11 and Alt+Enter and back, resizes to a wide and to a square window, where the
// rest of the road is played). The window is closed
// through the window manager; the game's state is read from the dump it writes as it quits
// (--dump-on-exit) and from the store with sqlite3, and matches a headless run of the same
// road. The window keeps its minimum size however it started and whatever F11 did.
// GLIMMER_WINDOW_SHOTS=DIR keeps the screen's pictures there. Sharing by e-mail from a
// window reaches a stand-in xdg-email (or none) on PATH, and a composer that does not open
// is told on the screen.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "GameWindow.h"
#include "RunBinary.h"
#include "Shot.h"
#include "XDisplay.h"

namespace fs = std::filesystem;
using e2e::GameWindow;
using e2e::Point;
using nlohmann::json;

namespace {

// The X display's screen.
constexpr int kScreenW = 1600, kScreenH = 900;

// A window of another shape than the design space's: the picture keeps its shape, centred,
// with black bars on the sides left over.
struct OtherShape {
    const char* shot;  // the picture's file
    int w, h;
    std::vector<std::pair<int, int>> bars;  // points in the bars
    e2e::Rect screen;                       // where the screen itself shows
};
const OtherShape kWide{
    "letterboxed.png", 1400, 600, {{20, 300}, {150, 300}, {1250, 300}, {1380, 300}}, {200, 100, 1000, 400}};
const OtherShape kSquare{"square.png", 800, 800, {{400, 20}, {400, 150}, {400, 650}, {400, 780}}, {100, 250, 600, 300}};

// Resizes the window to the shape and looks at its picture, kept in dir.
void resizeTo(const GameWindow& w, const OtherShape& shape, const fs::path& dir) {
    ASSERT_TRUE(w.xdotool({"windowsize", w.id(), std::to_string(shape.w), std::to_string(shape.h)}));
    ASSERT_TRUE(w.waitForSize(shape.w, shape.h));
    ASSERT_TRUE(w.settle());
    e2e::Shot shot = w.capture();
    ASSERT_TRUE(shot.ok());
    EXPECT_TRUE(shot.save(dir / shape.shot));
    for (const auto& [x, y] : shape.bars) {
        const SDL_Color bar = shot.at(x, y);
        EXPECT_TRUE(bar.r < 16 && bar.g < 16 && bar.b < 16) << "bar at " << x << "," << y << ": " << e2e::rgb(bar);
    }
    EXPECT_GT(shot.brightness(shape.screen), 300) << "the screen itself, pale pink";
}

// Design-space centres of what the road presses (as the scene data lays them out).
constexpr Point kPlay{1280, 600}, kMia{515, 555}, kDressButton{115, 305}, kDressPanel{1670, 545}, kNext{1817.5, 1007.5},
    kStickerButton{115, 755}, kFirstSticker{1765, 365}, kNewSticker{960, 540}, kSave{1650, 990},
    kSaveToGallery{1530, 410}, kOk{960, 755};
// Three wheel steps (240 panel pixels) bring the fourth dress (d4, at 1575,737 before) up to
// where the second (d2) was: a press there picks d4 only if the panel scrolled.
constexpr Point kFourthDressScrolled{1575, 497};
constexpr Point kStickerDrag{-400, -200};

class RealWindow : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("glimmer-window-e2e-" + std::to_string(getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "data");
    }
    void TearDown() override {
        if (const char* keep = std::getenv("GLIMMER_WINDOW_SHOTS"); keep && *keep)
            for (const auto& e : fs::directory_iterator(dir_))
                if (e.path().extension() == ".png")
                    fs::copy_file(e.path(), fs::path(keep) / e.path().filename(), fs::copy_options::overwrite_existing);
        if (!HasFailure()) fs::remove_all(dir_);
    }
    std::string sql(const fs::path& d, const std::string& query) {
        e2e::RunResult r = e2e::run("sqlite3", d, {"-batch", (d / "data" / "prefs.sqlite3").string(), query});
        EXPECT_EQ(r.exitCode, 0) << query << "\n" << r.err;
        return r.out;
    }
    // The game's window once it is ready, or empty. SDL may make the window anew for its
    // renderer, so the first one named may go; the game gives the one it keeps its icon.
    static std::string waitForWindow(const e2e::XDisplay& x) {
        for (int i = 0; i < 600; ++i) {
            std::istringstream ids(x.tool("xdotool", {"search", "--name", "^Glimmer Squad$"}).out);
            for (std::string id; std::getline(ids, id);)
                if (x.tool("xprop", {"-id", id, "_NET_WM_ICON"}).out.find("Icon (") != std::string::npos) return id;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return {};
    }
    fs::path dir_;
};

// The state of a dump without the stickers' positions, which a real pointer reaches only to
// the nearest screen pixel; and those positions.
json withoutPositions(json state) {
    state["tOther"].erase("EXTRA_POS");
    return state;
}

void expectNear(const json& pos, Point want, double z, const char* what) {
    ASSERT_TRUE(pos.is_array() && pos.size() == 3) << what << ": " << pos;
    // One screen pixel of the smallest window (1400×600) is 1.8 design pixels.
    EXPECT_NEAR(pos[0].get<double>(), want.x, 4) << what;
    EXPECT_NEAR(pos[1].get<double>(), want.y, 4) << what;
    EXPECT_EQ(pos[2].get<double>(), z) << what;
}

// The game in a 1280×720 window on x, its clock at 2026-03-02 10:00, no ads, its store
// dumped to end.json at exit.
e2e::Started startRoadGame(const fs::path& dir, const e2e::XDisplay& x) {
    return e2e::start(GLIMMER_BINARY, dir,
                      {"--window", "1280x720", "--data-dir", (dir / "data").string(), "--pictures-dir",
                       (dir / "pictures").string(), "--now", "2026-03-02 10:00:00", "--ads", "empty", "--dump-on-exit",
                       (dir / "end.json").string()},
                      // A real video driver; the display libraries it loads leave what LeakSanitizer cannot name.
                      {"DISPLAY=" + x.name(), "SDL_VIDEODRIVER", "WAYLAND_DISPLAY", "LSAN_OPTIONS=detect_leaks=0"});
}

}  // namespace

TEST_F(RealWindow, PlayedWithRealInputTheGameEndsWhereAHeadlessRunOfTheSameRoadDoes) {
    e2e::XDisplay x(dir_, std::to_string(kScreenW) + "x" + std::to_string(kScreenH) + "x24",
                    e2e::XDisplay::Manager::Openbox);
    ASSERT_TRUE(x.ok()) << x.log();
    const e2e::Started started = startRoadGame(dir_, x);
    e2e::Child game(started.pid);
    const std::string id = waitForWindow(x);
    ASSERT_FALSE(id.empty()) << "no window\n" << e2e::readText(started.errFile);
    GameWindow w(x, id);
    ASSERT_TRUE(w.waitForSize(1280, 720));
    ASSERT_TRUE(w.focus());
    ASSERT_TRUE(w.settle()) << "the main menu's entrance never ended";
    EXPECT_TRUE(x.capture("root").save(dir_ / "menu.png"));

    // Play, a character, Esc back to the characters, the character again.
    for (Point p : {kPlay, kMia}) {
        ASSERT_TRUE(w.click(p));
        ASSERT_TRUE(w.settle());
    }
    ASSERT_TRUE(w.key("Escape"));
    ASSERT_TRUE(w.settle());
    ASSERT_TRUE(w.click(kMia));
    ASSERT_TRUE(w.settle());
    // The dress panel, scrolled with the wheel, and the fourth dress where the second was.
    ASSERT_TRUE(w.click(kDressButton));
    ASSERT_TRUE(w.settle());
    ASSERT_TRUE(w.wheelDown(kDressPanel, 3));
    ASSERT_TRUE(w.settle());
    ASSERT_TRUE(w.click(kFourthDressScrolled));
    ASSERT_TRUE(w.settle());

    // F11: the window fills the screen, and a press lands where the bigger picture puts it.
    ASSERT_TRUE(w.key("F11"));
    ASSERT_TRUE(w.waitForSize(kScreenW, kScreenH)) << "F11 did not make the window fill the screen";
    ASSERT_TRUE(w.settle());
    EXPECT_TRUE(x.capture("root").save(dir_ / "fullscreen.png"));
    ASSERT_TRUE(w.click(kNext));
    ASSERT_TRUE(w.settle());
    ASSERT_TRUE(w.key("F11"));
    ASSERT_TRUE(w.waitForSize(1280, 720)) << "F11 again did not give the window back its size";

    // A wide window: the design space keeps its shape, with bars at the sides.
    ASSERT_NO_FATAL_FAILURE(resizeTo(w, kWide, dir_));

    // Alt+Enter does what F11 does, and gives back the window of the size it had.
    ASSERT_TRUE(w.key("alt+Return"));
    ASSERT_TRUE(w.waitForSize(kScreenW, kScreenH)) << "Alt+Enter did not make the window fill the screen";
    ASSERT_TRUE(w.settle());
    ASSERT_TRUE(w.key("alt+Return"));
    ASSERT_TRUE(w.waitForSize(kWide.w, kWide.h)) << "Alt+Enter again did not give the window back its size";

    // A square window: the bars go above and below, and the rest of the road is played there.
    ASSERT_NO_FATAL_FAILURE(resizeTo(w, kSquare, dir_));

    // A sticker, dragged with the button held, then Next keeps where it was dropped.
    for (Point p : {kStickerButton, kFirstSticker}) {
        ASSERT_TRUE(w.click(p));
        ASSERT_TRUE(w.settle());
    }
    ASSERT_TRUE(w.drag(kNewSticker, kStickerDrag));
    ASSERT_TRUE(w.settle());
    ASSERT_TRUE(w.click(kNext));
    ASSERT_TRUE(w.settle());
    // Kept in the gallery: the save popup, its gallery button, the confirmation's OK.
    for (Point p : {kSave, kSaveToGallery, kOk}) {
        ASSERT_TRUE(w.click(p));
        ASSERT_TRUE(w.settle());
    }
    EXPECT_TRUE(x.capture("root").save(dir_ / "completed.png"));

    // Closed through the window manager, as its close button does: the game quits cleanly
    // and writes its dump.
    ASSERT_EQ(x.tool("wmctrl", {"-c", "Glimmer Squad"}).exitCode, 0);
    ASSERT_EQ(game.wait(30), 0) << e2e::readText(started.errFile);
    std::ifstream in(dir_ / "end.json");
    ASSERT_TRUE(in) << "no dump at exit";
    const json end = json::parse(in);
    EXPECT_EQ(end["scene"], "Completed");
    const json& state = end["state"];
    EXPECT_EQ(state["tCharacter"]["BODY"], "body2");
    EXPECT_EQ(state["tCharacter"]["DRESS"], "d4") << "the wheel scrolled the panel before the press";
    EXPECT_EQ(state["tOther"]["EXTRA_SP"], json::parse(R"(["e1"])"));
    expectNear(state["tOther"]["EXTRA_POS"][0], kStickerDrag, 0, "the sticker");
    EXPECT_EQ(state["numOfHero"], 1);

    // The store, read by the sqlite3 tool, holds the look.
    EXPECT_EQ(sql(dir_,
                  "select key || '=' || value from prefs where key in "
                  "('numOfHero', 'BODY1', 'DRESS1', 'EXTRA_CT1', 'EXTRA_SP1_ID_0', 'coin') order by key"),
              "BODY1=body2\nDRESS1=d4\nEXTRA_CT1=1\nEXTRA_SP1_ID_0=e1\ncoin=1000\nnumOfHero=1\n");
    EXPECT_NEAR(std::stod(sql(dir_, "select value from prefs where key = 'EXTRA_POSX1_ID_0'")), kStickerDrag.x, 4);

    // The same road headless, through the autoplay driver, ends in the same state.
    const fs::path headless = dir_ / "headless";
    fs::create_directories(headless / "data");
    e2e::RunResult r = e2e::run(GLIMMER_BINARY, headless,
                                {"--headless", "--data-dir", (headless / "data").string(), "--pictures-dir",
                                 (headless / "pictures").string(), "--now", "2026-03-02 10:00:00", "--ads", "empty",
                                 "--autoplay", std::string(GLIMMER_GAME_SCRIPTS) + "/window_road.autoplay"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::ifstream hin(headless / "end.json");
    const json played = json::parse(hin);
    EXPECT_EQ(withoutPositions(state), withoutPositions(played["state"]));
    expectNear(played["state"]["tOther"]["EXTRA_POS"][0], kStickerDrag, 0, "the headless sticker");
}

// The controller's whole road (road_pad.autoplay) played with keys alone through real X
// input: each controller button as the key that does what it does (the D-pad as the arrows,
// south as Enter, east as Esc, west as Ctrl+Z), each wait of the script a little longer in
// real time. It ends in the store the mouse road ends in headless, and the game ends as the
// road does: Esc on the main menu, Yes to its question.
TEST_F(RealWindow, TheWholeRoadByKeyboardAloneEndsInTheMouseRoadsStore) {
    const std::string prefs =
        "create table prefs(key TEXT PRIMARY KEY NOT NULL, value NOT NULL);"
        "insert into prefs values('PlayDate', '2026-03-01 09:30:00');";
    sql(dir_, prefs);
    e2e::XDisplay x(dir_, "1600x900x24", e2e::XDisplay::Manager::Openbox);
    ASSERT_TRUE(x.ok()) << x.log();
    const e2e::Started started = startRoadGame(dir_, x);
    e2e::Child game(started.pid);
    const std::string id = waitForWindow(x);
    ASSERT_FALSE(id.empty()) << "no window\n" << e2e::readText(started.errFile);
    GameWindow w(x, id);
    ASSERT_TRUE(w.waitForSize(1280, 720));
    ASSERT_TRUE(w.focus());
    const std::map<std::string, std::string> keys = {{"dpup", "Up"},       {"dpdown", "Down"}, {"dpleft", "Left"},
                                                     {"dpright", "Right"}, {"a", "Return"},    {"x", "ctrl+z"},
                                                     {"b", "Escape"}};
    std::ifstream script(std::string(GLIMMER_GAME_SCRIPTS) + "/road_pad.autoplay");
    ASSERT_TRUE(script);
    int line = 0;
    for (std::string text; std::getline(script, text);) {
        ++line;
        std::istringstream words(text);
        std::string command, argument;
        words >> command >> argument;
        if (command == "wait") {
            std::this_thread::sleep_for(std::chrono::duration<double>(std::max(0.4, 2 * std::stod(argument))));
        } else if (command == "pad") {
            ASSERT_TRUE(keys.count(argument)) << "line " << line << ": no key for " << argument;
            ASSERT_TRUE(w.key(keys.at(argument))) << "line " << line;
        } else {
            ASSERT_TRUE(command.empty() || command[0] == '#' || command.rfind("expect-", 0) == 0 || command == "dump")
                << "line " << line << ": " << text;
        }
    }
    ASSERT_EQ(game.wait(30), 0) << "the game did not end by its Yes\n" << e2e::readText(started.errFile);
    std::ifstream in(dir_ / "end.json");
    ASSERT_TRUE(in) << "no dump at exit";
    const json end = json::parse(in);
    const std::string store = sql(dir_, "select key, value, typeof(value) from prefs order by key");

    // The mouse road, headless, from the same store.
    const fs::path mouse = dir_ / "mouse";
    fs::create_directories(mouse / "data");
    sql(mouse, prefs);
    e2e::RunResult r = e2e::run(GLIMMER_BINARY, mouse,
                                {"--headless", "--data-dir", (mouse / "data").string(), "--pictures-dir",
                                 (mouse / "pictures").string(), "--now", "2026-03-02 10:00:00", "--ads", "empty",
                                 "--autoplay", std::string(GLIMMER_GAME_SCRIPTS) + "/road_mouse.autoplay"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::ifstream min(mouse / "end.json");
    const json played = json::parse(min);
    EXPECT_EQ(end["scene"], "MainMenu");
    EXPECT_EQ(end["state"], played["state"]);
    EXPECT_EQ(end["records"], played["records"]);
    EXPECT_EQ(store, sql(mouse, "select key, value, typeof(value) from prefs order by key"));
}

// Below 320×180 nothing on screen is readable: the window manager is asked to keep the window
// at least that big, whether the game started in a window or filling the screen, and after it
// went to fill the screen and came back; a resize below that ends at the minimum.
struct MinimumCase {
    const char* name;
    bool startsFullscreen;
    int toggles;  // F11 presses before the window is shrunk; it is in a window after them
};

void PrintTo(const MinimumCase& c, std::ostream* os) { *os << c.name; }

class WindowMinimum : public RealWindow, public ::testing::WithParamInterface<MinimumCase> {};

TEST_P(WindowMinimum, IsAskedOfTheWindowManagerAndHoldsAgainstAResize) {
    const MinimumCase& c = GetParam();
    e2e::XDisplay x(dir_, "1024x768x24", e2e::XDisplay::Manager::Openbox);
    ASSERT_TRUE(x.ok()) << x.log();
    std::vector<std::string> args = {"--window", "640x360", "--data-dir", (dir_ / "data").string(), "--ads", "empty"};
    if (c.startsFullscreen) args.push_back("--fullscreen");
    const e2e::Started started = e2e::start(
        GLIMMER_BINARY, dir_, args,
        {"DISPLAY=" + x.name(), "SDL_VIDEODRIVER", "WAYLAND_DISPLAY", "LSAN_OPTIONS=detect_leaks=0"});
    e2e::Child game(started.pid);
    const std::string id = waitForWindow(x);
    ASSERT_FALSE(id.empty()) << "no window\n" << e2e::readText(started.errFile);
    GameWindow w(x, id);
    bool fullscreen = c.startsFullscreen;
    ASSERT_TRUE(fullscreen ? w.waitForSize(1024, 768) : w.waitForSize(640, 360));
    ASSERT_TRUE(w.focus());
    for (int i = 0; i < c.toggles; ++i) {
        ASSERT_TRUE(w.key("F11"));
        fullscreen = !fullscreen;
        int cw = 0, ch = 0;
        ASSERT_TRUE(fullscreen ? w.waitForSize(1024, 768) : w.waitForSize(640, 360))
            << "after F11 press " << i + 1 << " the window is " << (w.size(cw, ch), cw) << "x" << ch;
    }
    ASSERT_FALSE(fullscreen) << "the case ends in a window";
    EXPECT_TRUE(w.waitForMinimum(320, 180)) << x.tool("xprop", {"-id", id, "WM_NORMAL_HINTS"}).out;
    ASSERT_TRUE(w.xdotool({"windowsize", id, "200", "150"}));
    EXPECT_TRUE(w.waitForSize(320, 180)) << "a resize to 200x150 did not stop at the minimum";
    EXPECT_EQ(game.stop(), 0) << e2e::readText(started.errFile);
}

INSTANTIATE_TEST_SUITE_P(Starts, WindowMinimum,
                         ::testing::Values(MinimumCase{"windowed", false, 0},
                                           MinimumCase{"windowed_after_fullscreen_and_back", false, 2},
                                           MinimumCase{"started_fullscreen_then_windowed", true, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RealWindow, SharedByEmailTheComposerGetsTheBodysWordsAndOneThatDoesNotOpenIsTold) {
    const struct {
        const char* name;
        int exitCode;  // of the stand-in xdg-email; -1: no xdg-email anywhere on PATH
        bool told;     // the confirmation popup says the e-mail was not sent
    } cases[] = {{"opened", 0, false}, {"no mail program", 3, true}, {"not installed", -1, true}};
    const std::string scripts = GLIMMER_GAME_SCRIPTS;
    // One display for every case, each case a game of its own on it.
    e2e::XDisplay x(dir_, "1920x1080x24", e2e::XDisplay::Manager::None);
    ASSERT_TRUE(x.ok()) << x.log();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path d = dir_ / c.name, bin = d / "bin";
        fs::create_directories(bin);
        // The stand-in writes its arguments, one a line, and ends as xdg-email would.
        if (c.exitCode >= 0) {
            std::ofstream(bin / "xdg-email") << "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" << (d / "mail.txt").string()
                                             << "'\nexit " << c.exitCode << "\n";
            fs::permissions(bin / "xdg-email", fs::perms::owner_all);
        }
        e2e::RunResult r = e2e::run(
            GLIMMER_BINARY, d,
            {"--window", "1920x1080", "--data-dir", (d / "data").string(), "--pictures-dir", (d / "pictures").string(),
             "--now", "2026-03-02 10:00:00", "--ads", "empty", "--scene", "Completed", "--autoplay",
             scripts + (c.told ? "/email_window_fails.autoplay" : "/email_window.autoplay")},
            {"DISPLAY=" + x.name(), "SDL_VIDEODRIVER", "WAYLAND_DISPLAY", "LSAN_OPTIONS=detect_leaks=0",
             // The stand-ins' folder alone: the game finds no other xdg-email.
             "PATH=" + bin.string()});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        if (c.exitCode >= 0) {
            EXPECT_EQ(e2e::readText(d / "mail.txt"),
                      "--subject\nCheck out my Glimmer Squad!\n--body\nThis is an email sent from my App!\n");
        }
        e2e::Shot look(d / "look.png"), after(d / "after.png");
        ASSERT_TRUE(look.ok() && after.ok());
        const e2e::Rect panel{510, 220, 900, 600};  // the confirmation popup's panel
        if (c.told) {
            EXPECT_GT(after.meanDifference(look, panel), 20.0) << "the popup is up";
        } else {
            EXPECT_LT(after.meanDifference(look, {0, 0, 1920, 1080}), 1.0) << "the look as it was, with no popup";
        }
    }
}
