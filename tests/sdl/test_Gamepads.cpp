// Game controllers as the game reads them: plugged in and pulled out while it runs, their
// buttons and stick as nav actions, held moves repeating, the family of the last one used.
// The controllers are SDL's virtual joysticks, on the same event path as real ones.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <vector>

#include "core/Log.h"
#include "core/NavReader.h"
#include "sdl/Gamepads.h"
#include "sdl/SdlPlatform.h"

using engine::InputDevice;
using engine::NavAction;

namespace {

class Controllers : public ::testing::Test {
protected:
    void SetUp() override {
        SDL_Init(0);
        ASSERT_TRUE(screen_.open({true, 320, 180, false, ""}));
        ASSERT_TRUE(pads().ready());
    }
    void TearDown() override { SDL_Quit(); }

    platform::Gamepads& pads() { return *screen_.gamepads(); }
    // One frame `dt` seconds after the last: the nav presses it brought.
    std::vector<NavAction> frame(double dt = 1.0 / 60, bool player = false) {
        in_.clearFrameEvents();
        screen_.pollEvents(in_, player, dt);
        return in_.navPresses();
    }
    // The script's controller: a button down one frame, up the next.
    std::vector<NavAction> press(SDL_GameControllerButton b) {
        pads().virtualButton(b, true);
        auto nav = frame();
        pads().virtualButton(b, false);
        frame();
        return nav;
    }
    void attach(SDL_GameControllerType family) {
        const engine::Status attached = pads().attachVirtual(family);
        ASSERT_TRUE(attached) << attached.error();
        frame();
    }

    platform::SdlPlatform screen_;
    engine::Input in_;
};

// Another controller, as a player plugs one in: SDL's index of it.
int plugIn(Uint16 vendor, Uint16 product) {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.vendor_id = vendor;
    desc.product_id = product;
    desc.button_mask = (1u << SDL_CONTROLLER_BUTTON_MAX) - 1;
    desc.axis_mask = (1u << SDL_CONTROLLER_AXIS_MAX) - 1;
    desc.name = "player's controller";
    return SDL_JoystickAttachVirtualEx(&desc);
}

}  // namespace

TEST_F(Controllers, AreOpenedWhenPluggedInAndClosedWhenPulledOut) {
    EXPECT_EQ(pads().count(), 0u);
    const int index = plugIn(0x054c, 0x05c4);
    ASSERT_GE(index, 0) << SDL_GetError();
    frame();
    EXPECT_EQ(pads().count(), 1u);
    // Its buttons reach the game while the player's input is taken.
    SDL_Joystick* stick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(index));
    ASSERT_NE(stick, nullptr);
    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, 1);
    EXPECT_EQ(frame(1.0 / 60, true), std::vector<NavAction>{NavAction::Accept});
    EXPECT_EQ(in_.lastDevice(), InputDevice::PlayStation);
    SDL_JoystickDetachVirtual(index);
    frame();
    EXPECT_EQ(pads().count(), 0u);
    // And plugged in again.
    ASSERT_GE(plugIn(0x054c, 0x05c4), 0);
    frame();
    EXPECT_EQ(pads().count(), 1u);
}

TEST_F(Controllers, APlayersControllerIsNotReadWhileAScriptPlays) {
    const int index = plugIn(0x045e, 0x028e);
    ASSERT_GE(index, 0) << SDL_GetError();
    frame();
    SDL_Joystick* stick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(index));
    ASSERT_NE(stick, nullptr);
    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, 1);
    EXPECT_TRUE(frame(1.0 / 60, false).empty());
    attach(SDL_CONTROLLER_TYPE_XBOX360);
    EXPECT_EQ(press(SDL_CONTROLLER_BUTTON_B), std::vector<NavAction>{NavAction::Back});
}

TEST_F(Controllers, ButtonsBecomeNavActionsByPosition) {
    attach(SDL_CONTROLLER_TYPE_XBOX360);
    const struct {
        SDL_GameControllerButton button;
        std::vector<NavAction> nav;
    } cases[] = {
        {SDL_CONTROLLER_BUTTON_DPAD_UP, {NavAction::Up}},
        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, {NavAction::Down}},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, {NavAction::Left}},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, {NavAction::Right}},
        {SDL_CONTROLLER_BUTTON_A, {NavAction::Accept}},
        {SDL_CONTROLLER_BUTTON_START, {NavAction::Accept}},
        {SDL_CONTROLLER_BUTTON_B, {NavAction::Back}},
        {SDL_CONTROLLER_BUTTON_X, {NavAction::Undo}},
        {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, {NavAction::PagePrev}},
        {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, {NavAction::PageNext}},
        {SDL_CONTROLLER_BUTTON_Y, {}},
        {SDL_CONTROLLER_BUTTON_BACK, {NavAction::Back}},
    };
    for (const auto& c : cases) EXPECT_EQ(press(c.button), c.nav) << SDL_GameControllerGetStringForButton(c.button);
}

