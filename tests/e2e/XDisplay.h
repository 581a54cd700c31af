// An X display of a test's own: Xvfb on a free display number (-displayfd, so tests can run
// side by side), with or without a small window manager (openbox), the X tools run against
// it (xdotool, wmctrl, xprop), and pictures of a window or of the whole screen through xwd.
// Both servers are stopped when it is destroyed.
#pragma once

#include <SDL2/SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "RunBinary.h"
#include "Shot.h"

namespace e2e {

class XDisplay {
public:
    enum class Manager { None, Openbox };

    // `screen` as Xvfb takes it ("1600x900x24"). Files (the servers' logs, pictures on their
    // way) go into dir.
    XDisplay(const std::filesystem::path& dir, const std::string& screen, Manager manager) : dir_(dir) {
        startServer(screen);
        if (name_.empty() || manager == Manager::None) return;
        const pid_t wm = fork();
        if (wm == 0) {
            redirect(dir_ / "openbox.log");
            setenv("DISPLAY", name_.c_str(), 1);
            // Its settings and cache in the test's folder, not in a home.
            setenv("XDG_CONFIG_HOME", dir_.c_str(), 1);
            setenv("XDG_CACHE_HOME", dir_.c_str(), 1);
            execlp("openbox", "openbox", "--sm-disable", static_cast<char*>(nullptr));
            _exit(127);
        }
        manager_ = std::make_unique<Child>(wm);
        // Ready once it answers as the display's window manager.
        for (int i = 0; i < 200; ++i) {
            if (tool("wmctrl", {"-m"}).exitCode == 0) return;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        name_.clear();
    }
    ~XDisplay() {
        manager_.reset();
        server_.reset();
    }
    XDisplay(const XDisplay&) = delete;
    XDisplay& operator=(const XDisplay&) = delete;

    // False when a server did not start (log() says why).
    bool ok() const { return !name_.empty(); }
    const std::string& name() const { return name_; }  // ":N"
    std::string log() const {
        return "Xvfb, xwd, openbox, xdotool and wmctrl come from packages.txt.\n" + readText(dir_ / "xvfb.log") +
               readText(dir_ / "openbox.log");
    }

    // An X tool run on this display, waited for.
    RunResult tool(const std::string& program, std::vector<std::string> args) const {
        return run(program, dir_, std::move(args), {"DISPLAY=" + name_});
    }

    // A picture of a window (its id, as xdotool gives it) or of the whole screen ("root");
    // not ok() when xwd failed or wrote what this reader does not know.
    Shot capture(const std::string& window) const {
        const std::filesystem::path file = dir_ / "capture.xwd";
        std::vector<std::string> args = {"-silent", "-out", file.string()};
        if (window == "root") args.push_back("-root");
        else args.insert(args.end(), {"-id", window});
        const RunResult r = tool("xwd", std::move(args));
        Shot shot(r.exitCode == 0 ? readXwd(readText(file)) : nullptr);
        std::filesystem::remove(file);
        return shot;
    }

    // An xwd file (X Window Dump, version 7) of a true-colour picture as a surface; null for
    // anything else.
    static SDL_Surface* readXwd(const std::string& data) {
        auto field = [&](size_t i) -> std::uint32_t {
            const auto* p = reinterpret_cast<const unsigned char*>(data.data()) + i * 4;
            return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
        };
        if (data.size() < 100) return nullptr;
        const std::uint32_t headerSize = field(0), version = field(1), format = field(2), width = field(4),
                            height = field(5), byteOrder = field(7), bitsPerPixel = field(11), bytesPerLine = field(12),
                            redMask = field(14), greenMask = field(15), blueMask = field(16), colours = field(19);
        const size_t pixels = size_t(headerSize) + size_t(colours) * 12;
        const std::uint32_t bytes = bitsPerPixel / 8;  // 4, or 3 for packed pixels
        if (version != 7 || format != 2 || (bitsPerPixel != 32 && bitsPerPixel != 24) || width == 0 || height == 0 ||
            width > 16384 || height > 16384 || bytesPerLine < width * bytes ||
            data.size() < pixels + size_t(bytesPerLine) * height)
            return nullptr;
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, int(width), int(height), 32, SDL_PIXELFORMAT_RGB888);
        if (!s) return nullptr;
        auto channel = [](std::uint32_t v, std::uint32_t mask) {
            if (!mask) return Uint8(0);
            int shift = 0;
            while (!((mask >> shift) & 1)) ++shift;
            return Uint8(((v & mask) >> shift) * 255 / (mask >> shift));
        };
        for (std::uint32_t y = 0; y < height; ++y) {
            const auto* row = reinterpret_cast<const unsigned char*>(data.data()) + pixels + size_t(y) * bytesPerLine;
            auto* out = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + size_t(y) * s->pitch);
            for (std::uint32_t x = 0; x < width; ++x) {
                const unsigned char* p = row + x * bytes;
                std::uint32_t v = 0;
                for (std::uint32_t b = 0; b < bytes; ++b)
                    v |= std::uint32_t(p[byteOrder == 0 ? b : bytes - 1 - b]) << (8 * b);
                out[x] = SDL_MapRGB(s->format, channel(v, redMask), channel(v, greenMask), channel(v, blueMask));
            }
        }
        return s;
    }

private:
    static void redirect(const std::filesystem::path& log) {
        const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(out, STDOUT_FILENO);
        dup2(out, STDERR_FILENO);
    }

    void startServer(const std::string& screen) {
        int fds[2];
        if (pipe(fds) != 0) return;
        const pid_t pid = fork();
        if (pid == 0) {
            close(fds[0]);
            redirect(dir_ / "xvfb.log");
            const std::string fd = std::to_string(fds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp",
                   static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        server_ = std::make_unique<Child>(pid);
        // Xvfb writes the display number it took once it is ready for clients.
        std::string number;
        char c;
        while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        close(fds[0]);
        if (!number.empty()) name_ = ":" + number;
    }

    std::filesystem::path dir_;
    std::string name_;
    std::unique_ptr<Child> server_, manager_;
};

}  // namespace e2e
