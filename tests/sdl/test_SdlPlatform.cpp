// The window side of the SDL backend on SDL's dummy video driver: keys as the engine sees
// them, the displayless drivers, and assets read through SDL_RWops.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "sdl/SdlAssetReader.h"
#include "sdl/SdlPlatform.h"

namespace fs = std::filesystem;

namespace {

// A small window on the dummy driver that the test environment asks for.
class DummyWindow : public ::testing::Test {
protected:
    void SetUp() override {
        // Zero starts no subsystem; what the window needs is left to open. If opening fails, the
        // assertion in SetUp keeps the test's body from running without a window.
        SDL_Init(0);
        ASSERT_TRUE(screen_.open({false, 320, 180, false, ""})) << SDL_GetError();
    }
    void TearDown() override { SDL_Quit(); }

    // The engine's keys after one key press of `sym` reaches the window.
    std::set<engine::Key> keysAfter(SDL_Keycode sym) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = sym;
        e.key.state = SDL_PRESSED;
        SDL_PushEvent(&e);
        engine::Input in;
        screen_.pollEvents(in);
        return in.keysDown;
    }

    platform::SdlPlatform screen_;
};

}  // namespace

TEST_F(DummyWindow, KeysReachTheEngineByNameAndTheAndroidBackKeyAsEscape) {
    using engine::Key;
    const struct {
        SDL_Keycode sym;
        Key key;
    } cases[] = {{SDLK_AC_BACK, Key::Escape}, {SDLK_ESCAPE, Key::Escape}, {SDLK_t, Key::T}, {SDLK_z, Key::Z}};
    for (const auto& c : cases) EXPECT_EQ(keysAfter(c.sym), std::set<Key>{c.key}) << SDL_GetKeyName(c.sym);
}

TEST_F(DummyWindow, KeysBecomeNavActionsAndAHeldKeyRepeatsOnlyItsMoves) {
    using engine::NavAction;
    const struct {
        SDL_Keycode sym;
        Uint16 mod;
        bool repeat;
        std::vector<NavAction> nav;
    } cases[] = {
        {SDLK_UP, 0, false, {NavAction::Up}},
        {SDLK_DOWN, 0, true, {NavAction::Down}},
        {SDLK_LEFT, 0, false, {NavAction::Left}},
        {SDLK_RIGHT, 0, true, {NavAction::Right}},
        {SDLK_TAB, 0, false, {NavAction::Next}},
        {SDLK_TAB, KMOD_LSHIFT, true, {NavAction::Prev}},
        {SDLK_PAGEUP, 0, false, {NavAction::PagePrev}},
        {SDLK_PAGEDOWN, 0, true, {NavAction::PageNext}},
        {SDLK_RETURN, 0, false, {NavAction::Accept}},
        {SDLK_KP_ENTER, 0, false, {NavAction::Accept}},
        {SDLK_SPACE, 0, false, {NavAction::Accept}},
        {SDLK_RETURN, 0, true, {}},
        {SDLK_RETURN, KMOD_LALT, false, {}},  // fullscreen, not a press
        {SDLK_ESCAPE, 0, false, {NavAction::Back}},
        {SDLK_AC_BACK, 0, false, {NavAction::Back}},
        {SDLK_ESCAPE, 0, true, {}},
        {SDLK_z, KMOD_LCTRL, false, {NavAction::Undo}},
        {SDLK_z, KMOD_RCTRL, true, {}},
        {SDLK_z, 0, false, {}},
        {SDLK_t, 0, false, {}},
        {SDLK_LEFT, KMOD_LCTRL, false, {}},
    };
    for (const auto& c : cases) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = c.sym;
        e.key.keysym.mod = c.mod;
        e.key.repeat = c.repeat;
        e.key.state = SDL_PRESSED;
        SDL_PushEvent(&e);
        engine::Input in;
        screen_.pollEvents(in);
        EXPECT_EQ(in.navPresses(), c.nav) << SDL_GetKeyName(c.sym) << " mod " << c.mod << " repeat " << c.repeat;
        // Alt+Enter only toggles fullscreen.
        if (!(c.mod & KMOD_ALT)) {
            EXPECT_EQ(in.lastDevice(), engine::InputDevice::Keyboard) << SDL_GetKeyName(c.sym);
        }
    }
}

TEST_F(DummyWindow, NavPressesKeepTheirOrderWithinAFrame) {
    using engine::NavAction;
    // All four keys are queued before the single poll, as if typed within one frame. Two equal
    // presses in a row must stay two, not merge into one.
    for (SDL_Keycode sym : {SDLK_DOWN, SDLK_DOWN, SDLK_RETURN, SDLK_ESCAPE}) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = sym;
        SDL_PushEvent(&e);
    }
    engine::Input in;
    screen_.pollEvents(in);
    EXPECT_EQ(in.navPresses(),
              (std::vector<NavAction>{NavAction::Down, NavAction::Down, NavAction::Accept, NavAction::Back}));
    // The presses last for one frame: clearing alone empties the list, with no poll in between.
    in.clearFrameEvents();
    EXPECT_TRUE(in.navPresses().empty());
}

