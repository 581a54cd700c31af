#pragma once
// The window (or, headless, an offscreen 1920×1080 surface), its renderer, and the
// events of a frame turned into engine::Input: mouse and touch on one pointer path, the
// wheel, keys and the controllers' buttons and sticks as the game names them, read by the
// engine's NavReader. F11 and Alt+Enter toggle fullscreen; Android's back key comes as
// Escape, what every screen answers as its back button.
#include <SDL2/SDL.h>

#include <memory>
#include <optional>
#include <string>

#include "core/Input.h"
#include "core/NavReader.h"
#include "ports/Image.h"
#include "ports/Result.h"
#include "sdl/Gamepads.h"
#include "sdl/SdlRenderer.h"

namespace platform {

struct WindowOptions {
    bool headless = false;
    int width = 1280, height = 720;  // window size in screen points
    bool fullscreen = false;
    // The desktop entry's id: the window's class on X11 and its app id on Wayland, by which
    // a desktop finds the entry and its icon.
    std::string appId;
    std::shared_ptr<RasterPool> pictures = nullptr;  // who makes the pictures (null: the renderer's own)
};

class SdlPlatform {
public:
    SdlPlatform() = default;
    ~SdlPlatform();
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    // The failure, a line for the log, when no window or renderer could be made. Without a
    // display (none could be reached, or SDL fell back to a driver that shows nothing and
    // nobody asked for it) that line names the displays tried and points at --headless.
    engine::Status open(const WindowOptions& options);
    // The window's icon, from a picture (an SVG is drawn at 128 px). No window: nothing.
    void setIcon(const engine::Image& picture);
    bool headless() const { return headless_; }

    // Takes this frame's events, `dt` seconds after the last frame's. With applyInput the
    // player's pointer, keys and controllers go into `in`; a script's keys and controller
    // always do. False when the window was closed.
    bool pollEvents(engine::Input& in, bool applyInput = true, double dt = 1.0 / 60);
    // A script's key press and release, queued as SDL events to come as a player's keys do.
    // False for Key::Other.
    bool pushScriptedKey(engine::Key key, bool ctrl, bool alt, bool shift);
    // The game controllers (null before open).
    Gamepads* gamepads() { return gamepads_.get(); }
    // Adds the controller mappings of a gamecontrollerdb.txt, when there is one (see
    // Gamepads::addMappings).
    void addControllerMappings(const std::string& file, const std::function<bool()>& stop = {});
    // Seconds until a held controller move repeats.
    double nextRepeatIn() const;
    // Draws what changed in the recorded frame and presents it when anything did.
    SdlRenderer::FrameResult finishFrame();
    // Sleeps until an event arrives or `seconds` pass.
    void waitForInput(double seconds);
    // The display's refresh rate (60 when unknown) and whether presenting waits for it.
    double refreshRate() const;
    bool vsync() const;

    SdlRenderer& renderer() { return *renderer_; }
    // The screen's size in output pixels.
    void screenSize(int& w, int& h) const;
    SDL_Surface* offscreen() const { return surface_; }  // headless only
    void toggleFullscreen();
    // The smallest window the player can make, in screen points: below it nothing is readable.
    static constexpr int kMinimumWidth = 320, kMinimumHeight = 180;

    // True when `driver`, the video driver SDL chose, draws nowhere a person can see
    // (offscreen, dummy) and `requested` (SDL_VIDEODRIVER: one name or a comma list, may
    // be null) did not name it.
    static bool isDisplayless(const char* driver, const char* requested);
    // The key SDL calls `name` (any case: "Escape", "t", "AC Back"), as the game names it
    // (Android's back key is Escape, the keypad's Enter is Return); nothing when SDL has no
    // key of that name.
    static std::optional<engine::Key> keyNamed(const std::string& name);

private:
    // The window id a script's key events carry: no window SDL makes has it.
    static constexpr Uint32 kScriptWindow = 0xFFFFFF00u;
    engine::Vec2 toDesign(float windowX, float windowY) const;

    bool headless_ = false;
    bool videoInit_ = false;
    bool fullscreen_ = false;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdlRenderer_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    std::unique_ptr<SdlRenderer> renderer_;
    engine::NavReader nav_;
    std::unique_ptr<Gamepads> gamepads_;
    SDL_FingerID finger_ = 0;
    bool fingerDown_ = false;
};

}  // namespace platform
