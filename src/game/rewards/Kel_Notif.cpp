#include "game/rewards/Kel_Notif.h"

#include <limits>

#include "core/Context.h"
#include "core/Engine.h"
#include "ports/Services.h"

namespace game {

namespace {

std::int32_t flag(bool on) { return on ? 1 : 0; }

// Seconds as the plug-in's milliseconds, held within a Java long.
std::int64_t millis(std::int64_t seconds) {
    constexpr std::int64_t limit = std::numeric_limits<std::int64_t>::max() / 1000;
    return seconds > limit ? limit * 1000 : seconds < -limit ? -limit * 1000 : seconds * 1000;
}

}  // namespace

Kel_Notif::ClassNames& Kel_Notif::classNames() { return engine::Context::current().get<ClassNames>(); }

engine::Status Kel_Notif::call(const char* method, const std::vector<engine::JavaValue>& args) {
    engine::JavaBridge* bridge = node().engine() && engine().services() ? engine().services()->javaBridge() : nullptr;
    const std::string& plugin = classNames().fullClassName;
    if (!bridge) return engine::Failure{"No Java bridge on this device: " + plugin + "." + method};
    return bridge->callStatic(plugin, method, args);
}

engine::Status Kel_Notif::SendNotification(std::int32_t id, std::int64_t delay, const std::string& title,
                                           const std::string& message, engine::Color bgColor, bool sound, bool vibrate,
                                           bool lights, const std::string& bigIcon,
                                           NotificationExecuteMode executeMode) {
    return call("SetNotification", {id, millis(delay), title, message, message, flag(sound), flag(vibrate),
                                    flag(lights), bigIcon, std::string(kSmallIcon), packColor(bgColor),
                                    static_cast<std::int32_t>(executeMode), classNames().mainActivityClassName});
}

engine::Status Kel_Notif::SendNotification(std::int32_t id, std::chrono::seconds delay, const std::string& title,
                                           const std::string& message) {
    return SendNotification(id, static_cast<std::int64_t>(delay.count()), title, message,
                            engine::Color{255, 255, 255, 255});
}

engine::Status Kel_Notif::SendRepeatingNotification(std::int32_t id, std::int64_t delay, std::int64_t timeout,
                                                    const std::string& title, const std::string& message,
                                                    engine::Color bgColor, bool sound, bool vibrate, bool lights,
                                                    const std::string& bigIcon) {
    return call("SetRepeatingNotification",
                {id, millis(delay), title, message, message, millis(timeout), flag(sound), flag(vibrate), flag(lights),
                 bigIcon, std::string(kSmallIcon), packColor(bgColor), classNames().mainActivityClassName});
}

engine::Status Kel_Notif::CancelNotification(std::int32_t id) { return call("CancelNotification", {id}); }

void Kel_Notif::ScheduleNotificationForiOSWithMessage(const std::string&, const engine::DateTime&) {}
void Kel_Notif::CancelNotification() {}

}  // namespace game
