#pragma once
// SIGINT, SIGTERM and SIGHUP (the terminal closed) end the game. The handler only sets a flag
// and writes a byte to a pipe (what a signal handler may do); a thread asleep on the pipe
// then pushes an SDL quit event, so a frame loop waiting for input with no time limit sees the
// signal at once. A second one ends the process as the signal does by default, without
// waiting for what the game still does as it ends (a big capture being finished, say).
#include <thread>

namespace app {

class QuitSignals {
public:
    // Installs the handlers for the object's lifetime (one at a time). Made before SDL starts,
    // so that SDL keeps its own handlers out and a signal that comes during the start counts.
    QuitSignals();
    ~QuitSignals();
    QuitSignals(const QuitSignals&) = delete;
    QuitSignals& operator=(const QuitSignals&) = delete;

    // Whether one of the signals came.
    static bool raised();

private:
    std::thread waker_;
};

}  // namespace app
