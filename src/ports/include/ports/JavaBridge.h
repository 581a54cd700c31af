#pragma once
// The bridge to Java classes outside the game (the Android notification plug-in): a static
// method of a class named by its fully qualified name, called with an ordered list of typed
// arguments. The method returns nothing. The JNI implementation finds the class anew for each
// call and builds the method's JNI signature from the argument types; the desktop puts C++
// stand-ins of the same classes behind it.
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "ports/Result.h"

namespace engine {

// One argument: a Java int, a Java long or a Java String.
using JavaValue = std::variant<std::int32_t, std::int64_t, std::string>;

class JavaBridge {
public:
    virtual ~JavaBridge() = default;
    // Calls the static void method. A failure when the call cannot be made (no such class,
    // no such method) or the method throws, with the Java exception's text
    // ("java.lang.ClassNotFoundException: com.example.Missing"); the bridge stays usable.
    virtual Status callStatic(const std::string& className, const std::string& method,
                              const std::vector<JavaValue>& args) = 0;

    // The JNI signature of a void method taking these arguments: "(IJLjava/lang/String;)V".
    static std::string signature(const std::vector<JavaValue>& args) {
        std::string s = "(";
        for (const JavaValue& a : args) s += a.index() == 0 ? "I" : a.index() == 1 ? "J" : "Ljava/lang/String;";
        return s + ")V";
    }
};

}  // namespace engine
