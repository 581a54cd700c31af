// The desktop's device-services layer, on the real code: the photo album's JPEG drawn from the
// screen and named from the game's clock, never over an earlier picture; xdg-email and
// notify-send reached through recording stand-ins on PATH; the pickers and devices a desktop
// lacks answering with failure texts; every result delivered at the next frame, not in the call.
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <thread>

#include "Offscreen.h"
#include "StandIns.h"
#include "core/Clock.h"
#include "core/Log.h"
#include "desktop/DesktopDevices.h"
#include "desktop/SdlServices.h"
#include "ports/DeviceServices.h"
#include "sdl/SdlAssetReader.h"
#include "sdl/SdlAudio.h"
#include "ui/UiComponents.h"

namespace fs = std::filesystem;
using platform::DesktopDevices;
using testing_platform::Offscreen;
using testing_platform::StandIns;

namespace {

const char* const kSubject = "Check out my Glimmer Squad!";
// The markup is deliberate: the e-mail test expects only the words between the tags to reach
// xdg-email as the body.
const char* const kBody = "<html><body><b>This is an email sent from my App!</b></body></html>";

// The desktop services over an offscreen screen: red on the left half, blue on the right.
class Desktop {
public:
    explicit Desktop(const std::string& tag, bool headless = false)
        : dir_(fs::temp_directory_path() / ("glimmer-desktop-" + std::to_string(getpid()) + "-" + tag)),
          reader_(GLIMMER_ASSETS_DIR),
          audio_(reader_, true),
          services_(audio_, {(dir_ / "data").string(), (dir_ / "Pictures").string()}, headless) {
        // Clears what an earlier run with the same process id and tag may have left. Only "data"
        // is made here; "Pictures" stays absent, so a first save has to create the album's whole
        // path itself.
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "data");
        // Must come before the scene is loaded, because the scene names its components by type.
        engine::ui::registerUiComponents();
        // The two sprites meet at x = 960 on a 1920 by 1080 screen, so x = 480 and x = 1440 are
        // the middles of the red and the blue half, where the JPEG test samples.
        EXPECT_TRUE(screen_.load(R"({"nodes": [
          {"name": "left", "rect": [0, 0, 960, 1080], "components": [{"type": "Sprite", "color": [230, 30, 40, 255]}]},
          {"name": "right", "rect": [960, 0, 960, 1080], "components": [{"type": "Sprite", "color": [30, 40, 230, 255]}]}]})"));
        // The services get the screen through two callbacks: one draws the scene into the renderer
        // they hand over, the other gives the frame size. The JPEG test expects a picture of
        // exactly this size.
        services_.setFrameSource([this](engine::Renderer& r) { screen_.engine().draw(r); },
                                 [](int& w, int& h) { w = 1920, h = 1080; });
        // Screenshot, picture, camera and contact answers all land in the one list, in order of
        // arrival, so a test can compare whole sequences and see that nothing came early.
        devices().screenshotSaved.subscribe([this](const std::string& t) { texts.push_back(t); });
        // The image is pushed even when it is null, so a failed pick still leaves an entry in
        // picked beside its text.
        devices().imagePicked.subscribe([this](std::shared_ptr<engine::Image> img, const std::string& t) {
            picked.push_back(img);
            texts.push_back(t);
        });
        devices().cameraShotComplete.subscribe([this](std::shared_ptr<engine::Image> img, const std::string& t) {
            picked.push_back(img);
            texts.push_back(t);
        });
        // The three fields are joined with "|", so a failure text with empty number and e-mail
        // ends in "||".
        devices().contactPicked.subscribe([this](const std::string& n, const std::string& no, const std::string& e) {
            texts.push_back(n + "|" + no + "|" + e);
        });
    }
    // Runs before the members are destroyed, so the folder goes while the services still exist.
    // The error_code overload keeps a failed removal from throwing out of a destructor.
    ~Desktop() {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    engine::DeviceServices& devices() { return *services_.devices(); }
    // The Pictures folder given to the services plus the album name the tests pass to
    // saveScreenshot; the two must stay in step.
    fs::path album() const { return dir_ / "Pictures" / "MyScreenshotFolder"; }
    fs::path dir() const { return dir_; }
    // Frames (deliveries) until no started program runs and no result waits.
    void settle() {
        // At most 500 rounds of 10 ms, about five seconds, so a program that hangs fails the test
        // instead of blocking it.
        for (int i = 0; i < 500; ++i) {
            devices().deliverResults();
            // Both conditions are needed: a program may still be running with no result ready, or
            // may have ended with its result still waiting. An infinite dueIn means no delivery is
            // outstanding.
            if (services_.launcher().running() == 0 && std::isinf(devices().dueIn())) return;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        ADD_FAILURE() << "a program did not end";
    }
    std::vector<std::string> texts;
    std::vector<std::shared_ptr<engine::Image>> picked;

private:
    // The order of declaration matters: members are built from top to bottom and destroyed in
    // reverse. The audio is built on the reader and the services on the audio, and the frame
    // callbacks draw from the screen, so the services come last.
    fs::path dir_;
    Offscreen screen_;
    platform::SdlAssetReader reader_;
    platform::SdlAudio audio_;
    platform::SdlServices services_;
};

}  // namespace

