// The notification bridge end to end over JNI: Kel_Notif's operations through the JNI Java
// bridge into a JVM started here, where a recording stand-in of the plug-in writes down each
// call with the JNI signature of the method it reached and the values it got.
#include <gtest/gtest.h>
#include <jni.h>

#include <functional>
#include <string>

#include "BridgeServices.h"
#include "StoreDouble.h"
#include "core/Engine.h"
#include "core/Log.h"
#include "core/Resources.h"
#include "game/Game.h"
#include "game/rewards/Kel_Notif.h"
#include "jni/JniJavaBridge.h"
#include "ports/Prefs.h"

namespace {

// Runs notification calls through the JNI bridge into a real JVM and compares what a Java recorder
// wrote down with the expected text. The global environment creates the machine before the first
// test. The fixture then loads a one-node scene, points the shared class name at the recorder and
// empties its record. Tests call through the component or a bridge directly, then read
// takeCalls().
JavaVM* gVm = nullptr;

// One JVM for the whole process: JNI allows no second one after the first is destroyed.
class JvmEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        std::string classPath = std::string("-Djava.class.path=") + RECORDING_PLUGIN_JAR;
        // JNI declares optionString as a plain char*, hence the casts. classPath must stay alive
        // until JNI_CreateJavaVM has read it.
        JavaVMOption options[] = {{const_cast<char*>(classPath.c_str()), nullptr},
                                  {const_cast<char*>("-Xss2m"), nullptr},
                                  // no hsperfdata_<user> folder left behind in the temp folder
                                  {const_cast<char*>("-XX:-UsePerfData"), nullptr}};
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_8;
        // Must match the length of options: an entry past this count is never read.
        args.nOptions = 3;
        args.options = options;
        // An option the JVM doesn't know makes its creation fail, rather than being silently
        // skipped.
        args.ignoreUnrecognized = JNI_FALSE;
        JNIEnv* env = nullptr;
        // The thread that creates the JVM is attached to it, which is why GetEnv works later in
        // the tests.
        ASSERT_EQ(JNI_CreateJavaVM(&gVm, reinterpret_cast<void**>(&env), &args), JNI_OK) << "no JVM";
    }
};

// The initializer registers the environment before main; RUN_ALL_TESTS calls its SetUp later, and
// gtest owns and deletes the object.
const auto* const kJvm = ::testing::AddGlobalTestEnvironment(new JvmEnvironment);

constexpr const char* kPlugin = "com.glimmersquad.test.RecordingPlugin";

// A scene with the notification bridge in it, and the plug-in's recorded calls.
class JniBridge : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(gVm, nullptr);
        // SetUp runs for each test, but a static local's initializer runs once, so the game's
        // types are registered a single time per process.
        static bool registered = (game::registerGame(), true);
        (void)registered;
        services_.bridge = &bridge_;
        engine_.setServices(&services_);
        ASSERT_TRUE(engine_.loadSceneFromText(
            "Notif", R"({"nodes": [{"name": "Notif", "components": [{"type": "Kel_Notif"}]}]})", "Notif.json"));
        notif_ = engine_.findObjectOfType<game::Kel_Notif>();
        ASSERT_NE(notif_, nullptr);
        // The name is shared by the whole process, not held per component, so it is kept here for
        // TearDown to put back.
        savedClass_ = game::Kel_Notif::classNames().fullClassName;
        game::Kel_Notif::classNames().fullClassName = kPlugin;
        // The recorder outlives the fixture inside the JVM; anything left from loading or an
        // earlier test is thrown away here.
        takeCalls();
    }
    void TearDown() override { game::Kel_Notif::classNames().fullClassName = savedClass_; }

    // What the plug-in recorded since the last look, one call a line.
    std::string takeCalls() {
        JNIEnv* env = nullptr;
        gVm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
        jclass cls = env->FindClass("com/glimmersquad/test/RecordingPlugin");
        // A byte array brings the text over unchanged. JNI's own string functions use modified
        // UTF-8, where 💰 takes six bytes instead of four and would not equal the literals below.
        jmethodID take = env->GetStaticMethodID(cls, "takeCalls", "()[B");
        auto bytes = static_cast<jbyteArray>(env->CallStaticObjectMethod(cls, take));
        std::string out(static_cast<size_t>(env->GetArrayLength(bytes)), '\0');
        env->GetByteArrayRegion(bytes, 0, static_cast<jsize>(out.size()), reinterpret_cast<jbyte*>(out.data()));
        // No Java caller returns here to free local references, so they would pile up on this
        // thread unless deleted.
        env->DeleteLocalRef(bytes);
        env->DeleteLocalRef(cls);
        return out;
    }

    engine::Resources resources_{GLIMMER_ASSETS_DIR};
    std::unique_ptr<engine::Prefs> prefs_ = std::make_unique<testing_fixtures::StoreDouble>();
    // Takes the two members above, so they must stay declared before it.
    engine::Engine engine_{resources_, *prefs_};
    platform::JniJavaBridge bridge_{gVm};
    testbridge::BridgeServices services_;
    game::Kel_Notif* notif_ = nullptr;
    std::string savedClass_;
};

