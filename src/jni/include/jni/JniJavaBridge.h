#pragma once
// The Java bridge of Android builds, over JNI: each call finds the class by its fully
// qualified name (a new local handle per call), looks up the static void method by the JNI
// signature of its arguments, converts them (texts as UTF-16 strings) and calls it. A Java
// exception, or a class or method that is not there, is cleared and comes back as a failure
// with the exception's text.
//
// Classes are found through the class loader given (on Android the activity's, from
// SDL_AndroidGetActivity().getClassLoader(), which sees the app's classes from any thread),
// or with FindClass when none is given, which sees them only from a thread Java started.
#include <jni.h>

#include "ports/JavaBridge.h"

namespace platform {

class JniJavaBridge final : public engine::JavaBridge {
public:
    // classLoader: a java.lang.ClassLoader, or null; the bridge keeps a global reference to it.
    explicit JniJavaBridge(JavaVM* vm, jobject classLoader = nullptr);
    ~JniJavaBridge() override;
    JniJavaBridge(const JniJavaBridge&) = delete;
    JniJavaBridge& operator=(const JniJavaBridge&) = delete;

    engine::Status callStatic(const std::string& className, const std::string& method,
                              const std::vector<engine::JavaValue>& args) override;

private:
    jclass findClass(JNIEnv* env, const std::string& className);
    JavaVM* vm_;
    jobject loader_ = nullptr;
};

}  // namespace platform
