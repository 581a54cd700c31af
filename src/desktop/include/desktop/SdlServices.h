#pragma once
// The desktop's device services: music, screen capture, opening addresses and where the
// game keeps its data and pictures.
#include <functional>
#include <memory>
#include <string>

#include "desktop/DesktopDevices.h"
#include "desktop/ProgramLauncher.h"
#include "desktop/ScreenCapture.h"
#include "ports/Renderer.h"
#include "ports/Services.h"
#include "sdl/RasterPool.h"
#include "sdl/SdlAudio.h"

struct SDL_Surface;

namespace platform {

struct ServiceDirs {
    std::string dataDir;      // empty: SDL_GetPrefPath("", "glimmer-squad")
    std::string picturesDir;  // empty: `xdg-user-dir PICTURES`, XDG_PICTURES_DIR, ~/Pictures
};

class SdlServices final : public engine::Services {
public:
    // draw: draws the current frame through a renderer. screenSize: the screen's pixel size.
    using DrawFrame = std::function<void(engine::Renderer&)>;
    using ScreenSize = std::function<void(int& w, int& h)>;

    SdlServices(SdlAudio& audio, ServiceDirs dirs, bool headless);

    // pictures: who makes the pictures of captures at the screen's size (the game's pool, so
    // that its disk cache serves them); null: a pool of the capture's own. Bigger captures
    // always make theirs in a pool of their own without the disk cache, so that their
    // pictures never push out the ones the game draws.
    void setFrameSource(DrawFrame draw, ScreenSize size, std::shared_ptr<RasterPool> pictures = nullptr) {
        draw_ = std::move(draw);
        size_ = std::move(size);
        pictures_ = std::move(pictures);
    }

    std::unique_ptr<engine::AudioSource> makeAudioSource() override { return audio_.makeSource(); }
    // The file is replaced whole: on failure it stays as it was. At the screen's size
    // (factor 1) the picture is written before the call returns (PictureFile::replace), and
    // ok means it was. A bigger PNG is made while the game goes on (ScreenCapture: the frame
    // as it is now, drawn a band per stepCapture() and written by a thread of its own): ok
    // means it is under way, and the log says when it was written (or why not). While one is
    // under way another is refused.
    engine::Status captureScreen(const std::string& file, int factor, engine::CaptureFormat format) override;
    // Once a frame: the big capture's next band.
    void stepCapture() { capture_.step(); }
    // Whether a big capture is under way, and finishing it now (waiting for its pictures).
    bool capturing() const { return capture_.busy(); }
    void waitForCapture() { capture_.finish(); }
    // The capture written to a new file of its own in dir (PictureFile::writeAside): its
    // path, or why it could not be captured or written.
    engine::Result<std::string> captureAside(const std::string& dir, const std::string& hint, int factor,
                                             engine::CaptureFormat format);
    engine::Status openUrl(const std::string& url) override;
    // An SDL quit event, as closing the window sends.
    void quit() override;
    // On Android, where the back key at the home screen leaves the app.
    bool backAtHomeLeaves() const override;
    const std::string& dataDir() const override { return dataDir_; }
    // Asked of the desktop on first use: `xdg-user-dir` is a process start the game
    // need not wait for at start-up.
    const std::string& picturesDir() const override;

    // Advertising, the Java bridge and web requests, made once the engine exists.
    void setRewardServices(engine::AdSdk* ads, engine::JavaBridge* java, engine::WebClient* web) {
        ads_ = ads;
        java_ = java;
        web_ = web;
    }
    engine::AdSdk* adSdk() override { return ads_; }
    engine::JavaBridge* javaBridge() override { return java_; }
    engine::WebClient* webClient() override { return web_; }
    // The photo album, e-mail composer, pickers, dialogs and notifications of the desktop.
    engine::DeviceServices* devices() override { return &devices_; }

    // Starts the desktop's programs (e-mail composer, notifications, pickers); headless runs
    // only log what they would start.
    ProgramLauncher& launcher() { return launcher_; }

    static std::string defaultDataDir();
    static std::string defaultPicturesDir();

private:
    // How long a capture waits for the pictures it draws (a capture at four times the
    // screen's size rasterizes everything again, at that size).
    static constexpr double kCaptureWait = 30;
    // The current frame drawn at factor × the screen's size with every picture in it (never
    // null), or why it cannot be.
    engine::Result<SDL_Surface*> drawFrame(int factor);
    // The screen's pixel size, and the factor within 1 to 8 (1 when the picture would be
    // more than 16384² pixels).
    void captureSize(int& factor, int& w, int& h) const;

    SdlAudio& audio_;
    std::string dataDir_;
    mutable std::string picturesDir_;
    bool headless_;
    ProgramLauncher launcher_{headless_};
    DesktopDevices devices_{*this, launcher_, headless_};
    DrawFrame draw_;
    ScreenSize size_;
    std::shared_ptr<RasterPool> pictures_;
    engine::AdSdk* ads_ = nullptr;
    engine::JavaBridge* java_ = nullptr;
    engine::WebClient* web_ = nullptr;
    ScreenCapture capture_;  // last: it draws through the rest until it has finished
};

}  // namespace platform
