/*
 * Calls static void Java methods from C++ and turns whatever goes wrong into a failure text.
 * callStatic gets the thread's environment, opens a local reference frame, finds the class and
 * method, converts the arguments and makes the call. The first error text stops the later steps,
 * but the frame is still popped. takeException must run after a failed step, since a pending
 * exception makes most further JNI calls illegal.
 */
#include "jni/JniJavaBridge.h"

#include <algorithm>

namespace platform {

namespace {

// UTF-8 as UTF-16 code units: JNI's own UTF-8 form differs for characters past U+FFFF and for
// U+0000, so texts go in as UTF-16. A malformed byte becomes U+FFFD.
std::u16string utf16(const std::string& s) {
    std::u16string out;
    // Enough for the worst case: no sequence yields more units than it has bytes.
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        // The lead byte gives the length; a stray continuation byte such as 0x82 gives 0 and is
        // malformed. For E2 82 AC the length is 3, and the bits 2, 2 and 0x2C join to U+20AC.
        const int len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        char32_t cp = len == 1 ? c : len == 2 ? c & 0x1F : len == 3 ? c & 0x0F : c & 0x07;
        // A sequence cut off by the end of the text is refused before its missing bytes are read.
        bool ok = len > 0 && i + static_cast<size_t>(len) <= s.size();
        for (int k = 1; ok && k < len; ++k) {
            const unsigned char d = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
            ok = (d & 0xC0) == 0x80;
            cp = (cp << 6) | (d & 0x3F);
        }
        // Refuses values past U+10FFFF, lone surrogates and overlong forms, such as C0 80 for
        // U+0000.
        ok = ok && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF) && !(len == 2 && cp < 0x80) &&
             !(len == 3 && cp < 0x800) && !(len == 4 && cp < 0x10000);
        if (!ok) {
            out.push_back(u'\uFFFD');
            // Skips one byte only, so a good character right after a broken lead byte is kept: E2
            // 41 gives U+FFFD and then "A".
            ++i;
            continue;
        }
        // Past U+FFFF a surrogate pair is needed: U+1F600 less 0x10000 is 0xF600, which splits
        // into D83D and DE00.
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
        i += static_cast<size_t>(len);
    }
    return out;
}

// The pending exception's text ("java.lang.NoSuchMethodError: Foo"), cleared.
std::string takeException(JNIEnv* env, const std::string& fallback) {
    jthrowable thrown = env->ExceptionOccurred();
    if (!thrown) return fallback;
    // Cleared before the lookups below, which may not run with an exception pending; thrown still
    // refers to it.
    env->ExceptionClear();
    std::string text = fallback;
    jclass throwable = env->FindClass("java/lang/Throwable");
    jmethodID toString = throwable ? env->GetMethodID(throwable, "toString", "()Ljava/lang/String;") : nullptr;
    auto str = toString ? static_cast<jstring>(env->CallObjectMethod(thrown, toString)) : nullptr;
    if (str && !env->ExceptionCheck()) {
        if (const char* chars = env->GetStringUTFChars(str, nullptr)) {
            text = chars;
            env->ReleaseStringUTFChars(str, chars);
        }
    }
    // Drops anything the lookups or toString itself threw; the fallback text then stands.
    env->ExceptionClear();
    return text;
}

// The calling thread's JNI environment, attached to the VM if it was not.
JNIEnv* envFor(JavaVM* vm) {
    if (!vm) return nullptr;
    void* env = nullptr;
    jint rc = vm->GetEnv(&env, JNI_VERSION_1_6);
    // Only a detached thread is attached; other GetEnv errors, such as an unsupported version,
    // give null on the next line.
    if (rc == JNI_EDETACHED && vm->AttachCurrentThread(&env, nullptr) != JNI_OK) return nullptr;
    if (rc != JNI_OK && rc != JNI_EDETACHED) return nullptr;
    return static_cast<JNIEnv*>(env);
}

}  // namespace

JniJavaBridge::JniJavaBridge(JavaVM* vm, jobject classLoader) : vm_(vm) {
    // The caller's reference may be a local one, which ends with its native call or frame; the
    // global one lasts until the destructor deletes it.
    if (JNIEnv* env = classLoader ? envFor(vm_) : nullptr) loader_ = env->NewGlobalRef(classLoader);
}

JniJavaBridge::~JniJavaBridge() {
    if (JNIEnv* env = loader_ ? envFor(vm_) : nullptr) env->DeleteGlobalRef(loader_);
}

jclass JniJavaBridge::findClass(JNIEnv* env, const std::string& className) {
    // FindClass wants slashes, "java/lang/String", while loadClass below takes the dotted name as
    // it is.
    if (!loader_) {
        std::string path = className;
        std::replace(path.begin(), path.end(), '.', '/');
        return env->FindClass(path.c_str());
    }
    jclass loaderClass = env->GetObjectClass(loader_);
    jmethodID loadClass = env->GetMethodID(loaderClass, "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;");
    jstring name = loadClass ? env->NewStringUTF(className.c_str()) : nullptr;
    // A class that is not found leaves its exception pending here, for callStatic to take.
    return name ? static_cast<jclass>(env->CallObjectMethod(loader_, loadClass, name)) : nullptr;
}

engine::Status JniJavaBridge::callStatic(const std::string& className, const std::string& method,
                                         const std::vector<engine::JavaValue>& args) {
    JNIEnv* env = envFor(vm_);
    if (!env) return engine::Failure{"JNI: no Java environment on this thread"};
    // Every local reference made here goes with the frame.
    if (env->PushLocalFrame(static_cast<jint>(args.size()) + 16) != JNI_OK)
        return engine::Failure{takeException(env, "JNI: out of local references")};
    std::string error;
    jclass cls = findClass(env, className);
    jmethodID id = nullptr;
    if (!cls || env->ExceptionCheck()) error = takeException(env, "java.lang.NoClassDefFoundError: " + className);
    if (error.empty()) {
        const std::string sig = signature(args);
        id = env->GetStaticMethodID(cls, method.c_str(), sig.c_str());
        if (!id) error = takeException(env, "java.lang.NoSuchMethodError: " + method + sig);
    }
    // A jvalue does not record its type, so the member set for each argument must match that
    // argument's type in the signature.
    std::vector<jvalue> values(args.size());
    for (size_t i = 0; error.empty() && i < args.size(); ++i) {
        if (const auto* v = std::get_if<std::int32_t>(&args[i])) {
            values[i].i = *v;
        } else if (const auto* w = std::get_if<std::int64_t>(&args[i])) {
            values[i].j = *w;
        } else {
            const std::u16string text = utf16(std::get<std::string>(args[i]));
            values[i].l = env->NewString(reinterpret_cast<const jchar*>(text.data()), static_cast<jsize>(text.size()));
            if (!values[i].l) error = takeException(env, "java.lang.OutOfMemoryError: a text argument");
        }
    }
    if (error.empty()) {
        env->CallStaticVoidMethodA(cls, id, values.data());
        if (env->ExceptionCheck()) error = takeException(env, "a Java exception in " + className + "." + method);
    }
    // Popped on success and failure alike; the error text is a C++ string, so it outlives the
    // references.
    env->PopLocalFrame(nullptr);
    if (!error.empty()) return engine::Failure{error};
    return {};
}

}  // namespace platform
