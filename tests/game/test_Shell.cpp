// The main menu, the coin screen, the bar toggles, the music and the screenshot key.
#include <gmock/gmock.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <memory>

#include "GameHarness.h"
#include "desktop/SqlitePrefs.h"
#include "game/screen/Kel_Extension.h"
#include "game/shell/Kel_MusicControl.h"
#include "game/shell/Scene_GetCoin.h"
#include "game/shell/Scene_MainMenu.h"
#include "game/state/GameData.h"
#include "ui/Label.h"
#include "ui/Sprite.h"
#include "ui/UIAnimation.h"

using namespace gametest;
using game::GameData;
using game::Kel_MusicControl;
using game::Scene_MainMenu;

namespace {
engine::SilentAudioSource& music() {
    return static_cast<engine::SilentAudioSource&>(*Kel_MusicControl::Instance()->source());
}
bool onScreen(engine::Node* n) {
    engine::Rect r = n->worldRect();
    return r.intersect({0, 0, 1920, 1080}).w > 0 && r.intersect({0, 0, 1920, 1080}).h > 0;
}
std::string labelText(engine::Node* n) {
    auto* l = n ? n->get<engine::ui::Label>() : nullptr;
    return l ? l->text() : "<no label>";
}
}  // namespace

TEST(Shell, MainMenuStartsTheMainMusicAndMovesItsElementsIn) {
    GameHarness h;
    ASSERT_TRUE(h.load("MainMenu"));
    EXPECT_EQ(music().clip(), "audio/main.ogg");
    EXPECT_TRUE(music().isPlaying());
    EXPECT_TRUE(music().loop());
    h.wait(1.5);
    for (const char* f : {"spCharacter", "spLogo", "btnAudio", "btnPlay", "btnMore", "btnGallery"}) {
        ASSERT_NE(h.field(f), nullptr) << f;
        EXPECT_TRUE(onScreen(h.field(f))) << f;
    }
}

TEST(Shell, BarTogglesMoveOutOnTheFirstPressAndBackOnTheSecond) {
    GameHarness h;
    ASSERT_TRUE(h.load("MainMenu"));
    h.wait(1.5);
    engine::Rect home = h.field("btnPlay")->worldRect();
    ASSERT_TRUE(h.press("OnButton_RightBar"));
    h.wait(1.0);
    for (const char* f : {"spLogo", "btnPlay", "btnMore", "btnGallery"}) EXPECT_FALSE(onScreen(h.field(f))) << f;
    EXPECT_TRUE(onScreen(h.field("btnAudio")));
    ASSERT_TRUE(h.press("OnButton_RightBar"));
    h.wait(1.0);
    for (const char* f : {"spLogo", "btnPlay", "btnMore", "btnGallery"}) EXPECT_TRUE(onScreen(h.field(f))) << f;
    EXPECT_EQ(h.field("btnPlay")->worldRect(), home);
}

// The coin button plays the rewarded video: watched to its end it pays the screen's coins,
// and the balance shows them once the video has gone; with no video ready the line under the
// balance says so for a while. Either way Home returns to the screen that opened the coin
// screen.
TEST(Shell, TheCoinScreensButtonPlaysTheVideoAndPaysOrSaysNoneIsReady) {
    for (const bool ready : {true, false}) {
        SCOPED_TRACE(ready ? "a video ready" : "no video ready");
        GameHarness h;
        if (ready) h.ads().setFill(platform::HouseAdSdk::Fill::Fill);
        h.toGarments();
        ASSERT_TRUE(h.press("OnButtonGetCoin"));
        h.wait(1.0);
        ASSERT_EQ(h.scene(), "GetCoin");
        const std::string dueLine = labelText(h.field("lblDaily"));
        ASSERT_TRUE(h.press("OnButtonGetCoin"));
        h.frames(2);
        EXPECT_EQ(h.scene(), "GetCoin") << "the coin screen is not loaded again";
        if (ready) {
            h.wait(5.5);  // to the video's reward
            ASSERT_NE(h.target("ad:close"), nullptr);
            h.tap(h.target("ad:close"));
            h.frames(2);
            EXPECT_EQ(GameData::Instance()->coin, 1100);
            EXPECT_EQ(h.prefs().getInt("coin"), 1100);
            EXPECT_EQ(labelText(h.field("lblCoin")), "1100");
        } else {
            EXPECT_EQ(labelText(h.field("lblDaily")), game::Scene_GetCoin::kNoVideoText);
            h.wait(game::Scene_GetCoin::kNoVideoSeconds + 0.5);
            EXPECT_EQ(labelText(h.field("lblDaily")), dueLine) << "the line goes back to the daily reward";
            EXPECT_EQ(GameData::Instance()->coin, 1000);
        }
        ASSERT_TRUE(h.press("OnButtonHome"));
        h.frames(1);
        EXPECT_EQ(h.scene(), "GarbSelect");
    }
}

