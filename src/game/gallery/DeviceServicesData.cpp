/*
 * Passes button presses on to the device-services layer and writes its answers to the log. Answers
 * come back by two routes: saves, picks, camera shots and contacts arrive through five events,
 * subscribed in onEnable and dropped in onDisable, while dialog, rating and e-mail answers come
 * through a callback handed over with the request. The path of a picked or photographed picture is
 * kept in imagePath, which the next e-mail attaches.
 */
#include "game/gallery/DeviceServicesData.h"

#include <charconv>
#include <cmath>

#include "core/Binder.h"
#include "core/Engine.h"
#include "core/Log.h"
#include "game/rewards/Kel_ConfigJson.h"
#include "ports/DeviceServices.h"
#include "ports/Services.h"

namespace game {

namespace {
const char* const kSubject = "Check out my Glimmer Squad!";
const char* const kBody = "<html><body><b>This is an email sent from my App!</b></body></html>";
const char* const kNoLayer = "Device services: this device has none";
}  // namespace

// Running onDisable again after a normal teardown does nothing, because the first run empties
// subscribedTo_. The registration is cleared just when it still points here, so a newer component
// that has taken it over stays registered.
DeviceServicesData::~DeviceServicesData() {
    onDisable();  // a scene torn down with the engine gets no onDisable of its own
    if (instance() == this) instance() = nullptr;
}

void DeviceServicesData::bind(engine::Binder& b) {
    b.prop("texture", texturePath_);
    b.prop("dialogTitle", dialogTitle);
    b.handler("OnSaveScreenshotPress", [this](engine::Node&) {
        if (const engine::Status saved = OnSaveScreenshotPress(); !saved) engine::Log::line(saved.error());
    });
    b.handler("OnEmailSharePress", [this](engine::Node&) { OnEmailSharePress(); });
    b.handler("OnSaveImagePress", [this](engine::Node&) { OnSaveImagePress(); });
    b.handler("OnPickImagePress", [this](engine::Node&) { OnPickImagePress(); });
    b.handler("OnCameraPress", [this](engine::Node&) { OnCameraPress(); });
    b.handler("OnPickContactPress", [this](engine::Node&) { OnPickContactPress(); });
    b.handler("OnShowAlertPress", [this](engine::Node&) { OnShowAlertPress(); });
    b.handler("OnShowDialogPress", [this](engine::Node&) { OnShowDialogPress(); });
    b.handler("OnLocalNotificationPress", [this](engine::Node&) { OnLocalNotificationPress(); });
    b.handler("OnClearNotificationsPress", [this](engine::Node&) { OnClearNotificationsPress(); });
    b.handler("OnGetLocationPress", [this](engine::Node&) { OnGetLocationPress(); });
    b.handler("OnRateAppPress", [this](engine::Node&) { OnRateAppPress(); });
}

void DeviceServicesData::awake() {
    instance() = this;  // the one created last
    // The shared pointer owns a small cell holding this address, not the component itself.
    // Resetting it makes the weak copies expire, which is how a late answer learns that the
    // component is gone.
    self_ = std::make_shared<DeviceServicesData*>(this);
    if (!texturePath_.empty()) texture = engine().resources().load(texturePath_);
}

engine::DeviceServices* DeviceServicesData::devices() {
    engine::Services* s = engine().services();
    return s ? s->devices() : nullptr;
}

// Press handlers with no result to return go through here, so a missing layer leaves a line in the
// log. onEnable and OnSaveScreenshotPress call devices() instead: the first stays silent, the
// second hands the same text to its caller, who logs it.
engine::DeviceServices* DeviceServicesData::layer() {
    engine::DeviceServices* d = devices();
    if (!d) engine::Log::line(kNoLayer);
    return d;
}

void DeviceServicesData::onEnable() {
    engine::DeviceServices* d = devices();
    if (!d) return;
    // Remembered so that onDisable unsubscribes from the very object that issued the ids. The
    // handlers below capture a bare this, so they must be removed before the component dies.
    subscribedTo_ = d;
    subscriptions_[0] = d->screenshotSaved.subscribe([this](const std::string& p) { ScreenshotSaved(p); });
    subscriptions_[1] = d->imageSaved.subscribe([this](const std::string& p) { ImageSaved(p); });
    subscriptions_[2] = d->imagePicked.subscribe(
        [this](std::shared_ptr<engine::Image> img, const std::string& p) { ImagePicked(std::move(img), p); });
    subscriptions_[3] = d->cameraShotComplete.subscribe(
        [this](std::shared_ptr<engine::Image> img, const std::string& p) { CameraShotComplete(std::move(img), p); });
    subscriptions_[4] = d->contactPicked.subscribe(
        [this](const std::string& n, const std::string& no, const std::string& e) { ContactPicked(n, no, e); });
}

void DeviceServicesData::onDisable() {
    // Taking and clearing the pointer in one step makes a repeated call return at once. The ids
    // must keep the order used in onEnable, or an event would be asked to drop another event's id.
    engine::DeviceServices* d = std::exchange(subscribedTo_, nullptr);
    if (!d) return;
    d->screenshotSaved.unsubscribe(subscriptions_[0]);
    d->imageSaved.unsubscribe(subscriptions_[1]);
    d->imagePicked.unsubscribe(subscriptions_[2]);
    d->cameraShotComplete.unsubscribe(subscriptions_[3]);
    d->contactPicked.unsubscribe(subscriptions_[4]);
}

void DeviceServicesData::onDestroy() {
    onDisable();
    self_.reset();
    if (instance() == this) instance() = nullptr;
}

engine::Status DeviceServicesData::OnSaveScreenshotPress() {
    engine::DeviceServices* d = devices();
    if (!d) return engine::Failure{kNoLayer};
    return d->saveScreenshot("MyScreenshot", "MyScreenshotFolder", "jpeg", engine::Rect{});
}

// notOpened may be empty, and calling an empty std::function throws, so both routes test it first.
// The attachment is imagePath as it stands at the press; ScreenshotSaved does not touch it, so
// saving a screenshot does not change what is attached.
void DeviceServicesData::OnEmailSharePress(std::function<void()> notOpened) {
    engine::DeviceServices* d = layer();
    if (!d) {
        if (notOpened) notOpened();
        return;
    }
    d->sendEmail(kSubject, kBody, imagePath, "", "", "", [notOpened](const std::string&) {
        if (notOpened) notOpened();
    });
}

void DeviceServicesData::OnSaveImagePress() {
    if (engine::DeviceServices* d = layer()) d->saveImage(texture.get(), "MyImage", "png");
}

void DeviceServicesData::OnPickImagePress() {
    if (engine::DeviceServices* d = layer()) d->pickImage();
}

void DeviceServicesData::OnCameraPress() {
    if (engine::DeviceServices* d = layer()) d->takeCameraShot();
}

void DeviceServicesData::OnPickContactPress() {
    if (engine::DeviceServices* d = layer()) d->pickContact();
}

void DeviceServicesData::OnShowAlertPress() {
    engine::DeviceServices* d = layer();
    if (!d) return;
    // The answer can arrive after the component was destroyed, so the callback holds a weak
    // pointer instead of this. If lock() yields the cell, *s is the component and DialogFinished
    // runs; otherwise the answer is dropped.
    std::weak_ptr<DeviceServicesData*> self = self_;
    d->showAlert(
        dialogTitle, "This is an alert dialog!",
        [self](bool r) {
            if (auto s = self.lock()) (*s)->DialogFinished(r);
        },
        "Ok");
}

void DeviceServicesData::OnShowDialogPress() {
    engine::DeviceServices* d = layer();
    if (!d) return;
    std::weak_ptr<DeviceServicesData*> self = self_;
    d->showConfirm(
        dialogTitle, "This is a confirm dialog!",
        [self](bool r) {
            if (auto s = self.lock()) (*s)->DialogFinished(r);
        },
        "Ok", "Cancel");
}

void DeviceServicesData::OnRateAppPress() {
    engine::DeviceServices* d = layer();
    if (!d) return;
    std::weak_ptr<DeviceServicesData*> self = self_;
    d->rateApp("Rate This App", "Please take a moment to rate this App", "Rate Now", "Later", "No, Thanks",
               Kel_ConfigJson::run().Id, [self](const std::string& r) {
                   if (auto s = self.lock()) (*s)->AppRated(r);
               });
}

void DeviceServicesData::OnLocalNotificationPress() {
    engine::DeviceServices* d = layer();
    if (!d) return;
    d->scheduleLocalNotification({"Hello there",
                                  "This is a local notification! This is a super long one to show how long we can make "
                                  "a notification. On Android this will appear as an extended notification.",
                                  1, 0, "sound_notification", true, "ic_notification", "ic_notification_large"});
}

void DeviceServicesData::OnClearNotificationsPress() {
    if (engine::DeviceServices* d = layer()) d->clearLocalNotifications();
}

void DeviceServicesData::OnGetLocationPress() {
    engine::DeviceServices* d = layer();
    if (!d) return;
    engine::Log::line("\nLongitude: " + floatText(d->longitude()));
    engine::Log::line("\nLatitude: " + floatText(d->latitude()));
}

// std::to_chars picks the shortest form that reads back as the same float, whatever the locale:
// 12.5f gives "12.5" and 1e20f gives "1e+20". NaN and the infinities are handled first to get
// these spellings instead of its "nan" and "inf". A float needs at most 9 significant digits, so
// with sign, point and exponent it takes at most 15 of the 32 characters.
std::string DeviceServicesData::floatText(float v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, end) : std::string();
}

