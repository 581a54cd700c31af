#include "desktop/DataDirLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace platform {

DataDirLock::DataDirLock(const std::string& dataDir) {
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    // Never inherited by the programs the game starts (the mail composer may outlive it).
    dirFd_ = ::open(dataDir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    auto notLocked = [&](int error) {
        return engine::Failure{"the data dir \"" + dataDir + "\" could not be locked: " + std::strerror(error)};
    };
    if (dirFd_ < 0 || ::flock(dirFd_, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        state_ = dirFd_ >= 0 && error == EWOULDBLOCK ? State::HeldElsewhere : State::Unavailable;
        status_ = notLocked(error);
        return;
    }
    // The older versions' lock file, never through a link placed under its name. Whatever
    // else is there, or a folder that cannot be written, leaves the folder's lock to hold alone.
    const std::string file = (std::filesystem::path(dataDir) / "glimmer.lock").string();
    constexpr int kFlags = O_CLOEXEC | O_NOFOLLOW;
    fileFd_ = ::open(file.c_str(), O_RDWR | O_CREAT | kFlags, 0644);
    if (fileFd_ < 0 && (errno == EACCES || errno == EROFS)) fileFd_ = ::open(file.c_str(), O_RDONLY | kFlags);
    if (fileFd_ >= 0 && ::flock(fileFd_, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
        state_ = State::HeldElsewhere;
        status_ = notLocked(EWOULDBLOCK);
        return;
    }
    state_ = State::Held;
}

DataDirLock::~DataDirLock() {
    // The locks go with the files.
    for (int fd : {fileFd_, dirFd_})
        if (fd >= 0) ::close(fd);
}

}  // namespace platform
