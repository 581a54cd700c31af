#pragma once
// The Java bridge of Android builds, over JNI: each call finds the class by its fully
// qualified name (a new local handle per call), looks up the static void method by the JNI
// signature of its arguments, converts them (texts as UTF-16 strings) and calls it. A Java
// exception, or a class or method that is not there, is cleared and thrown on as a
// JavaException with the exception's text. The thread that calls must be able to see the
// app's classes (on Android: SDL's main thread, which Java started).
#include <jni.h>

#include "engine/JavaBridge.h"

namespace platform {

class JniJavaBridge final : public engine::JavaBridge {
public:
    explicit JniJavaBridge(JavaVM* vm) : vm_(vm) {}
    void callStatic(const std::string& className, const std::string& method,
                    const std::vector<engine::JavaValue>& args) override;

private:
    JavaVM* vm_;
};

}  // namespace platform