// In order: id, delay in milliseconds, title, message, message again, three flags as ints, big
// icon, small icon, colour, execute mode, activity class.
const std::string kSet =
    "SetNotification(IJLjava/lang/String;Ljava/lang/String;Ljava/lang/String;IIILjava/lang/String;"
    "Ljava/lang/String;IILjava/lang/String;)V";
// Differs from the single form by a second J, the interval in milliseconds after the texts, and by
// having no execute mode.
const std::string kRepeat =
    "SetRepeatingNotification(IJLjava/lang/String;Ljava/lang/String;Ljava/lang/String;JIIILjava/lang/String;"
    "Ljava/lang/String;ILjava/lang/String;)V";

}  // namespace

struct CallCase {
    const char* name;
    std::function<engine::Status(game::Kel_Notif&)> call;
    std::string recorded;
};

// gtest finds this by argument-dependent lookup, so it must stay in CallCase's namespace.
void PrintTo(const CallCase& c, std::ostream* os) { *os << c.name; }

class JniArguments : public JniBridge, public ::testing::WithParamInterface<CallCase> {};

TEST_P(JniArguments, ReachThePluginInOrderWithTheirJavaTypes) {
    const CallCase& c = GetParam();
    const engine::Status called = c.call(*notif_);
    EXPECT_TRUE(called) << called.error();
    EXPECT_EQ(takeCalls(), c.recorded);
}

using game::NotificationExecuteMode;

INSTANTIATE_TEST_SUITE_P(
    Kel_Notif, JniArguments,
    ::testing::Values(
        CallCase{"TheDailyReminder",
                 [](game::Kel_Notif& n) {
                     // 2 seconds become 2000 ms and (255, 68, 68) becomes FF4444. The empty big
                     // icon shows as nothing between two bars.
                     return n.SendNotification(1, 2, "Free", "Get Free Coin Daily", {255, 68, 68, 255}, true, true,
                                               true, "", NotificationExecuteMode::Inexact);
                 },
                 kSet + "|1|2000|Free|Get Free Coin Daily|Get Free Coin Daily|1|1|1||notify_icon_small|FF4444|0|"
                        "org.libsdl.app.SDLActivity"},
        CallCase{"AlphaIsDroppedAndADelayOfZeroStaysZero",
                 [](game::Kel_Notif& n) {
                     return n.SendNotification(1, 0, "Free", "Hi", {255, 68, 68, 0});
                 },
                 kSet + "|1|0|Free|Hi|Hi|1|1|1||notify_icon_small|FF4444|0|org.libsdl.app.SDLActivity"},
        CallCase{"FlagsOffABigIconAndAnExactAlarm",
                 [](game::Kel_Notif& n) {
                     // 86400 s gives 86400000 ms. Red and green are zero, so the hex colour is
                     // just 10, without leading zeros.
                     return n.SendNotification(42, 86400, "T", "M", {0, 0, 16, 255}, false, false, false, "big_icon",
                                               NotificationExecuteMode::ExactAndAllowWhileIdle);
                 },
                 kSet + "|42|86400000|T|M|M|0|0|0|big_icon|notify_icon_small|10|2|org.libsdl.app.SDLActivity"},
        CallCase{"TheShortFormHandsOnTheSpansSeconds",
                 [](game::Kel_Notif& n) { return n.SendNotification(7, std::chrono::minutes(90), "Short", "Form"); },
                 kSet + "|7|5400000|Short|Form|Form|1|1|1||notify_icon_small|FFFFFF|0|org.libsdl.app.SDLActivity"},
        CallCase{
            "Repeating",
            [](game::Kel_Notif& n) {
                // The delay of 10 s and interval of 3600 s arrive as 10000 and 3600000, the
                // interval after the texts. 18, 52, 86 are hex 12, 34, 56.
                return n.SendRepeatingNotification(3, 10, 3600, "T", "M", {18, 52, 86, 255}, true, false, true, "b");
            },
            kRepeat + "|3|10000|T|M|M|3600000|1|0|1|b|notify_icon_small|123456|org.libsdl.app.SDLActivity"},
        CallCase{"Cancel", [](game::Kel_Notif& n) { return n.CancelNotification(1); }, "CancelNotification(I)V|1"},
        CallCase{"TextBeyondAscii",
                 [](game::Kel_Notif& n) {
                     return n.SendNotification(5, 1, "Café ✨", "Coins 💰 for you", {1, 2, 3, 4});
                 },
                 kSet + "|5|1000|Café ✨|Coins 💰 for you|Coins 💰 for you|1|1|1||notify_icon_small|10203|0|"
                        "org.libsdl.app.SDLActivity"},
        CallCase{"TheOtherPlatformsOperationsCallNothing",
                 [](game::Kel_Notif& n) {
                     n.ScheduleNotificationForiOSWithMessage("x", engine::DateTime{});
                     n.CancelNotification();
                     // Neither call above hands back a status, so a default one satisfies the
                     // success check; the empty record is the real test.
                     return engine::Status{};
                 },
                 ""}),
    [](const ::testing::TestParamInfo<CallCase>& i) { return std::string(i.param.name); });

