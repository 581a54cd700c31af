// One game per data dir: the lock against another process holding the folder, or holding the
// lock file as older versions of the game do.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <optional>

#include "ChildProcess.h"
#include "desktop/DataDirLock.h"

namespace fs = std::filesystem;
using platform::DataDirLock;
using testing_fixtures::ChildProcess;

namespace {

// A child process that holds a flock on `path` until it is ended.
class Holder {
public:
    explicit Holder(const fs::path& path)
        : child_([path](ChildProcess& self) {
              const int fd = ::open(path.c_str(), fs::is_directory(path) ? O_RDONLY : O_RDONLY | O_CREAT, 0644);
              const char byte = fd >= 0 && ::flock(fd, LOCK_EX) == 0 ? 'y' : 'n';
              if (!self.say(byte)) return 1;
              pause();
              return 0;
          }) {
        char byte = 'n';
        held_ = child_.hear(byte) && byte == 'y';
    }
    bool held() const { return held_; }

private:
    ChildProcess child_;
    bool held_ = false;
};

}  // namespace

TEST(DataDirLock, AnotherProcessHoldingTheFolderOrAnOlderVersionsLockFileKeepsTheGameOut) {
    const fs::path dir = fs::temp_directory_path() / ("glimmer-lock-" + std::to_string(getpid()));
    const struct {
        const char* name;
        fs::path held;  // empty: nothing is
        bool readOnly;  // the folder and its lock file cannot be written by the game's user
        DataDirLock::State state;
    } cases[] = {
        {"nothing held", {}, false, DataDirLock::State::Held},
        {"the folder held", dir, false, DataDirLock::State::HeldElsewhere},
        {"glimmer.lock held", dir / "glimmer.lock", false, DataDirLock::State::HeldElsewhere},
        // The lock file is still taken where it can only be read.
        {"glimmer.lock held in a folder that cannot be written", dir / "glimmer.lock", true,
         DataDirLock::State::HeldElsewhere},
        {"nothing held in a folder that cannot be written", {}, true, DataDirLock::State::Held},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir);
        fs::create_directories(dir);
        std::optional<Holder> holder;
        if (!c.held.empty()) {
            ASSERT_TRUE(holder.emplace(c.held).held());
        }
        if (!c.readOnly) {
            EXPECT_EQ(DataDirLock(dir.string()).state(), c.state);
            continue;
        }
        ::close(::open((dir / "glimmer.lock").c_str(), O_RDONLY | O_CREAT, 0644));
        ASSERT_EQ(chmod((dir / "glimmer.lock").c_str(), 0444), 0);
        ASSERT_EQ(chmod(dir.c_str(), 0555), 0);
        ChildProcess game([&](ChildProcess&) { return static_cast<int>(DataDirLock(dir.string()).state()); },
                          ChildProcess::As::PlainUser);
        ASSERT_TRUE(game.started());
        const int state = game.exitCode();
        chmod(dir.c_str(), 0755);
        ASSERT_NE(state, ChildProcess::kNoPlainUser) << "no plain user to run as";
        EXPECT_EQ(state, static_cast<int>(c.state));
    }
    fs::remove_all(dir);
}