TEST_F(Controllers, TheLastDeviceIsTheFamilyOfTheControllerUsed) {
    const struct {
        SDL_GameControllerType type;
        InputDevice device;
    } cases[] = {
        {SDL_CONTROLLER_TYPE_XBOX360, InputDevice::Xbox},
        {SDL_CONTROLLER_TYPE_PS4, InputDevice::PlayStation},
        {SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_PRO, InputDevice::Nintendo},
    };
    for (const auto& c : cases) {
        attach(c.type);
        in_.device = InputDevice::Pointer;
        // On a Nintendo controller too the south button, labelled B there, accepts.
        EXPECT_EQ(press(SDL_CONTROLLER_BUTTON_A), std::vector<NavAction>{NavAction::Accept});
        EXPECT_EQ(in_.lastDevice(), c.device) << int(c.type);
    }
}

TEST_F(Controllers, AHeldMoveRepeatsAfterAPauseUntilLetGo) {
    attach(SDL_CONTROLLER_TYPE_XBOX360);
    pads().virtualButton(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true);
    EXPECT_EQ(frame(), std::vector<NavAction>{NavAction::Down});
    EXPECT_TRUE(frame(engine::NavReader::kFirstRepeat - 0.05).empty());
    EXPECT_EQ(frame(0.1), std::vector<NavAction>{NavAction::Down});
    // A long frame gives each repeat it held.
    EXPECT_EQ(frame(2 * engine::NavReader::kRepeat + 0.01), (std::vector<NavAction>{NavAction::Down, NavAction::Down}));
    pads().virtualButton(SDL_CONTROLLER_BUTTON_DPAD_DOWN, false);
    EXPECT_TRUE(frame(1.0).empty());
    // Accept never repeats.
    pads().virtualButton(SDL_CONTROLLER_BUTTON_A, true);
    EXPECT_EQ(frame(), std::vector<NavAction>{NavAction::Accept});
    EXPECT_TRUE(frame(2.0).empty());
}

TEST_F(Controllers, TheStickMovesPastItsThresholdAndGivesItsVectorOutsideTheDeadZone) {
    attach(SDL_CONTROLLER_TYPE_XBOX360);
    const struct {
        float x, y;
        std::vector<NavAction> nav;  // as the stick comes to (x, y) from where the last left it
    } steps[] = {
        {0.1f, 0.1f, {}},
        {0.0f, 0.8f, {NavAction::Down}},
        {0.0f, 0.9f, {}},  // still down
        {0.5f, 0.5f, {}},  // on the diagonal, still down
        {-0.9f, 0.0f, {NavAction::Left}},
        {0.0f, 0.0f, {}},
        {0.0f, -1.0f, {NavAction::Up}},
        {0.7f, 0.0f, {NavAction::Right}},
    };
    for (const auto& s : steps) {
        pads().virtualAxis(SDL_CONTROLLER_AXIS_LEFTX, s.x);
        pads().virtualAxis(SDL_CONTROLLER_AXIS_LEFTY, s.y);
        EXPECT_EQ(frame(), s.nav) << s.x << "," << s.y;
        const engine::Vec2 v = in_.stick();
        const float length = std::hypot(s.x, s.y);
        if (length <= engine::NavReader::kDeadZone) {
            EXPECT_EQ(v.x, 0) << s.x << "," << s.y;
            EXPECT_EQ(v.y, 0) << s.x << "," << s.y;
        } else {
            const float expected = std::min(1.0f, (length - engine::NavReader::kDeadZone) /
                                                      (1 - engine::NavReader::kDeadZone));
            EXPECT_NEAR(std::hypot(v.x, v.y), expected, 0.01f) << s.x << "," << s.y;
            EXPECT_NEAR(v.x * s.y, v.y * s.x, 0.01f) << "the direction kept at " << s.x << "," << s.y;
        }
    }
    EXPECT_EQ(in_.lastDevice(), InputDevice::Xbox);
}

// A mapping file far longer than a real database is read up to its bound, the rest said in
// the log; asked to stop, it adds nothing more.
TEST_F(Controllers, AMappingFileIsReadUpToItsBoundAndWhatIsLeftOutIsSaid) {
    const std::string file = "/tmp/glimmer-mappings-" + std::to_string(getpid()) + ".txt";
    auto guid = [](size_t i) {
        char text[33];
        std::snprintf(text, sizeof text, "05000000%08zx%016zx", i, i * 7919);
        return std::string(text);
    };
    const size_t lines = platform::Gamepads::kMappingLines + 10;
    {
        std::ofstream out(file);
        for (size_t i = 0; i < lines; ++i)
            out << guid(i) << ",Pad " << i << ",a:b0,b:b1,x:b2,y:b3,leftx:a0,lefty:a1,platform:Linux,\n";
    }
    auto mapped = [&](size_t i) {
        char* mapping = SDL_GameControllerMappingForGUID(SDL_JoystickGetGUIDFromString(guid(i).c_str()));
        const bool found = mapping != nullptr;
        SDL_free(mapping);
        return found;
    };
    EXPECT_EQ(pads().addMappings(file, [] { return true; }), 0);
    EXPECT_FALSE(mapped(0)) << "asked to stop";

    engine::Log::Capture log;
    EXPECT_EQ(pads().addMappings(file), int(platform::Gamepads::kMappingLines));
    EXPECT_TRUE(mapped(0));
    EXPECT_TRUE(mapped(lines - 11));
    EXPECT_FALSE(mapped(lines - 10));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("left out from line " + std::to_string(lines - 9) + " on"), std::string::npos)
        << log.lines()[0];
    std::remove(file.c_str());
}
