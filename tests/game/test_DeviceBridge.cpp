// The device-services bridge of the look screens: the arguments it hands the layer, the
// results it writes to the log (in a later frame, and only while it is enabled), and the
// picked picture that becomes the next e-mail's attachment.
#include <gmock/gmock.h>

#include <cmath>
#include <limits>

#include "GameHarness.h"
#include "game/gallery/DeviceServicesData.h"

using namespace gametest;
using game::DeviceServicesData;

namespace {

// Drives the device bridge of the finished look against a recording device layer. A press on the
// bridge is recorded there as a call, an e-mail or a notification, and the test then plays the
// platform's part with the answer methods. Answers wait until the next frame, when an enabled
// bridge writes them to the log and keeps a picture's path for the next e-mail. The bridge belongs
// to the scene loaded in SetUp, so its pointer must not be used once another scene is loaded.
class Bridge : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(h.load("Completed"));
        bridge = DeviceServicesData::Instance();
        ASSERT_NE(bridge, nullptr);
    }
    RecordingDevices& devices() { return h.services().deviceLayer; }
    GameHarness h;
    DeviceServicesData* bridge = nullptr;
};

// An image with just a name is enough here, because the tests look at the path that comes with it.
std::shared_ptr<engine::Image> picture(const std::string& name) {
    auto img = std::make_shared<engine::Image>();
    img->name = name;
    return img;
}

}  // namespace

TEST_F(Bridge, EveryResultReachesTheLogOnTheNextFrameWithItsOwnLine) {
    engine::Log::Capture log;
    bridge->OnShowDialogPress();
    bridge->OnRateAppPress();
    EXPECT_THAT(devices().calls,
                ::testing::ElementsAre("showConfirm Glimmer Squad | This is a confirm dialog! | Ok | Cancel",
                                       "rateApp Rate This App | Please take a moment to rate this App | Rate Now | "
                                       "Later | No, Thanks | com.glimmersquad.game"));
    devices().answerDialog(false);
    devices().answerRate("Later");
    devices().answerImageSaved("/pics/MyImage.png");
    devices().answerContact("Ann", "555", "ann@example.org");
    devices().answerCameraShot(picture("shot"), "/pics/shot.jpg");
    EXPECT_TRUE(log.lines().empty()) << "nothing arrives inside the calls";
    h.frames(1);
    // The five answers come out in the order they were given, all in one frame.
    EXPECT_THAT(log.lines(), ::testing::ElementsAre("\nDialog returned: False", "\nRate this app result: Later",
                                                    "\nlogo saved to: /pics/MyImage.png",
                                                    "\nContact Details:\nName:Ann, number:555, email:ann@example.org",
                                                    "\nCamera shot saved to: /pics/shot.jpg"));
    EXPECT_EQ(bridge->imagePath, "/pics/shot.jpg");

    log.clear();
    bridge->OnShowAlertPress();
    devices().answerDialog(true);
    devices().lon = 12.5f;
    // A position that is not a number must still give a line, written as NaN.
    devices().lat = std::numeric_limits<float>::quiet_NaN();
    bridge->OnGetLocationPress();
    h.frames(1);
    // The dialog was answered before the location was asked for, yet its line comes last: location
    // results are not queued behind the waiting answers.
    EXPECT_THAT(log.lines(), ::testing::ElementsAre("\nLongitude: 12.5", "\nLatitude: NaN", "\nDialog returned: True"));
}

TEST_F(Bridge, APickedPictureIsTheNextAttachmentAndAFailedPickChangesNothing) {
    bridge->OnEmailSharePress();
    devices().answerImagePicked(picture("cat"), "/home/me/cat.png");
    h.frames(1);
    bridge->OnEmailSharePress();
    // A failed pick comes as a null image with the reason where the path would be, so the bridge
    // has to go by the image before it keeps the text as a path.
    devices().answerImagePicked(nullptr, "failed: no picture was picked");
    h.frames(1);
    bridge->OnEmailSharePress();
    ASSERT_EQ(devices().emails.size(), 3u);
    EXPECT_EQ(devices().emails[0].attachment, "");
    EXPECT_EQ(devices().emails[1].attachment, "/home/me/cat.png");
    EXPECT_EQ(devices().emails[2].attachment, "/home/me/cat.png") << "a failure text is not a file to attach";
}

TEST_F(Bridge, ResultsNoLongerReachTheLogOnceTheBridgeIsDisabled) {
    bridge->setEnabled(false);
    engine::Log::Capture log;
    devices().answerImageSaved("/pics/MyImage.png");
    devices().answerImagePicked(picture("cat"), "/home/me/cat.png");
    h.frames(1);
    EXPECT_TRUE(log.lines().empty());
    // The path stays empty too, so a disabled bridge leaves the picked picture alone as well as
    // the log.
    EXPECT_EQ(bridge->imagePath, "");
    bridge->setEnabled(true);
    devices().answerImageSaved("/pics/MyImage-2.png");
    h.frames(1);
    EXPECT_TRUE(log.contains("\nlogo saved to: /pics/MyImage-2.png"));
}

TEST_F(Bridge, TheOtherOperationsReachTheLayerWithTheirFixedArguments) {
    bridge->OnSaveImagePress();
    bridge->OnPickImagePress();
    bridge->OnCameraPress();
    bridge->OnPickContactPress();
    bridge->OnClearNotificationsPress();
    bridge->OnLocalNotificationPress();
    // The notification is missing from this list because the double records it apart, with its
    // fields, as it does e-mails.
    EXPECT_THAT(devices().calls, ::testing::ElementsAre("saveImage logo MyImage png", "pickImage", "takeCameraShot",
                                                        "pickContact", "clearLocalNotifications"));
    ASSERT_EQ(devices().notifications.size(), 1u);
    const auto& n = devices().notifications[0];
    EXPECT_EQ(n.title, "Hello there");
    EXPECT_EQ(n.message,
              "This is a local notification! This is a super long one to show how long we can make a notification. "
              "On Android this will appear as an extended notification.");
    EXPECT_EQ(n.id, 1);
    EXPECT_EQ(n.delayMinutes, 0);
    EXPECT_EQ(n.sound + " " + n.smallIcon + " " + n.largeIcon,
              "sound_notification ic_notification ic_notification_large");
    EXPECT_TRUE(n.vibrate);
}

TEST_F(Bridge, ADialogAnsweredAfterTheScreenIsGoneFindsNoOneAndCrashesNothing) {
    bridge->OnShowDialogPress();
    // The bridge goes with its scene, and Instance() must give null afterwards. The fixture's own
    // pointer is stale from here on, so the answer is sent through the device layer.
    ASSERT_TRUE(h.load("MainMenu"));
    EXPECT_EQ(DeviceServicesData::Instance(), nullptr);
    engine::Log::Capture log;
    devices().answerDialog(true);
    h.frames(1);
    EXPECT_TRUE(log.lines().empty());
}

// An idle game sleeps until something is due. The layer reports infinity with nothing waiting and
// 0 with an answer waiting, and the engine has to pass that 0 on, or the answer would lie there
// until some other event woke the game.
TEST_F(Bridge, AnAnswerWaitingMakesTheNextFrameDueForAnIdleGame) {
    EXPECT_TRUE(std::isinf(devices().dueIn()));
    devices().answerImageSaved("/pics/MyImage.png");
    EXPECT_EQ(devices().dueIn(), 0);
    EXPECT_EQ(h.engine().nextDueIn(), 0);
    h.frames(1);
    // Delivering the answer empties the queue; if it still reported 0, the game would never go
    // idle again.
    EXPECT_TRUE(std::isinf(devices().dueIn()));
}
