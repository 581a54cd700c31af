#pragma once
// Boots the game on the real scene files without a display: an in-memory or file store,
// a settable clock, recording device services and a log capture. Each harness is a run of
// its own, in a game context of its own. Tests press buttons by the handler they are bound
// to, through the engine's hit-testing, as a player would: the input, and what a target
// names, go through the autoplay driver's own units, so a test's press and a script's click
// are one road.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "StoreDouble.h"
#include "core/AudioSourceComponent.h"
#include "core/Clock.h"
#include "core/Context.h"
#include "core/Engine.h"
#include "core/Log.h"
#include "core/Resources.h"
#include "houseads/HouseAdSdk.h"
#include "ports/DeviceServices.h"
#include "ports/JavaBridge.h"
#include "ports/Prefs.h"
#include "ports/Services.h"
#include "ports/WebRequest.h"

namespace app {
class InputDriver;
}

namespace gametest {

// The in-memory store of Store::Memory, which a test can also hand a harness of its own.
using testing_fixtures::StoreDouble;

// A Java bridge that records every static call; it fails with `failWith` when that is set.
class RecordingJavaBridge : public engine::JavaBridge {
public:
    struct Call {
        std::string className, method;
        std::vector<engine::JavaValue> args;
    };
    engine::Status callStatic(const std::string& className, const std::string& method,
                              const std::vector<engine::JavaValue>& args) override {
        if (!failWith.empty()) return engine::Failure{failWith};
        calls.push_back({className, method, args});
        return {};
    }
    std::vector<Call> calls;
    std::string failWith;
};

// The device-services layer, recording what the game asked of it. Its answers are posted by
// the test, as the device would, and reach the game at the start of the next frame.
class RecordingDevices : public engine::DeviceServices {
public:
    struct Screenshot {
        std::string fileName, albumName, fileType;
        engine::Rect area;
    };
    struct Email {
        std::string subject, body, attachment, to, cc, bcc;
    };
    std::vector<Screenshot> screenshots;
    std::vector<Email> emails;
    std::vector<std::string> calls;  // every other operation, by name
    std::vector<engine::LocalNotification> notifications;
    bool screenshotWorks = true;
    // Runs inside the screenshot call: what the screen shows at the moment of the capture.
    std::function<void()> atCapture;
    DialogAnswer dialog;
    RateAnswer rate;
    EmailNotOpened emailNotOpened;  // of the last e-mail
    float lon = 0, lat = 0;

    engine::Status saveScreenshot(const std::string& fileName, const std::string& albumName,
                                  const std::string& fileType, const engine::Rect& area) override;
    void sendEmail(const std::string& subject, const std::string& body, const std::string& attachment,
                   const std::string& to, const std::string& cc, const std::string& bcc,
                   EmailNotOpened notOpened) override {
        emails.push_back({subject, body, attachment, to, cc, bcc});
        emailNotOpened = std::move(notOpened);
    }
    void saveImage(const engine::Image* image, const std::string& fileName, const std::string& fileType) override {
        calls.push_back("saveImage " + (image ? image->name : std::string("-")) + " " + fileName + " " + fileType);
    }
    void pickImage() override { calls.push_back("pickImage"); }
    void takeCameraShot() override { calls.push_back("takeCameraShot"); }
    void pickContact() override { calls.push_back("pickContact"); }
    void showAlert(const std::string& title, const std::string& message, DialogAnswer answer,
                   const std::string& button) override {
        calls.push_back("showAlert " + title + " | " + message + " | " + button);
        dialog = std::move(answer);
    }
    void showConfirm(const std::string& title, const std::string& message, DialogAnswer answer,
                     const std::string& positive, const std::string& negative) override {
        calls.push_back("showConfirm " + title + " | " + message + " | " + positive + " | " + negative);
        dialog = std::move(answer);
    }
    void rateApp(const std::string& title, const std::string& message, const std::string& positive,
                 const std::string& neutral, const std::string& negative, const std::string& appId,
                 RateAnswer answer) override {
        calls.push_back("rateApp " + title + " | " + message + " | " + positive + " | " + neutral + " | " + negative +
                        " | " + appId);
        rate = std::move(answer);
    }
    void scheduleLocalNotification(const engine::LocalNotification& n) override { notifications.push_back(n); }
    void clearLocalNotifications() override { calls.push_back("clearLocalNotifications"); }
    float longitude() override { return lon; }
    float latitude() override { return lat; }

