#include "sdl/SdlPlatform.h"

#include <SDL2/SDL_image.h>
#include <strings.h>

#include <cstdlib>
#include <limits>
#include <string_view>
#include <utility>

#include "core/Log.h"

namespace platform {

namespace {

// An environment variable, or "" when it is not set.
std::string env(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// What the environment names of the displays a window could go to ("" for what is not set).
struct DisplayEnv {
    std::string requested;      // SDL_VIDEODRIVER
    std::string x11;            // DISPLAY
    std::string wayland;        // WAYLAND_DISPLAY
    std::string waylandSocket;  // WAYLAND_SOCKET
    std::string runtimeDir;     // XDG_RUNTIME_DIR
    static DisplayEnv current();
    // True when Wayland's socket can only be looked for in a runtime folder and there is
    // none to look in.
    bool waylandNeedsRuntimeDir() const;
};

DisplayEnv DisplayEnv::current() {
    return {env("SDL_VIDEODRIVER"), env("DISPLAY"), env("WAYLAND_DISPLAY"), env("WAYLAND_SOCKET"),
            env("XDG_RUNTIME_DIR")};
}

bool DisplayEnv::waylandNeedsRuntimeDir() const {
    // The Wayland library takes a socket it was handed, a full path, or a name (wayland-0 when
    // none is given) in the runtime folder, which must be a full path itself.
    return waylandSocket.empty() && (wayland.empty() || wayland[0] != '/') &&
           (runtimeDir.empty() || runtimeDir[0] != '/');
}

// The one line said when no window can be shown: what was tried and why it failed.
std::string noDisplayLine(const DisplayEnv& env, const std::string& sdlError) {
    std::string tried;
    if (!env.requested.empty()) {
        tried = "SDL_VIDEODRIVER=" + env.requested + " could not start";
    } else if (env.x11.empty() && env.wayland.empty()) {
        tried = "neither DISPLAY nor WAYLAND_DISPLAY is set";
    } else {
        tried = env.x11.empty() ? "DISPLAY is not set" : "DISPLAY=" + env.x11 + " could not be reached";
        tried += env.wayland.empty() ? ", WAYLAND_DISPLAY is not set"
                                     : ", WAYLAND_DISPLAY=" + env.wayland + " could not be reached";
        if (!env.wayland.empty() && env.waylandNeedsRuntimeDir()) tried += " without a valid XDG_RUNTIME_DIR";
    }
    if (!sdlError.empty()) tried += ": " + sdlError;
    return "No display was found (" + tried + "); --headless runs the game without one";
}

// The keys the game names and SDL's for them; where two of SDL's are one of the game's, the
// first is the one a script's key is sent as.
constexpr std::pair<SDL_Keycode, engine::Key> kKeys[] = {
    {SDLK_UP, engine::Key::Up},
    {SDLK_DOWN, engine::Key::Down},
    {SDLK_LEFT, engine::Key::Left},
    {SDLK_RIGHT, engine::Key::Right},
    {SDLK_TAB, engine::Key::Tab},
    {SDLK_PAGEUP, engine::Key::PageUp},
    {SDLK_PAGEDOWN, engine::Key::PageDown},
    {SDLK_RETURN, engine::Key::Return},
    {SDLK_KP_ENTER, engine::Key::Return},
    {SDLK_SPACE, engine::Key::Space},
    {SDLK_ESCAPE, engine::Key::Escape},
    {SDLK_AC_BACK, engine::Key::Escape},
};

// The game's name for an SDL key, and the SDL key of one (SDLK_UNKNOWN for Key::Other).
engine::Key keyOf(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z) return engine::Key(int(engine::Key::A) + (key - SDLK_a));
    for (const auto& [sdl, ours] : kKeys)
        if (sdl == key) return ours;
    return engine::Key::Other;
}

SDL_Keycode keycodeOf(engine::Key key) {
    if (key >= engine::Key::A && key <= engine::Key::Z) return SDLK_a + (int(key) - int(engine::Key::A));
    for (const auto& [sdl, ours] : kKeys)
        if (ours == key) return sdl;
    return SDLK_UNKNOWN;
}

}  // namespace

std::optional<engine::Key> SdlPlatform::keyNamed(const std::string& name) {
    const SDL_Keycode key = SDL_GetKeyFromName(name.c_str());
    if (key == SDLK_UNKNOWN) return std::nullopt;
    return keyOf(key);
}

bool SdlPlatform::isDisplayless(const char* driver, const char* requested) {
    if (!driver || (strcasecmp(driver, "offscreen") != 0 && strcasecmp(driver, "dummy") != 0)) return false;
    std::string_view list = requested ? requested : "";
    while (!list.empty()) {
        const size_t comma = list.find(',');
        const std::string_view name = list.substr(0, comma);
        if (name.size() == std::string_view(driver).size() && strncasecmp(name.data(), driver, name.size()) == 0)
            return false;
        list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
    }
    return true;
}

SdlPlatform::~SdlPlatform() {
    renderer_.reset();
    if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (surface_) SDL_FreeSurface(surface_);
    if (videoInit_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

engine::Status SdlPlatform::open(const WindowOptions& options) {
    headless_ = options.headless;
    gamepads_ = std::make_unique<Gamepads>(nav_);
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    if (headless_) {
        // No video subsystem: the software renderer draws straight into a surface.
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, 1920, 1080, 32, SDL_PIXELFORMAT_RGB888);
        if (surface_) sdlRenderer_ = SDL_CreateSoftwareRenderer(surface_);
        if (!sdlRenderer_) {
            return engine::Failure{std::string("Platform: could not make the offscreen renderer: ") + SDL_GetError()};
        }
        renderer_ = std::make_unique<SdlRenderer>(sdlRenderer_, SdlRenderer::Output::Kept, options.pictures);
        return {};
    }
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");        // touch comes as finger events only
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");  // the back key reaches the game
    // SDL names the window's class (X11) and app id (Wayland) after this; a person's own
    // setting stays.
    if (!options.appId.empty()) SDL_setenv("SDL_VIDEO_X11_WMCLASS", options.appId.c_str(), 0);
    // Unless a person named the video drivers, SDL tries each of its own in turn. Wayland's
    // library, asked for a socket it cannot even look for, prints a line of its own before
    // failing: then Wayland is left out.
    const DisplayEnv display = DisplayEnv::current();
    if (display.requested.empty() && display.waylandNeedsRuntimeDir()) {
        std::string drivers;
        for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i)
            if (const std::string name = SDL_GetVideoDriver(i); name != "wayland")
                drivers += (drivers.empty() ? "" : ",") + name;
        SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return engine::Failure{noDisplayLine(display, SDL_GetError())};
    videoInit_ = true;
    // Without a reachable display SDL quietly takes a driver that shows nothing: the game
    // would run unseen until killed.
    if (isDisplayless(SDL_GetCurrentVideoDriver(), display.requested.c_str()))
        return engine::Failure{noDisplayLine(display, "")};
    // A window that is to fill the screen is made hidden and in a window first, and shown
    // filling the screen once it has its minimum size: SDL gives a window that fills the
    // screen none, and given as it leaves that, SDL sets the window to the size it then
    // believes it has, the screen's while the window manager has not answered yet.
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_HIDDEN;
    window_ = SDL_CreateWindow("Glimmer Squad", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                               options.height, flags);
    if (!window_) return engine::Failure{std::string("Platform: could not open the window: ") + SDL_GetError()};
    sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!sdlRenderer_) {
        engine::Log::line(std::string("Platform: no accelerated renderer (") + SDL_GetError() +
                          "), drawing in software");
        // With vsync too where the window system has it; where not, the loop keeps to the
        // display's rate by itself.
        sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_PRESENTVSYNC);
    }
    if (!sdlRenderer_) return engine::Failure{std::string("Platform: could not make a renderer: ") + SDL_GetError()};
    // After the renderer: SDL makes the window anew for a GL renderer, without the minimum.
    SDL_SetWindowMinimumSize(window_, kMinimumWidth, kMinimumHeight);
    if (options.fullscreen) {
        toggleFullscreen();
        SDL_ShowWindow(window_);
    }
    renderer_ = std::make_unique<SdlRenderer>(sdlRenderer_, SdlRenderer::Output::Presented, options.pictures);
    return {};
}

