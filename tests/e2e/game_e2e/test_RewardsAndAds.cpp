// Music kept across a restart, the daily reward, advertising and the promotion's descriptor.
#include "GameE2E.h"

using namespace gamee2e;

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
