// A SQLite store that cannot keep a change: a full disk, a write that fails while the game
// runs, another program holding the file, a file or folder that can only be read. What is
// stored is shown, every change is refused with one line, and nothing half-made lands.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "ChildProcess.h"
#include "OtherProgram.h"
#include "RunBinary.h"
#include "SmallDisk.h"
#include "StoreFixtures.h"
#include "core/Log.h"
#include "desktop/SqlitePrefs.h"
#include "ports/Prefs.h"

using namespace storetest;  // fs, Prefs and the fixtures
using testing_fixtures::ChildProcess;
using testing_fixtures::OtherProgram;

namespace {

// A store that cannot be opened for writing for another reason than its mode: what is
// stored is read and every change refused; with nothing that can be read, the defaults, and
// every change refused too. Never a store whose commits say kept what the disk never got.
// Each case runs in a child process, where its fixture is real: a full tmpfs, the sqlite3
// tool holding the file across the open, a data dir that is a file.
TEST(SqlitePrefs, AStoreThatCannotBeWrittenShowsWhatIsStoredAndRefusesEveryChange) {
    struct Case {
        const char* name;
        // In the child: makes the situation around the data dir `data`, whose store holds
        // what the folder `stored` holds. Empty when done, else why it could not be.
        std::function<std::string(const fs::path& data, const fs::path& stored)> arrange;
        bool showsStored;  // the stored values are read, else the defaults
        const char* line;  // in the one log line
    };
    std::unique_ptr<e2e::Piped> holder;  // the sqlite3 tool, in the child that holds it
    // The sqlite3 tool inside BEGIN EXCLUSIVE on the store, after `pragma` (a journal_mode
    // pragma, which says the mode): in the rollback journal the lock keeps readers out too (as
    // a WAL file in exclusive locking mode does), in WAL mode only other writers.
    auto heldBySqlite3 = [&](const fs::path& data, const fs::path& stored, const std::string& pragma,
                             const std::string& mode) -> std::string {
        fs::copy(stored, data, fs::copy_options::recursive);
        holder = std::make_unique<e2e::Piped>("sqlite3", data, std::vector<std::string>{"-batch", "prefs.sqlite3"});
        if (!holder->write(pragma + " BEGIN EXCLUSIVE; SELECT 'held';\n")) return "no sqlite3";
        const std::string said = holder->line();
        const std::string held = holder->line();
        return said == mode && held == "held" ? "" : "sqlite3 said \"" + said + "\", \"" + held + "\"";
    };
    const Case cases[] = {
        {"a full disk",
         [](const fs::path& data, const fs::path& stored) { return testing_fixtures::becomeFullDisk(data, stored); },
         true, "could not be opened for writing"},
        {"the sqlite3 tool holding the file in the rollback journal",
         [&](const fs::path& data, const fs::path& stored) {
             return heldBySqlite3(data, stored, "PRAGMA journal_mode = DELETE;", "delete");
         },
         true, "database is locked"},
        {"the sqlite3 tool holding the file in WAL mode",
         [&](const fs::path& data, const fs::path& stored) {
             return heldBySqlite3(data, stored, "PRAGMA journal_mode;", "wal");
         },
         true, "database is locked"},
        {"the data dir is a file",
         [](const fs::path& data, const fs::path&) {
             fs::remove_all(data);
             writeFile(data, "x");
             return std::string();
         },
         false, "runs on its defaults"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const fs::path stored = dir.path() / "stored", data = dir.path() / "data";
        writeProgress(stored.string());
        fs::create_directories(data);
        const fs::path file = data / "prefs.sqlite3";
        ChildProcess child([&](ChildProcess& self) {
            const std::string why = c.arrange(data, stored);
            if (!why.empty()) return self.say(why) ? 125 : 126;
            int failures = 0;
            // What is there to change: the store's file, or the file in the data dir's place.
            const fs::path there = fs::is_regular_file(data) ? data : file;
            const std::string bytes = readFile(there);
            {
                engine::Log::Capture log;
                engine::SqlitePrefs p(file);
                if (p.canKeepChanges() || !p.readOnly() || p.onDisk() != c.showsStored) failures |= 1;
                if (c.showsStored ? p.getInt("coin") != 700 || p.getInt("charUnLock3", 5) != 0
                                  : p.getInt("coin", 5) != 5 || !p.keys().empty())
                    failures |= 2;
                {
                    Prefs::Transaction t(p);
                    p.setInt("coin", 200);
                    p.setInt("charUnLock3", 1);
                    if (t.commit()) failures |= 4;
                }
                p.setInt("coin", 1);
                p.setInt("numOfHero", 1);
                if (p.getInt("coin", 5) != (c.showsStored ? 700 : 5) || p.has("numOfHero")) failures |= 8;
                if (log.lines().size() != 1 || !log.containsPart(file.string()) || !log.containsPart(c.line))
                    failures |= 16;
            }
            // Nothing reached the file, and no change waits in a log beside it.
            if (readFile(there) != bytes || !readFile(file.string() + "-wal").empty()) failures |= 32;
            holder.reset();
            return failures;
        });
        ASSERT_TRUE(child.started());
        const std::string why = child.hearAll();
        const int status = child.wait();
        ASSERT_TRUE(WIFEXITED(status));
        ASSERT_NE(WEXITSTATUS(status), 125) << "the fixture could not be made: " << why;
        EXPECT_EQ(WEXITSTATUS(status), 0) << "bit 1: every change refused, 2: the stored values or the defaults read, "
                                             "4: transaction refused, 8: sets refused, 16: one log line, "
                                             "32: the file unchanged";
    }
}

// A write that fails while the game runs (the disk is full) is one log line and keeps
// nothing: a set on its own leaves the value as it was, and a transaction in which any
// change failed keeps none of its changes, whatever came after. Each case runs in a child
// process whose file size limit stands in for a full disk.
TEST(SqlitePrefs, FailedWriteIsOneLineAndChangesNothing) {
    struct Case {
        const char* name;
        rlim_t limit;                        // the file size limit, in bytes
        std::function<bool(Prefs&)> change;  // true when the store says it was kept
        const char* line;                    // in the one log line
    };
    const Case cases[] = {
        {"a set on its own", 1,
         [](Prefs& p) {
             p.setInt("coin", 250);
             return p.getInt("coin") == 250;
         },
         "\"coin\""},
        {"a transaction whose commit cannot be written", 1,
         [](Prefs& p) {
             Prefs::Transaction t(p);
             for (int i = 0; i < 200; ++i) p.setString("look." + std::to_string(i), std::string(100, 'x'));
             p.setInt("coin", 250);
             return t.commit();
         },
         "save a transaction"},
        // More than SQLite's page cache holds: it writes pages out before the commit, and
        // the limit fails one of those sets. The sets after it must not land either.
        {"a set that fails in the middle of a transaction", 1 << 20,
         [](Prefs& p) {
             Prefs::Transaction t(p);
             for (int i = 0; i < 400; ++i) p.setString("look." + std::to_string(i), std::string(10000, 'x'));
             p.setInt("coin", 250);
             p.setString("look.last", "after the failure");
             return t.commit();
         },
         "\"look."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        ChildProcess child([&](ChildProcess&) {
            auto p = engine::openSqlitePrefs(dir.str());
            p->setInt("coin", 100);
            signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{c.limit, c.limit};
            setrlimit(RLIMIT_FSIZE, &limit);
            int failures = 0;
            engine::Log::Capture log;
            if (c.change(*p)) failures |= 1;
            if (log.lines().size() != 1 || log.lines()[0].find(c.line) == std::string::npos) failures |= 2;
            if (p->getInt("coin") != 100 || !p->keysWithPrefix("look.").empty()) failures |= 4;
            return failures;
        });
        ASSERT_TRUE(child.started());
        const int status = child.wait();
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << "bit 1: said to be kept, 2: one log line, 4: nothing changed";
        auto p = engine::openSqlitePrefs(dir.str());
        EXPECT_EQ(p->getInt("coin"), 100);
        EXPECT_EQ(p->keys(), std::vector<std::string>{"coin"});
    }
}

// ---------------------------------------------------------------------------------------
// Another program holding the store: a second SQLite connection with the write lock, as
// the sqlite3 tool's BEGIN EXCLUSIVE takes it.

TEST(SqlitePrefs, TransactionThatCannotBeginKeepsNothingAndTheBusyStoreIsSaidOnce) {
    TempDir dir;
    writeProgress(dir.str());
    auto p = engine::openSqlitePrefs(dir.str());
    OtherProgram other(dir.path() / "prefs.sqlite3");
    ASSERT_TRUE(other.exec("BEGIN EXCLUSIVE"));

    engine::Log::Capture log;
    struct Case {
        const char* name;
        std::function<bool(Prefs&)> pay;  // the payment; true when the store says it was kept
    };
    const Case cases[] = {
        {"a payment",
         [](Prefs& s) {
             Prefs::Transaction t(s);
             s.setInt("coin", 200);
             s.setInt("charUnLock3", 1);
             return t.commit();
         }},
        {"a payment inside an outer scope",
         [](Prefs& s) {
             Prefs::Transaction outer(s);
             s.setInt("coin", 200);
             Prefs::Transaction inner(s);
             s.setInt("charUnLock3", 1);
             const bool innerKept = inner.commit();
             return outer.commit() || innerKept;
         }},
        {"a set on its own",
         [](Prefs& s) {
             s.setInt("coin", 200);
             return s.getInt("coin") == 200;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(c.pay(*p));
        EXPECT_EQ(p->getInt("coin"), 700);
        EXPECT_EQ(p->getInt("charUnLock3"), 0);
    }
    ASSERT_EQ(log.lines().size(), 1u) << "said once, however many calls it refuses";
    EXPECT_THAT(log.lines()[0], testing::HasSubstr("held by another program"));

    // Nothing went out behind the lock: once it is gone the file holds what it held.
    ASSERT_TRUE(other.exec("ROLLBACK"));
    EXPECT_EQ(other.query("SELECT value FROM prefs WHERE key = 'coin'"), "700");
    EXPECT_EQ(other.query("SELECT value FROM prefs WHERE key = 'charUnLock3'"), "0");

    // Free again: the next payment lands whole, and a later hold is a new line.
    EXPECT_TRUE(cases[0].pay(*p));
    EXPECT_EQ(other.query("SELECT value FROM prefs WHERE key = 'coin'"), "200");
    EXPECT_EQ(other.query("SELECT value FROM prefs WHERE key = 'charUnLock3'"), "1");
    ASSERT_TRUE(other.exec("BEGIN EXCLUSIVE"));
    EXPECT_FALSE(cases[0].pay(*p));
    ASSERT_TRUE(other.exec("ROLLBACK"));
    EXPECT_EQ(log.lines().size(), 2u);
}

// A lock that passes (another program opening or checkpointing the file as the game
// starts) is waited for at start-up: the store opens on its file, not as a session store.
TEST(SqlitePrefs, ALockHeldForAMomentAtStartUpIsWaitedFor) {
    TempDir dir;
    writeProgress(dir.str());
    auto other = std::make_unique<OtherProgram>(dir.path() / "prefs.sqlite3");
    // In exclusive locking mode even readers are kept out until the connection closes.
    ASSERT_TRUE(other->exec("PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE; COMMIT"));
    std::thread letGo([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        other.reset();
    });
    engine::Log::Capture log;
    engine::SqlitePrefs p(dir.path() / "prefs.sqlite3");
    letGo.join();
    EXPECT_TRUE(p.onDisk());
    EXPECT_EQ(p.getInt("coin"), 700);
    EXPECT_TRUE(log.lines().empty());
}

// The lock is let go right after the payment failed to begin, and the game is killed
// between its two sets: the file never holds the payment without the unlock. (The child
// forks before the parent opens its connection: SQLite's locks do not survive a fork.)
TEST(SqlitePrefs, KilledAfterAFailedBeginLeavesNoPaymentWithoutItsUnlock) {
    TempDir dir;
    writeProgress(dir.str());
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        ChildProcess child([&](ChildProcess& self) {
            engine::Log::Capture quiet;
            char step = 0;
            if (!self.hear(step)) return 1;  // the lock is held now
            auto p = engine::openSqlitePrefs(dir.str());
            Prefs::Transaction t(*p);  // fails
            if (!self.say(step) || !self.hear(step)) return 1;
            p->setInt("coin", 200);
            if (!self.say(step)) return 1;
            pause();  // killed before the unlock is set
            p->setInt("charUnLock3", 1);
            return t.commit() ? 0 : 2;
        });
        ASSERT_TRUE(child.started());
        {
            OtherProgram other(dir.path() / "prefs.sqlite3");
            ASSERT_TRUE(other.exec("BEGIN EXCLUSIVE"));
            char step = 'x';
            ASSERT_TRUE(child.say(step));
            ASSERT_TRUE(child.hear(step));
            ASSERT_TRUE(other.exec("ROLLBACK"));
        }
        char step = 'x';
        ASSERT_TRUE(child.say(step));
        ASSERT_TRUE(child.hear(step));
        child.kill();
        child.wait();

        OtherProgram after(dir.path() / "prefs.sqlite3");
        EXPECT_EQ(after.query("SELECT value FROM prefs WHERE key = 'coin'"), "700");
        EXPECT_EQ(after.query("SELECT value FROM prefs WHERE key = 'charUnLock3'"), "0");
    }
}

// ---------------------------------------------------------------------------------------
// A store that can only be read, with real file modes. Root may write anything, so when
// the tests run as root the store is opened in a child that has become "nobody".

// Runs fn in a child process as "nobody" (or as this user when it is not root), dir and
// what it holds made its own, and gives its exit code; -1 when the child could not run.
int asPlainUser(const fs::path& dir, const std::function<int()>& fn) {
    if (geteuid() == 0) {
        const passwd* user = ChildProcess::nobody();
        if (!user) return -1;
        for (const auto& entry : fs::recursive_directory_iterator(dir))
            if (lchown(entry.path().c_str(), user->pw_uid, user->pw_gid) != 0) return -1;
        if (lchown(dir.c_str(), user->pw_uid, user->pw_gid) != 0) return -1;
    }
    ChildProcess child([&](ChildProcess&) { return fn(); }, ChildProcess::As::PlainUser);
    return child.exitCode();
}

std::vector<std::string> filesIn(const fs::path& dir) {
    std::vector<std::string> out;
    for (const auto& entry : fs::directory_iterator(dir)) out.push_back(entry.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
}

TEST(SqlitePrefs, ReadOnlyFileIsReadAndEveryChangeRefusedWithOneLine) {
    struct Case {
        const char* name;
        bool fileReadOnly, folderReadOnly;
        bool leaveLog;  // the last writer was killed: its log is still beside the file
    };
    const Case cases[] = {
        {"file mode 444", true, false, false},
        {"folder mode 555", false, true, false},
        {"both", true, true, false},
        {"file mode 444 with a log left beside it", true, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const fs::path file = dir.path() / "prefs.sqlite3";
        if (c.leaveLog) {
            // A writer killed after its last change: the change is only in the log.
            ChildProcess writer([&](ChildProcess&) {
                writeProgress(dir.str());
                auto p = engine::openSqlitePrefs(dir.str());
                p->setInt("coin", 700);
                kill(getpid(), SIGKILL);
                return 0;
            });
            ASSERT_TRUE(writer.started());
            writer.wait();
            ASSERT_TRUE(fs::exists(dir.path() / "prefs.sqlite3-wal"));
        } else {
            writeProgress(dir.str());
        }
        if (c.fileReadOnly)
            fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        const std::vector<std::string> before = filesIn(dir.path());
        const std::string bytes = readFile(file);
        const int result = asPlainUser(dir.path(), [&] {
            if (c.folderReadOnly) chmod(dir.path().c_str(), 0555);
            int failures = 0;
            engine::Log::Capture log;
            engine::SqlitePrefs p(file);
            if (!p.onDisk() || !p.readOnly() || p.canKeepChanges()) failures |= 1;
            if (p.getInt("coin") != 700 || p.getInt("charUnLock3", 5) != 0) failures |= 2;
            {
                Prefs::Transaction t(p);
                p.setInt("coin", 200);
                p.setInt("charUnLock3", 1);
                if (t.commit()) failures |= 4;
            }
            p.setInt("coin", 1);
            p.remove("charUnLock3");
            if (p.getInt("coin") != 700 || !p.has("charUnLock3")) failures |= 8;
            if (log.lines().size() != 1 || !log.containsPart(file.string())) failures |= 16;
            return failures;
        });
        chmod(dir.path().c_str(), 0755);
        EXPECT_EQ(result, 0) << "bit 1: opened read-only, 2: stored values read, 4: transaction refused, "
                                "8: sets refused, 16: one log line";
        EXPECT_EQ(readFile(file), bytes);
        EXPECT_EQ(filesIn(dir.path()), before) << "nothing made beside it";
    }
}

}  // namespace
