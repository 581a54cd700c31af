// The game played end to end: the scripts in tests/e2e/game run against the real `glimmer`
// binary headless, each on a fresh data dir. Checks read the dumps, the SQLite file through
// the sqlite3 command-line tool, and pixels of the screenshots.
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

namespace {

// The prefs table as a fresh install writes it (sqlite3's default "|" separated output).
const char* const kFreshPrefs =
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

const char* const kAllPrefs = "select key, value, typeof(value) from prefs order by key";

using e2e::Rect;
using e2e::rgb;
using e2e::Shot;

std::vector<std::string> names(const json& list) { return list.get<std::vector<std::string>>(); }

std::vector<std::vector<double>> positions(const json& dump) {
    return dump["state"]["tOther"]["EXTRA_POS"].get<std::vector<std::vector<double>>>();
}

using Positions = std::vector<std::vector<double>>;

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

}  // namespace

// ---- Game state, main menu, coin screen ----

TEST_F(GameE2E, FirstStartWritesEveryGameStateKeyWithItsDefaultAndNothingElse) {
    e2e::RunResult r = play("first_start");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(sql(kAllPrefs), kFreshPrefs);
    json d = dump("menu.json");
    EXPECT_EQ(d["scene"], "MainMenu");
    EXPECT_EQ(d["prefs"].size(), 18u);
    EXPECT_EQ(d["prefs"]["coin"], 1000);
    EXPECT_EQ(d["state"]["charUnLock"], json::parse("[true, true, false, false, false, false]"));
    Shot s = shot("menu.png");
    ASSERT_TRUE(s.ok());
    EXPECT_EQ(s.width(), 1920);
    EXPECT_EQ(s.height(), 1080);
}

