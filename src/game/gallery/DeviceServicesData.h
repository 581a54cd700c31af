#pragma once
// The game's one component between its screens and the device-services layer: the
// finished-look screen and the viewer save a screenshot to the photo album and share by
// e-mail through it; its other operations are there for buttons of the scene data. While it
// is enabled it listens to the layer's results and writes each one to the log.
#include <functional>
#include <memory>
#include <string>

#include "core/Component.h"
#include "core/Context.h"
#include "ports/Image.h"
#include "ports/Result.h"

namespace engine {
class DeviceServices;
}

namespace game {

class DeviceServicesData : public engine::ComponentOf<DeviceServicesData> {
public:
    static constexpr const char* kTypeName = "DeviceServicesData";
    ~DeviceServicesData() override;

    // The bridge created last, or null when the screen has none.
    static DeviceServicesData* Instance() { return instance(); }

    // The picture OnSaveImagePress saves (scene data "texture": a picture path).
    std::shared_ptr<engine::Image> texture;
    // The path of the picture last picked or photographed: the next e-mail's attachment.
    std::string imagePath;
    // Setting: the title of the alert and confirm dialogs. The rate prompt is given the game's
    // store identifier, the promotion's setting Kel_ConfigJson::run().Id.
    std::string dialogTitle = "Glimmer Squad";

    // Captures the screen as shown now into the photo album: the failure, a line for the log,
    // when the picture was not taken or kept. The layer's answer (the path or the failure
    // text) reaches the log in a later frame.
    engine::Status OnSaveScreenshotPress();
    // Opens the e-mail composer. When none could be opened, notOpened is called: in a later
    // frame once the layer has logged why, at once when the device has no services at all.
    void OnEmailSharePress(std::function<void()> notOpened = {});
    void OnSaveImagePress();
    void OnPickImagePress();
    void OnCameraPress();
    void OnPickContactPress();
    void OnShowAlertPress();
    void OnShowDialogPress();
    void OnLocalNotificationPress();
    void OnClearNotificationsPress();
    void OnGetLocationPress();
    void OnRateAppPress();

    void bind(engine::Binder& b) override;
    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    // A float as the log writes it: the shortest text that reads back as the same float
    // ("12.5", "-0.1"), "NaN" for no number.
    static std::string floatText(float v);

private:
    engine::DeviceServices* devices();  // null when the device has none
    engine::DeviceServices* layer();    // the same, said in the log when there is none
    void ScreenshotSaved(const std::string& path);
    void ImageSaved(const std::string& path);
    void ImagePicked(std::shared_ptr<engine::Image> image, const std::string& path);
    void CameraShotComplete(std::shared_ptr<engine::Image> image, const std::string& path);
    void DialogFinished(bool result);
    void AppRated(const std::string& result);
    void ContactPicked(const std::string& name, const std::string& number, const std::string& email);

    std::string texturePath_;
    engine::DeviceServices* subscribedTo_ = nullptr;
    int subscriptions_[5] = {};
    // Alive as long as this component: a dialog answered after the screen was left finds it gone.
    std::shared_ptr<DeviceServicesData*> self_;
    // Kept in the game context: each run has its own.
    static DeviceServicesData*& instance() { return engine::Context::current().instance<DeviceServicesData>(); }
};

}  // namespace game
