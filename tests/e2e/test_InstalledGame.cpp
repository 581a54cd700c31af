// The game installed as a desktop player gets it: `cmake --install` into a temporary prefix,
// then the installed `glimmer` played from there, away from the source tree: headless through
// a script, through its desktop entry's Exec line with the prefix off the PATH, without a
// display, and in a real X window (Xvfb) that carries the game's icon.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "RunBinary.h"
#include "XDisplay.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

const char* const kAppId = GLIMMER_APP_ID;

// For a game that starts a video driver, under the sanitizers: the display libraries (D-Bus,
// the GL driver that the driver loads and unloads again) leave allocations at exit that
// LeakSanitizer cannot even name. The game's own window code is leak-checked in the platform
// tests, on the dummy driver in-process.
const char* const kNoLeakCheck = "LSAN_OPTIONS=detect_leaks=0";

// The whole path of a program in PATH, or the empty path.
fs::path findProgram(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "";
    for (size_t start = 0; start <= dirs.size();) {
        size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        fs::path candidate = fs::path(dirs.substr(start, end - start)) / name;
        if (end > start && access(candidate.c_str(), X_OK) == 0) return candidate;
        start = end + 1;
    }
    return {};
}

// One install for the whole suite: a prefix under a temporary folder, removed at the end.
class InstalledGame : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        root_ = fs::temp_directory_path() / ("glimmer-install-" + std::to_string(getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_);
        prefix_ = root_ / "prefix";
        install_ = e2e::run(GLIMMER_CMAKE, root_, {"--install", GLIMMER_BUILD_DIR, "--prefix", prefix_.string()});
    }
    static void TearDownTestSuite() { fs::remove_all(root_); }

    void SetUp() override {
        ASSERT_EQ(install_.exitCode, 0) << install_.out << install_.err;
        dir_ = root_ / ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    fs::path game() const { return prefix_ / "bin" / "glimmer"; }
    fs::path share() const { return prefix_ / "share"; }
    // The installed game run in the test's folder with only the prefix to go by.
    e2e::RunResult play(std::vector<std::string> args, std::vector<std::string> env = {}) {
        env.insert(env.begin(), "GLIMMER_ASSETS");
        return e2e::run(game().string(), dir_, std::move(args), env);
    }
    fs::path writeScript(const std::string& text) {
        fs::path p = dir_ / "play.autoplay";
        std::ofstream(p) << text;
        return p;
    }

    static inline fs::path root_, prefix_;
    static inline e2e::RunResult install_;
    fs::path dir_;
};