// Yes to the main menu's question ends the run where it is, as closing the window does: exit 0,
// the dump written at exit, and the rest of the script never played.
TEST_F(GameE2E, YesToQuitOnTheMainMenuEndsTheGameAsClosingItsWindowDoes) {
    e2e::RunResult r = playWith("menu_quit", {"--dump-on-exit", "end.json"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(dump("end.json")["scene"], "MainMenu");
    EXPECT_FALSE(fs::exists(dir_ / "after.json")) << "the script went on after the game had ended";
}

TEST_F(GameE2E, ASecondRunKeepsWhatWasStored) {
    ASSERT_EQ(play("first_start").exitCode, 0);
    sql("update prefs set value = 777 where key = 'coin'; update prefs set value = 1 where key = 'charUnLock3';");
    e2e::RunResult r = play("dump_menu");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    json d = dump("menu.json");
    EXPECT_EQ(d["prefs"]["coin"], 777);
    EXPECT_EQ(d["state"]["coin"], 777);
    EXPECT_EQ(d["state"]["charUnLock"][3], true);
    std::string want = kFreshPrefs;
    want.replace(want.find("coin|1000"), 9, "coin|777");
    want.replace(want.find("charUnLock3|0"), 13, "charUnLock3|1");
    EXPECT_EQ(sql(kAllPrefs), want);
}

TEST_F(GameE2E, StoredTextThatIsNotUtf8IsDumpedWithItsBadBytesReplacedAndKeptAsItWas) {
    // A value and a key holding a byte that no UTF-8 text has, and a look whose body's name ends
    // in the middle of a character, as another program could have written them.
    const char* const kBadRows =
        "select hex(key) || '=' || hex(value) from prefs "
        "where key in ('motto', 'BODY1') or hex(key) = '6B6579FF' order by key";
    sql("create table if not exists prefs(key TEXT PRIMARY KEY NOT NULL, value NOT NULL);"
        "insert into prefs values('motto', cast(x'4869ff21' as text)), (cast(x'6b6579ff' as text), 'v'),"
        "('numOfHero', 1), ('BODY1', cast(x'626f647931c3' as text)), ('BG1', 'bk1');");
    const std::string stored = sql(kBadRows);
    e2e::RunResult r = playWith("dump_menu", {"--dump-on-exit", "end.json"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    for (const char* file : {"menu.json", "end.json"}) {
        SCOPED_TRACE(file);
        json d = dump(file);
        EXPECT_EQ(d["prefs"]["motto"], "Hi\xEF\xBF\xBD!");
        EXPECT_EQ(d["prefs"]["key\xEF\xBF\xBD"], "v");
        EXPECT_EQ(d["records"][0]["BODY"], "body1\xEF\xBF\xBD");
    }
    EXPECT_EQ(sql(kBadRows), stored) << "the store keeps the bytes as they were";
}

// The coin screen opened from the garments: its button plays the video, which pays the coins
// of the screen into the store and onto the balance, and Home returns to the garments.
TEST_F(GameE2E, TheCoinScreensVideoPaysItsCoinsAndHomeReturnsToTheGarments) {
    e2e::RunResult r = playWith("coin_screen_return", {"--ads", "fill", "--scene", "CharSelect"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.err.find("Rewarded ad rewarded the user."), std::string::npos) << r.err;
    json paid = dump("paid.json");
    EXPECT_EQ(paid["scene"], "GetCoin");
    EXPECT_EQ(paid["state"]["coin"], 1100);
    EXPECT_EQ(paid["prefs"]["coin"], 1100);
    json back = dump("back.json");
    EXPECT_EQ(back["scene"], "GarbSelect");
    EXPECT_EQ(back["shown"]["spBody"], "body2") << "the chosen character is still on the figure";
    Shot before = shot("before.png"), after = shot("coin.png");
    ASSERT_TRUE(before.ok() && after.ok());
    SDL_Color coin = after.at(925, 470);  // the gold coin of the balance badge
    EXPECT_TRUE(coin.r > 200 && coin.g > 150 && coin.b < 120) << rgb(coin);
    const Rect balance{1030, 395, 280, 150};  // the badge's figures
    EXPECT_GT(after.differingPixels(before, balance), 0) << "the balance shows the coins once the video is gone";
}

TEST_F(GameE2E, MainMenuBarToggleMovesTheMenuOutAndBack) {
    e2e::RunResult r = play("menu_bars");  // ends with a click on Play that reaches CharSelect
    ASSERT_EQ(r.exitCode, 0) << r.err;
    Shot home = shot("bars_home.png"), out = shot("bars_out.png"), back = shot("bars_back.png");
    ASSERT_TRUE(home.ok() && out.ok() && back.ok());
    const struct {
        const char* name;
        Rect r;
    } moving[] = {{"spLogo", {780, 60, 1000, 360}},
                  {"btnPlay", {1130, 450, 300, 300}},
                  {"btnGallery", {1030, 820, 190, 190}},
                  {"btnMore", {1340, 820, 190, 190}}};
    for (const auto& m : moving) {
        // Gone: most of its rectangle now shows the backdrop.
        EXPECT_GT(out.differingPixels(home, m.r), m.r.w * m.r.h / 4) << m.name;
    }
    EXPECT_EQ(out.differingPixels(home, {40, 40, 150, 150}), 0) << "the music button stays";
    EXPECT_EQ(back.differingPixels(home, {0, 0, 1920, 1080}), 0) << "everything is back where it was";

    // With the bars out, Play is off the screen: a click on it fails the script on its line.
    e2e::RunResult off = play("menu_bars_out_play");
    EXPECT_EQ(off.exitCode, 1);
    EXPECT_NE(off.err.find("line 5:"), std::string::npos) << off.err;
    EXPECT_NE(off.err.find("field:btnPlay"), std::string::npos) << off.err;
    EXPECT_NE(off.err.find("not visible"), std::string::npos) << off.err;
}

// A catalogue with a mistake stops the start in one line, before the store is touched.
TEST_F(GameE2E, ABrokenCatalogueStopsTheStartWithOneLine) {
    const fs::path assets = dir_ / "assets";
    fs::create_directories(assets);
    for (const auto& entry : fs::directory_iterator(GLIMMER_ASSETS_DIR))
        if (entry.path().filename() != "catalog.json")
            fs::create_symlink(entry.path(), assets / entry.path().filename());
    json catalog = json::parse(e2e::readText(fs::path(GLIMMER_ASSETS_DIR) / "catalog.json"));
    catalog["characters"][2].erase("outfit");
    std::ofstream(assets / "catalog.json") << catalog.dump(2);

    e2e::RunResult r = e2e::run(GLIMMER_BINARY, dir_, gameArgs("first_start", dir_),
                                {"GLIMMER_ASSETS=" + assets.string()});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, "Catalog: catalog.json: character 2 \"Zoe\": \"outfit\": missing\n");
    EXPECT_FALSE(fs::exists(dir_ / "data" / "prefs.sqlite3"));
}

// ---- Coin unlocks ----

struct UnlockCase {
    const char* name;
    const char* script;  // screenshots before / popup / after, dumps popup / after / again
    int coins;           // the stored balance before the run
    int left;            // the balance after Unlock
    const char* key;     // the unlock key in the store
    bool unlocks;
    Rect balance;           // the balance label on screen
    Rect lock;              // the lock icon of the pressed item
    const char* againPath;  // after a second press on the item: this part of the dump
    json againUnlocked, againLocked;
};

void PrintTo(const UnlockCase& c, std::ostream* os) { *os << c.name; }

class CoinUnlockE2E : public GameE2E, public ::testing::WithParamInterface<UnlockCase> {};

TEST_P(CoinUnlockE2E, BalanceStoreAndScreenAgree) {
    const UnlockCase& c = GetParam();
    seed({{"coin", c.coins}});
    e2e::RunResult r = play(c.script);
    ASSERT_EQ(r.exitCode, 0) << r.err;

    json popup = dump("popup.json");
    EXPECT_EQ(popup["state"]["coin"], c.coins) << "pressing a locked item costs nothing";
    EXPECT_EQ(popup.at(json::json_pointer(c.againPath)), c.againLocked) << "and changes nothing";
    json after = dump("after.json");
    EXPECT_EQ(after["state"]["coin"], c.left);
    EXPECT_EQ(after["prefs"]["coin"], c.left);
    EXPECT_EQ(after["prefs"][c.key], c.unlocks ? 1 : 0);
    EXPECT_EQ(pref("coin"), std::to_string(c.left));
    EXPECT_EQ(pref(c.key), c.unlocks ? "1" : "0");
    json again = dump("again.json");
    EXPECT_EQ(again.at(json::json_pointer(c.againPath)), c.unlocks ? c.againUnlocked : c.againLocked);

    Shot before = shot("before.png"), shown = shot("popup.png"), afterShot = shot("after.png");
    ASSERT_TRUE(before.ok() && shown.ok() && afterShot.ok());
    // The popup dims the screen behind it (here the strip left of its panel).
    const Rect left{0, 0, 400, 1080};
    EXPECT_LT(shown.brightness(left) + 60, before.brightness(left));
    EXPECT_EQ(afterShot.differingPixels(before, left) == 0, c.unlocks)
        << "Unlock closes the popup; with too few coins the popup stays and says so";
    // The screen as it was, under the popup when it stays.
    const Shot& was = c.unlocks ? before : shown;
    EXPECT_EQ(afterShot.differingPixels(was, c.lock) > 0, c.unlocks) << "the lock icon goes with the unlock only";
    // The balance shown after Unlock is the one a start with that balance shows (under the
    // popup, when it stays, as it showed there).
    fs::path refDir = dir_;
    if (!c.unlocks) {
        EXPECT_EQ(afterShot.differingPixels(was, c.balance), 0) << "the label shows " << c.left;
        return;
    }
    if (c.left != c.coins) {
        refDir = dir_ / "reference";
        fs::create_directories(refDir / "data");
        seed({{"coin", c.left}}, refDir);
        ASSERT_EQ(play(c.script, refDir).exitCode, 0);
    }
    Shot ref = shot("before.png", refDir);
    ASSERT_TRUE(ref.ok());
    EXPECT_EQ(afterShot.differingPixels(ref, c.balance), 0) << "the label shows " << c.left;
    EXPECT_EQ(afterShot.differingPixels(before, c.balance) > 0, c.left != c.coins);
}

const Rect kGarbBalance{1539, 40, 191, 110}, kDress8Lock{1790, 565, 45, 45};
const Rect kCharBalance{1662, 50, 197, 113}, kChar3Lock{1064, 455, 100, 100};

INSTANTIATE_TEST_SUITE_P(
    GameE2E, CoinUnlockE2E,
    ::testing::Values(UnlockCase{"DressCategoryWithThePrice", "garb_unlock_dress", 300, 0, "unlockDress", true,
                                 kGarbBalance, kDress8Lock, "/state/tCharacter/DRESS", "d9", nullptr},
                      UnlockCase{"DressCategoryOneCoinShort", "garb_unlock_dress_short", 299, 299, "unlockDress", false,
                                 kGarbBalance, kDress8Lock, "/state/tCharacter/DRESS", "d9", nullptr},
                      UnlockCase{"CharacterWithThePrice", "char_unlock", 500, 0, "charUnLock3", true, kCharBalance,
                                 kChar3Lock, "/scene", "GarbSelect", "CharSelect"},
                      UnlockCase{"CharacterOneCoinShort", "char_unlock_short", 499, 499, "charUnLock3", false,
                                 kCharBalance, kChar3Lock, "/scene", "GarbSelect", "CharSelect"}),
    [](const ::testing::TestParamInfo<UnlockCase>& i) { return std::string(i.param.name); });

// ---- Undo on the garment and accessory screens ----

TEST_F(GameE2E, GarmentUndoTakesBackThePantsThenTheShirt) {
    e2e::RunResult r = play("garb_undo");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    for (auto [file, pants] : {std::pair{"picked.json", "p2"}, {"undo1.json", "p1"}}) {
        json d = dump(file);
        EXPECT_EQ(d["shown"]["spShirt"], "sh3") << file;
        EXPECT_EQ(d["shown"]["spPant"], pants) << file;
        EXPECT_EQ(d["state"]["tCharacter"]["SHIRT"], "sh3") << file;
        EXPECT_EQ(d["state"]["tCharacter"]["PANT"], pants) << file;
    }
    json base = dump("undo2.json");
    const json& org = base["state"]["tCharacterOrg"];
    EXPECT_EQ(org["SHIRT"], "sh1");
    EXPECT_EQ(base["state"]["tCharacter"], org);
    const std::pair<const char*, const char*> layers[] = {
        {"BODY", "spBody"},   {"SHIRT", "spShirt"}, {"PANT", "spPant"}, {"SHOE", "spShoe"},
        {"DRESS", "spDress"}, {"HAIR", "spHair"},   {"BAG", "spBag"},   {"NECKLACE", "spNecklace"}};
    for (const auto& [slot, holder] : layers) EXPECT_EQ(base["shown"][holder], org[slot]) << holder;
}

struct UndoStep {
    const char* dump;
    const char* hair;  // "" for the base outfit's
    const char* bag;
    std::vector<std::string> extras;
};
struct UndoCase {
    const char* name;
    const char* script;
    std::vector<UndoStep> steps;
};

void PrintTo(const UndoCase& c, std::ostream* os) { *os << c.name; }

class AccessoryE2E : public GameE2E, public ::testing::WithParamInterface<UndoCase> {};

TEST_P(AccessoryE2E, EachDumpShowsTheExpectedLook) {
    const UndoCase& c = GetParam();
    e2e::RunResult r = play(c.script);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    for (const UndoStep& s : c.steps) {
        SCOPED_TRACE(s.dump);
        json d = dump(s.dump);
        const json& org = d["state"]["tCharacterOrg"];
        json hair = *s.hair ? json(s.hair) : org["HAIR"];
        json bag = *s.bag ? json(s.bag) : org["BAG"];
        EXPECT_EQ(d["state"]["tCharacter"]["HAIR"], hair);
        EXPECT_EQ(d["shown"]["spHair"], hair);
        EXPECT_EQ(d["state"]["tCharacter"]["BAG"], bag);
        EXPECT_EQ(d["shown"]["spBag"], bag);
        EXPECT_EQ(names(d["state"]["tOther"]["EXTRA_SP"]), s.extras);
        // The first new extra appears at the zero position and each later one beside the
        // others (180 px stickers); nothing here moves them.
        const Positions at = positions(d);
        if (!at.empty()) {
            EXPECT_EQ(at[0], (std::vector<double>{0, 0, 0}));
        }
        for (size_t i = 0; i < at.size(); ++i)
            for (size_t j = 0; j < i; ++j)
                EXPECT_TRUE(std::abs(at[i][0] - at[j][0]) >= 180 || std::abs(at[i][1] - at[j][1]) >= 180)
                    << i << " " << j;
    }
}

// Character 1 wears hair h2 and bag b1.
INSTANTIATE_TEST_SUITE_P(
    GameE2E, AccessoryE2E,
    ::testing::Values(
        UndoCase{"HairThenHairUndoShowsTheFirst",
                 "acce_undo_hair",
                 {{"picked.json", "h3", "", {}}, {"undo1.json", "h1", "", {}}}},
        UndoCase{"HairThenBagUndoTakesBackTheBagThenTheHair",
                 "acce_undo_hair_bag",
                 {{"picked.json", "h1", "b2", {}}, {"undo1.json", "h1", "", {}}, {"undo2.json", "", "", {}}}},
        UndoCase{"TwoExtrasTwoUndosRemoveBoth",
                 "acce_undo_extras",
                 {{"picked.json", "", "", {"e1", "e2"}}, {"undo1.json", "", "", {"e1"}}, {"undo2.json", "", "", {}}}},
        UndoCase{"ThreePressesGiveThreeExtrasCancelRemovesTheNewest",
                 "acce_extras_cancel",
                 {{"four.json", "", "", {"e3", "e3", "e3", "e5"}}, {"cancel1.json", "", "", {"e3", "e3", "e3"}}}}),
    [](const ::testing::TestParamInfo<UndoCase>& i) { return std::string(i.param.name); });

// ---- Stickers ----

TEST_F(GameE2E, NextStoresTheDraggedStickersWorldPositions) {
    e2e::RunResult r = play("acce_drag_next");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    json dragged = dump("dragged.json");
    EXPECT_EQ(positions(dragged), (Positions{{0, 0, 0}, {-180, 0, 0}})) << "only Next captures positions";
    json next = dump("next.json");
    EXPECT_EQ(names(next["state"]["tOther"]["EXTRA_SP"]), (std::vector<std::string>{"e1", "e2"}));
    // Measured from the point where new extras appear, the centre of the screen.
    EXPECT_EQ(positions(next), (Positions{{-500, -250, 0}, {400, -200, 0}}));
    EXPECT_EQ(next["state"]["tOther"]["BG"], "bk4");
    EXPECT_EQ(next["shown"]["spBG"], "bk4");

    Shot s = shot("stickers.png");
    ASSERT_TRUE(s.ok());
    SDL_Color star = s.at(460, 290);  // e1, the yellow star, dropped at (960 - 500, 540 - 250)
    EXPECT_TRUE(star.r > 200 && star.g > 170 && star.b < 140) << rgb(star);
    SDL_Color heart = s.at(1360, 340);  // e2, the pink heart, at (960 + 400, 540 - 200)
    EXPECT_TRUE(heart.r > 200 && heart.g < 170 && heart.b > 130) << rgb(heart);
}

TEST_F(GameE2E, AStickerDraggedAfterAReturnComesBackFromTheCoinScreenWhereItWasLeft) {
    e2e::RunResult r = play("acce_coin_return");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(positions(dump("stored.json")), (Positions{{500, 100, 0}}));
    EXPECT_EQ(positions(dump("returned.json")), (Positions{{500, 100, 0}}));
    EXPECT_EQ(positions(dump("added.json")), (Positions{{500, 100, 0}, {0, 0, 0}})) << "only leaving stores places";
    json back = dump("back.json");
    EXPECT_EQ(names(back["state"]["tOther"]["EXTRA_SP"]), (std::vector<std::string>{"e1", "e4"}));
    EXPECT_EQ(positions(back), (Positions{{500, 100, 0}, {-400, -300, 0}}));
    // Next reads the rebuilt stickers themselves, each where the player left it.
    EXPECT_EQ(positions(dump("next.json")), (Positions{{500, 100, 0}, {-400, -300, 0}}));
    Shot s = shot("back.png");
    ASSERT_TRUE(s.ok());
    SDL_Color star = s.at(1460, 640);  // e1 at (960 + 500, 540 + 100)
    EXPECT_TRUE(star.r > 200 && star.g > 170 && star.b < 140) << rgb(star);
}

// ---- Keeping looks: the finished look, the photo album, the gallery and the viewer ----

namespace {

// The four screen buttons of the finished look, where they rest.
const Rect kLookButtons[] = {{40, 30, 140, 140}, {200, 30, 140, 140}, {1580, 920, 140, 140}, {1750, 920, 140, 140}};

// Where the save and share popups hold their buttons, over the right third of the look.
const Rect kPopupSheet = {1250, 180, 560, 720};

// The photo-album picture is the look and nothing else: the screen as it is drawn without the
// four buttons and the popups (`bare`), in every tile within what JPEG changes, and not the
// screen just before the capture (`before`, with the save popup open over the look).
void expectTheLookAlone(const Shot& jpeg, const Shot& bare, const Shot& before) {
    ASSERT_TRUE(jpeg.ok() && bare.ok() && before.ok());
    ASSERT_EQ(jpeg.width(), 1920);
    ASSERT_EQ(jpeg.height(), 1080);
    constexpr int kTile = 120;
    std::string apart;  // the tiles that differ by more than JPEG does
    for (int y = 0; y < 1080; y += kTile)
        for (int x = 0; x < 1920; x += kTile)
            if (const double d = jpeg.meanDifference(bare, {x, y, kTile, kTile}); d >= 6.0)
            // GCC 12 optimizing sees an overlap in std::string's inlined copy that cannot happen (-Wrestrict).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
                apart += " " + std::to_string(x) + "," + std::to_string(y) + " (" + std::to_string(int(d)) + ")";
#pragma GCC diagnostic pop
    EXPECT_EQ(apart, "") << "tiles of the picture that are not the look";
    EXPECT_LT(jpeg.meanDifference(bare, kPopupSheet), 3.0) << "the look where the popup stood";
    EXPECT_GT(before.meanDifference(bare, kPopupSheet), 40.0) << "the popup is there on the screen";
    for (const Rect& b : kLookButtons) EXPECT_GT(before.meanDifference(bare, b), 20.0) << "and so are the buttons";
}

std::vector<fs::path> filesIn(const fs::path& dir) {
    std::vector<fs::path> out;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir, ec)) out.push_back(e.path());
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace

TEST_F(GameE2E, TheRoadFromTheMenuEndsInALookKeptInTheGalleryAndThePhotoAlbum) {
    e2e::RunResult r = playWith("looks_road", {"--now", "2025-02-03 14:05:09"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    json completed = dump("completed.json");
    EXPECT_EQ(completed["scene"], "Completed");
    EXPECT_EQ(completed["state"]["tOther"]["BG"], "bk5");
    EXPECT_EQ(completed["shown"]["spBG"], "bk5");
    EXPECT_EQ(positions(completed), (Positions{{-450, -200, 0}, {450, -250, 0}}));

    // The gallery save: record 1 is the look as shown, and the store has it too.
    json saved = dump("saved.json");
    EXPECT_EQ(saved["state"]["numOfHero"], 1);
    ASSERT_EQ(saved["records"].size(), 1u);
    const json& rec = saved["records"][0];
    for (const char* slot : {"BODY", "DRESS", "PANT", "SHOE", "SHIRT", "NECKLACE", "BAG", "HAIR"})
        EXPECT_EQ(rec[slot], completed["state"]["tCharacter"][slot]) << slot;
    EXPECT_EQ(rec["BG"], "bk5");
    EXPECT_EQ(rec["extras"], json::parse(R"([{"name": "e1", "pos": [-450.0, -200.0, 0.0]},
                                              {"name": "e4", "pos": [450.0, -250.0, 0.0]}])"));
    EXPECT_EQ(pref("numOfHero"), "1");
    EXPECT_EQ(pref("EXTRA_SP1_ID_1"), "e4");
    EXPECT_EQ(pref("EXTRA_POSX1_ID_1"), "450.0");
    EXPECT_EQ(dump("photos.json")["state"]["numOfHero"], 1) << "the photo album is not the gallery";

    // The photo album holds one real JPEG named from the clock, and the log says where.
    const auto album = filesIn(dir_ / "pictures" / "MyScreenshotFolder");
    ASSERT_EQ(album.size(), 1u);
    const std::string name = album[0].filename().string();
    EXPECT_TRUE(std::regex_match(name, std::regex(R"(MyScreenshot_02-05-\d\d_03-02-25\.jpg)"))) << name;
    EXPECT_NE(r.err.find("\nScreenshot saved to: " + (dir_ / "pictures" / "MyScreenshotFolder" / name).string()),
              std::string::npos)
        << r.err;
    EXPECT_NE(r.err.find("Headless, not started: [\"xdg-email\",\"--subject\",\"Check out my Glimmer Squad!\""),
              std::string::npos)
        << "the e-mail would have opened the composer";

    // The picture is the look alone: one frame into the screen, before the four buttons
    // moved in, it was drawn with nothing over it. The sticker e4 stands under the popup.
    Shot bare = shot("nobuttons.png");
    expectTheLookAlone(shot(album[0].filename().string(), dir_ / "pictures" / "MyScreenshotFolder"), bare,
                       shot("beforephoto.png"));

    // The confirmations came up with the buttons back, and the gallery lists the look.
    Shot confirm = shot("confirm_photos.png");
    for (const Rect& b : {kLookButtons[0], kLookButtons[1]})
        EXPECT_GT(confirm.meanDifference(bare, b), 10.0) << "the button is back behind the dimmed popup";
    json gallery = dump("gallery.json");
    ASSERT_EQ(gallery["thumbnails"].size(), 1u);
    EXPECT_EQ(gallery["thumbnails"][0]["spBody"], rec["BODY"]);
    EXPECT_EQ(gallery["thumbnails"][0]["id"], 0);
}

TEST_F(GameE2E, ThePhotoAlbumPictureOfAReopenedLookHoldsTheLookAlone) {
    seedOneLookWithStickers();
    e2e::RunResult r = play("photo_viewer");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto album = filesIn(dir_ / "pictures" / "MyScreenshotFolder");
    ASSERT_EQ(album.size(), 1u);
    expectTheLookAlone(shot(album[0].filename().string(), dir_ / "pictures" / "MyScreenshotFolder"),
                       shot("nobuttons.png"), shot("beforephoto.png"));
}

TEST_F(GameE2E, APhotoAlbumPictureIsNamedFromTheClockAndNeverReplacesAnEarlierOne) {
    for (int run = 0; run < 2; ++run) {
        e2e::RunResult r = playWith("photo_now", {"--scene", "Completed", "--now", "2025-02-03 14:05:09"});
        ASSERT_EQ(r.exitCode, 0) << r.err;
    }
    const auto album = filesIn(dir_ / "pictures" / "MyScreenshotFolder");
    ASSERT_EQ(album.size(), 2u);
    EXPECT_EQ(album[0].filename(), "MyScreenshot_02-05-09_03-02-25-2.jpg");
    EXPECT_EQ(album[1].filename(), "MyScreenshot_02-05-09_03-02-25.jpg");
    EXPECT_NE(fs::file_size(album[0]), 0u);
}

TEST_F(GameE2E, AGalleryOfThreeLooksReopensTheSecondAndKeepsItsCopyAsTheNewest) {
    sql("create table if not exists prefs(key TEXT PRIMARY KEY NOT NULL, value NOT NULL);"
        "insert into prefs values('numOfHero', 3);"
        "insert into prefs values('BODY1', 'body1'), ('DRESS1', 'd1'), ('SHOE1', 's1'), ('HAIR1', 'h1'), ('BAG1', 'b1'),"
        "('BG1', 'bk2'), ('BODY2', 'body3'), ('SHIRT2', 'sh2'), ('PANT2', 'p3'), ('SHOE2', 's2'), ('NECKLACE2', 'n2'),"
        "('HAIR2', 'h5'), ('BG2', 'bk5'), ('EXTRA_CT2', 2), ('EXTRA_SP2_ID_0', 'e2'), ('EXTRA_POSX2_ID_0', 100.0),"
        "('EXTRA_POSY2_ID_0', -50.0), ('EXTRA_POSZ2_ID_0', 0.0), ('EXTRA_SP2_ID_1', 'e6'), ('EXTRA_POSX2_ID_1', -200.0),"
        "('EXTRA_POSY2_ID_1', 120.0), ('EXTRA_POSZ2_ID_1', 0.0), ('DRESS3', 'd3'), ('BG3', 'bk3');");
    e2e::RunResult r = play("gallery_three");
    ASSERT_EQ(r.exitCode, 0) << r.err;

    json gallery = dump("gallery.json");
    ASSERT_EQ(gallery["thumbnails"].size(), 3u);
    std::vector<json> ids;
    for (const auto& t : gallery["thumbnails"]) ids.push_back(t["opens"].get<bool>() ? t["id"] : json(nullptr));
    EXPECT_EQ(ids, (std::vector<json>{0, 1, nullptr})) << "records 1, 2 and 3 in order; 3 has no body";
    EXPECT_EQ(gallery["thumbnails"][1]["spBag"], nullptr);

    json viewer = dump("viewer.json");
    EXPECT_EQ(viewer["state"]["tCharacter"], json::parse(R"({"BODY": "body3", "DRESS": null, "PANT": "p3",
        "SHOE": "s2", "SHIRT": "sh2", "NECKLACE": "n2", "BAG": null, "HAIR": "h5"})"));
    EXPECT_EQ(viewer["state"]["tCharacterOrg"], viewer["state"]["tCharacter"]);
    EXPECT_EQ(viewer["state"]["tOther"]["BG"], "bk5");
    EXPECT_EQ(viewer["shown"]["spBG"], "bk5");
    EXPECT_EQ(names(viewer["state"]["tOther"]["EXTRA_SP"]), (std::vector<std::string>{"e2", "e6"}));
    EXPECT_EQ(positions(viewer), (Positions{{100, -50, 0}, {-200, 120, 0}}));

    // The copy: record 4 holds exactly record 2's values.
    auto record = [&](int n) {
        std::map<std::string, std::string> out;
        std::istringstream rows(sql("select key, value from prefs"));
        const std::regex key(R"(([A-Z_]+?)(\d+)(_ID_\d+)?\|(.*))");
        for (std::string line; std::getline(rows, line);) {
            std::smatch m;
            if (std::regex_match(line, m, key) && std::stoi(m[2]) == n) out[m[1].str() + m[3].str()] = m[4];
        }
        return out;
    };
    EXPECT_EQ(pref("numOfHero"), "4");
    EXPECT_EQ(record(4), record(2));
    EXPECT_EQ(record(4).size(), 16u);
    EXPECT_EQ(record(4)["EXTRA_POSX_ID_1"], "-200.0");

    json gallery4 = dump("gallery4.json");
    ASSERT_EQ(gallery4["thumbnails"].size(), 4u);
    json copy = gallery4["thumbnails"][3];
    EXPECT_EQ(copy["id"], 3);
    copy["id"] = 1;
    EXPECT_EQ(copy, gallery4["thumbnails"][1]) << "the newest thumbnail looks like the second";
    Shot before = shot("gallery.png"), after = shot("gallery4.png");
    ASSERT_TRUE(before.ok() && after.ok());
    EXPECT_EQ(after.differingPixels(before, {0, 0, 1920, 1080}) > 0, true) << "a fourth thumbnail is drawn";
}

// The mean colour of r in a screenshot, channel by channel.
std::array<double, 3> meanColour(const Shot& s, Rect r) {
    std::array<double, 3> sum{};
    for (int y = r.y; y < r.y + r.h; ++y)
        for (int x = r.x; x < r.x + r.w; ++x) {
            const SDL_Color c = s.at(x, y);
            sum[0] += c.r, sum[1] += c.g, sum[2] += c.b;
        }
    for (double& v : sum) v /= double(r.w) * r.h;
    return sum;
}

TEST_F(GameE2E, AGalleryThumbnailIsTheViewersLookScaledIntoItsCard) {
    seedOneLookWithStickers();
    e2e::RunResult r = play("gallery_look");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const json at = dump("gallery.json")["lookPictures"];
    ASSERT_EQ(at.size(), 1u) << at;
    const std::vector<double> picture = at[0]["at"].get<std::vector<double>>();
    const double scale = picture[2] / 1920;
    EXPECT_NEAR(picture[3] / 1080, scale, 1e-3) << "the screen's shape";
    Shot gallery = shot("gallery.png"), viewer = shot("viewer.png");
    ASSERT_TRUE(gallery.ok() && viewer.ok());
    // Points of the viewer's screen away from its buttons: the two stickers' middles, the
    // figure's dress and face, and the background on both sides. Each one, averaged over a
    // square of the viewer, is the colour the thumbnail shows at the same place of its picture.
    const struct {
        const char* what;
        int x, y;
    } probes[] = {{"sticker e2", 460, 690}, {"sticker e5", 1410, 340},  {"dress", 960, 600},
                  {"face", 960, 200},       {"street, left", 250, 500}, {"street, right", 1650, 700}};
    const int side = 60, small = int(side * scale + 0.5);
    for (const auto& p : probes) {
        const auto want = meanColour(viewer, {p.x - side / 2, p.y - side / 2, side, side});
        const int tx = int(picture[0] + p.x * scale + 0.5), ty = int(picture[1] + p.y * scale + 0.5);
        const auto got = meanColour(gallery, {tx - small / 2, ty - small / 2, small, small});
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(got[c], want[c], 24) << p.what << ", channel " << c << " at " << tx << "," << ty;
    }
}

namespace {

// What is torn in the store's looks 1 to count, each of them character 1's outfit with three
// stickers (gallery_saves.autoplay), and of the look after them: a key that is missing from a
// counted look, or one of a look that is not counted. Empty when every counted look is whole.
std::vector<std::string> tornLooks(const std::set<std::string>& keys, int count) {
    std::vector<std::string> torn;
    for (int rec = 1; rec <= count; ++rec) {
        const std::string r = std::to_string(rec);
        for (const char* word : {"BODY", "PANT", "SHOE", "SHIRT", "BAG", "HAIR", "BG", "EXTRA_CT"})
            if (!keys.count(word + r)) torn.push_back(word + r + " of a counted look is missing");
        for (int i = 0; i < 3; ++i)
            for (const char* word : {"EXTRA_SP", "EXTRA_POSX", "EXTRA_POSY", "EXTRA_POSZ"})
                if (!keys.count(word + r + "_ID_" + std::to_string(i)))
                    torn.push_back(word + r + "_ID_" + std::to_string(i) + " of a counted look is missing");
    }
    const std::string next = std::to_string(count + 1);
    for (const char* word : {"BODY", "BG", "EXTRA_CT", "EXTRA_SP"})
        if (keys.count(word + next) || keys.count(word + next + "_ID_0"))
            torn.push_back(word + next + " of an uncounted look");
    return torn;
}

}  // namespace

TEST_F(GameE2E, KilledDuringRepeatedGallerySavesTheStoreNeverCountsALookWithoutItsKeys) {
    // The dressing road once, then the save block over and over.
    std::ifstream in(std::string(GLIMMER_GAME_SCRIPTS) + "/gallery_saves.autoplay");
    std::stringstream text;
    text << in.rdbuf();
    std::string script = text.str();
    const std::string block = script.substr(script.find("click field:btnSave"));
    for (int i = 0; i < 300; ++i) script += block;
    std::ofstream(dir_ / "saves.autoplay") << script;
    fs::create_directories(dir_ / "game");
    seed({});  // the table, so the store can be read from the start

    auto count = [&] {
        std::string v = pref("numOfHero");
        return v.empty() ? 0 : std::atoi(v.c_str());
    };
    std::srand(static_cast<unsigned>(getpid()));
    int stored = 0;
    for (int run = 0; run < 4; ++run) {
        const e2e::Started game = e2e::start(GLIMMER_BINARY, dir_ / "game",
                                             {"--headless", "--data-dir", (dir_ / "data").string(), "--scene",
                                              "CharSelect", "--autoplay", (dir_ / "saves.autoplay").string()});
        // Kill it a random moment after it has kept a look of this run, anywhere in a save's cycle.
        for (int i = 0; i < 1200 && count() <= stored; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
        std::this_thread::sleep_for(std::chrono::milliseconds(std::rand() % 900));
        kill(game.pid, SIGKILL);
        e2e::RunResult r = e2e::finish(game);
        ASSERT_EQ(r.exitCode, -1) << "the game ended before it was killed\n" << r.err;

        const int n = count();
        EXPECT_GT(n, stored) << "run " << run << " kept no look";
        stored = n;
        std::set<std::string> keys;
        std::istringstream rows(sql("select key from prefs"));
        for (std::string k; std::getline(rows, k);) keys.insert(k);
        EXPECT_EQ(tornLooks(keys, n), std::vector<std::string>{});
    }
}

namespace {

// A component of that type anywhere in a scene or prefab file.
const json* findComponent(const json& node, const std::string& type) {
    if (node.is_object()) {
        if (node.value("type", "") == type) return &node;
        for (const auto& [k, v] : node.items())
            if (const json* c = findComponent(v, type)) return c;
    } else if (node.is_array()) {
        for (const auto& v : node)
            if (const json* c = findComponent(v, type)) return c;
    }
    return nullptr;
}

json assetFile(const std::string& path) { return json::parse(e2e::readText(fs::path(GLIMMER_ASSETS_DIR) / path)); }

// A lockable category as the session script opens it: its panel's button, its panel, the first item
// that the catalogue keeps locked, its key and its price.
struct Lockable {
    const char* type;
    const char* button;
    const char* panel;
    const char* key;
    const char* price;
    int firstLocked = -1;
};

// The local date-time text one day after `text` ("YYYY-MM-DD HH:MM:SS").
std::string dayAfter(const std::string& text) {
    std::tm t{};
    std::istringstream in(text);
    in >> std::get_time(&t, "%Y-%m-%d %H:%M:%S");
    std::time_t secs = timegm(&t) + 24 * 60 * 60;
    std::tm next{};
    gmtime_r(&secs, &next);
    char out[32];
    std::strftime(out, sizeof out, "%Y-%m-%d %H:%M:%S", &next);
    return out;
}

}  // namespace

// Sessions of payments, unlocks, daily claims and gallery saves, each run killed with SIGKILL
// at a random moment: after every kill, each payment stands with its unlock and each unlock
// with its payment (the balance is the start plus the claims that landed minus the price of
// every unlock in the store), a claim moved the date, the step and the coins together, and no
// counted look is torn. GLIMMER_KILL_RUNS sets the runs per session (docs/durability.md).
class DurabilityE2E : public GameE2E, public ::testing::WithParamInterface<int> {};

TEST_P(DurabilityE2E, KilledAtRandomMomentsTheStoreHoldsNoPaymentWithoutItsUnlockAndNoTornLook) {
    const int session = GetParam();
    const char* runsWanted = std::getenv("GLIMMER_KILL_RUNS");
    const int runs = runsWanted && std::atoi(runsWanted) > 0 ? std::atoi(runsWanted) : 6;
    const json prices = *findComponent(assetFile("prefabs/Bootstrap.json"), "GameDataObj");
    const std::vector<int> rewards = (*findComponent(assetFile("scenes/MainMenu.json"), "Kel_DailyReward"))["Reward"];
    const json catalog = assetFile("catalog.json");
    std::vector<Lockable> garments = {{"DRESS", "btnDress", "svDress", "unlockDress", "price_Dress"},
                                      {"SHIRT", "btnShirt", "svShirt", "unlockShirt", "price_Shirt"},
                                      {"PANT", "btnPant", "svPant", "unlockPant", "price_Pant"},
                                      {"SHOE", "btnShoe", "svShoe", "unlockShoe", "price_Shoe"}};
    std::vector<Lockable> accessories = {{"HAIR", "btnHair", "svHair", "unlockHair", "price_Hair"},
                                         {"BAG", "btnBag", "svBag", "unlockBag", "price_Bag"},
                                         {"NECKLACE", "btnNecklace", "svNecklace", "unlockNecklace", "price_Necklace"},
                                         {"EXTRA", "btnExtra", "svExtra", "unlockExtra", "price_Extra"}};
    for (auto* list : {&garments, &accessories})
        for (Lockable& l : *list) {
            const json& items = catalog["categories"][l.type]["items"];
            for (size_t i = 0; i < items.size() && l.firstLocked < 0; ++i)
                if (!items[i]["free"].get<bool>()) l.firstLocked = int(i);
        }
    const int characters = int(catalog["characters"].size());

    // Each session starts with its own balance, so that payments land in its first runs and
    // are refused for want of coins in others.
    const int start = 1000 + 350 * session;
    seed({{"coin", start}});
    fs::create_directories(dir_ / "game");
    const std::string firstDay = "2026-03-02 10:00:00";
    std::mt19937 random(std::random_device{}());
    const unsigned seedUsed = random();
    random.seed(seedUsed);
    SCOPED_TRACE("kill moments from seed " + std::to_string(seedUsed));

    int claimed = 0, claims = 0, kills = 0, paymentChecks = 0, lookChecks = 0, torn = 0, paid = 0, counted = 0;
    double longest = 3.0;  // seconds a whole run takes, as far as seen
    for (int run = 0; run < runs; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        std::map<std::string, std::string> before;
        {
            std::istringstream rows(sql("select key, value from prefs"));
            for (std::string line; std::getline(rows, line);)
                before[line.substr(0, line.find('|'))] = line.substr(line.find('|') + 1);
        }
        auto stored = [&](const std::map<std::string, std::string>& m, const std::string& k) {
            auto it = m.find(k);
            return it == m.end() ? 0 : std::atoi(it->second.c_str());
        };
        // A day after the last claim, so the reward is on offer (none on the first start).
        const bool offer = before.count("PlayDate") > 0;
        const std::string now = offer ? dayAfter(before["PlayDate"]) : firstDay;
        std::string script = "wait 1\n";
        if (offer) script += "click handler:GiveReward\nwait 0.3\n";
        // The balance as the run goes: an Unlock it cannot pay leaves its popup open, to be closed.
        int balance = stored(before, "coin") + (offer ? rewards[size_t(stored(before, "RewardCount"))] : 0);
        auto unlock = [&](int price) {
            std::string s = "click handler:OnButtonUnlock\nwait 0.5\n";
            if (balance < price) return s + "click handler:OnButtonClosePopup\nwait 0.5\n";
            balance -= price;
            return s;
        };
        script += "click field:btnPlay\nwait 1.2\nexpect-scene CharSelect\n";
        for (int c = 2; c < characters; ++c)
            if (!stored(before, "charUnLock" + std::to_string(c)))
                script += "click char:" + std::to_string(c) + "\nwait 0.5\n" + unlock(prices["price_Hero"].get<int>());
        script += "click char:1\nwait 1\nexpect-scene GarbSelect\n";
        auto tryUnlocks = [&](const std::vector<Lockable>& list) {
            for (const Lockable& l : list) {
                if (stored(before, l.key)) continue;
                script += std::string("click field:") + l.button + "\nwait 0.8\n";
                // An item below the panel's first rows: the panel dragged up to reach it.
                if (l.firstLocked >= 5) script += std::string("drag field:") + l.panel + " 0 -500\nwait 0.3\n";
                script += std::string("click item:") + l.type + ":" + std::to_string(l.firstLocked) + "\nwait 0.5\n" +
                          unlock(prices[l.price].get<int>()) + "click field:" + l.button + "\nwait 0.8\n";
            }
        };
        tryUnlocks(garments);
        script += "click field:btnNext\nwait 1\nexpect-scene AcceSelect\n";
        tryUnlocks(accessories);
        // Three stickers from the top of their panel (where an unlock above may have left it dragged).
        script +=
            "click field:btnExtra\nwait 0.8\ndrag field:svExtra 0 500\nwait 0.3\n"
            "click item:EXTRA:0\nclick item:EXTRA:1\nclick item:EXTRA:2\n"
            "click field:btnNext\nwait 0.6\nexpect-scene Completed\n";
        for (int i = 0; i < 6; ++i)
            script +=
                "click field:btnSave\nwait 0.3\nclick handler:OnButtonSaveGallery\nwait 0.2\n"
                "click handler:OnButtonOK\nwait 0.35\n";
        std::ofstream(dir_ / "session.autoplay") << script;

        const auto began = std::chrono::steady_clock::now();
        const e2e::Started game = e2e::start(GLIMMER_BINARY, dir_ / "game",
                                             {"--headless", "--data-dir", (dir_ / "data").string(), "--pictures-dir",
                                              (dir_ / "pictures").string(), "--now", now, "--ads", "empty",
                                              "--autoplay", (dir_ / "session.autoplay").string()});
        e2e::Child child(game.pid);
        // Where the kill lands: anywhere in the run, or a moment after the first payment (or
        // the first look) of this run has landed, amid the ones that follow it. Payments get
        // half of the kills while some are still to be made.
        enum class Aim { Anywhere, Payment, Look };
        const bool toPay = script.find("OnButtonUnlock") != std::string::npos;
        const int roll = std::uniform_int_distribution<int>(0, 3)(random);
        const Aim aim = toPay && roll < 2 ? Aim::Payment : roll % 2 == 0 ? Aim::Look : Aim::Anywhere;
        int code = -2;
        if (aim != Aim::Anywhere) {
            const std::string landed =
                aim == Aim::Payment
                    ? "select count(*) from prefs where value = 1 and (key like 'unlock%' or (key like 'charUnLock%' "
                      "and key not in ('charUnLock0', 'charUnLock1')))"
                    : "select coalesce((select value from prefs where key = 'numOfHero'), 0)";
            const std::string was = sql(landed);
            for (int i = 0; i < int(longest * 40) && code == -2 && sql(landed) == was; ++i) code = child.wait(0);
        }
        if (code == -2)
            code = child.wait(
                std::uniform_real_distribution<double>(0.0, aim != Aim::Anywhere ? 0.8 : longest)(random));
        if (code == -2) {
            kill(game.pid, SIGKILL);
            code = child.wait(10);
            ++kills;
        } else {
            longest = std::max(longest,
                               std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count());
            ASSERT_EQ(code, 0) << "the session's script failed\n" << e2e::readText(game.errFile);
        }

        ASSERT_EQ(sql("pragma integrity_check"), "ok\n");
        std::map<std::string, std::string> after;
        std::set<std::string> keys;
        {
            std::istringstream rows(sql("select key, value from prefs"));
            for (std::string line; std::getline(rows, line);) {
                after[line.substr(0, line.find('|'))] = line.substr(line.find('|') + 1);
                keys.insert(line.substr(0, line.find('|')));
            }
        }
        // The claim: the date, the next step and the coins, all or none.
        const int step = stored(before, "RewardCount");
        if (offer && after["PlayDate"] != before["PlayDate"]) {
            EXPECT_EQ(after["PlayDate"].substr(0, 10), now.substr(0, 10));
            EXPECT_EQ(stored(after, "RewardCount"), (step + 1) % 5) << "a claim without its next step";
            claimed += rewards[size_t(step)];
            ++claims;
        } else {
            EXPECT_EQ(stored(after, "RewardCount"), step) << "a step without its claim";
        }
        // Every unlock in the store was paid for, and nothing else was.
        int spent = 0;
        paid = 0;
        for (int c = 2; c < characters; ++c)
            if (stored(after, "charUnLock" + std::to_string(c))) spent += prices["price_Hero"].get<int>(), ++paid;
        for (auto* list : {&garments, &accessories})
            for (const Lockable& l : *list)
                if (stored(after, l.key)) spent += prices[l.price].get<int>(), ++paid;
        const int coins = stored(after, "coin");
        EXPECT_EQ(coins, start + claimed - spent)
            << "start " << start << ", claims " << claimed << ", unlocks " << spent;
        torn += coins != start + claimed - spent;
        paymentChecks += paid;
        // Every counted look whole.
        counted = stored(after, "numOfHero");
        const std::vector<std::string> tornNow = tornLooks(keys, counted);
        EXPECT_EQ(tornNow, std::vector<std::string>{});
        torn += int(tornNow.size());
        lookChecks += counted;
    }
    EXPECT_GT(kills, 0) << "no run was killed";
    EXPECT_EQ(torn, 0);
    // The figure of docs/durability.md, summed over the sessions.
    std::cout << "durability: session " << session << ": " << runs << " runs, " << kills << " killed; " << claims
              << " claims (" << claimed << " coins), " << paid << " paid unlocks and " << counted
              << " counted looks at the end; " << paymentChecks << " payment and " << lookChecks
              << " look checks after the runs; " << torn << " torn\n";
}

INSTANTIATE_TEST_SUITE_P(Sessions, DurabilityE2E, ::testing::Range(0, 4));

namespace {

// Every key of the store with its value, as the sqlite3 tool prints them.
std::map<std::string, std::string> storeRows(const std::string& rows) {
    std::map<std::string, std::string> out;
    std::istringstream in(rows);
    for (std::string line; std::getline(in, line);)
        out[line.substr(0, line.find('|'))] = line.substr(line.find('|') + 1);
    return out;
}


}  // namespace

// A gallery of 4,000 looks (one to three stickers each, so the records above a deleted one
// change shape as they move down), a look near its start deleted in the viewer in each run,
// the run killed with SIGKILL at a random moment: after every kill the store is the list of
// before the delete or the list after it, each whole, never a mix (docs/durability.md).
TEST_F(DurabilityE2E, KilledWhileALookIsDeletedTheStoreHoldsTheOldListOrTheNewOneWhole) {
    const char* runsWanted = std::getenv("GLIMMER_KILL_RUNS");
    const int runs = runsWanted && std::atoi(runsWanted) > 0 ? std::atoi(runsWanted) : 5;
    constexpr int kLooks = 4000;
    const std::string looks = "with recursive n(i) as (select 1 union all select i + 1 from n where i < " +
                              std::to_string(kLooks) + "), x(e) as (select 0 union all select 1 union all select 2) ";
    sql("create table if not exists prefs(key TEXT PRIMARY KEY NOT NULL, value NOT NULL);" + looks +
        "insert into prefs select 'BODY' || i, 'body' || (1 + i % 6) from n"
        " union all select 'SHIRT' || i, 'sh' || (1 + i % 8) from n"
        " union all select 'PANT' || i, 'p' || (1 + i % 8) from n"
        " union all select 'HAIR' || i, 'h' || (1 + i % 10) from n"
        " union all select 'BG' || i, 'bk' || (1 + i % 6) from n"
        " union all select 'EXTRA_CT' || i, 1 + i % 3 from n"
        " union all select 'EXTRA_SP' || i || '_ID_' || e, 'e' || (1 + (i + e) % 12) from n, x where e <= i % 3"
        // The look's own number, so that a look moved to another number is told apart.
        " union all select 'EXTRA_POSX' || i || '_ID_' || e, i + 0.5 from n, x where e <= i % 3"
        " union all select 'EXTRA_POSY' || i || '_ID_' || e, -1.0 * e from n, x where e <= i % 3"
        " union all select 'EXTRA_POSZ' || i || '_ID_' || e, 0.0 from n, x where e <= i % 3;"
        "insert into prefs values('numOfHero', " +
        std::to_string(kLooks) + ");");
    fs::create_directories(dir_ / "game");
    std::mt19937 random(std::random_device{}());
    const unsigned seedUsed = random();
    random.seed(seedUsed);
    SCOPED_TRACE("kill moments from seed " + std::to_string(seedUsed));

    int kills = 0, oldWhole = 0, newWhole = 0, torn = 0;
    double whole = 0;  // seconds the first run took
    // Until a run has been killed, at most twice as many runs as were asked for.
    for (int run = 0; run < runs || (kills == 0 && run < 2 * runs); ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        const std::map<std::string, std::string> before = storeRows(sql("select key, value from prefs"));
        const int look = std::uniform_int_distribution<int>(1, 10)(random);
        std::ofstream(dir_ / "delete.autoplay") << "wait 1\nclick field:btnGallery\nwait 1\nclick look:" << look - 1
                                                << "\nwait 1\nexpect-scene ShowHero\nclick field:btnDelete\nwait 0.6\n"
                                                   "click handler:OnButtonDeleteYes\nwait 1\nexpect-scene Gallery\n";
        const auto began = std::chrono::steady_clock::now();
        const e2e::Started game = e2e::start(GLIMMER_BINARY, dir_ / "game",
                                             {"--headless", "--data-dir", (dir_ / "data").string(), "--pictures-dir",
                                              (dir_ / "pictures").string(), "--ads", "empty", "--autoplay",
                                              (dir_ / "delete.autoplay").string()});
        e2e::Child child(game.pid);
        // The first run plays to its end, to time it; the later ones are killed late in theirs,
        // where most of the time goes on the delete, or a little after their end.
        const int code0 = run == 0 ? child.wait(60) : -2;
        int code = code0 != -2 ? code0 : child.wait(std::uniform_real_distribution<double>(0.3, 1.1)(random) * whole);
        if (run == 0) whole = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
        if (code == -2) {
            kill(game.pid, SIGKILL);
            code = child.wait(10);
            ++kills;
        } else {
            ASSERT_EQ(code, 0) << "the script failed\n" << e2e::readText(game.errFile);
            // The first run made the pictures too, and a loaded machine stretches any run: a
            // run that ended before its kill times the later ones, so they are killed in time.
            if (run > 0) whole = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
        }
        ASSERT_EQ(sql("pragma integrity_check"), "ok\n");
        const std::map<std::string, std::string> after = storeRows(sql("select key, value from prefs"));
        // The list: the count and the records (the start-up state the game writes as it opens is not in it).
        auto list = [](std::map<std::string, std::string> m) {
            static const std::regex numbered("[A-Z_]+[0-9]+(_ID_[0-9]+)?");
            std::erase_if(
                m, [](const auto& kv) { return kv.first != "numOfHero" && !std::regex_match(kv.first, numbered); });
            return m;
        };
        auto lowered = [](const std::string& v) { return std::to_string(std::stoi(v) - 1); };
        const bool isOld = list(after) == list(before);
        const bool isNew = list(after) == list(testing_fixtures::withoutLook(before, look, lowered));
        EXPECT_TRUE(isOld || isNew) << "look " << look << " half deleted";
        if (code == 0) {
            EXPECT_TRUE(isNew) << "a run that ended deleted its look";
        }
        oldWhole += isOld;
        newWhole += isNew;
        torn += !isOld && !isNew;
        if (!isOld && !isNew) break;
    }
    EXPECT_GT(kills, 0) << "no run was killed";
    std::cout << "durability: delete: " << oldWhole + newWhole + torn << " runs, " << kills << " killed; " << oldWhole
              << " old lists and " << newWhole << " new lists whole; " << torn << " torn\n";
}

// ---- Pictures on disk: a full disk, links, FIFOs ----

namespace {

// The box of the confirmation's text (LookScreen.json: lblConfirm in its panel).
const Rect kConfirmText{570, 380, 780, 300};

// Every name in a folder, hidden ones included.
std::set<std::string> namesIn(const fs::path& dir) {
    std::set<std::string> out;
    for (const fs::path& p : filesIn(dir)) out.insert(p.filename().string());
    return out;
}

std::string bytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

TEST_F(GameE2E, APhotoOnAFullDiskIsNotKeptCutOffAndTheConfirmationSaysSo) {
    // 128 KiB: a few pages of the look's JPEG, which takes some 300 KB.
    testing_fixtures::SmallDisk disk(dir_ / "pictures", 128 << 10);
    if (!disk.ready()) GTEST_SKIP() << disk.why();
    e2e::RunResult r = playWith("photo_dressed", {"--now", "2025-02-03 14:05:09"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.err.find("Photo album: the screenshot was not saved"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("Screenshot saved to: /"), std::string::npos) << r.err;
    EXPECT_EQ(namesIn(dir_ / "pictures" / "MyScreenshotFolder"), std::set<std::string>{}) << "nothing, not even a part";

    // With room, the same look is kept and the confirmation's text is another.
    const fs::path roomy = dir_ / "roomy";
    fs::create_directories(roomy / "data");
    e2e::RunResult kept = playWith("photo_dressed", {"--now", "2025-02-03 14:05:09"}, roomy);
    ASSERT_EQ(kept.exitCode, 0) << kept.err;
    ASSERT_EQ(filesIn(roomy / "pictures" / "MyScreenshotFolder").size(), 1u);
    Shot failed = shot("confirm.png"), saved = shot("confirm.png", roomy);
    ASSERT_TRUE(failed.ok() && saved.ok());
    EXPECT_GT(failed.differingPixels(saved, kConfirmText), kConfirmText.w * kConfirmText.h / 50);
    EXPECT_LT(failed.meanDifference(saved, {0, 0, 1920, 300}), 1.0) << "the rest of the screen is the same";
}

TEST_F(GameE2E, TheTKeyOnAFullDiskLeavesTheEarlierScreenshotAsItWas) {
    // 1 MiB: room for the store, not for a picture at four times the screen's size.
    testing_fixtures::SmallDisk disk(dir_ / "data", 1 << 20);
    if (!disk.ready()) GTEST_SKIP() << disk.why();
    const std::string earlier = "the screenshot of an earlier run";
    std::ofstream(dir_ / "data" / "Screenshot.png", std::ios::binary) << earlier;
    e2e::RunResult r = play("menu_capture");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.err.find("Capture: could not write \"" + (dir_ / "data" / "Screenshot.png").string() + "\""),
              std::string::npos)
        << r.err;
    EXPECT_TRUE(bytesOf(dir_ / "data" / "Screenshot.png") == earlier) << "the earlier screenshot was written over";
    for (const std::string& name : namesIn(dir_ / "data"))
        EXPECT_TRUE(name == "Screenshot.png" || name == "picture-cache" || name == "glimmer.lock" ||
                    name.rfind("prefs.sqlite3", 0) == 0)
            << name;
}

TEST_F(GameE2E, PicturesAreNeverWrittenThroughALinkPlacedUnderTheirNames) {
    const fs::path outside = dir_ / "outside.png";
    std::ofstream(outside) << "not the game's";
    fs::create_symlink(outside, dir_ / "data" / "Screenshot.png");
    fs::create_directories(dir_ / "pictures" / "MyScreenshotFolder");
    fs::create_symlink(outside, dir_ / "pictures" / "MyScreenshotFolder" / "MyScreenshot_02-05-09_03-02-25.jpg");
    ASSERT_EQ(play("menu_capture").exitCode, 0);
    ASSERT_EQ(playWith("photo_now", {"--scene", "Completed", "--now", "2025-02-03 14:05:09"}).exitCode, 0);
    EXPECT_TRUE(bytesOf(outside) == "not the game's") << "written through a link";

    // The T key's picture took the link's place; the album's went beside the link.
    EXPECT_FALSE(fs::is_symlink(dir_ / "data" / "Screenshot.png"));
    Shot capture = shot("Screenshot.png", dir_ / "data");
    ASSERT_TRUE(capture.ok());
    EXPECT_EQ(capture.width(), 4 * 1920);
    const fs::path album = dir_ / "pictures" / "MyScreenshotFolder";
    EXPECT_EQ(namesIn(album),
              (std::set<std::string>{"MyScreenshot_02-05-09_03-02-25-2.jpg", "MyScreenshot_02-05-09_03-02-25.jpg"}));
    EXPECT_TRUE(fs::is_symlink(album / "MyScreenshot_02-05-09_03-02-25.jpg"));
    EXPECT_FALSE(fs::is_symlink(album / "MyScreenshot_02-05-09_03-02-25-2.jpg"));
    EXPECT_TRUE(shot("MyScreenshot_02-05-09_03-02-25-2.jpg", album).ok());
}

TEST_F(GameE2E, FifosInThePictureCacheHoldNoFrameAndSigtermEndsEveryRunAtOnce) {
    ASSERT_EQ(play("menu_shot").exitCode, 0);
    Shot menu = shot("menu.png");
    ASSERT_TRUE(menu.ok());
    // Each cached picture's file becomes a FIFO that nothing ever writes into.
    auto fifos = [&] {
        int made = 0;
        for (const fs::path& f : filesIn(dir_ / "data" / "picture-cache")) {
            if (f.extension() != ".px") continue;
            fs::remove(f);
            made += mkfifo(f.c_str(), 0644) == 0;
        }
        return made;
    };
    ASSERT_GT(fifos(), 0);
    {
        const e2e::Started game = e2e::start(GLIMMER_BINARY, dir_, gameArgs("menu_shot", dir_));
        e2e::Child child(game.pid);
        ASSERT_EQ(child.wait(60), 0) << "the run did not end";
        EXPECT_LT(shot("menu.png").meanDifference(menu, {0, 0, 1920, 1080}), 0.5)
            << "the pictures are drawn all the same";
        for (const fs::path& f : filesIn(dir_ / "data" / "picture-cache"))
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(f))) << f << " is a file again";
    }
    // However a run goes on (on its own, a script of a day, the monkey), SIGTERM ends it
    // within a second (more under the sanitizers), the FIFOs back in the cache.
    const std::string script = std::string(GLIMMER_GAME_SCRIPTS) + "/wait_a_day.autoplay";
    const struct {
        const char* what;
        std::vector<std::string> more;
    } runs[] = {
        {"headless", {}}, {"a script of a day", {"--autoplay", script}}, {"the monkey", {"--monkey", "3:100000"}}};
    for (const auto& run : runs) {
        SCOPED_TRACE(run.what);
        ASSERT_GT(fifos(), 0);
        std::vector<std::string> args = {
            "--headless", "--data-dir", (dir_ / "data").string(), "--pictures-dir", (dir_ / "pictures").string(),
            "--ads",      "empty"};
        args.insert(args.end(), run.more.begin(), run.more.end());
        const e2e::Started game = e2e::start(GLIMMER_BINARY, dir_, args);
        e2e::Child child(game.pid);
        ASSERT_EQ(child.wait(1.5), -2) << "it ended by itself";
        kill(game.pid, SIGTERM);
        const auto sent = std::chrono::steady_clock::now();
        const int code = child.wait(5);
        const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - sent).count();
        EXPECT_EQ(code, 0) << e2e::readText(game.errFile);
        EXPECT_LT(took, GLIMMER_SIGTERM_SECONDS);
    }
}

// A quit signal that comes while the game starts ends it with its dump, however the start
// goes: SIGHUP (the terminal closed) as SIGINT and SIGTERM do, and a start held up by a
// mapping file of 50,000 controllers (a real database has some 2,000) too.
TEST_F(GameE2E, AQuitSignalDuringTheStartEndsTheGameWithItsDump) {
    const struct {
        const char* name;
        int signal;
        size_t mappings;  // lines of the data dir's gamecontrollerdb.txt
    } cases[] = {
        {"SIGINT", SIGINT, 0},
        {"SIGTERM", SIGTERM, 0},
        {"SIGHUP", SIGHUP, 0},
        {"SIGTERM with a huge mapping file", SIGTERM, 50000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path where = dir_ / ("case" + std::to_string(&c - cases)), data = where / "data";
        fs::create_directories(data);
        {
            std::ofstream db(data / "gamecontrollerdb.txt");
            for (size_t i = 0; i < c.mappings; ++i)
                db << "03000000" << std::hex << std::setw(8) << std::setfill('0') << i << std::setw(16) << i * 7919
                   << std::dec << ",Pad " << i << ",a:b0,b:b1,x:b2,y:b3,leftx:a0,lefty:a1,platform:Linux,\n";
        }
        const e2e::Started game = e2e::start(GLIMMER_BINARY, where,
                                             {"--headless", "--data-dir", data.string(), "--pictures-dir",
                                              (where / "pictures").string(), "--dump-on-exit", "end.json"});
        e2e::Child child(game.pid);
        // The lock is taken once the game can answer a signal.
        for (int i = 0; i < 2000 && !fs::exists(data / "glimmer.lock"); ++i) usleep(1000);
        kill(game.pid, c.signal);
        EXPECT_EQ(child.wait(5), 0) << e2e::readText(game.errFile);
        EXPECT_EQ(dump("end.json", where)["scene"], "MainMenu");
    }
}

// A game killed while it writes the big screenshot (SIGKILL, or a second quit signal while
// it finishes the picture as it ends) leaves the picture's unfinished file; the next start
// removes it, and nothing else.
TEST_F(GameE2E, WhatAGameKilledDuringTheBigScreenshotLeftIsRemovedByTheNextStart) {
    const struct {
        const char* name;
        std::vector<int> signals;
    } cases[] = {
        {"SIGKILL", {SIGKILL}},
        {"SIGHUP twice", {SIGHUP, SIGHUP}},
        {"SIGTERM twice", {SIGTERM, SIGTERM}},
    };
    std::ofstream(dir_ / "capture.autoplay") << "wait 0.5\nkey T\nwait 600\n";
    auto unfinished = [](const fs::path& data) {
        std::set<std::string> out;
        for (const std::string& name : namesIn(data))
            if (name.rfind(".Screenshot.png-", 0) == 0) out.insert(name);
        return out;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path where = dir_ / ("case" + std::to_string(&c - cases)), data = where / "data";
        fs::create_directories(data);
        std::ofstream(data / ".mine.part") << "the player's";
        const e2e::Started game = e2e::start(GLIMMER_BINARY, where,
                                             {"--headless", "--data-dir", data.string(), "--pictures-dir",
                                              (where / "pictures").string(), "--autoplay",
                                              (dir_ / "capture.autoplay").string()});
        e2e::Child child(game.pid);
        for (int i = 0; i < 30000 && unfinished(data).empty(); ++i) usleep(1000);
        ASSERT_FALSE(unfinished(data).empty()) << "no capture under way\n" << e2e::readText(game.errFile);
        for (int sig : c.signals) {
            kill(game.pid, sig);
            usleep(20000);
        }
        ASSERT_EQ(child.wait(10), -1) << "killed\n" << e2e::readText(game.errFile);
        ASSERT_FALSE(unfinished(data).empty()) << "the picture was finished after all";

        const e2e::RunResult next = play("first_start", where);
        EXPECT_EQ(next.exitCode, 0) << next.err;
        EXPECT_EQ(unfinished(data), std::set<std::string>{});
        EXPECT_NE(next.err.find("Data dir: removed what an earlier run left half-written"), std::string::npos)
            << next.err;
        EXPECT_EQ(e2e::readText(data / ".mine.part"), "the player's");
    }
}

// ---- Memory that cannot be had ----

namespace {

// The address space is what the sanitizers reserve terabytes of: no limit can be set on it.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kLimitsApply = false;
#else
constexpr bool kLimitsApply = true;
#endif

constexpr rlim_t kMiB = rlim_t(1) << 20;

// Runs the game in `d` with these arguments as play() does, with the child's address space
// limited to `space` bytes (setrlimit before exec) and, when given, each new thread's stack
// (the default stack size of a thread is the stack's limit) made `stack` bytes.
e2e::RunResult runLimited(const fs::path& d, const std::vector<std::string>& args, rlim_t space, rlim_t stack = 0,
                          const std::vector<std::string>& env = {}) {
    fs::create_directories(d / "data");
    e2e::Started s{-1, d / "stdout.txt", d / "stderr.txt"};
    s.pid = fork();
    if (s.pid == 0) {
        const rlimit as{space, space}, st{stack, stack};
        if (chdir(d.c_str()) != 0 || setrlimit(RLIMIT_AS, &as) != 0 || (stack && setrlimit(RLIMIT_STACK, &st) != 0))
            _exit(126);
        if (!std::freopen(s.outFile.c_str(), "w", stdout) || !std::freopen(s.errFile.c_str(), "w", stderr)) _exit(126);
        e2e::detail::exec(GLIMMER_BINARY, args, env);
    }
    return e2e::finish(s);
}

}  // namespace

// The T key's picture at four times the screen's size needs a few hundred MiB more than the
// menu. Under ever smaller limits on the address space (from 1 GiB, each 15 % below the last,
// down to one the game cannot start under) every run ends by itself, never leaves a part of a
// file behind, and either writes the picture whole or says why not: its pictures' memory could
// not be had, or the capture could not even start (no memory for its band or its workers).
// One malloc arena, so that what a limit leaves is what the game maps, not the 64 MiB glibc
// reserves for each thread that happens to allocate at the same time as another.
TEST_F(GameE2E, UnderAMemoryLimitTheTKeyWritesItsPictureWholeOrIsRefusedWithAWord) {
    if (!kLimitsApply) GTEST_SKIP() << "no limit on the address space under the sanitizers";
    bool written = false, refusedForPictures = false, refusedAtStart = false;
    for (rlim_t limit = 1024 * kMiB; limit >= 64 * kMiB; limit = limit / 100 * 85) {
        SCOPED_TRACE(std::to_string(limit / kMiB) + " MiB");
        const fs::path d = dir_ / std::to_string(limit / kMiB);
        e2e::RunResult r = runLimited(d, gameArgs("menu_capture", d), limit, 0, {"MALLOC_ARENA_MAX=1"});
        ASSERT_GE(r.exitCode, 0) << "it died of a signal:\n" << r.err;
        for (const std::string& name : namesIn(d / "data"))
            EXPECT_EQ(name.find(".part"), std::string::npos) << name << " is left behind";
        if (r.exitCode == 1) {
            // Too little to start with at all: said so, as the last limit tried.
            EXPECT_NE(r.err.find("could not make the offscreen renderer"), std::string::npos) << r.err;
            break;
        }
        ASSERT_EQ(r.exitCode, 0) << r.err;
        if (fs::exists(d / "data" / "Screenshot.png")) {
            Shot capture = shot("Screenshot.png", d / "data");
            ASSERT_TRUE(capture.ok());
            EXPECT_EQ(capture.width(), 4 * 1920);
            EXPECT_EQ(capture.height(), 4 * 1080);
            written = true;
            continue;
        }
        const bool forPictures = r.err.find("Screenshot: not enough memory for its pictures; \"" +
                                            (d / "data" / "Screenshot.png").string() + "\" is not captured") !=
                                 std::string::npos;
        const bool atStart = r.err.find("Capture: cannot draw the picture: ") != std::string::npos;
        EXPECT_TRUE(forPictures || atStart) << "refused without a word:\n" << r.err;
        refusedForPictures = refusedForPictures || forPictures;
        refusedAtStart = refusedAtStart || atStart;
    }
    EXPECT_TRUE(written) << "not even at 1 GiB";
    EXPECT_TRUE(refusedForPictures) << "no limit fell where the pictures' memory runs out";
    EXPECT_TRUE(refusedAtStart) << "no limit fell where the capture cannot start";
}

// The photo album's picture under the same falling limits: every run ends by itself, and the
// album holds either the screen as a run without a limit saves it, or nothing, and then the
// log says the screenshot was not saved. A picture with the screen's pictures missing is never
// kept.
TEST_F(GameE2E, UnderAMemoryLimitThePhotoAlbumGetsTheWholeScreenOrNothing) {
    if (!kLimitsApply) GTEST_SKIP() << "no limit on the address space under the sanitizers";
    auto album = [](const fs::path& d) {
        std::vector<fs::path> out;
        if (fs::exists(d / "pictures" / "MyScreenshotFolder"))
            for (const auto& e : fs::directory_iterator(d / "pictures" / "MyScreenshotFolder")) out.push_back(e.path());
        return out;
    };
    std::vector<std::string> args = {"--scene", "Completed", "--now", "2025-02-03 14:05:09"};
    auto with = [&](const fs::path& d) {
        std::vector<std::string> a = gameArgs("photo_now", d);
        a.insert(a.end(), args.begin(), args.end());
        return a;
    };
    const fs::path free = dir_ / "free";
    ASSERT_EQ(runLimited(free, with(free), RLIM_INFINITY).exitCode, 0);
    ASSERT_EQ(album(free).size(), 1u);
    const Shot whole(album(free)[0]);
    ASSERT_TRUE(whole.ok());
    int kept = 0, refused = 0;
    for (rlim_t limit = 1024 * kMiB; limit >= 64 * kMiB; limit = limit / 100 * 85) {
        SCOPED_TRACE(std::to_string(limit / kMiB) + " MiB");
        const fs::path d = dir_ / std::to_string(limit / kMiB);
        e2e::RunResult r = runLimited(d, with(d), limit, 0, {"MALLOC_ARENA_MAX=1"});
        ASSERT_GE(r.exitCode, 0) << "it died of a signal:\n" << r.err;
        if (r.exitCode == 1) break;  // too little to start with at all
        ASSERT_EQ(r.exitCode, 0) << r.err;
        const std::vector<fs::path> saved = album(d);
        ASSERT_LE(saved.size(), 1u);
        if (saved.empty()) {
            EXPECT_NE(r.err.find("Photo album: the screenshot was not saved"), std::string::npos)
                << "refused without a word:\n"
                << r.err;
            ++refused;
            continue;
        }
        EXPECT_EQ(saved[0].extension(), ".jpg") << saved[0] << " is a part of a file";
        const Shot picture(saved[0]);
        ASSERT_TRUE(picture.ok());
        EXPECT_LT(picture.meanDifference(whole, {0, 0, 1920, 1080}), 1.0) << "pictures are missing from it";
        ++kept;
    }
    EXPECT_GT(kept, 0) << "not even at 1 GiB";
    std::cout << "album under limits: " << kept << " kept whole, " << refused << " refused\n";
}

// Each thread's stack as big as the address space allowed: no thread can start. The menu is
// drawn all the same (the pictures made on the main thread, as a frame makes what it waits
// for), the promotion descriptor is not asked for, the T key is refused, and each is said once.
TEST_F(GameE2E, WithNoMemoryForAThreadsStackTheGameGoesOnWithoutThreads) {
    if (!kLimitsApply) GTEST_SKIP() << "no limit on the address space under the sanitizers";
    const fs::path free = dir_ / "free", held = dir_ / "held";
    e2e::RunResult control = runLimited(free, gameArgs("menu_descriptor_capture", free), RLIM_INFINITY);
    ASSERT_EQ(control.exitCode, 0) << control.err;
    EXPECT_TRUE(fs::exists(free / "data" / "Screenshot.png")) << control.err;
    e2e::RunResult r = runLimited(held, gameArgs("menu_descriptor_capture", held), 768 * kMiB, 1024 * kMiB);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    for (const char* line : {"Pictures: 0 of ", "Web: no web requests (no thread to load it on: ",
                             "CrossPromo: WWW error: could not start a web request",
                             "Capture: cannot draw the picture: ", "Signals: no thread to wake the game with ("})
        EXPECT_NE(r.err.find(line), std::string::npos) << line << "\n" << r.err;
    EXPECT_FALSE(fs::exists(held / "data" / "Screenshot.png"));
    EXPECT_LT(shot("menu.png", held).meanDifference(shot("menu.png", free), {0, 0, 1920, 1080}), 0.5)
        << "the menu is drawn as with threads";
}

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

// Gives the folder and everything in it to a plain user, when the tests run as root.
void giveTo(const char* user, const fs::path& dir) {
    const passwd* pw = getpwnam(user);
    if (geteuid() != 0 || !pw) return;
    ASSERT_EQ(lchown(dir.c_str(), pw->pw_uid, pw->pw_gid), 0);
    for (const auto& entry : fs::recursive_directory_iterator(dir))
        ASSERT_EQ(lchown(entry.path().c_str(), pw->pw_uid, pw->pw_gid), 0) << entry.path();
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

// ---- Daily reward, advertising, promotion ----

// The music button's choice outlives the game: switched off, the next start is silent;
// switched on again, the next one plays. The first start, on a store that never held the
// choice, plays music.
TEST_F(GameE2E, MusicSwitchedOffStaysOffAfterARestart) {
    struct Run {
        const char* script;
        bool playsAtStart;
        const char* stored;  // "musicOn" after the run; "" for none
    };
    const Run runs[] = {{"dump_menu", true, ""},
                        {"music_switch", true, "0"},
                        {"dump_menu", false, "0"},
                        {"music_switch", false, "1"},
                        {"dump_menu", true, "1"}};
    for (const auto& run : runs) {
        SCOPED_TRACE(std::string(run.script) + " #" + std::to_string(&run - runs + 1));
        e2e::RunResult r = play(run.script);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        json start = dump(std::string(run.script) == "dump_menu" ? "menu.json" : "before.json");
        EXPECT_EQ(start["music"]["clip"], "audio/main.ogg");
        EXPECT_EQ(start["music"]["playing"], run.playsAtStart);
        if (std::string(run.script) == "music_switch") {
            EXPECT_EQ(dump("after.json")["music"]["playing"], !run.playsAtStart);
        }
        EXPECT_EQ(pref("musicOn"), run.stored);
    }
}

// A day after the last claim on a store that can only be read: the dialog says the claim
// cannot be kept (where a store that keeps it says "Welcome back!") and its button closes it,
// nothing paid; the store file is left as it was.
TEST_F(GameE2E, ADailyRewardOnAStoreThatCanOnlyBeReadSaysItCannotBeKept) {
    struct Case {
        const char* name;
        bool readOnly;
        int coin;  // after the press
    };
    const Case cases[] = {{"writable", false, 800}, {"read-only", true, 700}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path where = dir_ / c.name;
        fs::create_directories(where / "data");
        ASSERT_EQ(play("first_start", where).exitCode, 0);
        sql("update prefs set value = 700 where key = 'coin';"
            "update prefs set value = '2026-03-01 09:30:00' where key = 'PlayDate';",
            where);
        const fs::path file = where / "data" / "prefs.sqlite3";
        const std::string bytes = e2e::readText(file);
        if (c.readOnly) {
            giveTo("nobody", where);
            fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        }
        e2e::RunResult run = play("daily_offer", where, c.readOnly ? e2e::As{"nobody"} : e2e::As{});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.err.find("the store cannot keep a claim now") != std::string::npos, c.readOnly) << run.err;
        EXPECT_EQ(dump("offer.json", where)["state"]["coin"], 700);
        json after = dump("after.json", where);
        EXPECT_EQ(after["state"]["coin"], c.coin);
        EXPECT_EQ(after["prefs"]["coin"], c.coin);
        if (c.readOnly) {
            EXPECT_EQ(e2e::readText(file), bytes);
        }
    }
    const Rect words{870, 420, 480, 110}, amount{910, 532, 400, 133};  // the dialog's text, its "+100"
    Shot writable = shot("writable/dialog.png"), readOnly = shot("read-only/dialog.png");
    ASSERT_TRUE(writable.ok() && readOnly.ok());
    EXPECT_GT(readOnly.differingPixels(writable, words), words.w * words.h / 20) << "it says something else";
    EXPECT_EQ(readOnly.differingPixels(writable, amount), 0) << "what waits is shown as ever";
    EXPECT_EQ(shot("read-only/after.png").differingPixels(shot("writable/after.png"), words), 0)
        << "the dialog is closed either way";
}

TEST_F(GameE2E, FiveDailyClaimsInARowGiveTheFiveAmountsThenTheFirstAgain) {
    ASSERT_EQ(play("first_start").exitCode, 0);
    EXPECT_EQ(pref("PlayDate"), "2026-03-02 10:00:00");
    const int amounts[] = {100, 150, 200, 300, 500, 100};
    int coins = 1000;
    for (int day = 0; day < 6; ++day) {
        const std::string date = "2026-03-0" + std::to_string(3 + day) + " 10:00:00";
        SCOPED_TRACE(date);
        e2e::RunResult r = playWith("daily_claim", {"--now", date});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        EXPECT_NE(r.err.find("rewardCoins = " + std::to_string(amounts[day])), std::string::npos) << r.err;
        coins += amounts[day];
        json claimed = dump("claimed.json");
        EXPECT_EQ(claimed["state"]["coin"], coins);
        EXPECT_EQ(
            sql("select value, typeof(value) from prefs where key in ('PlayDate', 'RewardCount', 'coin') order by key"),
            date + "|text\n" + std::to_string((day + 1) % 5) + "|integer\n" + std::to_string(coins) + "|integer\n");
        // The reminder is withdrawn and scheduled again through the desktop's plug-in, without error.
        EXPECT_EQ(r.err.find("java.lang."), std::string::npos) << r.err;
    }
    EXPECT_EQ(coins, 2350);
    // The coin label shows what a start with that balance shows.
    fs::path ref = dir_ / "reference";
    fs::create_directories(ref / "data");
    seed({{"coin", coins}}, ref);
    ASSERT_EQ(play("char_coins", ref).exitCode, 0);
    Shot claimedShot = shot("char.png"), refShot = shot("char.png", ref), dialog = shot("dialog.png");
    ASSERT_TRUE(claimedShot.ok() && refShot.ok() && dialog.ok());
    EXPECT_EQ(claimedShot.differingPixels(refShot, kCharBalance), 0);
    SDL_Color gold = dialog.at(720, 590);  // the coin of the step on offer
    EXPECT_TRUE(gold.r > 200 && gold.g > 150 && gold.b < 120) << rgb(gold);
}

// The main menu shows the balance; a claim counts it up there, to what a start with the new
// balance shows.
TEST_F(GameE2E, AClaimCountsTheMainMenusBalanceUp) {
    seed({{"coin", 1000}});
    sql("insert into prefs values('PlayDate', '2026-03-01 09:30:00')");
    ASSERT_EQ(play("daily_count").exitCode, 0);
    EXPECT_EQ(dump("counted.json")["state"]["coin"], 1100);
    const fs::path ref = dir_ / "reference";
    fs::create_directories(ref / "data");
    seed({{"coin", 1100}}, ref);
    ASSERT_EQ(play("first_start", ref).exitCode, 0);
    const Rect balance{334, 60, 191, 110};  // the figures of the menu's coin badge
    Shot counting = shot("counting.png"), counted = shot("counted.png"), after = shot("menu.png", ref);
    ASSERT_TRUE(counting.ok() && counted.ok() && after.ok());
    EXPECT_EQ(counted.differingPixels(after, balance), 0) << "the new balance, as a start shows it";
    EXPECT_GT(counting.differingPixels(counted, balance), 0) << "a moment after the claim it is still counting";
}

TEST_F(GameE2E, PlayTwiceWithHouseAdsShowsTheFirstInterstitialThenTheNext) {
    e2e::RunResult r = playWith("play_twice_ads", {"--ads", "fill"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    json first = dump("first.json");
    EXPECT_EQ(first["scene"], "CharSelect") << "Play does not wait for the ad";
    EXPECT_EQ(first["ads"], json::parse(R"({"interstitial": "showing", "rewarded": "ready", "maxRating": "PG"})"));
    EXPECT_EQ(dump("closed.json")["ads"]["interstitial"], "loading");
    EXPECT_EQ(dump("second.json")["ads"]["interstitial"], "showing");
    EXPECT_EQ(dump("end.json")["ads"]["interstitial"], "loading");
    // Before two seconds the ad has no close button; then it has, top right.
    Shot early = shot("first.png"), closable = shot("closable.png");
    ASSERT_TRUE(early.ok() && closable.ok());
    const Rect close{1760, 24, 136, 136};
    EXPECT_GT(closable.differingPixels(early, close), close.w * close.h / 4);
    EXPECT_EQ(closable.differingPixels(early, {0, 200, 1700, 880}), 0) << "nothing else of the ad changes";
}

TEST_F(GameE2E, AVideoFromTheFreeUnlockPopupUnlocksTheCharacterOnceAndClosedEarlyNothing) {
    e2e::RunResult r = playWith("free_unlock_video", {"--ads", "fill", "--scene", "CharSelect"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(dump("playing.json")["state"]["charUnLock"][2], false);
    json after = dump("after.json");
    EXPECT_EQ(after["state"]["charUnLock"], json::parse("[true, true, true, false, false, false]"));
    EXPECT_EQ(after["state"]["useFreeLock"], true);
    EXPECT_EQ(after["state"]["coin"], 1000);
    EXPECT_EQ(after["ads"]["rewarded"], "loading");
    EXPECT_EQ(pref("charUnLock2"), "1");
    EXPECT_EQ(pref("useFreeLock"), "1");
    Shot video = shot("video.png");
    ASSERT_TRUE(video.ok());
    SDL_Color bar = video.at(600, 980);  // the filled part of the progress bar, pink
    EXPECT_TRUE(bar.r > 230 && bar.g < 170 && bar.b > 160) << rgb(bar);

    fs::path early = dir_ / "early";
    fs::create_directories(early / "data");
    e2e::RunResult e = playWith("free_unlock_video_early", {"--ads", "fill", "--scene", "CharSelect"}, early);
    ASSERT_EQ(e.exitCode, 0) << e.err;
    json none = dump("after.json", early);
    EXPECT_EQ(none["state"]["charUnLock"], json::parse("[true, true, false, false, false, false]"));
    EXPECT_EQ(none["state"]["useFreeLock"], false);
    EXPECT_EQ(none["ads"]["rewarded"], "ready") << "the next video has loaded";
    EXPECT_EQ(e.err.find("Rewarded ad rewarded the user"), std::string::npos);
}

TEST_F(GameE2E, AFreeCoinVideoPlaysToItsRewardAndGrantsTheScreensCoinsAndNoCharacter) {
    e2e::RunResult r = playWith("free_coin_video", {"--ads", "fill", "--scene", "CharSelect"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.err.find("Rewarded ad rewarded the user. Type: Reward, amount: 1."), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("HandleRewardBasedVideoClosed event received"), std::string::npos);
    json after = dump("after.json");
    EXPECT_EQ(after["scene"], "GarbSelect");
    EXPECT_EQ(after["state"]["charUnLock"], json::parse("[true, true, false, false, false, false]"));
    EXPECT_EQ(after["state"]["useFreeLock"], false);
    EXPECT_EQ(after["state"]["coin"], 1100);
    EXPECT_EQ(pref("coin"), "1100") << "kept in the store";
}

TEST_F(GameE2E, TheDescriptorOverLoopbackSwitchesTheReviewButtonOnOrLeavesItOff) {
    {
        // An answer slower than the script's game time runs headless: the script waits for it.
        testhttp::LoopbackHttpServer on({200, R"({"EnableReviewReward": "TRUE"})", false, 1.5});
        e2e::RunResult r = playWith("review_button", {"--descriptor-url", on.url()});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        EXPECT_NE(r.err.find("CrossPromo: Descriptor downloaded\nEnableReviewReward is True\n"), std::string::npos)
            << r.err;
        EXPECT_NE(r.err.find("\nmarket://details?id=com.glimmersquad.game\n"), std::string::npos) << r.err;
        json after = dump("after.json");
        EXPECT_EQ(after["state"]["charUnLock"], json::parse("[true, true, false, true, false, false]"));
        EXPECT_EQ(after["state"]["useFreeLock"], true);
    }
    testhttp::LoopbackHttpServer missing({404, "no such page"});
    fs::path off = dir_ / "off";
    fs::create_directories(off / "data");
    e2e::RunResult r = playWith("review_button", {"--descriptor-url", missing.url()}, off);
    EXPECT_EQ(r.exitCode, 1) << "no review button to press";
    EXPECT_NE(r.err.find("CrossPromo: WWW error: HTTP 404"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("handler:GotoLink"), std::string::npos) << r.err;
    EXPECT_EQ(pref("charUnLock3", off), "0");
}

// ---- The monkey ----

namespace {

// The game's command line for a monkey run in folder d.
std::vector<std::string> monkeyArgs(const fs::path& d, const std::string& seedAndCount, std::vector<std::string> more) {
    std::vector<std::string> args = {"--headless",
                                     "--data-dir",
                                     (d / "data").string(),
                                     "--pictures-dir",
                                     (d / "pictures").string(),
                                     "--now",
                                     "2026-03-02 10:00:00",
                                     "--monkey",
                                     seedAndCount};
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

// Three looks with stickers, as the game stores them.
const char* const kThreeLooks =
    "insert into prefs values('numOfHero', 3);"
    "insert into prefs values('BODY1', 'body1'), ('DRESS1', 'd1'), ('BG1', 'bk2'), ('BODY2', 'body3'), ('SHIRT2', 'sh2'),"
    "('PANT2', 'p3'), ('BG2', 'bk5'), ('EXTRA_CT2', 1), ('EXTRA_SP2_ID_0', 'e2'), ('EXTRA_POSX2_ID_0', 100.0),"
    "('EXTRA_POSY2_ID_0', -50.0), ('EXTRA_POSZ2_ID_0', 0.0), ('BODY3', 'body2'), ('DRESS3', 'd3'), ('BG3', 'bk3');";

}  // namespace

struct MonkeyCase {
    const char* name;
    const char* seed;
    std::vector<std::string> options;
    const char* store;  // SQL run on the store's table before the monkey starts
};

void PrintTo(const MonkeyCase& c, std::ostream* os) { *os << c.name; }

class MonkeyE2E : public GameE2E, public ::testing::WithParamInterface<MonkeyCase> {};

// A few seeds of some thousands of inputs (fewer outside the sanitizer build, where CI runs
// them again): every invariant holds after each input.
TEST_P(MonkeyE2E, EveryInvariantHoldsAfterEachInput) {
    const MonkeyCase& c = GetParam();
    sql(std::string("create table prefs(key TEXT PRIMARY KEY NOT NULL, value NOT NULL);") + c.store);
    const std::string seed = std::string(c.seed) + ":" + std::to_string(GLIMMER_MONKEY_INPUTS);
    e2e::RunResult r = e2e::run(GLIMMER_BINARY, dir_, monkeyArgs(dir_, seed, c.options));
    const size_t said = r.err.find("monkey:");
    ASSERT_EQ(r.exitCode, 0) << (said == std::string::npos ? r.err : r.err.substr(said));
    EXPECT_NE(r.out.find("monkey: seed " + std::string(c.seed) + ": " + std::to_string(GLIMMER_MONKEY_INPUTS) +
                         " inputs, every invariant held"),
              std::string::npos)
        << r.out;
}

INSTANTIATE_TEST_SUITE_P(
    Seeds, MonkeyE2E,
    ::testing::Values(
        MonkeyCase{"MenuWithADailyRewardDue", "1", {}, "insert into prefs values('PlayDate', '2026-03-01 09:30:00');"},
        MonkeyCase{"CharactersWithAnAdReady", "2", {"--scene", "CharSelect", "--ads", "fill"}, ""},
        MonkeyCase{"GalleryOfThreeLooksAndCoins",
                   "3",
                   {"--scene", "Gallery", "--ads", "empty"},
                   "insert into prefs values('coin', 5000);"}),
    [](const ::testing::TestParamInfo<MonkeyCase>& i) { return std::string(i.param.name); });

// The whole road, from a daily reward to a look reopened from the gallery and kept again,
// played with the mouse and with the script's controller alone: both end in the same store,
// the same look records and the same pictures in the album.
TEST_F(GameE2E, TheWholeRoadByControllerEndsInTheMouseRoadsStore) {
    std::vector<json> ends;
    std::vector<std::string> stores;
    for (const char* road : {"road_mouse", "road_pad"}) {
        SCOPED_TRACE(road);
        const fs::path d = dir_ / road;
        fs::create_directories(d / "data");
        // A day after the last play: the daily reward is on offer.
        sql("create table prefs(key TEXT PRIMARY KEY NOT NULL, value NOT NULL);"
            "insert into prefs values('PlayDate', '2026-03-01 09:30:00');",
            d);
        e2e::RunResult r = play(road, d);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        json end = dump("end.json", d);
        EXPECT_EQ(end["scene"], "ShowHero");
        EXPECT_EQ(end["state"]["numOfHero"], 2) << "kept, then kept again from the gallery";
        EXPECT_EQ(pref("charUnLock3", d), "1") << "the character bought";
        EXPECT_EQ(end["state"]["tCharacter"]["DRESS"], "d2") << "the second dress undone";
        EXPECT_EQ(end["state"]["tCharacter"]["BAG"], "b2");
        EXPECT_EQ(end["state"]["tOther"]["EXTRA_SP"], json::parse(R"(["e6"])"));
        EXPECT_EQ(positions(end), (Positions{{48, -16, 0}})) << "three steps right, one up";
        EXPECT_EQ(filesIn(d / "pictures" / "MyScreenshotFolder").size(), 1u) << "one photo in the album";
        ends.push_back(end);
        stores.push_back(sql(kAllPrefs, d));
    }
    ASSERT_EQ(ends.size(), 2u);
    EXPECT_EQ(ends[0]["state"], ends[1]["state"]);
    EXPECT_EQ(ends[0]["records"], ends[1]["records"]);
    EXPECT_EQ(stores[0], stores[1]);
    EXPECT_NE(stores[0].find("coin|600|"), std::string::npos) << "1000 + 100 of the reward - 500: " << stores[0];
}

// With a controller alone (the script's virtual one) the monkey gets along the whole road to
// the finished look, and to the gallery, as the pointer's does in as many inputs, and keeps
// every invariant there too.
TEST_F(GameE2E, ThePadMonkeyKeepsEveryInvariantWithAControllerAlongTheWholeRoad) {
    const std::string inputs = std::to_string(std::max(GLIMMER_MONKEY_INPUTS, 2000));
    e2e::RunResult r = e2e::run(GLIMMER_BINARY, dir_, monkeyArgs(dir_, "6:" + inputs + ":pad", {"--ads", "empty"}));
    const size_t said = r.err.find("monkey:");
    ASSERT_EQ(r.exitCode, 0) << (said == std::string::npos ? r.err : r.err.substr(said));
    EXPECT_NE(r.out.find("monkey: seed 6: " + inputs + " inputs, every invariant held"), std::string::npos) << r.out;
    for (const char* screen : {" AcceSelect ", " Completed ", " Gallery "})
        EXPECT_NE(r.out.find(screen), std::string::npos) << "the controller reached" << screen << ": " << r.out;
}

TEST_F(GameE2E, TheMonkeyPlaysTheSameInputsFromTheSameSeed) {
    std::vector<json> ends;
    std::vector<std::string> stores;
    for (const char* run : {"first", "second"}) {
        const fs::path d = dir_ / run;
        fs::create_directories(d / "data");
        e2e::RunResult r = e2e::run(GLIMMER_BINARY, d,
                                    monkeyArgs(d, "21:300", {"--dump-on-exit", (d / "end.json").string()}));
        ASSERT_EQ(r.exitCode, 0) << r.err;
        ends.push_back(dump("end.json", d));
        stores.push_back(sql(kAllPrefs, d));
    }
    EXPECT_NE(ends[0]["scene"], "MainMenu") << "the monkey went somewhere";
    EXPECT_EQ(ends[0], ends[1]);
    EXPECT_EQ(stores[0], stores[1]);
}

// A store with a counted look whose second sticker is missing: the monkey stops before its
// first input, with the seed, the input's number and the invariant.
TEST_F(GameE2E, TheMonkeyStopsAtTheFirstBrokenInvariantWithItsSeedAndInput) {
    sql("create table prefs(key TEXT PRIMARY KEY NOT NULL, value NOT NULL);"
        "insert into prefs values('numOfHero', 1), ('BODY1', 'body1'), ('BG1', 'bk1'), ('EXTRA_CT1', 2),"
        "('EXTRA_SP1_ID_0', 'e1'), ('EXTRA_POSX1_ID_0', 1.0), ('EXTRA_POSY1_ID_0', 2.0), ('EXTRA_POSZ1_ID_0', 0.0);");
    e2e::RunResult r = e2e::run(GLIMMER_BINARY, dir_, monkeyArgs(dir_, "5:10", {}));
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("\nmonkey: seed 5, input 0 of 10 on MainMenu: every counted look record whole: record 1 lacks "
                         "EXTRA_SP1_ID_1\n"),
              std::string::npos)
        << r.err;
    EXPECT_EQ(r.out, "");
}

TEST_F(GameE2E, ADumpAtExitThatCannotBeWrittenFailsTheRunThatWouldHaveSucceeded) {
    const fs::path nowhere = dir_ / "no-such-folder" / "end.json";
    e2e::RunResult r = e2e::run(GLIMMER_BINARY, dir_, monkeyArgs(dir_, "4:3", {"--dump-on-exit", nowhere.string()}));
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("glimmer: could not write the dump \"" + nowhere.string() + "\"\n"), std::string::npos)
        << r.err;
    e2e::RunResult kept = e2e::run(GLIMMER_BINARY, dir_, monkeyArgs(dir_, "4:3", {"--dump-on-exit", "end.json"}));
    EXPECT_EQ(kept.exitCode, 0) << kept.err;
    EXPECT_EQ(dump("end.json")["state"]["coin"], 1000);
}
