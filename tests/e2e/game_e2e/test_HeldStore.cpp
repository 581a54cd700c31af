// A store held by another program, one that can only be read or cannot be written, and a
// second game on the same data dir.
#include "GameE2E.h"

using namespace gamee2e;

// ---- A store held by another program, or one that can only be read ----

namespace {

// The store's lines in what the game wrote to stderr.
std::vector<std::string> storeLines(const std::string& err) {
    std::vector<std::string> out;
    std::istringstream in(err);
    for (std::string line; std::getline(in, line);)
        if (line.rfind("Preferences:", 0) == 0) out.push_back(line);
    return out;
}

}  // namespace

// The sqlite3 tool holds the store (in WAL mode, from before the start) while character 3 is
// bought; the game is killed right after the refusal. Nothing was paid, and a later run buys
// the character whole.
TEST_F(GameE2E, AHeldStoreRefusesThePurchaseAndAKillRightAfterLosesNoCoins) {
    ASSERT_EQ(play("first_start").exitCode, 0);
    sql("update prefs set value = 700 where key = 'coin'");
    {
        e2e::Piped holder("sqlite3", dir_, {"-batch", (dir_ / "data" / "prefs.sqlite3").string()});
        ASSERT_TRUE(holder.write("BEGIN EXCLUSIVE;\nSELECT 'held';\n"));
        ASSERT_EQ(holder.line(), "held");
        e2e::Started game = e2e::start(GLIMMER_BINARY, dir_, gameArgs("held_purchase", dir_));
        for (int i = 0; i < 6000 && !fs::exists(dir_ / "done.json"); ++i) usleep(10000);
        kill(game.pid, SIGKILL);
        e2e::RunResult r = e2e::finish(game);
        ASSERT_EQ(r.exitCode, -1) << "killed while it waits at the end of its script\n" << r.err;

        json d = dump("refused.json");
        EXPECT_EQ(d["state"]["coin"], 700);
        EXPECT_EQ(d["prefs"]["coin"], 700);
        EXPECT_EQ(d["state"]["charUnLock"][3], false);
        const auto lines = storeLines(r.err);
        ASSERT_EQ(lines.size(), 1u) << r.err;
        EXPECT_NE(lines[0].find("could not be opened for writing (database is locked)"), std::string::npos) << lines[0];
    }
    EXPECT_EQ(pref("coin"), "700");
    EXPECT_EQ(pref("charUnLock3"), "0");

    e2e::RunResult r = play("char_unlock");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(dump("after.json")["state"]["coin"], 200);
    EXPECT_EQ(pref("coin"), "200");
    EXPECT_EQ(pref("charUnLock3"), "1");
}

// Played as a plain user (root may write any file): the stored balance is shown, the
// purchase is refused and the file is left as it was.
TEST_F(GameE2E, AStoreThatCanOnlyBeReadShowsTheStoredCoinsAndRefusesThePurchase) {
    struct Case {
        const char* name;
        fs::perms fileMode, folderMode;
    };
    const fs::perms r = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    const fs::perms rx = r | fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;
    const Case cases[] = {
        {"file444", r, rx | fs::perms::owner_write},
        {"folder555", r | fs::perms::owner_write, rx},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path where = dir_ / c.name;
        fs::create_directories(where / "data");
        ASSERT_EQ(play("first_start", where).exitCode, 0);
        sql("update prefs set value = 700 where key = 'coin'", where);
        const fs::path file = where / "data" / "prefs.sqlite3";
        const std::string bytes = e2e::readText(file);
        giveTo("nobody", where);
        fs::permissions(file, c.fileMode);
        fs::permissions(where / "data", c.folderMode);

        e2e::RunResult run = play("char_unlock", where, e2e::As{"nobody"});
        fs::permissions(where / "data", fs::perms::owner_all);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        json popup = dump("popup.json", where), after = dump("after.json", where);
        EXPECT_EQ(popup["state"]["coin"], 700);
        EXPECT_EQ(after["state"]["coin"], 700);
        EXPECT_EQ(after["prefs"]["coin"], 700);
        EXPECT_EQ(after["state"]["charUnLock"][3], false);
        const auto lines = storeLines(run.err);
        ASSERT_EQ(lines.size(), 1u) << run.err;
        EXPECT_NE(lines[0].find("can only be read"), std::string::npos) << lines[0];
        EXPECT_EQ(e2e::readText(file), bytes);
        // The pictures' cache folder and the lock file, made by the first run, are the data
        // dir's other residents.
        std::vector<std::string> made;
        for (const auto& e : fs::directory_iterator(where / "data"))
            if (e.path().filename() != "picture-cache" && e.path().filename() != "glimmer.lock")
                made.push_back(e.path().filename().string());
        EXPECT_EQ(made, std::vector<std::string>{"prefs.sqlite3"}) << "nothing made beside the store";
    }
}