TEST_F(JniBridge, ErrorsComeBackAsFailuresWithTheJavaExceptionsTextAndLeaveTheBridgeUsable) {
    struct Case {
        const char* className;
        const char* method;
        std::vector<engine::JavaValue> args;
        const char* text;
    };
    // The C++ type of an argument picks the JNI signature: an int64_t looks for
    // CancelNotification(J)V, while the plug-in has only the (I)V form.
    const Case cases[] = {
        {"com.glimmersquad.test.Missing",
         "Missing",
         {std::int32_t{1}},
         "java.lang.NoClassDefFoundError: com/glimmersquad/test/Missing"},
        {kPlugin,
         "CancelNotification",
         {std::int64_t{1}},
         "java.lang.NoSuchMethodError: static Lcom/glimmersquad/test/RecordingPlugin;.CancelNotification(J)V"},
        {kPlugin, "Fail", {std::string("boom")}, "java.lang.IllegalStateException: boom"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const engine::Status called = bridge_.callStatic(c.className, c.method, c.args);
        EXPECT_FALSE(called) << "no exception";
        EXPECT_NE(called.error().find(c.text), std::string::npos) << called.error();
        // With a Java exception still pending, most JNI calls are not allowed, so this succeeds
        // only if the bridge cleared it.
        EXPECT_TRUE(notif_->CancelNotification(9));
        EXPECT_EQ(takeCalls(), "CancelNotification(I)V|9");
    }
}

TEST_F(JniBridge, AClassLoaderFindsThePluginAsFindClassDoes) {
    JNIEnv* env = nullptr;
    gVm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    jclass loaderClass = env->FindClass("java/lang/ClassLoader");
    jmethodID system = env->GetStaticMethodID(loaderClass, "getSystemClassLoader", "()Ljava/lang/ClassLoader;");
    jobject loader = env->CallStaticObjectMethod(loaderClass, system);
    ASSERT_NE(loader, nullptr);
    platform::JniJavaBridge bridge(gVm, loader);
    // The bridge is used after this, so it needs a reference of its own to the loader.
    env->DeleteLocalRef(loader);
    env->DeleteLocalRef(loaderClass);
    EXPECT_TRUE(bridge.callStatic(kPlugin, "CancelNotification", {std::int32_t{3}}));
    EXPECT_EQ(takeCalls(), "CancelNotification(I)V|3");
    // Through a loader the failure is a ClassNotFoundException with the dotted name, where
    // FindClass gave NoClassDefFoundError with slashes.
    const engine::Status missing = bridge.callStatic("com.glimmersquad.test.Missing", "CancelNotification",
                                                     {std::int32_t{3}});
    ASSERT_FALSE(missing) << "no exception";
    EXPECT_NE(missing.error().find("java.lang.ClassNotFoundException: com.glimmersquad.test.Missing"),
              std::string::npos)
        << missing.error();
}
