#include "desktop/DesktopJavaBridge.h"

#include "desktop/DesktopNotifications.h"

namespace platform {

namespace {
constexpr const char* kSetNotification =
    "(IJLjava/lang/String;Ljava/lang/String;Ljava/lang/String;IIILjava/lang/String;Ljava/lang/String;IILjava/lang/String;)V";
constexpr const char* kSetRepeatingNotification =
    "(IJLjava/lang/String;Ljava/lang/String;Ljava/lang/String;JIIILjava/lang/String;Ljava/lang/String;ILjava/lang/String;)V";
constexpr const char* kCancelNotification = "(I)V";
}  // namespace

engine::Status DesktopJavaBridge::callStatic(const std::string& className, const std::string& method,
                                             const std::vector<engine::JavaValue>& args) {
    if (!notifications_ || className != DesktopNotifications::kClassName)
        return engine::Failure{"java.lang.ClassNotFoundException: " + className};
    const std::string sig = signature(args);
    auto i = [&](size_t n) { return std::get<std::int32_t>(args[n]); };
    auto j = [&](size_t n) { return std::get<std::int64_t>(args[n]); };
    auto s = [&](size_t n) -> const std::string& { return std::get<std::string>(args[n]); };
    if (method == "SetNotification" && sig == kSetNotification) {
        notifications_->SetNotification(i(0), j(1), s(2), s(3), s(4), i(5), i(6), i(7), s(8), s(9), i(10), i(11),
                                        s(12));
    } else if (method == "SetRepeatingNotification" && sig == kSetRepeatingNotification) {
        notifications_->SetRepeatingNotification(i(0), j(1), s(2), s(3), s(4), j(5), i(6), i(7), i(8), s(9), s(10),
                                                 i(11), s(12));
    } else if (method == "CancelNotification" && sig == kCancelNotification) {
        notifications_->CancelNotification(i(0));
    } else {
        return engine::Failure{"java.lang.NoSuchMethodError: no static method \"" + method + sig + "\" in class " +
                               className};
    }
    return {};
}

}  // namespace platform