    // The device's answers, as it would send them.
    void answerImageSaved(std::string path) {
        post([this, path] { imageSaved.notify(path); });
    }
    void answerImagePicked(std::shared_ptr<engine::Image> image, std::string path) {
        post([this, image, path] { imagePicked.notify(image, path); });
    }
    void answerCameraShot(std::shared_ptr<engine::Image> image, std::string path) {
        post([this, image, path] { cameraShotComplete.notify(image, path); });
    }
    void answerContact(std::string name, std::string number, std::string email) {
        post([this, name, number, email] { contactPicked.notify(name, number, email); });
    }
    void answerDialog(bool yes) {
        if (dialog) post([d = dialog, yes] { d(yes); });
    }
    void answerEmailNotOpened(std::string why) {
        if (emailNotOpened) post([n = emailNotOpened, why] { n(why); });
    }
    void answerRate(std::string text) {
        if (rate) post([r = rate, text] { r(text); });
    }
};

// Device services that record what the game asked for.
class RecordingServices : public engine::Services {
public:
    explicit RecordingServices(std::string dataDir)
        : dataDir_(std::move(dataDir)), picturesDir_(dataDir_ + "/Pictures") {}
    std::unique_ptr<engine::AudioSource> makeAudioSource() override;
    engine::Status captureScreen(const std::string& file, int factor, engine::CaptureFormat format) override {
        captures.push_back({file, factor, format});
        return {};
    }
    engine::Status openUrl(const std::string& url) override {
        urls.push_back(url);
        return {};
    }
    void quit() override { ++quits; }
    bool backAtHomeLeaves() const override { return backLeaves; }
    int quits = 0;            // how often the game asked to end
    bool backLeaves = false;  // the device's Back at the home screen leaves the game (Android)
    const std::string& dataDir() const override { return dataDir_; }
    const std::string& picturesDir() const override { return picturesDir_; }
    engine::DeviceServices* devices() override { return &deviceLayer; }
    RecordingDevices deviceLayer;

    struct Capture {
        std::string file;
        int factor;
        engine::CaptureFormat format;
    };
    std::vector<Capture> captures;
    std::vector<std::string> urls;
    std::vector<engine::SilentAudioSource*> audio;  // every source made, owned by the game

    // House ads at the fill a test sets (none by default: no ad is ever ready), a recording
    // Java bridge, and web requests only for the tests that serve their own documents.
    engine::AdSdk* adSdk() override { return ads; }
    engine::JavaBridge* javaBridge() override { return &java; }
    engine::WebClient* webClient() override { return web.get(); }
    platform::HouseAdSdk* ads = nullptr;
    RecordingJavaBridge java;
    std::unique_ptr<engine::WebClient> web;

private:
    std::string dataDir_, picturesDir_;
};

class GameHarness {
public:
    // In memory (a StoreDouble), or the SQLite store in the data dir.
    enum class Store { Memory, File };
    explicit GameHarness(Store store = Store::Memory, std::string dataDir = {});
    // Runs the game on a store of the test's own.
    explicit GameHarness(std::unique_ptr<engine::Prefs> prefs);
    ~GameHarness();

    engine::Engine& engine() { return *engine_; }
    engine::Prefs& prefs() { return *prefs_; }
    RecordingServices& services() { return *services_; }
    // The house ads; set their fill before the first scene loads them.
    platform::HouseAdSdk& ads() { return *services_->ads; }

    // Loads a scene at once and runs one frame so that its start has run.
    bool load(const std::string& scene);
    void frames(int n = 1);
    void wait(double seconds);
    // Pointer down and up at the node's centre over two frames.
    void tap(engine::Node* node);
    // The first active button, in tree order, bound to the handler ("handler:NAME" of a
    // script); taps it. Unlike a script's click it does not wait for the button to be on the
    // screen: a screen's elements may still be moving in.
    bool press(const std::string& handler);
    engine::Node* buttonFor(const std::string& handler);
    // One key press, the key as a script names it ("Escape", "T", "AC Back").
    void key(const std::string& name, bool ctrl = false, bool shift = false);
    // The node an autoplay target names ("char:2", "look:0", "path:A/B"), or null.
    engine::Node* target(const std::string& name);
    // The node a field of the active screen's controller points at.
    engine::Node* field(const std::string& name);
    engine::Component* controller();
    const std::string& scene() { return engine_->activeSceneName(); }

    // The dressing road, as a player walks it.
    // From the main menu through Play to the character selection, then character id.
    void chooseCharacter(int id);
    // From a fresh start to the garment screen with that character (1: a shirt and pants,
    // no dress), entrance done; and on through Next to the accessory screen.
    void toGarments(int character = 1);
    void toAccessories();
    // On through the accessory screen's Next to the finished look, entrance done.
    void toCompleted();
    // Pointer down on the node's centre, moved by `by` over ten frames, up.
    void drag(engine::Node* node, engine::Vec2 by);
    // The same, moved by what takes the node's world position to `at`.
    void dragTo(engine::Node* node, engine::Vec3 at);
    // The item button of a category at an index ("item:DRESS:3"), or its cancel button.
    engine::Node* item(const char* type, int index);
    engine::Node* cancel(const char* type);
    // Taps an item button with its panel slid onto the screen first.
    void pick(const char* type, int index);
    void pickCancel(const char* type);
    // The item name a figure holder or spBG shows ("" for none).
    std::string shown(const std::string& holder);

private:
    void boot();
    void reveal(engine::Node* item, const char* type);
    engine::Context context_;  // first made, last gone: everything below lives in it
    std::string dataDir_;
    std::unique_ptr<engine::Prefs> prefs_;
    std::unique_ptr<engine::Resources> resources_;
    std::unique_ptr<RecordingServices> services_;
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<app::InputDriver> input_;
};

// A fresh, empty temp folder for a test's data dir, removed when the test's process ends.
std::string freshDir(const std::string& tag);

}  // namespace gametest