void DeviceServicesData::ScreenshotSaved(const std::string& path) {
    engine::Log::line("\nScreenshot saved to: " + path);
}

void DeviceServicesData::ImageSaved(const std::string& path) {
    // GCC 12 optimizing sees an overlap in std::string's inlined copy that cannot happen (-Wrestrict).
#pragma GCC diagnostic push
#ifndef __clang__  // which knows no -Wrestrict
#pragma GCC diagnostic ignored "-Wrestrict"
#endif
    engine::Log::line("\n" + (texture ? texture->name : std::string()) + " saved to: " + path);
#pragma GCC diagnostic pop
}

void DeviceServicesData::ImagePicked(std::shared_ptr<engine::Image> image, const std::string& path) {
    // A failed pick brings a failure text and no picture: that is no file to attach.
    if (image) imagePath = path;
    engine::Log::line("\nImage picked at: " + path);
    image.reset();  // released at once: only its path is kept
}

// As in ImagePicked, a null picture leaves the earlier path in place, so a failed shot does not
// lose the attachment.
void DeviceServicesData::CameraShotComplete(std::shared_ptr<engine::Image> image, const std::string& path) {
    if (image) imagePath = path;
    engine::Log::line("\nCamera shot saved to: " + path);
    image.reset();
}

void DeviceServicesData::DialogFinished(bool result) {
    engine::Log::line(std::string("\nDialog returned: ") + (result ? "True" : "False"));
}

void DeviceServicesData::AppRated(const std::string& result) { engine::Log::line("\nRate this app result: " + result); }

void DeviceServicesData::ContactPicked(const std::string& name, const std::string& number, const std::string& email) {
    engine::Log::line("\nContact Details:\nName:" + name + ", number:" + number + ", email:" + email);
}

}  // namespace game