// The name holds the time as hour-minute-second, then day-month-year with two digits each. Hour 14
// becomes 02, and both 0 and 12 become 12. There is no morning or evening mark, so 02:05:09 and
// 14:05:09 on one day give the same name.
TEST(DesktopDevices, ScreenshotNamesFollowTheClockOnATwelveHourDial) {
    const struct {
        int y, mo, d, h, mi, s;
        const char* name;
    } cases[] = {{2025, 2, 3, 14, 5, 9, "MyScreenshot_02-05-09_03-02-25"},
                 {2025, 2, 3, 2, 5, 9, "MyScreenshot_02-05-09_03-02-25"},
                 {2024, 12, 31, 0, 30, 0, "MyScreenshot_12-30-00_31-12-24"},
                 {2001, 7, 9, 12, 0, 59, "MyScreenshot_12-00-59_09-07-01"},
                 {1999, 10, 15, 23, 59, 58, "MyScreenshot_11-59-58_15-10-99"}};
    for (const auto& c : cases)
        EXPECT_EQ(DesktopDevices::screenshotName("MyScreenshot", c.y, c.mo, c.d, c.h, c.mi, c.s), c.name);
}

TEST(DesktopDevices, TheScreenshotIsAJpegOfTheScreenAndNeverReplacesAnEarlierOne) {
    Desktop desk("jpeg");
    // The clock is pinned so that both saves ask for the same name and the second has to step
    // aside to "-2".
    engine::Clock::get().setNow({2025, 2, 3, 14, 5, 9});
    ASSERT_TRUE(desk.devices().saveScreenshot("MyScreenshot", "MyScreenshotFolder", "jpeg", {}));
    ASSERT_TRUE(desk.devices().saveScreenshot("MyScreenshot", "MyScreenshotFolder", "jpeg", {}));
    // Reset before the delivery: the names expected below still carry the pinned time, so they
    // must have been settled inside the calls.
    engine::Clock::get().reset();
    EXPECT_TRUE(desk.texts.empty()) << "the answer comes at the next frame";
    desk.devices().deliverResults();
    const fs::path first = desk.album() / "MyScreenshot_02-05-09_03-02-25.jpg";
    const fs::path second = desk.album() / "MyScreenshot_02-05-09_03-02-25-2.jpg";
    EXPECT_EQ(desk.texts, (std::vector<std::string>{first.string(), second.string()}));
    std::vector<std::string> files;
    for (const auto& e : fs::directory_iterator(desk.album())) files.push_back(e.path().filename().string());
    // A directory is listed in no fixed order. After sorting, the "-2.jpg" file comes first,
    // because "-" sorts before ".".
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{second.filename().string(), first.filename().string()}))
        << "nothing half-written is left beside them";

    // IMG_Load further down would accept other picture formats under a .jpg name too, so the
    // leading bytes are checked on their own.
    std::ifstream in(first, std::ios::binary);
    unsigned char magic[3] = {};
    in.read(reinterpret_cast<char*>(magic), 3);
    EXPECT_TRUE(magic[0] == 0xFF && magic[1] == 0xD8 && magic[2] == 0xFF) << "a JPEG file";
    SDL_Surface* loaded = IMG_Load(first.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    // Converted to four bytes per pixel, whatever the loader returned, because the sampling below
    // reads each pixel as one Uint32.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB888, 0);
    SDL_FreeSurface(loaded);
    EXPECT_EQ(s->w, 1920);
    EXPECT_EQ(s->h, 1080);
    auto at = [&](int x, int y) {
        Uint8 r, g, b;
        // The pitch is in bytes, so dividing by 4 turns it into pixels. With a pitch of 7680, the
        // pixel (480, 540) is at index 540 * 7680 / 4 + 480 = 1037280.
        SDL_GetRGB(static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x], s->format, &r, &g, &b);
        return testing_platform::Rgb{r, g, b};
    };
    // Sampled far from the border between the halves and compared with a tolerance, since JPEG
    // does not keep colours exactly.
    EXPECT_TRUE(testing_platform::near(at(480, 540), {230, 30, 40})) << at(480, 540);
    EXPECT_TRUE(testing_platform::near(at(1440, 540), {30, 40, 230})) << at(1440, 540);
    SDL_FreeSurface(s);
}

