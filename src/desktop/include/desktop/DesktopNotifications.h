#pragma once
// The desktop's stand-in for the Android local-notification plug-in: the plug-in's three
// static methods with their argument lists, reached through DesktopJavaBridge under the class
// name kClassName. A scheduled notification falls due after its delay of game time (a routine
// of this component, so the engine sees it coming) and is shown with `notify-send` while the
// game runs; cancelling withdraws a pending one, and scheduling an id again replaces it.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/Component.h"
#include "core/Routine.h"

namespace engine {
class Engine;
}

namespace platform {

class DesktopNotifications final : public engine::ComponentOf<DesktopNotifications> {
public:
    static constexpr const char* kTypeName = "DesktopNotifications";
    static constexpr const char* kClassName = "com.glimmersquad.desktop.DesktopNotifications";
    // Starts a program from an argument vector (argv[0] is the program).
    using Launch = std::function<void(const std::vector<std::string>& argv)>;

    DesktopNotifications() = default;
    explicit DesktopNotifications(Launch launch) : launch_(std::move(launch)) {}
    // Puts the plug-in on its own node among the objects that survive scene loads.
    static DesktopNotifications* install(engine::Engine& engine, Launch launch);

    // The plug-in's methods; times in milliseconds. Sound, vibration, lights, icons, colour,
    // execute mode and activity mean nothing to a desktop notification and are not used.
    void SetNotification(std::int32_t id, std::int64_t delayMs, const std::string& title, const std::string& message,
                         const std::string& ticker, std::int32_t sound, std::int32_t vibrate, std::int32_t lights,
                         const std::string& bigIcon, const std::string& smallIcon, std::int32_t color,
                         std::int32_t executeMode, const std::string& activity);
    void SetRepeatingNotification(std::int32_t id, std::int64_t delayMs, const std::string& title,
                                  const std::string& message, const std::string& ticker, std::int64_t timeoutMs,
                                  std::int32_t sound, std::int32_t vibrate, std::int32_t lights,
                                  const std::string& bigIcon, const std::string& smallIcon, std::int32_t color,
                                  const std::string& activity);
    void CancelNotification(std::int32_t id);

    struct Pending {
        std::int32_t id;
        double dueAt;        // game time
        double repeatEvery;  // seconds; 0 for a notification shown once
        std::string title, message;
    };
    const std::vector<Pending>& pending() const { return pending_; }
    // The notify-send command line that shows a notification.
    static std::vector<std::string> notifySendArgs(const std::string& title, const std::string& message);

private:
    void schedule(Pending p);
    void rearm();
    engine::Routine showWhenDue();

    Launch launch_;
    std::vector<Pending> pending_;
};

}  // namespace platform
