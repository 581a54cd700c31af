#pragma once
// What the whole-process benchmarks (bench_game, bench_capture) share: the game's clock and a
// descriptor address that refuses at once, their work folder, and a child process timed from
// its start to its exit.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/App.h"

extern char** environ;

namespace bench {

namespace fs = std::filesystem;

inline constexpr const char* kNow = "2026-03-02 10:00:00";
// The promotion descriptor is asked of a loopback port where nothing listens, so the request
// is refused at once and no figure waits on the machine's name server.
inline constexpr const char* kNoDescriptor = "http://127.0.0.1:1/descriptor.json";
inline constexpr double kFrameBudgetMs = 1000.0 / 60;

inline double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// `<name>-<pid>/` in $GLIMMER_BENCH_DIR, else beside the executable (else in the temp folder).
inline fs::path benchDir(const std::string& name) {
    const std::string leaf = name + "-" + std::to_string(getpid());
    if (const char* d = std::getenv("GLIMMER_BENCH_DIR")) return fs::path(d) / leaf;
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return (ec ? fs::temp_directory_path() : exe.parent_path()) / leaf;
}

struct Run {
    double ms = -1;   // whole process, start to exit; -1 when it failed
    long peakKb = 0;  // peak resident memory
};

// How long a child ran and how much memory it took at most, once it was waited for.
inline Run waited(pid_t pid, std::chrono::steady_clock::time_point t0) {
    Run r;
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0)
        r.ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    r.peakKb = usage.ru_maxrss;
    return r;
}

// A whole process, quiet, its stderr kept in `err` when given.
inline Run runProcess(std::vector<std::string> args, const fs::path& err = {}) {
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t io;
    posix_spawn_file_actions_init(&io);
    posix_spawn_file_actions_addopen(&io, STDERR_FILENO, err.empty() ? "/dev/null" : err.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&io, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    const auto t0 = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, argv[0], &io, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&io);
    return rc == 0 ? waited(pid, t0) : Run{};
}

// The game run in a forked child of this program (not started anew, so that its frames can be
// heard of), quiet, with the game's assets; each frame is written by `write` into the file
// `frames`.
inline Run runForked(std::vector<std::string> args, const fs::path& frames,
                     const std::function<void(std::FILE*, const app::FrameRecord&)>& write) {
    std::fflush(stdout);  // or the child would print it again
    const auto t0 = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        // The game's assets, as the game beside its assets/ would find them.
        setenv("GLIMMER_ASSETS", GLIMMER_ASSETS_DIR, 1);
        std::freopen("/dev/null", "w", stderr);
        std::freopen("/dev/null", "w", stdout);
        std::FILE* out = std::fopen(frames.c_str(), "w");
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        const int rc = app::runGlimmer(static_cast<int>(args.size()), argv.data(),
                                       [&](const app::FrameRecord& r) { write(out, r); });
        std::fclose(out);
        _exit(rc);
    }
    return pid > 0 ? waited(pid, t0) : Run{};
}

}  // namespace bench
