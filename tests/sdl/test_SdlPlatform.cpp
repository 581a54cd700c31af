// The window side of the SDL backend on SDL's dummy video driver: keys as the engine sees
// them, the displayless drivers, and assets read through SDL_RWops.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "sdl/SdlAssetReader.h"
#include "sdl/SdlPlatform.h"

namespace fs = std::filesystem;

namespace {

// A small window on the dummy driver that the test environment asks for.
class DummyWindow : public ::testing::Test {
protected:
    void SetUp() override {
        SDL_Init(0);
        ASSERT_TRUE(screen_.open({false, 320, 180, false, ""})) << SDL_GetError();
    }
    void TearDown() override { SDL_Quit(); }

    // The engine's keys after one key press of `sym` reaches the window.
    std::set<std::string> keysAfter(SDL_Keycode sym) {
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
    const struct {
        SDL_Keycode sym;
        const char* name;
    } cases[] = {{SDLK_AC_BACK, "Escape"}, {SDLK_ESCAPE, "Escape"}, {SDLK_t, "T"}, {SDLK_z, "Z"}};
    for (const auto& c : cases) EXPECT_EQ(keysAfter(c.sym), std::set<std::string>{c.name}) << c.name;
}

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
    const fs::path root = fs::temp_directory_path() / ("glimmer-assets-" + std::to_string(getpid()));
    fs::create_directories(root / "scenes");
    // Bigger than one read chunk, with zero bytes inside.
    std::string big(40000, 'x');
    big[5] = '\0';
    big[39999] = '\0';
    std::ofstream(root / "scenes" / "Big.json", std::ios::binary) << big;
    std::ofstream(root / "empty.txt").close();

    platform::SdlAssetReader reader(root.string());
    EXPECT_EQ(reader.root(), root.string());
    auto bytes = reader.read("scenes/Big.json");
    ASSERT_TRUE(bytes);
    EXPECT_EQ(std::string(bytes->begin(), bytes->end()), big);
    auto empty = reader.read("empty.txt");
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->empty());
    EXPECT_FALSE(reader.read("scenes/Gone.json"));
    EXPECT_FALSE(platform::SdlAssetReader((root / "nowhere").string()).read("empty.txt"));
    // A folder named as a file reads as nothing worth having, and never as a huge buffer.
    auto folder = reader.read("scenes");
    EXPECT_TRUE(!folder || folder->empty());

    // A stream for what is decoded while it plays.
    SDL_RWops* rw = reader.open("scenes/Big.json");
    ASSERT_NE(rw, nullptr);
    EXPECT_EQ(SDL_RWsize(rw), 40000);
    SDL_RWclose(rw);
    EXPECT_EQ(reader.open("missing.ogg"), nullptr);
    fs::remove_all(root);
}
