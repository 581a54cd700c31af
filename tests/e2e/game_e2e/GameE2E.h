#pragma once
// The game played end to end: the scripts in tests/e2e/game run against the real `glimmer`
// binary headless, each on a fresh data dir. Checks read the dumps, the SQLite file through
// the sqlite3 command-line tool, and pixels of the screenshots. What every file of these
// tests shares: the fixture GameE2E and the store as a fresh install writes it.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <ostream>
#include <random>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "LookList.h"
#include "LoopbackHttpServer.h"
#include "RunBinary.h"
#include "Shot.h"
#include "SmallDisk.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace gamee2e {

// The prefs table as a fresh install writes it (sqlite3's default "|" separated output).
inline const char* const kFreshPrefs =
    "PlayDate|2026-03-02 10:00:00|text\n"
    "charUnLock0|1|integer\n"
    "charUnLock1|1|integer\n"
    "charUnLock2|0|integer\n"
    "charUnLock3|0|integer\n"
    "charUnLock4|0|integer\n"
    "charUnLock5|0|integer\n"
    "coin|1000|integer\n"
    "numOfHero|0|integer\n"
    "unlockBag|0|integer\n"
    "unlockDress|0|integer\n"
    "unlockExtra|0|integer\n"
    "unlockHair|0|integer\n"
    "unlockNecklace|0|integer\n"
    "unlockPant|0|integer\n"
    "unlockShirt|0|integer\n"
    "unlockShoe|0|integer\n"
    "useFreeLock|0|integer\n";

inline const char* const kAllPrefs = "select key, value, typeof(value) from prefs order by key";

using e2e::Rect;
using e2e::rgb;
using e2e::Shot;

// Where the character screen shows the balance.
inline const Rect kCharBalance{1662, 50, 197, 113};

inline std::vector<std::string> names(const json& list) { return list.get<std::vector<std::string>>(); }

inline std::vector<std::vector<double>> positions(const json& dump) {
    return dump["state"]["tOther"]["EXTRA_POS"].get<std::vector<std::vector<double>>>();
}

using Positions = std::vector<std::vector<double>>;

// The files in a folder, sorted (none when it is not there).
inline std::vector<fs::path> filesIn(const fs::path& dir) {
    std::vector<fs::path> out;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir, ec)) out.push_back(e.path());
    std::sort(out.begin(), out.end());
    return out;
}

// Every name in a folder, hidden ones included.
inline std::set<std::string> namesIn(const fs::path& dir) {
    std::set<std::string> out;
    for (const fs::path& p : filesIn(dir)) out.insert(p.filename().string());
    return out;
}

// Gives the folder and everything in it to a plain user, when the tests run as root.
inline void giveTo(const char* user, const fs::path& dir) {
    const passwd* pw = getpwnam(user);
    if (geteuid() != 0 || !pw) return;
    ASSERT_EQ(lchown(dir.c_str(), pw->pw_uid, pw->pw_gid), 0);
    for (const auto& entry : fs::recursive_directory_iterator(dir))
        ASSERT_EQ(lchown(entry.path().c_str(), pw->pw_uid, pw->pw_gid), 0) << entry.path();
}

// A file of the shipped assets, as JSON.
inline json assetFile(const std::string& path) {
    return json::parse(e2e::readText(fs::path(GLIMMER_ASSETS_DIR) / path));
}

