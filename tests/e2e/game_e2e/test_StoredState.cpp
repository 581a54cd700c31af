// The game's state as it is stored and read again, the main menu, the coin screen, a broken
// catalogue, and coin unlocks whose balance, store and screen agree.
#include "GameE2E.h"

using namespace gamee2e;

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
const Rect kChar3Lock{1064, 455, 100, 100};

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
