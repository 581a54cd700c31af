// The monkey and the controller: every invariant after each input, the same inputs from the
// same seed, the whole road by controller, and a dump at exit that cannot be written.
#include "GameE2E.h"

using namespace gamee2e;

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