// One game per data dir, whatever becomes of the lock file in it while the first one runs:
// a second copy started to save seven looks of its own says so in one line and ends before
// it touches anything, so the seven looks the first one saved stay as they were; once the
// first is killed (its lock goes with it) the next one starts.
TEST_F(GameE2E, ASecondGameWithTheSameDataDirSaysSoAndEndsWhateverBecameOfTheLockFile) {
    const fs::path data = dir_ / "data", lock = data / "glimmer.lock";
    const struct {
        const char* name;
        std::function<void()> change;
    } cases[] = {
        {"left as it is", [] {}},
        {"deleted", [&] { fs::remove(lock); }},
        {"made a folder", [&] { fs::remove(lock), fs::create_directory(lock); }},
        {"made a link", [&] { fs::remove(lock), fs::create_symlink(dir_ / "elsewhere.lock", lock); }},
    };
    const std::string saves = e2e::readText(std::string(GLIMMER_GAME_SCRIPTS) + "/seven_saves.autoplay");
    // Once held.json is begun, saved.json is whole.
    std::ofstream(dir_ / "hold.autoplay") << saves << "dump held.json\nwait 600\n";
    const fs::path second = dir_ / "second";
    fs::create_directories(second);
    auto argsIn = [&](const fs::path& where, const fs::path& script) {
        return std::vector<std::string>{
            "--headless",   "--data-dir", data.string(), "--pictures-dir", (where / "pictures").string(),
            "--ads",        "empty",      "--scene",     "CharSelect",     "--autoplay",
            script.string()};
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(data);
        for (const fs::path& where : {dir_, second})
            for (const char* name : {"saved.json", "held.json"}) fs::remove(where / name);
        const e2e::Started first = e2e::start(GLIMMER_BINARY, dir_, argsIn(dir_, dir_ / "hold.autoplay"));
        e2e::Child running(first.pid);
        for (int i = 0; i < 6000 && !fs::exists(dir_ / "held.json"); ++i) usleep(10000);
        ASSERT_TRUE(fs::exists(dir_ / "held.json")) << e2e::readText(first.errFile);
        ASSERT_EQ(dump("saved.json")["state"]["numOfHero"], 7);
        c.change();
        const std::string stored = sql(kAllPrefs);

        const e2e::Started other = e2e::start(GLIMMER_BINARY, second,
                                              argsIn(second, fs::path(GLIMMER_GAME_SCRIPTS) / "seven_saves.autoplay"));
        e2e::Child copy(other.pid);
        EXPECT_EQ(copy.wait(60), 1);
        EXPECT_EQ(e2e::readText(other.errFile),
                  "glimmer: the game is already running with the data dir \"" + data.string() + "\"\n");
        EXPECT_FALSE(fs::exists(second / "saved.json")) << "it played nothing";
        EXPECT_EQ(sql(kAllPrefs), stored);

        kill(first.pid, SIGKILL);
        EXPECT_EQ(running.wait(10), -1) << "killed";
        std::vector<std::string> next = gameArgs("first_start", second);
        std::replace(next.begin(), next.end(), (second / "data").string(), data.string());
        const e2e::RunResult r = e2e::run(GLIMMER_BINARY, second, next);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(dump("menu.json", second)["state"]["numOfHero"], 7);
    }
}

