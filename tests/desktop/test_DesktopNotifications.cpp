// The desktop's stand-in of the notification plug-in behind the Java bridge: a notification
// falls due after its delay of game time and is shown through notify-send; cancelling
// withdraws it, scheduling an id again replaces it, and a call the plug-in does not have is
// a Java error.
#include <gmock/gmock.h>

#include <chrono>
#include <thread>

#include "BridgeServices.h"
#include "StandIns.h"
#include "StoreDouble.h"
#include "core/Clock.h"
#include "core/Engine.h"
#include "core/Resources.h"
#include "desktop/DesktopJavaBridge.h"
#include "desktop/DesktopNotifications.h"
#include "desktop/ProgramLauncher.h"
#include "game/Game.h"
#include "game/rewards/Kel_Notif.h"
#include "ports/Prefs.h"

using platform::DesktopNotifications;

namespace {

// Runs the path from the game's Kel_Notif component through the Java bridge to the plug-in,
// without starting any program: the plug-in's start callback only stores the argument list in
// shown_. Game time moves only when wait steps the engine, so delays are exact and cost no real
// waiting.
class DesktopNotify : public ::testing::Test {
protected:
    void SetUp() override {
        // A static initialiser runs once per process, so the game's types are registered a single
        // time however many tests use the fixture.
        static bool registered = (game::registerGame(), true);
        (void)registered;
        // The clock is shared by the whole process, so a time set by an earlier test has to be
        // cleared first.
        engine::Clock::get().reset();
        plugin_ = DesktopNotifications::install(
            engine_, [this](const std::vector<std::string>& argv) { shown_.push_back(argv); });
        bridge_ = std::make_unique<platform::DesktopJavaBridge>(plugin_);
        services_.bridge = bridge_.get();
        // The services, with the bridge in them, are set before the scene is loaded, so they are
        // in place as soon as Kel_Notif exists.
        engine_.setServices(&services_);
        ASSERT_TRUE(engine_.loadSceneFromText(
            "Notif", R"({"nodes": [{"name": "Notif", "components": [{"type": "Kel_Notif"}]}]})", "Notif.json"));
        notif_ = engine_.findObjectOfType<game::Kel_Notif>();
        // The class name is shared state outside the fixture. It is pointed at the plug-in for the
        // test and put back in TearDown, so that later tests see the old value.
        saved_ = game::Kel_Notif::classNames().fullClassName;
        game::Kel_Notif::classNames().fullClassName = DesktopNotifications::kClassName;
    }
    void TearDown() override { game::Kel_Notif::classNames().fullClassName = saved_; }

    void wait(double seconds) {
        // Adding 0.5 rounds to the nearest frame, so a product just under a whole number loses no
        // step: 1.9 seconds is 114 steps and 0.2 seconds is 12.
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) engine_.step(1.0f / 60);
    }
    // The delay is in seconds here, while the plug-in's own SetNotification takes milliseconds, as
    // the last test does with 1000.
    void send(int id, std::int64_t delay, const std::string& title) {
        const engine::Status sent = notif_->SendNotification(id, delay, title, "Get Free Coin Daily",
                                                             {255, 68, 68, 255});
        EXPECT_TRUE(sent) << sent.error();
    }

    // The engine is built on the resources and the prefs, so both are declared before it and
    // outlive it.
    engine::Resources resources_{GLIMMER_ASSETS_DIR};
    std::unique_ptr<engine::Prefs> prefs_ = std::make_unique<testing_fixtures::StoreDouble>();
    engine::Engine engine_{resources_, *prefs_};
    std::unique_ptr<platform::DesktopJavaBridge> bridge_;
    testbridge::BridgeServices services_;
    DesktopNotifications* plugin_ = nullptr;
    game::Kel_Notif* notif_ = nullptr;
    std::vector<std::vector<std::string>> shown_;
    std::string saved_;
};

using Args = std::vector<std::string>;

}  // namespace

// With a delay of 2 seconds, nothing may show after 114 frames and one notification must show by
// frame 126. The further 5 seconds prove that it does not repeat.
TEST_F(DesktopNotify, ShowsANotificationOnceItsDelayHasPassed) {
    send(1, 2, "Free");
    wait(1.9);
    EXPECT_TRUE(shown_.empty());
    wait(0.2);
    EXPECT_THAT(shown_, ::testing::ElementsAre(
                            Args{"notify-send", "--app-name=Glimmer Squad", "--", "Free", "Get Free Coin Daily"}));
    EXPECT_TRUE(plugin_->pending().empty());
    wait(5);
    EXPECT_EQ(shown_.size(), 1u);
}

