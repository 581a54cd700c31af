#include "app/QuitSignals.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <exception>
#include <string>
#include <utility>

#include "core/Log.h"

namespace app {

namespace {

volatile std::sig_atomic_t gRaised = 0;
int gPipe[2] = {-1, -1};

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};

void onSignal(int sig) {
    if (gRaised) {
        std::signal(sig, SIG_DFL);
        std::raise(sig);
        return;
    }
    gRaised = 1;
    const int saved = errno;
    const char byte = 's';
    [[maybe_unused]] const ssize_t n = write(gPipe[1], &byte, 1);
    errno = saved;
}

}  // namespace

QuitSignals::QuitSignals() {
    gRaised = 0;
    if (pipe2(gPipe, O_CLOEXEC) == 0) {
        try {
            waker_ = std::thread([read = gPipe[0]] {
                char byte = 0;
                for (;;) {
                    const ssize_t n = ::read(read, &byte, 1);
                    if (n < 0 && errno == EINTR) continue;
                    if (n <= 0 || byte == 'x') return;  // closed, or the object is going
                    SDL_Event quit{};
                    quit.type = SDL_QUIT;
                    SDL_PushEvent(&quit);
                }
            });
        } catch (const std::exception& e) {  // no memory for its stack
            engine::Log::line(std::string("Signals: no thread to wake the game with (") + e.what() +
                              "); a quit signal ends it at its next frame");
        }
    }
    for (int sig : kSignals) std::signal(sig, onSignal);
}

QuitSignals::~QuitSignals() {
    for (int sig : kSignals) std::signal(sig, SIG_DFL);
    if (waker_.joinable()) {
        const char byte = 'x';
        [[maybe_unused]] const ssize_t n = write(gPipe[1], &byte, 1);
        waker_.join();
    }
    for (int& fd : gPipe)
        if (fd >= 0) close(std::exchange(fd, -1));
}

bool QuitSignals::raised() { return gRaised != 0; }

}  // namespace app