double SdlPlatform::refreshRate() const {
    SDL_DisplayMode mode{};
    const int display = window_ ? SDL_GetWindowDisplayIndex(window_) : 0;
    if (SDL_GetCurrentDisplayMode(display < 0 ? 0 : display, &mode) == 0 && mode.refresh_rate > 0)
        return mode.refresh_rate;
    return 60;
}

bool SdlPlatform::vsync() const {
    SDL_RendererInfo info{};
    return sdlRenderer_ && !headless_ && SDL_GetRendererInfo(sdlRenderer_, &info) == 0 &&
           (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
}

void SdlPlatform::waitForInput(double seconds) {
    if (headless_ || seconds <= 0) return;
    // Beyond what a timeout in milliseconds holds (about 24 days), or kForever: until input.
    if (seconds * 1000 >= double(std::numeric_limits<int>::max())) SDL_WaitEvent(nullptr);
    else SDL_WaitEventTimeout(nullptr, static_cast<int>(seconds * 1000 + 0.999));
}

void SdlPlatform::setIcon(const engine::Image& picture) {
    if (!window_ || picture.bytes.empty()) return;
    constexpr int kIconSize = 128;
    SDL_RWops* rw = SDL_RWFromConstMem(picture.bytes.data(), static_cast<int>(picture.bytes.size()));
    SDL_Surface* icon = nullptr;
    if (rw) {
        icon = picture.format == engine::ImageFormat::Svg ? IMG_LoadSizedSVG_RW(rw, kIconSize, kIconSize)
                                                          : IMG_Load_RW(rw, 0);
        SDL_RWclose(rw);
    }
    if (!icon) {
        engine::Log::line("Platform: could not draw the window icon \"" + picture.path + "\": " + SDL_GetError());
        return;
    }
    SDL_SetWindowIcon(window_, icon);
    SDL_FreeSurface(icon);
}

void SdlPlatform::screenSize(int& w, int& h) const {
    w = 1920;
    h = 1080;
    if (sdlRenderer_) SDL_GetRendererOutputSize(sdlRenderer_, &w, &h);
}

void SdlPlatform::toggleFullscreen() {
    if (!window_) return;
    fullscreen_ = !fullscreen_;
    SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

engine::Vec2 SdlPlatform::toDesign(float windowX, float windowY) const {
    // Window coordinates are screen points; on high-DPI screens the output has more pixels.
    int ww = 1, wh = 1, pw = 1, ph = 1;
    if (window_) SDL_GetWindowSize(window_, &ww, &wh);
    screenSize(pw, ph);
    Letterbox box = Letterbox::fit(pw, ph);
    return box.toDesign(windowX * pw / std::max(ww, 1), windowY * ph / std::max(wh, 1));
}

void SdlPlatform::addControllerMappings(const std::string& file, const std::function<bool()>& stop) {
    if (gamepads_) gamepads_->addMappings(file, stop);
}

double SdlPlatform::nextRepeatIn() const { return nav_.nextRepeatIn(); }

bool SdlPlatform::pushScriptedKey(engine::Key ours, bool ctrl, bool alt, bool shift) {
    const SDL_Keycode key = keycodeOf(ours);
    if (key == SDLK_UNKNOWN) return false;
    SDL_Event e{};
    e.key.windowID = kScriptWindow;
    e.key.keysym.sym = key;
    e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    e.key.keysym.mod = Uint16((ctrl ? KMOD_LCTRL : 0) | (alt ? KMOD_LALT : 0) | (shift ? KMOD_LSHIFT : 0));
    for (const Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
        e.type = type;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        if (SDL_PushEvent(&e) < 0) return false;
    }
    return true;
}

bool SdlPlatform::pollEvents(engine::Input& in, bool applyInput, double dt) {
    bool open = true;
    SDL_Event e;
    int ww = 1, wh = 1;
    if (window_) SDL_GetWindowSize(window_, &ww, &wh);
    while (SDL_PollEvent(&e)) {
        if (gamepads_ && gamepads_->handle(e, in, applyInput)) continue;
        // A key a script pressed plays as a real one even where the player's input is not taken.
        const bool scripted = (e.type == SDL_KEYDOWN || e.type == SDL_KEYUP) && e.key.windowID == kScriptWindow;
        if (scripted && e.type == SDL_KEYDOWN) {
            const Uint16 mod = e.key.keysym.mod;
            in.ctrl = (mod & KMOD_CTRL) != 0;
            in.alt = (mod & KMOD_ALT) != 0;
            in.shift = (mod & KMOD_SHIFT) != 0;
        }
        switch (e.type) {
            case SDL_QUIT: open = false; break;
            case SDL_RENDER_TARGETS_RESET:
            case SDL_RENDER_DEVICE_RESET: renderer_->dropTextures(); break;
            case SDL_WINDOWEVENT:
                // The window's pixels were lost or not shown: show the kept frame again.
                if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SHOWN ||
                    e.window.event == SDL_WINDOWEVENT_RESTORED)
                    renderer_->showAgain();
                if (applyInput && e.window.event == SDL_WINDOWEVENT_LEAVE) in.hovering = false;
                break;
            case SDL_KEYDOWN: {
                const SDL_Keycode k = e.key.keysym.sym;
                const bool alt = (e.key.keysym.mod & KMOD_ALT) != 0;
                if (k == SDLK_F11 || (alt && (k == SDLK_RETURN || k == SDLK_KP_ENTER))) {
                    if (!e.key.repeat && !scripted) toggleFullscreen();
                    break;
                }
                if (!applyInput && !scripted) break;
                const Uint16 mod = e.key.keysym.mod;
                engine::NavReader::key(
                    {keyOf(k), (mod & KMOD_CTRL) != 0, alt, (mod & KMOD_SHIFT) != 0, e.key.repeat != 0}, in);
                break;
            }
            default: break;
        }
        if (!applyInput) continue;
        switch (e.type) {
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
                in.pointer = toDesign(float(e.button.x), float(e.button.y));
                in.pressed = in.pointerDown = in.hovering = true;
                in.device = engine::InputDevice::Pointer;
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
                in.pointer = toDesign(float(e.button.x), float(e.button.y));
                in.pointerDown = false;
                in.released = true;
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                in.pointer = toDesign(float(e.motion.x), float(e.motion.y));
                in.hovering = true;
                in.device = engine::InputDevice::Pointer;
                break;
            case SDL_MOUSEWHEEL:
                if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
                in.wheel += e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.preciseY : e.wheel.preciseY;
                in.device = engine::InputDevice::Pointer;
                break;
            case SDL_FINGERDOWN:
                if (fingerDown_) break;  // one pointer: the first finger down leads
                fingerDown_ = true;
                finger_ = e.tfinger.fingerId;
                in.hovering = false;
                in.pointer = toDesign(e.tfinger.x * ww, e.tfinger.y * wh);
                in.pressed = in.pointerDown = true;
                in.device = engine::InputDevice::Pointer;
                break;
            case SDL_FINGERMOTION:
                if (!fingerDown_ || e.tfinger.fingerId != finger_) break;
                in.pointer = toDesign(e.tfinger.x * ww, e.tfinger.y * wh);
                break;
            case SDL_FINGERUP:
                if (!fingerDown_ || e.tfinger.fingerId != finger_) break;
                fingerDown_ = false;
                in.pointer = toDesign(e.tfinger.x * ww, e.tfinger.y * wh);
                in.pointerDown = false;
                in.released = true;
                break;
            default: break;
        }
    }
    nav_.advance(dt, in);
    if (applyInput && !headless_) {
        const SDL_Keymod mod = SDL_GetModState();
        in.ctrl = (mod & KMOD_CTRL) != 0;
        in.alt = (mod & KMOD_ALT) != 0;
        in.shift = (mod & KMOD_SHIFT) != 0;
    }
    return open;
}

SdlRenderer::FrameResult SdlPlatform::finishFrame() {
    SdlRenderer::FrameResult frame = renderer_->endFrame();
    if (frame.changed && !headless_) SDL_RenderPresent(sdlRenderer_);
    return frame;
}

}  // namespace platform