// One fresh folder per test: the data dir, the pictures dir and every dump and screenshot.
class GameE2E : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "-" + info->name();
        for (char& c : name)
            if (c == '/') c = '_';
        dir_ = fs::temp_directory_path() / ("glimmer-game-e2e-" + std::to_string(getpid()) + "-" + name);
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "data");
    }
    void TearDown() override {
        if (!HasFailure()) fs::remove_all(dir_);
    }

    // The game's command line for tests/e2e/game/NAME.autoplay in folder d: at a fixed date and
    // time and with no ad ever ready, unless options given after these say otherwise.
    static std::vector<std::string> gameArgs(const std::string& script, const fs::path& d) {
        return {"--headless",
                "--data-dir",
                (d / "data").string(),
                "--pictures-dir",
                (d / "pictures").string(),
                "--now",
                kNow,
                "--ads",
                "empty",
                "--autoplay",
                std::string(GLIMMER_GAME_SCRIPTS) + "/" + script + ".autoplay"};
    }
    static constexpr const char* kNow = "2026-03-02 10:00:00";
    // Plays tests/e2e/game/NAME.autoplay in `where` (the test's folder unless told).
    e2e::RunResult play(const std::string& script, const fs::path& where = {}, e2e::As as = {}) {
        const fs::path d = where.empty() ? dir_ : where;
        return e2e::run(GLIMMER_BINARY, d, gameArgs(script, d), {}, as);
    }
    // The same with more options of the game ("--now", "--scene").
    e2e::RunResult playWith(const std::string& script, std::vector<std::string> options, const fs::path& where = {}) {
        const fs::path d = where.empty() ? dir_ : where;
        std::vector<std::string> args = gameArgs(script, d);
        args.insert(args.end(), options.begin(), options.end());
        return e2e::run(GLIMMER_BINARY, d, args);
    }

    // The output of the sqlite3 tool on the data dir's store. Read while the game runs, it
    // waits for a moment when the game holds the file (opening it, say).
    std::string sql(const std::string& query, const fs::path& where = {}) {
        const fs::path d = where.empty() ? dir_ : where;
        e2e::RunResult r = e2e::run(
            "sqlite3", d, {"-batch", "-cmd", ".timeout 2000", (d / "data" / "prefs.sqlite3").string(), query});
        EXPECT_EQ(r.exitCode, 0) << query << "\n" << r.err;
        return r.out;
    }
    std::string pref(const std::string& key, const fs::path& where = {}) {
        std::string v = sql("select value from prefs where key = '" + key + "'", where);
        if (!v.empty() && v.back() == '\n') v.pop_back();
        return v;
    }
    // Stored values written before the game runs, into the table the game uses.
    void seed(const std::map<std::string, int>& values, const fs::path& where = {}) {
        std::string q = "create table if not exists prefs(key TEXT PRIMARY KEY NOT NULL, value NOT NULL);";
        for (const auto& [k, v] : values)
            q += "insert or replace into prefs values('" + k + "', " + std::to_string(v) + ");";
        sql(q, where);
    }

    // A dump; every one of them must hold as many extra positions as extra pictures.
    json dump(const std::string& file, const fs::path& where = {}) {
        std::ifstream in((where.empty() ? dir_ : where) / file);
        EXPECT_TRUE(in) << "no dump " << file;
        if (!in) return json::object();
        json d = json::parse(in);
        const json& other = d["state"]["tOther"];
        EXPECT_EQ(other["EXTRA_SP"].size(), other["EXTRA_POS"].size()) << file;
        return d;
    }
    // One stored look: a body with its clothes on the street, two stickers far from the figure.
    void seedOneLookWithStickers() {
        sql("create table if not exists prefs(key TEXT PRIMARY KEY NOT NULL, value NOT NULL);"
            "insert into prefs values('numOfHero', 1);"
            "insert into prefs values('BODY1', 'body2'), ('DRESS1', 'd2'), ('SHOE1', 's3'), ('HAIR1', 'h4'),"
            "('BG1', 'bk3'), ('EXTRA_CT1', 2), ('EXTRA_SP1_ID_0', 'e2'), ('EXTRA_POSX1_ID_0', -500.0),"
            "('EXTRA_POSY1_ID_0', 150.0), ('EXTRA_POSZ1_ID_0', 0.0), ('EXTRA_SP1_ID_1', 'e5'),"
            "('EXTRA_POSX1_ID_1', 450.0), ('EXTRA_POSY1_ID_1', -200.0), ('EXTRA_POSZ1_ID_1', 0.0);");
    }
    Shot shot(const std::string& file, const fs::path& where = {}) {
        Shot s((where.empty() ? dir_ : where) / file);
        EXPECT_TRUE(s.ok()) << file << ": " << IMG_GetError();
        return s;
    }

    fs::path dir_;
};

}  // namespace gamee2e
