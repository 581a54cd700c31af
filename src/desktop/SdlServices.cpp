#include "desktop/SdlServices.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>

#include "core/Log.h"
#include "sdl/PictureFile.h"
#include "sdl/SdlRenderer.h"

extern char** environ;

namespace platform {

namespace {

// The first line that `xdg-user-dir PICTURES` prints, run without a shell.
std::string runXdgUserDir() {
    int pipefd[2];
    if (pipe(pipefd) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipefd[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipefd[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    char prog[] = "xdg-user-dir";
    char arg[] = "PICTURES";
    char* argv[] = {prog, arg, nullptr};
    pid_t pid = 0;
    // Returns an error number rather than setting errno; when the tool cannot be started the
    // result stays empty and the caller tries its next source.
    int rc = posix_spawnp(&pid, prog, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent's write end must go before the read loop, or read() would never see end of file.
    close(pipefd[1]);
    std::string out;
    if (rc == 0) {
        char buf[512];
        ssize_t n;
        while ((n = read(pipefd[0], buf, sizeof buf)) > 0) out.append(buf, static_cast<size_t>(n));
        int status = 0;
        // Waited for only after the pipe is drained: a child blocked on a full pipe would never
        // exit.
        waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) out.clear();
    }
    close(pipefd[0]);
    if (auto nl = out.find('\n'); nl != std::string::npos) out.resize(nl);
    return out;
}

}  // namespace

SdlServices::SdlServices(SdlAudio& audio, ServiceDirs dirs, bool headless)
    : audio_(audio),
      dataDir_(dirs.dataDir.empty() ? defaultDataDir() : std::move(dirs.dataDir)),
      picturesDir_(std::move(dirs.picturesDir)),
      headless_(headless) {
    std::error_code ec;
    // With ec given, a folder that cannot be made does not throw.
    std::filesystem::create_directories(dataDir_, ec);
}

const std::string& SdlServices::picturesDir() const {
    // An empty answer is not remembered, so the next call looks again.
    if (picturesDir_.empty()) picturesDir_ = defaultPicturesDir();
    return picturesDir_;
}

std::string SdlServices::defaultDataDir() {
    std::string dir;
    if (char* p = SDL_GetPrefPath("", "glimmer-squad")) {
        // SDL allocates this path and ends it with a slash, which is trimmed below; a lone "/" is
        // kept.
        dir = p;
        SDL_free(p);
    }
    // GCC 12 optimizing sees an overlap in std::string's inlined copy that cannot happen (-Wrestrict).
#pragma GCC diagnostic push
#ifndef __clang__  // which knows no -Wrestrict
#pragma GCC diagnostic ignored "-Wrestrict"
#endif
    if (dir.empty()) dir = ".";
#pragma GCC diagnostic pop
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    return dir;
}

// The desktop's own setting wins, then the environment variable, then Pictures under HOME; empty
// when all three give nothing.
std::string SdlServices::defaultPicturesDir() {
    std::string dir = runXdgUserDir();
    if (dir.empty())
        if (const char* env = std::getenv("XDG_PICTURES_DIR")) dir = env;
    if (dir.empty())
        if (const char* home = std::getenv("HOME")) dir = std::string(home) + "/Pictures";
    return dir;
}

void SdlServices::captureSize(int& factor, int& w, int& h) const {
    if (size_) size_(w, h);
    // A size over the limit drops to factor 1, not to the largest that fits: 3840x2160 at 5 is
    // 207,360,000 pixels and stays, at 6 it is 298,598,400 and becomes 1.
    factor = std::clamp(factor, 1, 8);
    // The frame is drawn again at the capture size rather than scaled up, so it stays crisp.
    if (1LL * w * h * factor * factor > 16384LL * 16384LL) factor = 1;
}

engine::Result<SDL_Surface*> SdlServices::drawFrame(int factor) {
    if (!draw_) return engine::Failure{"Capture: there is no frame to draw"};
    int w = 1920, h = 1080;
    captureSize(factor, w, h);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w * factor, h * factor, 32, SDL_PIXELFORMAT_RGB888);
    if (!surface) return engine::Failure{std::string("Capture: no memory for the picture: ") + SDL_GetError()};
    auto fail = [surface](const std::string& reason) {
        SDL_FreeSurface(surface);
        return engine::Failure{"Capture: " + reason};
    };
    SDL_Renderer* soft = SDL_CreateSoftwareRenderer(surface);
    if (!soft) return fail(std::string("cannot draw the picture: ") + SDL_GetError());
    SdlRenderer::FrameResult drawn;
    std::uint64_t leftOut = 0;
    {
        // The screen's own pictures may come from the game's disk cache; bigger ones are made
        // apart and forgotten with the capture.
        SdlRenderer renderer(soft, SdlRenderer::Output::Kept, factor == 1 ? pictures_ : nullptr);
        // There is no later frame for a picture to come in: the capture waits for all of
        // them, up to a bound, and is not kept without them.
        renderer.setPictureWait(kCaptureWait);
        renderer.beginFrame();
        draw_(renderer);
        drawn = renderer.endFrame();
        leftOut = renderer.stats().leftOutForMemory;
    }
    SDL_DestroyRenderer(soft);
    if (drawn.late > 0) return fail("the screen's pictures were not made in time");
    // A picture with pictures missing is not the screen: it is not kept.
    if (leftOut > 0) return fail("not enough memory for the screen's pictures");
    return surface;
}

engine::Status SdlServices::captureScreen(const std::string& file, int factor, engine::CaptureFormat format) {
    if (draw_ && format == engine::CaptureFormat::Png) {
        int big = factor, w = 1920, h = 1080;
        captureSize(big, w, h);
        if (big > 1) return capture_.start(draw_, w * big, h * big, file);
    }
    TRY_ASSIGN(SDL_Surface* const surface, drawFrame(factor));
    const engine::Status written = PictureFile::replace(surface, file, format);
    SDL_FreeSurface(surface);
    if (!written) return engine::Failure{"Capture: could not write \"" + file + "\": " + written.error()};
    return {};
}

engine::Result<std::string> SdlServices::captureAside(const std::string& dir, const std::string& hint, int factor,
                                                      engine::CaptureFormat format) {
    TRY_ASSIGN(SDL_Surface* const surface, drawFrame(factor));
    engine::Result<std::string> temp = PictureFile::writeAside(surface, dir, hint, format);
    SDL_FreeSurface(surface);
    if (!temp) return engine::Failure{"Capture: could not write in \"" + dir + "\": " + temp.error()};
    return temp;
}

engine::Status SdlServices::openUrl(const std::string& url) {
    if (headless_) {
        // Headless runs are tests and scripts: they must not start a browser.
        engine::Log::line("Open URL (headless, not opened): " + url);
        return {};
    }
    if (SDL_OpenURL(url.c_str()) != 0) return engine::Failure{"Open URL failed: " + url + ": " + SDL_GetError()};
    return {};
}

void SdlServices::quit() {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    if (SDL_PushEvent(&quit) < 0)
        engine::Log::line(std::string("Platform: the game could not be ended: ") + SDL_GetError());
}

bool SdlServices::backAtHomeLeaves() const {
#ifdef __ANDROID__
    return true;
#else
    return false;
#endif
}

}  // namespace platform