// Links placed where the picture is written first (the name it once had, from the clock and
// the process) and under the name it is kept by: what they point to is never written.
TEST(DesktopDevices, TheScreenshotIsNeverWrittenThroughALinkInTheAlbum) {
    Desktop desk("links");
    const fs::path outside = desk.dir() / "outside.jpg";
    // The temporary stream closes at the end of the statement, so the text is on disk before any
    // link points to it.
    std::ofstream(outside) << "not the game's";
    fs::create_directories(desk.album());
    const std::string stamp = "MyScreenshot_02-05-09_03-02-25";
    fs::create_symlink(outside, desk.album() / ("." + stamp + "-" + std::to_string(getpid()) + ".part"));
    // This link occupies the picture's first-choice name, so the save has to count it as taken and
    // end up at "-2", just as with a real earlier picture.
    fs::create_symlink(outside, desk.album() / (stamp + ".jpg"));
    engine::Clock::get().setNow({2025, 2, 3, 14, 5, 9});
    ASSERT_TRUE(desk.devices().saveScreenshot("MyScreenshot", "MyScreenshotFolder", "jpeg", {}));
    engine::Clock::get().reset();
    desk.devices().deliverResults();
    std::ifstream in(outside);
    std::string text;
    std::getline(in, text);
    EXPECT_EQ(text, "not the game's");
    const fs::path kept = desk.album() / (stamp + "-2.jpg");
    EXPECT_EQ(desk.texts, std::vector<std::string>{kept.string()});
    // The kept picture must be a file of its own; loading it alone would not show that, since a
    // link is followed when it is opened.
    EXPECT_FALSE(fs::is_symlink(kept));
    SDL_Surface* loaded = IMG_Load(kept.c_str());
    EXPECT_NE(loaded, nullptr) << IMG_GetError();
    if (loaded) SDL_FreeSurface(loaded);
}

TEST(DesktopDevices, AnAlbumThatCannotBeMadeIsAFailureNotASave) {
    Desktop desk("noalbum");
    fs::create_directories(desk.dir() / "Pictures");
    // A plain file at the album's path makes creating the folder fail. Its parent is made first
    // because an ofstream does not create folders.
    std::ofstream(desk.album()) << "a file where the folder would go";
    // A failure is reported twice: at once in the returned Status, and as a "failed: " text at the
    // next delivery. Hence the two refused saves below leave two texts.
    const engine::Status noAlbum = desk.devices().saveScreenshot("MyScreenshot", "MyScreenshotFolder", "jpeg", {});
    EXPECT_FALSE(noAlbum);
    EXPECT_FALSE(desk.devices().saveScreenshot("../x", "MyScreenshotFolder", "jpeg", {})) << "a name is never a path";
    desk.devices().deliverResults();
    ASSERT_EQ(desk.texts.size(), 2u);
    // rfind with position 0 can match only at the start, so this is a prefix test.
    for (const auto& t : desk.texts) EXPECT_EQ(t.rfind("failed: ", 0), 0u) << t;
    EXPECT_NE(noAlbum.error().find("Photo album: the screenshot was not saved"), std::string::npos) << noAlbum.error();
}

