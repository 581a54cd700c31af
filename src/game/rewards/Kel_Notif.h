#pragma once
// The bridge to the Android local-notification plug-in, a Java class outside the game that
// schedules, repeats and cancels notifications. Each operation packs its arguments in the
// plug-in's order and types (flags as 1/0, times in milliseconds, a colour as 0xRRGGBB) and
// calls one static method of the plug-in's class through the device's Java bridge. It keeps no
// state and gets no answer. A failure of the bridge or the plug-in (the Java exception's text)
// comes back from the operation for the caller to log.
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "core/Clock.h"
#include "core/Component.h"
#include "ports/Geometry.h"
#include "ports/JavaBridge.h"
#include "ports/Result.h"

namespace game {

enum class NotificationExecuteMode { Inexact = 0, Exact = 1, ExactAndAllowWhileIdle = 2 };

class Kel_Notif : public engine::ComponentOf<Kel_Notif> {
public:
    static constexpr const char* kTypeName = "Kel_Notif";

    // The plug-in's class, and the game's Android activity handed to it with every schedule.
    // Settings of the build, kept in the game context: the desktop names its own stand-in of
    // the plug-in here at start.
    struct ClassNames {
        std::string fullClassName = "com.glimmersquad.notifications.LocalNotification";
        std::string mainActivityClassName = "org.libsdl.app.SDLActivity";
    };
    static ClassNames& classNames();
    // The small icon's resource name in the Android app.
    static constexpr const char* kSmallIcon = "notify_icon_small";

    // Schedules notification `id` to show `delay` seconds from now.
    engine::Status SendNotification(std::int32_t id, std::int64_t delay, const std::string& title,
                                    const std::string& message, engine::Color bgColor, bool sound = true,
                                    bool vibrate = true, bool lights = true, const std::string& bigIcon = "",
                                    NotificationExecuteMode executeMode = NotificationExecuteMode::Inexact);
    // The same with a white colour, all three flags on, no big icon and an inexact alarm.
    // The delay reaches the plug-in as the span's whole seconds.
    engine::Status SendNotification(std::int32_t id, std::chrono::seconds delay, const std::string& title,
                                    const std::string& message);
    // Shows `id` first after `delay` seconds, then every `timeout` seconds.
    engine::Status SendRepeatingNotification(std::int32_t id, std::int64_t delay, std::int64_t timeout,
                                             const std::string& title, const std::string& message,
                                             engine::Color bgColor, bool sound = true, bool vibrate = true,
                                             bool lights = true, const std::string& bigIcon = "");
    // Withdraws the pending notification `id`.
    engine::Status CancelNotification(std::int32_t id);
    // The other mobile platform's operations: nothing on Android and the desktop.
    void ScheduleNotificationForiOSWithMessage(const std::string& text, const engine::DateTime& fireDate);
    void CancelNotification();

    // Red, green and blue packed as 0xRRGGBB; alpha is dropped.
    static std::int32_t packColor(engine::Color c) { return c.r * 65536 + c.g * 256 + c.b; }

private:
    engine::Status call(const char* method, const std::vector<engine::JavaValue>& args);
};

}  // namespace game