// The line under the balance says when the daily reward of the main menu is offered next.
TEST(Shell, TheCoinScreenSaysWhenTheNextDailyRewardIsDue) {
    struct Case {
        const char* name;
        const char* playDate;  // stored; "" for none
        const char* now;
        const char* line;
    };
    const Case cases[] = {
        {"just claimed", "2026-03-02 10:00:00", "2026-03-02 10:00:00", "Next daily reward in\n[b]24 h[/b]"},
        {"hours and minutes", "2026-03-02 10:00:00", "2026-03-02 14:47:30", "Next daily reward in\n[b]19 h 13 min[/b]"},
        {"the last minute", "2026-03-02 10:00:00", "2026-03-03 09:59:01", "Next daily reward in\n[b]1 min[/b]"},
        {"due", "2026-03-02 10:00:00", "2026-03-03 10:00:00", game::Scene_GetCoin::kRewardWaitsText},
        {"days away", "2026-02-20 10:00:00", "2026-03-03 10:00:00", game::Scene_GetCoin::kRewardWaitsText},
        {"no date", "", "2026-03-03 10:00:00", game::Scene_GetCoin::kComeBackText},
        {"not a date", "soon", "2026-03-03 10:00:00", game::Scene_GetCoin::kComeBackText},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameHarness h;
        engine::Log::Capture quiet;
        h.prefs().setString("PlayDate", c.playDate);
        engine::Clock::get().setNow(*engine::Clock::parse(c.now));
        ASSERT_TRUE(h.load("GetCoin"));
        EXPECT_EQ(labelText(h.field("lblDaily")), c.line);
    }
    // The line moves on as the minutes pass, and says the reward waits once it is due.
    GameHarness h;
    h.prefs().setString("PlayDate", "2026-03-02 10:00:00");
    engine::Clock::get().setNow(*engine::Clock::parse("2026-03-03 09:58:30"));
    ASSERT_TRUE(h.load("GetCoin"));
    EXPECT_EQ(labelText(h.field("lblDaily")), "Next daily reward in\n[b]2 min[/b]");
    h.wait(31);
    EXPECT_EQ(labelText(h.field("lblDaily")), "Next daily reward in\n[b]1 min[/b]");
    h.wait(60);
    EXPECT_EQ(labelText(h.field("lblDaily")), game::Scene_GetCoin::kRewardWaitsText);
}

TEST(Shell, MusicButtonPausesAndResumesAndItsIconFollows) {
    GameHarness h;
    ASSERT_TRUE(h.load("MainMenu"));
    h.wait(1.0);
    auto* icon = h.field("btnAudio")->get<engine::ui::Sprite>();
    EXPECT_EQ(icon->imageName(), "music_on");
    ASSERT_TRUE(h.press("OnButtonAudio"));
    EXPECT_FALSE(music().isPlaying());
    EXPECT_EQ(icon->imageName(), "music_off");
    // Leaving and coming back does not restart a paused main music.
    ASSERT_TRUE(h.load("GetCoin"));
    ASSERT_TRUE(h.load("MainMenu"));
    EXPECT_FALSE(music().isPlaying());
    EXPECT_EQ(music().plays(), 1);
    h.wait(1.0);
    ASSERT_TRUE(h.press("OnButtonAudio"));
    EXPECT_TRUE(music().isPlaying());
    EXPECT_EQ(music().plays(), 1) << "resumed, not restarted";
}

