#include "desktop/ProgramLauncher.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <nlohmann/json.hpp>
#include <sstream>

#include "core/Log.h"

extern char** environ;

namespace platform {

ProgramLauncher::ProgramLauncher(bool headless) : headless_(headless) {}

ProgramLauncher::~ProgramLauncher() {
    for (Child& c : children_)
        if (c.out >= 0) close(c.out);
}

std::string ProgramLauncher::describe(const std::vector<std::string>& argv) {
    // JSON keeps every argument exact (spaces, quotes, line breaks) on one line.
    return nlohmann::json(argv).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

bool ProgramLauncher::onPath(const std::string& program) {
    if (program.empty() || program.find('/') != std::string::npos) return false;
    const char* path = std::getenv("PATH");
    std::istringstream dirs(path ? path : "");
    for (std::string dir; std::getline(dirs, dir, ':');) {
        if (dir.empty()) continue;
        const std::string file = dir + "/" + program;
        struct stat st {};
        if (stat(file.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(file.c_str(), X_OK) == 0) return true;
    }
    return false;
}

bool ProgramLauncher::start(const std::vector<std::string>& argv, OnEnd onEnd) {
    if (argv.empty() || argv[0].empty()) {
        engine::Log::line("Programs: nothing to start (no program named)");
        return false;
    }
    if (headless_) {
        engine::Log::line("Headless, not started: " + describe(argv));
        return false;
    }
    int pipefd[2] = {-1, -1};
    if (onEnd && pipe2(pipefd, O_CLOEXEC | O_NONBLOCK) != 0) {
        engine::Log::line("Programs: could not start " + argv[0] + ": " + std::strerror(errno));
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    if (onEnd) posix_spawn_file_actions_adddup2(&actions, pipefd[1], STDOUT_FILENO);
    else posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    // Nothing of the game's open files (the store, the audio device) goes with it.
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);

    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    // Its own session: a Ctrl+C in the game's terminal does not close the player's e-mail,
    // and signals the game ignores or handles start out at their defaults.
    sigset_t all, none;
    sigfillset(&all);
    sigemptyset(&none);
    posix_spawnattr_setsigdefault(&attr, &all);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);

    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);

    pid_t pid = -1;
    const int rc = posix_spawnp(&pid, args[0], &actions, &attr, args.data(), environ);
    posix_spawnattr_destroy(&attr);
    posix_spawn_file_actions_destroy(&actions);
    if (pipefd[1] >= 0) close(pipefd[1]);
    if (rc != 0) {
        if (pipefd[0] >= 0) close(pipefd[0]);
        engine::Log::line("Programs: could not start " + argv[0] + ": " + std::strerror(rc));
        return false;
    }
    children_.push_back({pid, pipefd[0], {}, std::move(onEnd)});
    return true;
}

void ProgramLauncher::drain(Child& c) {
    if (c.out < 0) return;
    char buf[4096];
    for (;;) {
        const ssize_t n = read(c.out, buf, sizeof buf);
        if (n > 0) {
            const size_t room = kMaxOutput - std::min(kMaxOutput, c.output.size());
            c.output.append(buf, std::min(static_cast<size_t>(n), room));
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n == 0) {  // end of file: nothing more can come
            close(c.out);
            c.out = -1;
        }
        return;  // EAGAIN: the rest comes on a later frame
    }
}

void ProgramLauncher::poll() {
    for (size_t i = 0; i < children_.size();) {
        Child& c = children_[i];
        drain(c);
        int status = 0;
        const pid_t r = waitpid(c.pid, &status, WNOHANG);
        if (r == 0) {
            ++i;
            continue;
        }
        Ended ended;
        if (r == c.pid && WIFEXITED(status)) ended.exitCode = WEXITSTATUS(status);
        drain(c);                      // what it wrote before it ended
        if (c.out >= 0) close(c.out);  // a program it left behind may keep the pipe open
        ended.output = std::move(c.output);
        OnEnd onEnd = std::move(c.onEnd);
        children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(i));
        // Last: it may start another program.
        if (onEnd) onEnd(ended);
    }
}

}  // namespace platform
