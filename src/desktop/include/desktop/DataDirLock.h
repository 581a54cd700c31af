#pragma once
// One game per data dir. Two games on one store would each keep the progress in memory and
// write over each other's changes (both buy from the same coins, a look made of two looks),
// so a game holds a lock on its data dir for as long as it runs, taken before the store
// opens. The lock is the system's (flock) on the folder itself, which no file deleted, made
// a folder or a link in it can stand in for; it goes with the process, so a game that was
// killed never keeps the next one out. Older versions lock the file "glimmer.lock" in it:
// that one is taken too where it can be, so that they and this one keep each other out.
#include <string>

#include "ports/Result.h"

namespace platform {

class DataDirLock {
public:
    enum class State {
        Held,           // this game has the data dir to itself
        HeldElsewhere,  // another game runs with it
        Unavailable,    // no lock could be had there: nothing is to be written
    };
    // Makes the data dir if it is missing, then tries the lock without waiting.
    explicit DataDirLock(const std::string& dataDir);
    ~DataDirLock();
    DataDirLock(const DataDirLock&) = delete;
    DataDirLock& operator=(const DataDirLock&) = delete;

    State state() const { return state_; }
    // Ok while the lock is Held; else why not, for the log ("the data dir \"D\" could not be
    // locked: ...").
    const engine::Status& status() const { return status_; }

private:
    int dirFd_ = -1, fileFd_ = -1;
    State state_ = State::Unavailable;
    engine::Status status_;
};

}  // namespace platform
