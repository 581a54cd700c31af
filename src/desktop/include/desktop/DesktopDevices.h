#pragma once
// The device-services layer on the desktop:
//  - screenshots and pictures go to the photo album, the pictures folder: a screenshot into
//    <pictures>/<album>/ as a real JPEG named from the game's clock, a saved picture as PNG;
//    a name already taken gets "-2", "-3", ... and never replaces the earlier file;
//  - e-mail opens the desktop's composer through `xdg-email` (which takes the body as plain
//    text, so the HTML body is turned into its words), local notifications go
//    through `notify-send`, the image picker is `zenity` or `kdialog` when one is installed,
//    all started by the program launcher (headless runs only log what they would start);
//  - alert, confirm and the rate prompt are SDL message boxes (not shown headless);
//  - what a desktop has no device for (camera, contacts, location) answers with a failure
//    text through the same notifications (location: NaN).
// Every result is posted and reaches the game at the start of the next frame.
#include <string>
#include <vector>

#include "ports/DeviceServices.h"
#include "ports/Result.h"

namespace platform {

class ProgramLauncher;
class SdlServices;

class DesktopDevices final : public engine::DeviceServices {
public:
    // services: the screen capture and the pictures folder.
    DesktopDevices(SdlServices& services, ProgramLauncher& launcher, bool headless);

    engine::Status saveScreenshot(const std::string& fileName, const std::string& albumName,
                                  const std::string& fileType, const engine::Rect& area) override;
    void sendEmail(const std::string& subject, const std::string& body, const std::string& attachment,
                   const std::string& to, const std::string& cc, const std::string& bcc,
                   EmailNotOpened notOpened) override;
    void saveImage(const engine::Image* image, const std::string& fileName, const std::string& fileType) override;
    void pickImage() override;
    void takeCameraShot() override;
    void pickContact() override;
    void showAlert(const std::string& title, const std::string& message, DialogAnswer answer,
                   const std::string& button) override;
    void showConfirm(const std::string& title, const std::string& message, DialogAnswer answer,
                     const std::string& positive, const std::string& negative) override;
    void rateApp(const std::string& title, const std::string& message, const std::string& positive,
                 const std::string& neutral, const std::string& negative, const std::string& appId,
                 RateAnswer answer) override;
    void scheduleLocalNotification(const engine::LocalNotification& n) override;
    void clearLocalNotifications() override;
    float longitude() override;
    float latitude() override;

    // "MyScreenshot_02-05-09_03-02-25": the file name without extension for a local time
    // (hh-mm-ss_dd-MM-yy, 12-hour clock).
    static std::string screenshotName(const std::string& fileName, int year, int month, int day, int hour, int minute,
                                      int second);

protected:
    void poll() override;
    double nextPollIn() const override;

private:
    struct Button {
        int id;
        std::string text;
        bool onReturn, onEscape;
    };
    // The pressed button's id, or -1 when the box could not be shown (headless, no display).
    int messageBox(const std::string& title, const std::string& message, const std::vector<Button>& buttons);
    // Moves a finished file to "<base><ext>" in dir (or "<base>-2<ext>" and so on when taken):
    // the path it now has, or why it could not be moved (the file is then gone).
    static engine::Result<std::string> publish(const std::string& temp, const std::string& dir, const std::string& base,
                                               const std::string& ext);
    void notifyNow(const engine::LocalNotification& n);

    SdlServices& services_;
    ProgramLauncher& launcher_;
    bool headless_;
    bool picking_ = false;
    struct Pending {
        double due;  // game time
        engine::LocalNotification n;
    };
    std::vector<Pending> pending_;
};

}  // namespace platform