TEST_F(DesktopNotify, CancelWithdrawsAndTheSameIdScheduledAgainLeavesOne) {
    send(1, 2, "first");
    send(2, 3, "other");
    EXPECT_TRUE(notif_->CancelNotification(1));
    wait(2.5);
    EXPECT_TRUE(shown_.empty());
    send(1, 1, "again");
    send(1, 1, "and again");
    // At 2.5 seconds "other" is still waiting for 3, and the second send has replaced the first,
    // so two are pending, not three. By 3.6 seconds "other" has shown at 3 and "and again" at 3.5.
    ASSERT_EQ(plugin_->pending().size(), 2u);
    wait(1.1);
    ASSERT_EQ(shown_.size(), 2u);
    // Index 3 is the title, after the program, the app name and "--".
    EXPECT_EQ(shown_[0][3], "other");
    EXPECT_EQ(shown_[1][3], "and again");
}

TEST_F(DesktopNotify, ARepeatingNotificationShowsEveryTimeout) {
    EXPECT_TRUE(notif_->SendRepeatingNotification(4, 1, 2, "-dash", "text", {0, 0, 0, 255}));
    wait(5.1);
    ASSERT_EQ(shown_.size(), 3u);  // at 1, 3 and 5 seconds
    EXPECT_EQ(shown_[0], (Args{"notify-send", "--app-name=Glimmer Squad", "--", "-dash", "text"}))
        << "a title starting with a dash is not read as an option";
    EXPECT_TRUE(notif_->CancelNotification(4));
    // The next showing would fall at 7 seconds. This wait runs to 8.1, past that point, so the
    // unchanged count proves the cancel.
    wait(3);
    EXPECT_EQ(shown_.size(), 3u);
}

TEST_F(DesktopNotify, CallsThePluginDoesNotHaveAreJavaErrors) {
    EXPECT_FALSE(bridge_->callStatic("com.example.Other", "CancelNotification", {std::int32_t{1}}));
    // The class and method name are right, but the argument is text, not an int. The bridge must
    // match on argument types too and name the signature it looked for.
    const engine::Status wrongArguments = bridge_->callStatic(DesktopNotifications::kClassName, "CancelNotification",
                                                              {std::string("1")});
    ASSERT_FALSE(wrongArguments) << "no error";
    EXPECT_THAT(wrongArguments.error(), ::testing::HasSubstr("java.lang.NoSuchMethodError"));
    EXPECT_THAT(wrongArguments.error(), ::testing::HasSubstr("CancelNotification(Ljava/lang/String;)V"));
}

TEST(DesktopNotifications, ADueNotificationStartsNotifySendWithItsTitleAndText) {
    testing_platform::StandIns standIns("notify");
    standIns.recorder("notify-send");
    engine::Clock::get().reset();
    engine::Resources resources(GLIMMER_ASSETS_DIR);
    auto prefs = std::make_unique<testing_fixtures::StoreDouble>();
    engine::Engine engine(resources, *prefs);
    // A real launcher this time, so that the notification goes all the way to a started process.
    platform::ProgramLauncher launcher(false);
    DesktopNotifications* plugin = DesktopNotifications::install(
        engine, [&](const std::vector<std::string>& argv) { launcher.start(argv); });
    plugin->SetNotification(1, 1000, "Free", "Get Free Coin Daily", "Get Free Coin Daily", 1, 1, 1, "",
                            "notify_icon_small", 0xFF4444, 0, "org.libsdl.app.SDLActivity");
    // 66 frames are 1.1 seconds of game time, just past the delay of 1000 milliseconds.
    for (int i = 0; i < 66; ++i) engine.step(1.0f / 60);
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The started script runs in real time, not game time, and its record is complete only once it
    // has ended. The comma makes poll run before every check of the count, and the ten-second
    // limit keeps a hanging program from blocking the test.
    while (launcher.poll(), launcher.running() > 0 && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // The recorder writes only the arguments a script receives, so the program name that comes
    // first in shown_ is absent here.
    EXPECT_THAT(standIns.calls("notify-send"),
                ::testing::ElementsAre(Args{"--app-name=Glimmer Squad", "--", "Free", "Get Free Coin Daily"}));
}
