#pragma once
// One game per data dir. Two games on one store would each keep the progress in memory and
// write over each other's changes (both buy from the same coins, a look made of two looks),
// so a game holds a lock on "glimmer.lock" in its data dir for as long as it runs, taken
// before the store opens. The lock is the system's (flock): it goes with the process, so a
// game that was killed never keeps the next one out.
#include <string>

namespace platform {

class DataDirLock {
public:
    enum class State {
        Held,           // this game has the data dir to itself
        HeldElsewhere,  // another game runs with it
        Unavailable,    // no lock could be made there (said in the log); the game goes on without
    };
    // Makes the data dir if it is missing, then tries the lock without waiting.
    explicit DataDirLock(const std::string& dataDir);
    ~DataDirLock();
    DataDirLock(const DataDirLock&) = delete;
    DataDirLock& operator=(const DataDirLock&) = delete;

    State state() const { return state_; }

private:
    int fd_ = -1;
    State state_ = State::Unavailable;
};

}  // namespace platform
