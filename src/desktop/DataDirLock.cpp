#include "desktop/DataDirLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "core/Log.h"

namespace platform {

DataDirLock::DataDirLock(const std::string& dataDir) {
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    const std::string file = (std::filesystem::path(dataDir) / "glimmer.lock").string();
    // Never through a link placed under that name, and never inherited by the programs the
    // game starts (the mail composer may outlive it). A folder that can only be read still
    // lets an existing file be locked.
    constexpr int kFlags = O_CLOEXEC | O_NOFOLLOW;
    fd_ = ::open(file.c_str(), O_RDWR | O_CREAT | kFlags, 0644);
    if (fd_ < 0 && (errno == EACCES || errno == EROFS)) fd_ = ::open(file.c_str(), O_RDONLY | kFlags);
    if (fd_ >= 0 && ::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
        state_ = State::Held;
        return;
    }
    const int error = errno;
    if (fd_ >= 0 && error == EWOULDBLOCK) {
        state_ = State::HeldElsewhere;
        return;
    }
    engine::Log::line("Data dir: could not lock \"" + file + "\" (" + std::strerror(error) +
                      "); a second game started with this data dir is not kept out");
}

DataDirLock::~DataDirLock() {
    if (fd_ >= 0) ::close(fd_);  // the lock goes with the file
}

}  // namespace platform