TEST(DesktopDevices, EmailOpensXdgEmailWithEachFieldAsOneArgumentAndTheBodyAsItsWords) {
    StandIns bin("email");
    bin.recorder("xdg-email");
    Desktop desk("email");
    int notOpened = 0;
    auto count = [&](const std::string&) { ++notOpened; };
    desk.devices().sendEmail(kSubject, kBody, "", "", "", "", count);
    desk.settle();  // two composers started together record in either order
    // The path contains a space, which shows that it arrives as one argument and is not split by a
    // shell.
    desk.devices().sendEmail(kSubject, kBody, "/home/me/my cat.png", "", "", "", count);
    desk.settle();
    const char* const words = "This is an email sent from my App!";
    EXPECT_EQ(bin.calls("xdg-email"), (std::vector<std::vector<std::string>>{{"--subject", kSubject, "--body", words},
                                                                             {"--subject", kSubject, "--body", words,
                                                                              "--attach", "/home/me/my cat.png"}}));
    EXPECT_EQ(notOpened, 0) << "both composers opened";
}

TEST(DesktopDevices, AComposerThatDidNotOpenIsToldAtTheNextFrameAndLogged) {
    const struct {
        const char* name;
        int exitCode;  // of the xdg-email stand-in; -1: none on PATH at all
        const char* logged;
    } cases[] = {
        {"opened", 0, nullptr},
        {"no mail program", 3,
         "E-mail: the composer could not be opened (no e-mail program is set up: xdg-email ended with 3)"},
        {"failed", 4, "E-mail: the composer could not be opened (xdg-email ended with 4)"},
        {"not installed", -1, "E-mail: the composer could not be opened (xdg-email could not be started)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StandIns bin("email-fails");
        if (c.exitCode >= 0) bin.recorder("xdg-email", c.exitCode);
        else setenv("PATH", bin.dir().c_str(), 1);  // the stand-ins' folder alone: no xdg-email anywhere
        Desktop desk("email-fails");
        engine::Log::Capture log;
        std::vector<std::string> told;
        desk.devices().sendEmail(kSubject, kBody, "", "", "", "", [&](const std::string& why) { told.push_back(why); });
        EXPECT_TRUE(told.empty()) << "never inside the call";
        desk.settle();
        // A null "logged" means the composer opened, so the callback must stay silent; otherwise
        // it must be called exactly once.
        EXPECT_EQ(told.size(), c.logged ? 1u : 0u);
        if (c.logged) {
            EXPECT_TRUE(log.contains(c.logged)) << ::testing::PrintToString(log.lines());
        }
        // Without a recorder there is no call to count. With one, a single call shows that a
        // failed composer is not tried again.
        if (c.exitCode >= 0) {
            EXPECT_EQ(bin.calls("xdg-email").size(), 1u);
        }
    }
}

TEST(DesktopDevices, HeadlessRunsStartNoComposerAndLogItsArguments) {
    StandIns bin("email-headless");
    // Working recorders are on PATH although neither should run: were a program started after all,
    // its call would be on record.
    bin.recorder("xdg-email");
    bin.recorder("notify-send");
    Desktop desk("email-headless", true);
    engine::Log::Capture log;
    bool notOpened = false;
    desk.devices().sendEmail(kSubject, kBody, "", "", "", "", [&](const std::string&) { notOpened = true; });
    desk.devices().scheduleLocalNotification({"Hello there", "Hi", 1, 0, "", false, "", ""});
    // Needed although nothing should be running: it gives a wrongly started program time to end
    // and write its record before the checks.
    desk.settle();
    // The whole log is compared, so a further line, a missing one or a change of order fails as
    // well.
    EXPECT_EQ(log.lines(), (std::vector<std::string>{
                               "Headless, not started: [\"xdg-email\",\"--subject\",\"Check out my Glimmer Squad!\","
                               "\"--body\",\"This is an email sent from my App!\"]",
                               "Headless, not started: [\"notify-send\",\"--app-name=Glimmer Squad\",\"--\",\"Hello "
                               "there\",\"Hi\"]"}));
    EXPECT_TRUE(bin.calls("xdg-email").empty());
    EXPECT_TRUE(bin.calls("notify-send").empty());
    EXPECT_FALSE(notOpened) << "a headless run leaves the composer out on purpose";
}

TEST(DesktopDevices, ALocalNotificationGoesThroughNotifySend) {
    StandIns bin("notify");
    bin.recorder("notify-send");
    Desktop desk("notify");
    // The text starts with a dash on purpose. The "--" expected before the title ends the options,
    // so notify-send takes what follows as plain words.
    desk.devices().scheduleLocalNotification({"Hello there", "-a message that looks like an option", 1, 0,
                                              "sound_notification", true, "ic_notification", "ic_notification_large"});
    desk.settle();
    EXPECT_EQ(bin.calls("notify-send"),
              (std::vector<std::vector<std::string>>{
                  {"--app-name=Glimmer Squad", "--", "Hello there", "-a message that looks like an option"}}));
}

TEST(DesktopDevices, WhatTheDesktopLacksAnswersWithAFailureTextAtTheNextFrame) {
    StandIns bin("lacks");
    // Replaces PATH instead of extending it, so a zenity or kdialog installed on the machine
    // running the tests cannot be found.
    setenv("PATH", bin.dir().c_str(), 1);  // no picker program anywhere
    Desktop desk("lacks");
    desk.devices().pickImage();
    desk.devices().takeCameraShot();
    desk.devices().pickContact();
    EXPECT_TRUE(desk.texts.empty());
    desk.devices().deliverResults();
    EXPECT_EQ(desk.texts, (std::vector<std::string>{"failed: no picture picker (zenity or kdialog) is installed",
                                                    "failed: this computer has no camera",
                                                    "failed: this computer has no contact list||"}));
    // Only the picker and the camera hand over a picture, so three failures leave just two null
    // entries.
    EXPECT_EQ(desk.picked, (std::vector<std::shared_ptr<engine::Image>>{nullptr, nullptr}));
    EXPECT_TRUE(std::isnan(desk.devices().longitude()));
    EXPECT_TRUE(std::isnan(desk.devices().latitude()));
}

TEST(DesktopDevices, APickerHandsBackThePictureItsPlayerChose) {
    StandIns bin("picker");
    Desktop desk("picker");
    const fs::path png = desk.dir() / "my cat.png";
    // The size of 30 by 20 is checked again at the end, to show that the picture handed back was
    // read from the chosen file.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 30, 20, 32, SDL_PIXELFORMAT_RGB888);
    ASSERT_EQ(IMG_SavePNG(s, png.c_str()), 0);
    SDL_FreeSurface(s);
    // The sleep keeps the picker open long enough for dueIn to be read while it runs. The path is
    // printed with a newline after it, which must not be part of the text delivered. The single
    // quotes keep the space in the file name intact.
    bin.script("zenity", "sleep 0.2; printf '%s\\n' '" + png.string() + "'\n");
    desk.devices().pickImage();
    EXPECT_EQ(desk.devices().dueIn(), 0.1) << "an open picker is looked at again soon";
    desk.settle();
    // Fatal on a mismatch, because picked is indexed right after it.
    ASSERT_EQ(desk.texts, (std::vector<std::string>{png.string()}));
    ASSERT_NE(desk.picked[0], nullptr);
    EXPECT_EQ(desk.picked[0]->width, 30);
    EXPECT_EQ(desk.picked[0]->height, 20);

    bin.script("zenity", "exit 1\n");  // the player closed the picker
    desk.devices().pickImage();
    desk.settle();
    // Earlier answers stay in the lists, so the second pick is read from the back.
    EXPECT_EQ(desk.texts.back(), "failed: no picture was picked");
    EXPECT_EQ(desk.picked.back(), nullptr);
}
