// The main menu, the coin screen, the bar toggles, the music and the screenshot key.
#include <gmock/gmock.h>

#include <fstream>
#include <functional>
#include <memory>

#include "GameHarness.h"
#include "desktop/SqlitePrefs.h"
#include "game/shell/Kel_Extension.h"
#include "game/shell/Kel_MusicControl.h"
#include "game/state/GameData.h"
#include "ui/Sprite.h"
#include "ui/UIAnimation.h"

using namespace gametest;
using game::GameData;
using game::Kel_MusicControl;

namespace {
engine::SilentAudioSource& music() {
    return static_cast<engine::SilentAudioSource&>(*Kel_MusicControl::Instance()->source());
}
bool onScreen(engine::Node* n) {
    engine::Rect r = n->worldRect();
    return r.intersect({0, 0, 1920, 1080}).w > 0 && r.intersect({0, 0, 1920, 1080}).h > 0;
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

TEST(Shell, CoinScreenReturnsToTheSceneThatOpenedItAfterItsOwnCoinButton) {
    GameHarness h;
    ASSERT_TRUE(h.load("MainMenu"));
    GameData::Instance()->prevScene = "MainMenu";
    ASSERT_TRUE(h.load("GetCoin"));
    h.wait(0.6);
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(h.press("OnButtonGetCoin"));
        h.frames(2);
        EXPECT_EQ(h.scene(), "GetCoin");
    }
    ASSERT_TRUE(h.press("OnButtonHome"));
    h.frames(1);
    EXPECT_EQ(h.scene(), "MainMenu");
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

TEST(Shell, PausedMusicStaysPausedAlongTheDressingRoad) {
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