// A key stands before each pointer event, so each of the three, a move, a click and a touch, has
// to switch the device by itself. Two pointer events in a row would let the second pass without
// doing anything.
TEST_F(DummyWindow, TheLastDeviceIsTheKeyboardAfterAKeyAndThePointerAfterTheMouse) {
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_DOWN;
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    SDL_Event click{};
    click.type = SDL_MOUSEBUTTONDOWN;
    click.button.button = SDL_BUTTON_LEFT;
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    const struct {
        const char* what;
        SDL_Event event;
        engine::InputDevice device;
    } steps[] = {
        {"a key", key, engine::InputDevice::Keyboard}, {"the mouse moves", motion, engine::InputDevice::Pointer},
        {"a key", key, engine::InputDevice::Keyboard}, {"a click", click, engine::InputDevice::Pointer},
        {"a key", key, engine::InputDevice::Keyboard}, {"a finger", finger, engine::InputDevice::Pointer},
    };
    // One Input serves all the steps, since what is tested is the change from the state the step
    // before left.
    engine::Input in;
    for (const auto& s : steps) {
        // SDL_PushEvent takes a pointer to a non-const event, and the table is const, hence the
        // copy.
        SDL_Event e = s.event;
        SDL_PushEvent(&e);
        screen_.pollEvents(in);
        EXPECT_EQ(in.lastDevice(), s.device) << s.what;
    }
}

// SDL can turn a touch into mouse events, marked with SDL_TOUCH_MOUSEID. Such a move right after a
// finger must not bring hovering back, while a move of a real mouse must. The steps share one
// Input, so the last one starts from hovering and shows that leaving the window ends it.
TEST_F(DummyWindow, OnlyAMouseOverTheWindowHovers) {
    auto motion = [](Uint32 which) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.which = which;
        e.motion.x = 100;
        e.motion.y = 50;
        return e;
    };
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    SDL_Event leave{};
    leave.type = SDL_WINDOWEVENT;
    leave.window.event = SDL_WINDOWEVENT_LEAVE;
    const struct {
        const char* what;
        SDL_Event event;
        bool hovering;
    } steps[] = {
        {"the mouse moves", motion(0), true},
        {"a finger touches", finger, false},
        {"the mouse SDL makes of the touch moves", motion(SDL_TOUCH_MOUSEID), false},
        {"the mouse moves again", motion(0), true},
        {"it leaves the window", leave, false},
    };
    engine::Input in;
    for (const auto& s : steps) {
        SDL_Event e = s.event;
        SDL_PushEvent(&e);
        screen_.pollEvents(in);
        EXPECT_EQ(in.hovering, s.hovering) << s.what;
    }
}

// The first argument is the driver in use, the second what was asked for, possibly a list. The
// cases fix how they are matched: whole names between commas, in either letter case, so
// "x11,dummy" asks for dummy but "offscreenx" does not ask for offscreen. Drivers with a real
// display, or no driver at all, are never displayless.
TEST(SdlPlatform, OffscreenAndDummyDriversAreNoDisplayUnlessAskedFor) {
    const struct {
        const char* driver;
        const char* requested;
        bool displayless;
    } cases[] = {
        {"offscreen", nullptr, true},      {"dummy", "", true},           {"offscreen", "x11", true},
        {"offscreen", "offscreen", false}, {"dummy", "x11,dummy", false}, {"offscreen", "OFFSCREEN", false},
        {"offscreen", "offscreenx", true}, {"x11", nullptr, false},       {"wayland", nullptr, false},
        {"kmsdrm", nullptr, false},        {nullptr, nullptr, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::SdlPlatform::isDisplayless(c.driver, c.requested), c.displayless)
            << (c.driver ? c.driver : "null") << " asked " << (c.requested ? c.requested : "null");
}

TEST(SdlAssetReader, ReadsWholeFilesUnderItsRootAndNothingForMissingOnes) {
    // The process id in the name keeps test runs going on at the same time out of each other's
    // folder.
    const fs::path root = fs::temp_directory_path() / ("glimmer-assets-" + std::to_string(getpid()));
    fs::create_directories(root / "scenes");
    // Bigger than one read chunk, with zero bytes inside.
    std::string big(40000, 'x');
    // A reader that took the bytes for a C string would stop after five; the zero in the last
    // place shows that the end is not trimmed either.
    big[5] = '\0';
    big[39999] = '\0';
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // anything reads the file.
    std::ofstream(root / "scenes" / "Big.json", std::ios::binary) << big;
    std::ofstream(root / "empty.txt").close();

    platform::SdlAssetReader reader(root.string());
    EXPECT_EQ(reader.root(), root.string());
    auto bytes = reader.read("scenes/Big.json");
    ASSERT_TRUE(bytes);
    EXPECT_EQ(std::string(bytes->begin(), bytes->end()), big);
    auto empty = reader.read("empty.txt");
    // An empty file is a result with no bytes in it, while a missing one is no result; callers can
    // tell the two apart.
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->empty());
    EXPECT_FALSE(reader.read("scenes/Gone.json"));
    // The same name was just read under the real root, so only the missing root can make this
    // fail.
    EXPECT_FALSE(platform::SdlAssetReader((root / "nowhere").string()).read("empty.txt"));
    // A folder named as a file reads as nothing worth having, and never as a huge buffer.
    auto folder = reader.read("scenes");
    // Whether a folder can be opened as a file depends on the system, so both outcomes are
    // accepted.
    EXPECT_TRUE(!folder || folder->empty());

    // A stream for what is decoded while it plays.
    SDL_RWops* rw = reader.open("scenes/Big.json");
    // The stream belongs to the caller, who closes it; here that happens before the folder is
    // removed.
    ASSERT_NE(rw, nullptr);
    EXPECT_EQ(SDL_RWsize(rw), 40000);
    SDL_RWclose(rw);
    EXPECT_EQ(reader.open("missing.ogg"), nullptr);
    fs::remove_all(root);
}
