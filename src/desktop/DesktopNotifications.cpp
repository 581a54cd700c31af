#include "desktop/DesktopNotifications.h"

#include <algorithm>

#include "core/Clock.h"
#include "core/Engine.h"
#include "core/Node.h"

namespace platform {

DesktopNotifications* DesktopNotifications::install(engine::Engine& engine, Launch launch) {
    auto node = std::make_unique<engine::Node>("DesktopNotifications");
    auto* plugin = node->add(std::make_unique<DesktopNotifications>(std::move(launch)));
    engine.persistentRoot()->addChild(std::move(node));
    return plugin;
}

std::vector<std::string> DesktopNotifications::notifySendArgs(const std::string& title, const std::string& message) {
    // "--" ends the options: a title that starts with a dash stays a title.
    return {"notify-send", "--app-name=Glimmer Squad", "--", title, message};
}

void DesktopNotifications::SetNotification(std::int32_t id, std::int64_t delayMs, const std::string& title,
                                           const std::string& message, const std::string&, std::int32_t, std::int32_t,
                                           std::int32_t, const std::string&, const std::string&, std::int32_t,
                                           std::int32_t, const std::string&) {
    schedule({id, engine::Clock::get().gameTime() + std::max<std::int64_t>(delayMs, 0) / 1000.0, 0, title, message});
}

void DesktopNotifications::SetRepeatingNotification(std::int32_t id, std::int64_t delayMs, const std::string& title,
                                                    const std::string& message, const std::string&,
                                                    std::int64_t timeoutMs, std::int32_t, std::int32_t, std::int32_t,
                                                    const std::string&, const std::string&, std::int32_t,
                                                    const std::string&) {
    // A repeat of no time at all would show without end: it shows once.
    schedule({id, engine::Clock::get().gameTime() + std::max<std::int64_t>(delayMs, 0) / 1000.0,
              std::max<std::int64_t>(timeoutMs, 0) / 1000.0, title, message});
}

void DesktopNotifications::CancelNotification(std::int32_t id) {
    std::erase_if(pending_, [id](const Pending& p) { return p.id == id; });
    rearm();
}

void DesktopNotifications::schedule(Pending p) {
    std::erase_if(pending_, [&](const Pending& q) { return q.id == p.id; });
    pending_.push_back(std::move(p));
    rearm();
}

void DesktopNotifications::rearm() {
    stopAllRoutines();
    if (!pending_.empty()) startRoutine(showWhenDue());
}

engine::Routine DesktopNotifications::showWhenDue() {
    while (!pending_.empty()) {
        const double now = engine::Clock::get().gameTime();
        auto next = std::min_element(pending_.begin(), pending_.end(),
                                     [](const Pending& a, const Pending& b) { return a.dueAt < b.dueAt; });
        if (next->dueAt > now + 1e-9) {
            co_await engine::waitSeconds(next->dueAt - now);
            continue;
        }
        Pending due = *next;
        if (due.repeatEvery > 0) next->dueAt += due.repeatEvery;
        else pending_.erase(next);
        if (launch_) launch_(notifySendArgs(due.title, due.message));
    }
}

}  // namespace platform