TEST(Shell, KeyTWritesAScreenshotAtFourTimesTheScreenSize) {
    GameHarness h;
    ASSERT_TRUE(h.load("MainMenu"));
    h.key("T");
    ASSERT_EQ(h.services().captures.size(), 1u);
    EXPECT_EQ(h.services().captures[0].file, h.services().dataDir() + "/Screenshot.png");
    EXPECT_EQ(h.services().captures[0].factor, 4);
    ASSERT_TRUE(h.load("GetCoin"));
    h.key("T");
    EXPECT_EQ(h.services().captures.size(), 1u) << "only the main menu reacts to T";
}

TEST(Shell, EscapePressesHomeOnTheCoinScreenAndAsksToQuitOnTheMainMenu) {
    GameHarness h;
    ASSERT_TRUE(h.load("MainMenu"));
    h.key("Escape");
    h.frames(1);
    EXPECT_EQ(h.scene(), "MainMenu");
    EXPECT_TRUE(h.target("path:ConfirmPopup/pnConfirm")->activeInHierarchy());
    EXPECT_EQ(h.services().quits, 0);
    ASSERT_TRUE(h.load("GetCoin"));
    h.key("Escape");
    h.frames(1);
    EXPECT_EQ(h.scene(), "MainMenu");
}

// Music switched off stays off on every screen, also where the clip changes (the finished
// look's music, then the main music again); switched on, the clip set meanwhile starts from
// its beginning.
TEST(Shell, MusicSwitchedOffStaysOffAlongTheWholeRoad) {
    GameHarness h;
    ASSERT_TRUE(h.load("MainMenu"));
    h.wait(1.0);
    ASSERT_TRUE(h.press("OnButtonAudio"));
    ASSERT_FALSE(music().isPlaying());
    ASSERT_TRUE(h.press("OnButtonPlay"));
    h.frames(1);
    ASSERT_EQ(h.scene(), "CharSelect");
    h.chooseCharacter(0);
    ASSERT_EQ(h.scene(), "GarbSelect");
    ASSERT_TRUE(h.press("OnButtonNext"));
    h.frames(2);
    ASSERT_EQ(h.scene(), "AcceSelect");
    EXPECT_FALSE(music().isPlaying()) << "the accessory screen finds the main music already set";
    EXPECT_EQ(music().clip(), "audio/main.ogg");
    EXPECT_EQ(music().plays(), 1);
    h.toCompleted();
    EXPECT_EQ(music().clip(), "audio/complete.ogg");
    EXPECT_FALSE(music().isPlaying()) << "the finished look's music waits too";
    ASSERT_TRUE(h.press("OnButtonHome"));
    h.frames(2);
    ASSERT_EQ(h.scene(), "MainMenu");
    EXPECT_EQ(music().clip(), "audio/main.ogg");
    EXPECT_FALSE(music().isPlaying());
    EXPECT_EQ(h.field("btnAudio")->get<engine::ui::Sprite>()->imageName(), "music_off");
    EXPECT_EQ(music().plays(), 1);
    h.wait(1.0);
    ASSERT_TRUE(h.press("OnButtonAudio"));
    EXPECT_TRUE(music().isPlaying());
    EXPECT_EQ(music().plays(), 2) << "the main music set while off starts from its beginning";
}

// The music button's choice is kept in the store: after a restart music switched off is
// off, switched on again it plays; a store that never held the choice plays music.
TEST(Shell, TheMusicChoiceIsKeptAcrossARestartOfTheRealStore) {
    const std::string dir = freshDir("music-choice");
    struct Visit {
        bool press;  // the music button, once the menu is up
        bool playsAtStart, playsAfter;
        int stored;  // "musicOn" after the visit; -1 for none
    };
    const Visit visits[] = {{false, true, true, -1},
                            {true, true, false, 0},
                            {false, false, false, 0},
                            {true, false, true, 1},
                            {false, true, true, 1}};
    for (size_t i = 0; i < std::size(visits); ++i) {
        const Visit& v = visits[i];
        SCOPED_TRACE("run " + std::to_string(i + 1));
        GameHarness h(GameHarness::Store::File, dir);
        ASSERT_TRUE(h.load("MainMenu"));
        h.wait(1.0);
        EXPECT_EQ(music().isPlaying(), v.playsAtStart);
        EXPECT_EQ(music().clip(), "audio/main.ogg");
        EXPECT_EQ(h.field("btnAudio")->get<engine::ui::Sprite>()->imageName(),
                  v.playsAtStart ? "music_on" : "music_off");
        if (v.press) {
            ASSERT_TRUE(h.press("OnButtonAudio"));
        }
        EXPECT_EQ(music().isPlaying(), v.playsAfter);
        EXPECT_EQ(h.prefs().has("musicOn") ? h.prefs().getInt("musicOn") : -1, v.stored);
    }
}

