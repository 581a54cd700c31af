#pragma once
// Starts desktop programs (xdg-email, notify-send, a file picker) from an argument vector:
// the program is looked up on PATH and run without a shell, so no argument is ever read as
// shell syntax. Headless runs are tests and scripts: they start nothing and write the exact
// argument list to the log in one line instead.
//
// The game never waits for a program: poll() reaps the ones that ended, hands each its exit
// code and (when asked for) its standard output, and is called once a frame.
#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

namespace platform {

class ProgramLauncher {
public:
    // What a started program left when it ended.
    struct Ended {
        int exitCode = -1;   // -1 when a signal ended it
        std::string output;  // its standard output, when it was captured (at most kMaxOutput bytes)
    };
    using OnEnd = std::function<void(const Ended&)>;
    static constexpr size_t kMaxOutput = 64 * 1024;

    explicit ProgramLauncher(bool headless);
    // Programs still running are left to run; they are not waited for.
    ~ProgramLauncher();
    ProgramLauncher(const ProgramLauncher&) = delete;
    ProgramLauncher& operator=(const ProgramLauncher&) = delete;

    // Starts argv[0] with the arguments argv[1..]. With onEnd, the program's standard output
    // is captured and onEnd runs from poll() once it has ended; without, its output goes
    // nowhere. Its standard input is empty; its errors go to the game's. False when nothing
    // was started: a headless run (one log line with the arguments), an empty argv, or a
    // program that could not be started (one log line saying why).
    bool start(const std::vector<std::string>& argv, OnEnd onEnd = {});

    // Reaps the programs that ended and runs their onEnd. Never waits.
    void poll();
    // Started programs that poll() has not yet seen end.
    size_t running() const { return children_.size(); }
    bool headless() const { return headless_; }

    // The argument list as one log line: a JSON array of texts, ["notify-send","--","Hi"].
    static std::string describe(const std::vector<std::string>& argv);
    // True when an executable file of that name is in one of PATH's folders.
    static bool onPath(const std::string& program);

private:
    struct Child {
        pid_t pid = -1;
        int out = -1;  // read end of its standard output, or -1
        std::string output;
        OnEnd onEnd;
    };
    static void drain(Child& c);

    bool headless_;
    std::vector<Child> children_;
};

}  // namespace platform