TEST_F(InstalledGame, PutsEveryFileWhereTheDesktopLooks) {
    EXPECT_EQ(access(game().c_str(), X_OK), 0) << game();
    const fs::path assets = share() / "glimmer-squad" / "assets";
    for (const char* f : {"scenes/MainMenu.json", "catalog.json", "ui/icon.svg", "audio"})
        EXPECT_TRUE(fs::exists(assets / f)) << f;
    const std::string id = kAppId;
    const fs::path desktop = share() / "applications" / (id + ".desktop");
    const fs::path metainfo = share() / "metainfo" / (id + ".metainfo.xml");
    const fs::path svg = share() / "icons/hicolor/scalable/apps" / (id + ".svg");
    const fs::path png = share() / "icons/hicolor/128x128/apps" / (id + ".png");
    for (const fs::path& f : {desktop, metainfo, svg, png}) EXPECT_TRUE(fs::is_regular_file(f)) << f;

    // The menu entry starts the installed program by its whole path and shows the installed icon.
    const std::string entry = e2e::readText(desktop);
    EXPECT_NE(entry.find("\nExec=" + game().string() + "\n"), std::string::npos) << entry;
    EXPECT_NE(entry.find("\nIcon=" + id + "\n"), std::string::npos) << entry;
    EXPECT_NE(entry.find("\nStartupWMClass=" + id + "\n"), std::string::npos) << entry;

    // The bitmap icon is the drawing at 128 px, not an empty picture.
    SDL_Surface* loaded = IMG_Load(png.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    SDL_Surface* icon = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    EXPECT_EQ(icon->w, 128);
    EXPECT_EQ(icon->h, 128);
    const auto* px = static_cast<const Uint8*>(icon->pixels);
    auto alpha = [&](int x, int y) { return px[y * icon->pitch + x * 4 + 3]; };
    EXPECT_EQ(alpha(0, 0), 0) << "the corners of the rounded tile are clear";
    EXPECT_EQ(alpha(64, 64), 255) << "the middle is drawn";
    SDL_FreeSurface(icon);

    if (fs::path appstream = findProgram("appstreamcli"); !appstream.empty()) {
        e2e::RunResult v = e2e::run(appstream.string(), dir_, {"validate", "--no-net", metainfo.string()});
        EXPECT_EQ(v.exitCode, 0) << v.out << v.err;
    }
    if (fs::path validate = findProgram("desktop-file-validate"); !validate.empty()) {
        e2e::RunResult v = e2e::run(validate.string(), dir_, {desktop.string()});
        EXPECT_EQ(v.exitCode, 0) << v.out << v.err;
    }
}

// The command of a desktop entry's Exec line as a launcher hands it to the shell: the entry's
// string escapes undone, then %% as %.
std::string execCommand(const std::string& entry) {
    const size_t at = entry.find("\nExec=");
    if (at == std::string::npos) return {};
    const size_t start = at + 6, end = entry.find('\n', start);
    const std::string value = entry.substr(start, end == std::string::npos ? std::string::npos : end - start);
    std::string command;
    for (size_t i = 0; i < value.size(); ++i) {
        if (value[i] == '\\' && i + 1 < value.size()) {
            const char e = value[++i];
            command += e == 's' ? ' ' : e == 'n' ? '\n' : e == 't' ? '\t' : e == 'r' ? '\r' : e;
        } else if (value[i] == '%' && i + 1 < value.size() && value[i + 1] == '%') {
            command += value[++i];
        } else {
            command += value[i];
        }
    }
    return command;
}

struct EntryCase {
    const char* name;
    const char* prefix;  // a prefix of the test's own (under its folder), or "" for the suite's
    bool staged;         // installed under DESTDIR, then moved to the prefix as a package is unpacked
};

void PrintTo(const EntryCase& c, std::ostream* os) { *os << c.name; }

class DesktopEntry : public InstalledGame, public ::testing::WithParamInterface<EntryCase> {};

// The menu runs the entry's Exec line through the shell; PREFIX/bin is not on the PATH
// (as ~/.local/bin is not on many systems), and the game still starts.
TEST_P(DesktopEntry, StartsTheInstalledGameWithItsBinFolderOffThePath) {
    const EntryCase& c = GetParam();
    fs::path prefix = prefix_;
    if (*c.prefix) {
        prefix = dir_ / c.prefix;
        const fs::path stage = dir_ / "stage";
        std::vector<std::string> env;
        if (c.staged) env.push_back("DESTDIR=" + stage.string());
        const e2e::RunResult in = e2e::run(GLIMMER_CMAKE, dir_,
                                           {"--install", GLIMMER_BUILD_DIR, "--prefix", prefix.string()}, env);
        ASSERT_EQ(in.exitCode, 0) << in.out << in.err;
        if (c.staged) {
            ASSERT_FALSE(fs::exists(prefix)) << "a staged install writes only under DESTDIR";
            fs::create_directories(prefix.parent_path());
            fs::rename(stage / prefix.relative_path(), prefix);
        }
    }
    const fs::path entry = prefix / "share" / "applications" / (std::string(kAppId) + ".desktop");
    if (fs::path validate = findProgram("desktop-file-validate"); !validate.empty()) {
        const e2e::RunResult v = e2e::run(validate.string(), dir_, {entry.string()});
        EXPECT_EQ(v.exitCode, 0) << v.out << v.err;
    }
    const std::string command = execCommand(e2e::readText(entry));
    ASSERT_FALSE(command.empty()) << "no Exec line in " << entry;

    const fs::path script = writeScript("expect-scene MainMenu\ndump menu.json\n");
    // The launcher's arguments follow the command, as its field codes would put them.
    const e2e::RunResult r = e2e::run("sh", dir_,
                                      {"-c", command + " \"$@\"", "sh", "--headless", "--descriptor-url",
                                       "http://127.0.0.1:1/descriptor.json", "--data-dir", (dir_ / "data").string(),
                                       "--autoplay", script.string()},
                                      {"PATH=/usr/bin:/bin", "GLIMMER_ASSETS"});
    ASSERT_EQ(r.exitCode, 0) << command << "\n" << r.err;
    std::ifstream in(dir_ / "menu.json");
    ASSERT_TRUE(in) << "no dump";
    EXPECT_EQ(json::parse(in)["scene"], "MainMenu");
}

INSTANTIATE_TEST_SUITE_P(Prefixes, DesktopEntry,
                         ::testing::Values(EntryCase{"plain", "", false},
                                           EntryCase{"shell_characters", "my games/it's \"$HOME\" at 100% `x`", false},
                                           EntryCase{"staged_under_destdir", "package/usr", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(InstalledGame, PlaysFromItsPrefixWithTheSourceTreeOutOfReach) {
    const fs::path script = writeScript(
        "wait 1\n"
        "click field:btnPlay\n"
        "wait 1\n"
        "click char:1\n"
        "wait 1\n"
        "expect-scene GarbSelect\n"
        "click field:btnDress\n"
        "wait 0.8\n"
        "click item:DRESS:1\n"
        "wait 0.3\n"
        "dump dressed.json\n"
        "screenshot dressed.png\n");
    // No --data-dir: the store goes where SDL's pref path puts it.
    const fs::path xdgData = dir_ / "xdg-data";
    // No ad is ready, so Play goes straight on to the characters.
    e2e::RunResult r = play(
        {"--headless", "--ads", "empty", "--pictures-dir", (dir_ / "pictures").string(), "--autoplay", script.string()},
        {"XDG_DATA_HOME=" + xdgData.string(), "HOME=" + dir_.string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::ifstream in(dir_ / "dressed.json");
    ASSERT_TRUE(in);
    const json d = json::parse(in);
    EXPECT_EQ(d["scene"], "GarbSelect");
    EXPECT_EQ(d["state"]["tCharacter"]["DRESS"], "d2");
    EXPECT_EQ(d["prefs"]["coin"], 1000);
    EXPECT_TRUE(fs::is_regular_file(xdgData / "glimmer-squad" / "prefs.sqlite3"));

    SDL_Surface* shot = IMG_Load((dir_ / "dressed.png").c_str());
    ASSERT_NE(shot, nullptr) << IMG_GetError();
    EXPECT_EQ(shot->w, 1920);
    EXPECT_EQ(shot->h, 1080);
    SDL_FreeSurface(shot);

    // With the prefix's assets gone the game has nowhere else to look: it says so and stops,
    // rather than reading the tree it was built from.
    const fs::path assets = share() / "glimmer-squad" / "assets";
    const fs::path aside = root_ / "assets-aside";
    fs::rename(assets, aside);
    e2e::RunResult gone = play({"--headless", "--data-dir", (dir_ / "data").string(), "--autoplay", script.string()});
    fs::rename(aside, assets);
    EXPECT_EQ(gone.exitCode, 1);
    EXPECT_EQ(gone.err,
              "glimmer: the game's assets were not found (not beside the program, not in its "
              "../share/glimmer-squad/assets, and GLIMMER_ASSETS is not set)\n");
}

struct DisplayCase {
    const char* name;
    std::vector<std::string> env;  // on top of no DISPLAY, WAYLAND_DISPLAY, SDL_VIDEODRIVER or XDG_RUNTIME_DIR
    bool runtimeDir;               // XDG_RUNTIME_DIR names a folder of the test's, as in a login session
    bool headless;
    int exitCode;
    const char* err;  // the whole of stderr, or null when not checked
};

void PrintTo(const DisplayCase& c, std::ostream* os) { *os << c.name; }

class NoDisplay : public InstalledGame, public ::testing::WithParamInterface<DisplayCase> {};

TEST_P(NoDisplay, SaysWhatItTriedInOneLineUnlessADriverWasAskedFor) {
    const DisplayCase& c = GetParam();
    const fs::path script = writeScript("expect-scene MainMenu\nquit\n");
    // A short folder: a socket's path there may not exceed 107 bytes, whatever TMPDIR is.
    char runtime[] = "/tmp/glimmer-rt-XXXXXX";
    ASSERT_NE(mkdtemp(runtime), nullptr);
    struct Remove {
        const char* dir;
        ~Remove() { ::rmdir(dir); }
    } removeRuntime{runtime};
    std::vector<std::string> env = {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "XDG_RUNTIME_DIR", kNoLeakCheck};
    if (c.runtimeDir) env.push_back(std::string("XDG_RUNTIME_DIR=") + runtime);
    env.insert(env.end(), c.env.begin(), c.env.end());
    std::vector<std::string> args = {"--data-dir", (dir_ / "data").string(), "--autoplay", script.string()};
    if (c.headless) args.insert(args.begin(), "--headless");
    e2e::RunResult r = play(args, env);
    EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
    if (c.err) {
        EXPECT_EQ(r.err, std::string("No display was found (") + c.err + "); --headless runs the game without one\n");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Displays, NoDisplay,
    ::testing::Values(
        DisplayCase{"none", {}, false, false, 1, "neither DISPLAY nor WAYLAND_DISPLAY is set"},
        DisplayCase{"none_in_a_login_session", {}, true, false, 1, "neither DISPLAY nor WAYLAND_DISPLAY is set"},
        DisplayCase{"x11_unreachable",
                    {"DISPLAY=:65000"},
                    false,
                    false,
                    1,
                    "DISPLAY=:65000 could not be reached, WAYLAND_DISPLAY is not set"},
        DisplayCase{"wayland_unreachable",
                    {"WAYLAND_DISPLAY=no-such-socket"},
                    true,
                    false,
                    1,
                    "DISPLAY is not set, WAYLAND_DISPLAY=no-such-socket could not be reached"},
        DisplayCase{
            "wayland_without_runtime_dir",
            {"WAYLAND_DISPLAY=wayland-0"},
            false,
            false,
            1,
            "DISPLAY is not set, WAYLAND_DISPLAY=wayland-0 could not be reached without a valid XDG_RUNTIME_DIR"},
        DisplayCase{"both_unreachable",
                    {"DISPLAY=:65000", "WAYLAND_DISPLAY=no-such-socket"},
                    true,
                    false,
                    1,
                    "DISPLAY=:65000 could not be reached, WAYLAND_DISPLAY=no-such-socket could not be reached"},
        DisplayCase{"x11_asked_for_unreachable",
                    {"SDL_VIDEODRIVER=x11", "DISPLAY=:65000"},
                    false,
                    false,
                    1,
                    "SDL_VIDEODRIVER=x11 could not start: x11 not available"},
        DisplayCase{"offscreen_asked_for", {"SDL_VIDEODRIVER=offscreen"}, false, false, 0, nullptr},
        DisplayCase{"headless", {}, false, true, 0, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(InstalledGame, WindowCarriesTheGameIconAndTheDesktopEntryClass) {
    e2e::XDisplay x(dir_, "640x360x24", e2e::XDisplay::Manager::None);
    ASSERT_TRUE(x.ok()) << x.log();
    const std::string& display = x.name();
    // The game in a folder of its own: xprop's output goes to the test's.
    const fs::path gameDir = dir_ / "game";
    fs::create_directories(gameDir);
    const e2e::Started started = e2e::start(
        game().string(), gameDir, {"--window", "640x360", "--data-dir", (gameDir / "data").string()},
        {"DISPLAY=" + display, "SDL_VIDEODRIVER", "WAYLAND_DISPLAY", "GLIMMER_ASSETS", kNoLeakCheck});
    e2e::Child player(started.pid);
    // The window appears once the game has started; xprop finds it by its title.
    e2e::RunResult props;
    for (int i = 0; i < 200; ++i) {
        props = x.tool("xprop", {"-name", "Glimmer Squad", "WM_CLASS", "_NET_WM_ICON"});
        if (props.exitCode == 0 && props.out.find("Icon (") != std::string::npos) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    EXPECT_EQ(props.exitCode, 0) << props.err << e2e::readText(started.errFile);
    const std::string id = kAppId;
    EXPECT_NE(props.out.find("WM_CLASS(STRING) = \"" + id + "\", \"" + id + "\""), std::string::npos)
        << props.out.substr(0, 300);
    EXPECT_NE(props.out.find("Icon (128 x 128)"), std::string::npos) << props.out.substr(0, 300);
    EXPECT_EQ(player.stop(), 0) << "the game ends cleanly on SIGTERM: " << e2e::readText(started.errFile);
}

}  // namespace
