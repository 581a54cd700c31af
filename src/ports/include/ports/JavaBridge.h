#pragma once
// The bridge to Java classes outside the game (the Android notification plug-in): a static
// method of a class named by its fully qualified name, called with an ordered list of typed
// arguments. The method returns nothing. The JNI implementation finds the class anew for each
// call and builds the method's JNI signature from the argument types; the desktop puts C++
// stand-ins of the same classes behind it.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace engine {

// One argument: a Java int, a Java long or a Java String.
using JavaValue = std::variant<std::int32_t, std::int64_t, std::string>;

// An error raised on the Java side or by the bridge itself (no such class, no such method,
// an exception thrown by the method). what() is the Java exception's text
// ("java.lang.ClassNotFoundException: com.example.Missing").
class JavaException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class JavaBridge {
public:
    virtual ~JavaBridge() = default;
    // Calls the static void method; throws JavaException when the call cannot be made or the
    // method throws.
    virtual void callStatic(const std::string& className, const std::string& method,
                            const std::vector<JavaValue>& args) = 0;

    // The JNI signature of a void method taking these arguments: "(IJLjava/lang/String;)V".
    static std::string signature(const std::vector<JavaValue>& args) {
        std::string s = "(";
        for (const JavaValue& a : args) s += a.index() == 0 ? "I" : a.index() == 1 ? "J" : "Ljava/lang/String;";
        return s + ")V";
    }
};

}  // namespace engine