// The balance is on the menu; a daily reward claimed there counts it up to the new sum.
TEST(Shell, TheMainMenuShowsTheBalanceAndAClaimCountsItUp) {
    GameHarness h;
    h.prefs().setInt("coin", 2500);
    h.prefs().setString("PlayDate", "2026-03-01 10:00:00");
    engine::Clock::get().setNow(*engine::Clock::parse("2026-03-02 10:30:00"));
    ASSERT_TRUE(h.load("MainMenu"));
    h.wait(1.0);
    engine::Node* balance = h.field("lblCoin");
    EXPECT_EQ(labelText(balance), "2500");
    EXPECT_TRUE(onScreen(h.field("spCoin")));
    ASSERT_TRUE(h.press("GiveReward"));
    ASSERT_EQ(GameData::Instance()->coin, 2600);
    std::vector<int> shown;
    for (double t = 0; t <= Scene_MainMenu::kCountUpSeconds + 0.2; t += 0.1) {
        shown.push_back(std::stoi(labelText(balance)));
        h.wait(0.1);
    }
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end())) << ::testing::PrintToString(shown);
    EXPECT_LT(shown.front(), 2550) << "the count starts near the old balance";
    EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), [](int v) { return v > 2520 && v < 2580; }))
        << "it passes through the sums between: " << ::testing::PrintToString(shown);
    EXPECT_EQ(shown.back(), 2600);
    // Another visit shows the balance at once.
    ASSERT_TRUE(h.load("CharSelect"));
    ASSERT_TRUE(h.load("MainMenu"));
    EXPECT_EQ(labelText(h.field("lblCoin")), "2600");
}

TEST(Shell, TheRegistryHoldsTheControllerOfEachScreenAsItStarts) {
    GameHarness h;
    engine::Log::Capture log;
    ASSERT_TRUE(h.load("MainMenu"));
    auto* ext = game::Kel_Extension::Instance();
    ASSERT_NE(ext, nullptr);
    EXPECT_EQ(ext->scMainMenu, h.controller());
    EXPECT_TRUE(log.contains("MainMenu")) << "the active scene's name is logged";
    ASSERT_TRUE(h.load("GetCoin"));
    EXPECT_EQ(ext->scGetCoin, h.controller());
    EXPECT_NE(ext->scMainMenu, nullptr) << "a slot is never cleared";
}

// A store that cannot keep changes (here one whose data dir is a file, so it cannot be
// opened at all) is said on the first main menu of the run, in one line on the screen; a
// later visit, and a store that keeps changes, show nothing.
TEST(Shell, TheFirstMainMenuSaysOnceThatProgressCannotBeSavedWhenTheStoreKeepsNothing) {
    const std::string dir = freshDir("no-store");
    std::ofstream(dir + "/data") << "a file where the data dir should be";
    struct Case {
        const char* name;
        std::function<std::unique_ptr<engine::Prefs>()> store;
        std::vector<bool> shown;  // on the first main menu, then on each later one
    };
    const Case cases[] = {
        {"a store that keeps changes", [] { return std::make_unique<StoreDouble>(); }, {false, false}},
        {"a store that keeps nothing", [&] { return engine::openSqlitePrefs(dir + "/data"); }, {true, false, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Log::Capture quiet;
        GameHarness h(c.store());
        std::vector<bool> shown;
        for (size_t visit = 0; visit < c.shown.size(); ++visit) {
            ASSERT_TRUE(h.load(visit == 1 ? "CharSelect" : "MainMenu"));
            if (visit == 1) {
                ASSERT_TRUE(h.press("OnButtonHome"));
            }
            h.wait(1.5);
            ASSERT_EQ(h.scene(), "MainMenu");
            engine::Node* line = h.field("lblNoSave");
            ASSERT_NE(line, nullptr);
            shown.push_back(line->activeInHierarchy() && onScreen(line));
        }
        EXPECT_EQ(shown, c.shown);
    }
}
