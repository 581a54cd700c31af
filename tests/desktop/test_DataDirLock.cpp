// One game per data dir: the lock against another process holding the folder, or holding the
// lock file as older versions of the game do.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <optional>

#include "desktop/DataDirLock.h"

namespace fs = std::filesystem;
using platform::DataDirLock;

namespace {

// A child process that holds a flock on `path` until it is ended.
class Holder {
public:
    explicit Holder(const fs::path& path) {
        int ready[2];
        if (pipe(ready) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            const int fd = ::open(path.c_str(), fs::is_directory(path) ? O_RDONLY : O_RDONLY | O_CREAT, 0644);
            const char byte = fd >= 0 && ::flock(fd, LOCK_EX) == 0 ? 'y' : 'n';
            if (write(ready[1], &byte, 1) != 1) _exit(1);
            pause();
            _exit(0);
        }
        char byte = 'n';
        held_ = read(ready[0], &byte, 1) == 1 && byte == 'y';
        close(ready[0]);
        close(ready[1]);
    }
    ~Holder() {
        if (pid_ <= 0) return;
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    bool held() const { return held_; }

private:
    pid_t pid_ = -1;
    bool held_ = false;
};

}  // namespace

TEST(DataDirLock, AnotherProcessHoldingTheFolderOrAnOlderVersionsLockFileKeepsTheGameOut) {
    const fs::path dir = fs::temp_directory_path() / ("glimmer-lock-" + std::to_string(getpid()));
    const struct {
        const char* name;
        fs::path held;  // empty: nothing is
        DataDirLock::State state;
    } cases[] = {
        {"nothing held", {}, DataDirLock::State::Held},
        {"the folder held", dir, DataDirLock::State::HeldElsewhere},
        {"glimmer.lock held", dir / "glimmer.lock", DataDirLock::State::HeldElsewhere},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir);
        fs::create_directories(dir);
        std::optional<Holder> holder;
        if (!c.held.empty()) {
            ASSERT_TRUE(holder.emplace(c.held).held());
        }
        EXPECT_EQ(DataDirLock(dir.string()).state(), c.state);
    }
    fs::remove_all(dir);
}
