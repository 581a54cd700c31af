#pragma once
// The desktop's Java bridge: no Java, but the C++ stand-ins of the Java classes the game calls,
// reached exactly as the JNI bridge reaches real ones, by class name, method name and the JNI
// signature of the arguments. An unknown class or a method that does not take those arguments
// fails with the text of the Java exception the JVM would raise.
#include "ports/JavaBridge.h"

namespace platform {

class DesktopNotifications;

class DesktopJavaBridge final : public engine::JavaBridge {
public:
    explicit DesktopJavaBridge(DesktopNotifications* notifications) : notifications_(notifications) {}
    engine::Status callStatic(const std::string& className, const std::string& method,
                              const std::vector<engine::JavaValue>& args) override;

private:
    DesktopNotifications* notifications_;
};

}  // namespace platform