namespace {

// Makes `data` a full disk holding what `stored` holds, plays the script there, and copies
// what the data dir then holds (the filler aside) to `after`: all in a child process, whose
// mount vanishes with it. The game's exit code; 125 with `why` when the disk was not made.
int playOnAFullDisk(const std::vector<std::string>& args, const fs::path& where, const fs::path& data,
                    const fs::path& stored, const fs::path& after, std::string& why) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return -1;
    const pid_t child = fork();
    if (child == 0) {
        close(pipeFds[0]);
        const std::string failed = testing_fixtures::becomeFullDisk(data, stored);
        if (!failed.empty()) {
            if (write(pipeFds[1], failed.data(), failed.size()) < 0) _exit(126);
            _exit(125);
        }
        const e2e::RunResult r = e2e::run(GLIMMER_BINARY, where, args);
        std::error_code ec;
        fs::remove(data / "filler", ec);
        fs::copy(data, after, fs::copy_options::recursive, ec);
        _exit(ec ? 124 : r.exitCode);
    }
    close(pipeFds[1]);
    char text[256] = {};
    if (read(pipeFds[0], text, sizeof text - 1) > 0) why = text;
    close(pipeFds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

// A store that cannot be written for another reason than its mode: the stored progress is
// shown (777 coins, one look) and nothing is bought, or with nothing to read the defaults;
// the store as it was; and the first main menu says so on the screen, the next one not.
TEST_F(GameE2E, AStoreThatCannotBeWrittenIsShownAsStoredRefusesThePurchaseAndTheMenuSaysSo) {
    ASSERT_EQ(play("first_start").exitCode, 0);
    sql("update prefs set value = 777 where key = 'coin';"
        "update prefs set value = 1 where key = 'numOfHero';"
        "insert into prefs values('BODY1', 'body1')");
    const fs::path stored = dir_ / "stored";  // the store alone, closed whole by the game
    fs::create_directories(stored);
    fs::copy(dir_ / "data" / "prefs.sqlite3", stored);
    const std::string storedPrefs = sql(kAllPrefs);
    const Shot writable = shot("menu.png");

    enum class Fixture { FullDisk, HeldInRollbackJournal, HeldInWal, DataDirCannotBeLocked, DataDirIsAFile };
    struct Case {
        const char* name;
        Fixture fixture;
        int coin, looks;   // what the game shows
        const char* line;  // in the one line of the store
    };
    const Case cases[] = {
        {"a full disk", Fixture::FullDisk, 777, 1, "could not be opened for writing"},
        {"the sqlite3 tool holding the store in the rollback journal", Fixture::HeldInRollbackJournal, 777, 1,
         "database is locked"},
        {"the sqlite3 tool holding the store in WAL mode", Fixture::HeldInWal, 777, 1, "database is locked"},
        {"a data dir that cannot be locked", Fixture::DataDirCannotBeLocked, 777, 1, "could not be locked"},
        {"the data dir is a file", Fixture::DataDirIsAFile, 1000, 0, "runs on its defaults"},
    };
    const json scene = assetFile("scenes/MainMenu.json");
    std::vector<double> r;
    for (const auto& node : scene["nodes"])
        if (node.value("name", "") == "lblNoSave") r = node["rect"].get<std::vector<double>>();
    ASSERT_EQ(r.size(), 4u) << "the main menu's lblNoSave";
    const Rect line{int(r[0]), int(r[1]), int(r[2]), int(r[3])};

    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path where = dir_ / ("case" + std::to_string(&c - cases));
        const fs::path data = where / "data", after = where / "after";
        fs::create_directories(data);
        const std::vector<std::string> args = gameArgs("store_notice", where);
        e2e::RunResult run;
        if (c.fixture == Fixture::FullDisk) {
            std::string why;
            run.exitCode = playOnAFullDisk(args, where, data, stored, after, why);
            ASSERT_NE(run.exitCode, 125) << "no full disk could be made here: " << why;
            run.err = e2e::readText(where / "stderr.txt");
        } else if (c.fixture == Fixture::HeldInRollbackJournal || c.fixture == Fixture::HeldInWal) {
            fs::copy(stored, data, fs::copy_options::recursive);
            // In the rollback journal its lock keeps readers out too; in WAL mode, the game's
            // own, only other writers.
            const bool wal = c.fixture == Fixture::HeldInWal;
            e2e::Piped holder("sqlite3", where, {"-batch", (data / "prefs.sqlite3").string()});
            ASSERT_TRUE(holder.write(std::string(wal ? "PRAGMA journal_mode;" : "PRAGMA journal_mode = DELETE;") +
                                     " BEGIN EXCLUSIVE; SELECT 'held';\n"));
            ASSERT_EQ(holder.line(), wal ? "wal" : "delete");
            ASSERT_EQ(holder.line(), "held");
            run = e2e::run(GLIMMER_BINARY, where, args);
            holder.end();
            fs::copy(data, after, fs::copy_options::recursive);
        } else if (c.fixture == Fixture::DataDirCannotBeLocked) {
            // A folder that can be written and not listed: its files can be opened by name,
            // the folder itself not (for a plain user; root may open any).
            fs::copy(stored, data, fs::copy_options::recursive);
            giveTo("nobody", where);
            fs::permissions(data, fs::perms::owner_write | fs::perms::owner_exec | fs::perms::group_write |
                                      fs::perms::group_exec | fs::perms::others_write | fs::perms::others_exec);
            run = e2e::run(GLIMMER_BINARY, where, args, {}, e2e::As{"nobody"});
            fs::permissions(data, fs::perms::owner_all);
            fs::copy(data, after, fs::copy_options::recursive);
        } else {
            fs::remove_all(data);
            std::ofstream(data) << "not a folder";
            run = e2e::run(GLIMMER_BINARY, where, args);
            EXPECT_EQ(e2e::readText(data), "not a folder");
        }
        ASSERT_EQ(run.exitCode, 0) << run.err;
        json menu = dump("menu.json", where), bought = dump("after.json", where);
        EXPECT_EQ(menu["state"]["coin"], c.coin);
        EXPECT_EQ(menu["state"]["numOfHero"], c.looks);
        EXPECT_EQ(bought["state"]["coin"], c.coin) << "nothing paid";
        EXPECT_EQ(bought["state"]["charUnLock"][3], false);
        const auto lines = storeLines(run.err);
        ASSERT_EQ(lines.size(), 1u) << run.err;
        EXPECT_NE(lines[0].find(c.line), std::string::npos) << lines[0];
        if (c.fixture != Fixture::DataDirIsAFile) {
            const e2e::RunResult now = e2e::run("sqlite3", where,
                                                {"-batch", (after / "prefs.sqlite3").string(), kAllPrefs});
            EXPECT_EQ(now.out, storedPrefs) << "the store as it was";
        }
        // The line on the first main menu, and nothing there on the next one.
        EXPECT_GT(shot("notice.png", where).differingPixels(writable, line), line.w * line.h / 4);
        EXPECT_EQ(shot("again.png", where).differingPixels(writable, line), 0);
    }
}
