#pragma once
// The device-services layer: the phone's (or the desktop's) own functions that the game
// reaches through one interface: a screen capture or a picture saved to the photo album,
// the e-mail composer, the image and contact pickers, the camera, native alert and confirm
// dialogs, a rate-the-app prompt, local notifications and the last known location.
//
// Results never come back inside the call that asked for them: a layer posts each one, and
// the engine hands what was posted to the subscribers (or the call's callback) at the start
// of the next frame. A failure arrives the same way, as a failure text where the result's
// text would be, and a failed pick carries no image.
//
// The desktop layer is platform::DesktopDevices; an Android layer would implement the same.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ports/Geometry.h"
#include "ports/Image.h"
#include "ports/Result.h"

namespace engine {

// A notification of the layer: handlers subscribe and unsubscribe by the id they got.
template <class... Args> class DeviceNotification {
public:
    using Handler = std::function<void(Args...)>;
    int subscribe(Handler h) {
        handlers_.emplace_back(++lastId_, std::move(h));
        return lastId_;
    }
    void unsubscribe(int id) {
        std::erase_if(handlers_, [id](const auto& e) { return e.first == id; });
    }
    size_t subscribers() const { return handlers_.size(); }
    // Runs every handler subscribed now (a handler may unsubscribe while this runs).
    void notify(const Args&... args) {
        auto now = handlers_;
        for (auto& entry : now) {
            const int id = entry.first;  // a plain name: clang before 16 captures no structured binding
            if (std::any_of(handlers_.begin(), handlers_.end(), [&](const auto& e) { return e.first == id; }))
                entry.second(args...);
        }
    }

private:
    std::vector<std::pair<int, Handler>> handlers_;
    int lastId_ = 0;
};

struct LocalNotification {
    std::string title, message;
    int id = 0;
    int delayMinutes = 0;
    std::string sound;
    bool vibrate = false;
    std::string smallIcon, largeIcon;
};

class DeviceServices {
public:
    virtual ~DeviceServices() = default;

    // Saves the screen as shown now (area empty: the whole screen) to the photo album, in
    // the album folder, as fileName "_" hh-mm-ss_dd-MM-yy of the local time and the file
    // type's extension. The capture is taken inside the call. When it could not be taken or
    // kept, the failure says why in a line for the log, and screenshotSaved brings the
    // failure text instead of the path.
    virtual Status saveScreenshot(const std::string& fileName, const std::string& albumName,
                                  const std::string& fileType, const Rect& area) = 0;
    // Opens the e-mail composer with these fields (body as HTML; no attachment when empty).
    // When no composer could be opened (none installed, or it failed), notOpened is called
    // in a later frame with why; when one opened, it is never called.
    using EmailNotOpened = std::function<void(const std::string& reason)>;
    virtual void sendEmail(const std::string& subject, const std::string& body, const std::string& attachment,
                           const std::string& to, const std::string& cc, const std::string& bcc,
                           EmailNotOpened notOpened) = 0;
    // Stores a picture in the photo album; imageSaved brings the path or a failure text.
    virtual void saveImage(const Image* image, const std::string& fileName, const std::string& fileType) = 0;
    virtual void pickImage() = 0;       // imagePicked
    virtual void takeCameraShot() = 0;  // cameraShotComplete
    virtual void pickContact() = 0;     // contactPicked

    // Native dialogs; the answer reaches the callback in a later frame (positive: true).
    using DialogAnswer = std::function<void(bool)>;
    virtual void showAlert(const std::string& title, const std::string& message, DialogAnswer answer,
                           const std::string& button) = 0;
    virtual void showConfirm(const std::string& title, const std::string& message, DialogAnswer answer,
                             const std::string& positive, const std::string& negative) = 0;
    using RateAnswer = std::function<void(const std::string& result)>;
    virtual void rateApp(const std::string& title, const std::string& message, const std::string& positive,
                         const std::string& neutral, const std::string& negative, const std::string& appId,
                         RateAnswer answer) = 0;

    virtual void scheduleLocalNotification(const LocalNotification& n) = 0;
    virtual void clearLocalNotifications() = 0;
    // The last known position; NaN where the device knows none.
    virtual float longitude() = 0;
    virtual float latitude() = 0;

    // Results: a text (a path, or a failure text), a picture with its path (no picture when
    // the pick failed), a contact's name, number and e-mail.
    DeviceNotification<std::string> screenshotSaved;
    DeviceNotification<std::string> imageSaved;
    DeviceNotification<std::shared_ptr<Image>, std::string> imagePicked;
    DeviceNotification<std::shared_ptr<Image>, std::string> cameraShotComplete;
    DeviceNotification<std::string, std::string, std::string> contactPicked;

    // The engine calls this once at the start of every frame: the layer's own work of the
    // frame (programs that ended, notifications that fell due), then every result posted
    // before this call, in the order posted.
    void deliverResults() {
        poll();
        auto due = std::exchange(posted_, {});
        for (auto& deliver : due) deliver();
    }
    // Game seconds until the layer has something for the game: 0 while posted results wait
    // for the next frame, else the layer's own next look (a picker to poll, a notification
    // falling due), infinity when only the player can bring anything.
    double dueIn() const { return posted_.empty() ? nextPollIn() : 0; }

protected:
    // Queues a result for the start of the next frame.
    void post(std::function<void()> deliver) { posted_.push_back(std::move(deliver)); }
    virtual void poll() {}
    virtual double nextPollIn() const { return std::numeric_limits<double>::infinity(); }

private:
    std::vector<std::function<void()>> posted_;
};

}  // namespace engine
