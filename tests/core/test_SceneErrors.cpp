// Each kind of scene-data mistake fails the load with one line naming the file and the field.
#include <gmock/gmock.h>

#include "EngineFixture.h"

using namespace enginetest;

namespace {

// Points at the Probe of another node.
class Wants : public engine::ComponentOf<Wants> {
public:
    static constexpr const char* kTypeName = "Wants";
    Probe* probe = nullptr;
    // The field is a node path in the scene data, and the binder turns it into that node's Probe.
    // A node that exists but has no Probe is a different mistake from a missing node, with a line
    // of its own.
    void bind(engine::Binder& b) override { b.field("probe", probe); }
};

}  // namespace

TEST_F(EngineTest, SceneDataMistakesGiveOneClearLine) {
    // Scene data names components by type, so without this the Wants case would stop at "unknown
    // component type" and never reach its field.
    engine::Engine::registerComponent<Wants>();
    // This prefab loads, as the "Before" scene below shows, so the "..\Good" case fails for its
    // name and not for a missing file.
    writeAsset("prefabs/Good.json", R"({"nodes": [{"name": "fromPrefab"}]})");
    // Copied or printed, a value nested this deep would go down its levels on the stack.
    const std::string deepValue = std::string(20000, '[') + std::string(20000, ']');
    // Here the deep value sits in a component's field, and in the prefab below in a node's field.
    // Both must hit the same limit of 64 levels, and the prefab's error names the prefab file
    // instead of X.json. This string has to outlive the table, which keeps a bare pointer into it.
    const std::string deepScene = R"({"nodes": [{"name": "a", "components": [{"type": "Probe", "tag": )" + deepValue +
                                  "}]}]}";
    writeAsset("prefabs/Deep.json", R"({"nodes": [{"name": "b", "x": )" + deepValue + "}]}");
    struct Case {
        const char* text;
        const char* line;
    };
    // Each row has a single expected line, even where the data holds two mistakes. With an array
    // as the name and an unknown "colour", it is the unknown field that is reported, and the node
    // is shown as "?" because its name is not text. The layout fields share one message that lists
    // them all.
    const Case cases[] = {
        {R"({"nodes": [{"name": "a", "components": [{"type": "Probe", "other": "nowhere"}]}]})",
         "Scene load failed: X.json: node \"a\" Probe: \"other\": no node \"nowhere\""},
        // The component is named as scene data names it.
        {R"({"nodes": [{"name": "b"}, {"name": "a", "components": [{"type": "Wants", "probe": "b"}]}]})",
         "Scene load failed: X.json: node \"a\" Wants: \"probe\": node \"b\" has no Probe"},
        {R"({"nodes": [{"name": "a", "components": [{"type": "Nope"}]}]})",
         "Scene load failed: X.json: node \"a\": \"type\": unknown component type \"Nope\""},
        {R"({"nodes": [{"name": "a", "components": [{"type": "Probe", "tga": "x"}]}]})",
         "Scene load failed: X.json: node \"a\" Probe: \"tga\": unknown field"},
        {R"({"nodes": [{"name": "a", "components": [{"type": "Probe", "tag": 5}]}]})",
         "Scene load failed: X.json: node \"a\" Probe: \"tag\": wrong kind of value 5"},
        {R"({"nodes": [{"name": "a", "components": [{"type": "Probe", "other": 3}]}]})",
         "Scene load failed: X.json: node \"a\" Probe: \"other\": expected a node path, got 3"},
        {R"({"nodes": [{"name": "a", "components": [{"type": "Probe", "others": {"each": "", "child": 5}}]}]})",
         "Scene load failed: X.json: node \"a\" Probe: \"others\": \"child\": expected a child's name, got 5"},
        {R"({"nodes": [{"name": "a", "components": [{"type": "Probe", "onPoke": ["OnButtonPoke", "OnButtonNope"]}]}]})",
         "Scene load failed: X.json: node \"a\" Probe: \"onPoke\": unknown handler \"OnButtonNope\""},
        {R"({"nodes": [{"include": "Missing"}]})", "Scene load failed: X.json: \"include\": no prefab \"Missing\""},
        {R"({"nodes": [{"include": "..\\Good"}]})",
         "Scene load failed: X.json: \"include\": expected a prefab name, got \"..\\\\Good\""},
        {R"({"nodes": [{"rect": [0, 0, 1, 1]}]})",
         "Scene load failed: X.json: under \"\": \"name\": missing or not text"},
        {R"({"nodes": [{"name": "a", "rect": [0, 0]}]})",
         "Scene load failed: X.json: node \"a\": a layout field (rect, active, clip, scale, alpha, cacheAsPicture) has "
         "the wrong kind of value"},
        {R"({"nodes": [{"name": "a", "cacheAsPicture": "yes"}]})",
         "Scene load failed: X.json: node \"a\": a layout field (rect, active, clip, scale, alpha, cacheAsPicture) has "
         "the wrong kind of value"},
        {R"({"nodes": [{"name": "a", "colour": 1}]})", "Scene load failed: X.json: node a: \"colour\": unknown field"},
        {R"({"nodes": [{"name": [0, 0, 1, 1], "colour": 1}]})",
         "Scene load failed: X.json: node ?: \"colour\": unknown field"},
        {R"({"nodes": [)", "Scene load failed: X.json: not a valid JSON object"},
        {deepScene.c_str(), "Scene load failed: X.json: nested deeper than 64 levels"},
        {R"({"nodes": [{"include": "Deep"}]})",
         "Scene load failed: assets/prefabs/Deep.json: nested deeper than 64 levels"},
    };
    // Something must be active first, so that the loop can show that a failed load leaves the
    // running scene in place.
    ASSERT_TRUE(eng->loadSceneFromText("Before", R"({"nodes": [{"include": "Good"}]})", "B.json"));
    for (const Case& c : cases) {
        engine::Log::Capture log;
        const engine::Status loaded = eng->loadSceneFromText("X", c.text, "X.json");
        EXPECT_FALSE(loaded) << c.text;
        EXPECT_EQ(loaded.error(), c.line) << c.text;
        // The failure travels in the returned Status alone. The load logs nothing itself, so a
        // caller that drops the Status loses the message.
        EXPECT_THAT(log.lines(), ::testing::IsEmpty()) << c.text;
        EXPECT_EQ(eng->activeSceneName(), "Before");
        // The name alone could survive a half-done switch; finding this node shows that the old
        // tree is still there too.
        EXPECT_NE(eng->sceneRoot()->findChild("fromPrefab"), nullptr);
    }
}

namespace {

// Numbers of each kind a component reads, one of them a price that is never negative.
class Numbers : public engine::ComponentOf<Numbers> {
public:
    static constexpr const char* kTypeName = "Numbers";
    std::int32_t count = 0, price = 0;
    float scale = 1;
    bool flag = false;
    void bind(engine::Binder& b) override {
        b.prop("count", count);
        // The last argument is the lowest value allowed, so the range in the error reads 0 to
        // 2147483647, while count keeps the full 32-bit range. Being optional, the field may be
        // left out, as the rows that set another field rely on.
        b.prop("price", price, engine::Need::Optional, 0);
        b.prop("scale", scale);
        b.prop("flag", flag);
    }
};

}  // namespace

// Every number is checked for its kind and range as the scene loads; a bad one fails the
// load with the usual line naming the file, the node and the field.
TEST_F(EngineTest, SceneDataNumbersAreCheckedForKindAndRange) {
    engine::Engine::registerComponent<Numbers>();
    struct Case {
        const char* field;
        const char* value;
        const char* line;  // null: it loads
    };
    // The big values check that the range is tested before the number is narrowed. Cut to 32 bits,
    // 10000000000 would become 1410065408, and 18446744073709551615 would become -1, both of which
    // look like valid counts. Both ends of the range are allowed, and a flag takes 1 but not 0.5.
    const Case cases[] = {
        {"price", "-500", "\"price\": -500 is out of range (0 to 2147483647)"},
        {"price", "-2147483648", "\"price\": -2147483648 is out of range (0 to 2147483647)"},
        {"count", "10000000000", "\"count\": 10000000000 is out of range (-2147483648 to 2147483647)"},
        {"count", "18446744073709551615",
         "\"count\": 18446744073709551615 is out of range (-2147483648 to 2147483647)"},
        {"count", "2.5", "\"count\": expected a whole number, got 2.5"},
        {"count", "\"500\"", "\"count\": expected a whole number, got \"500\""},
        {"scale", "1e39", "\"scale\": 1e+39 is out of range (-3.4028234663852886e+38 to 3.4028234663852886e+38)"},
        {"scale", "\"big\"", "\"scale\": expected a number, got \"big\""},
        {"flag", "0.5", "\"flag\": wrong kind of value 0.5"},
        {"count", "-2147483648", nullptr},
        {"count", "2147483647", nullptr},
        {"price", "0", nullptr},
        {"scale", "2.5", nullptr},
        {"flag", "1", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + c.value);
        // The value is pasted in as raw JSON, so a row with escaped quotes gives a text and one
        // without gives a number.
        const std::string text = std::string(R"({"nodes": [{"name": "a", "components": [{"type": "Numbers", ")") +
                                 c.field + "\": " + c.value + "}]}]}";
        engine::Log::Capture log;
        const engine::Status loaded = eng->loadSceneFromText("X", text, "X.json");
        EXPECT_THAT(log.lines(), ::testing::IsEmpty());
        if (!c.line) {
            EXPECT_TRUE(loaded) << loaded.error();
            continue;
        }
        EXPECT_FALSE(loaded);
        // The rows hold just the part from the field name on; the file, node and component before
        // it are the same for all of them.
        EXPECT_EQ(loaded.error(), std::string("Scene load failed: X.json: node \"a\" Numbers: ") + c.line);
    }
    // The layout's numbers too.
    const engine::Status layout = eng->loadSceneFromText("X", R"({"nodes": [{"name": "a", "rect": [0, 0, 1e39, 10]}]})",
                                                         "X.json");
    // 1e39 is a valid JSON number but beyond the largest float, about 3.4e38, so the rect is
    // refused as the wrong kind of value instead of becoming infinite.
    EXPECT_FALSE(layout);
    EXPECT_EQ(layout.error(),
              "Scene load failed: X.json: node \"a\": a layout field (rect, active, "
              "clip, scale, alpha, cacheAsPicture) has the wrong kind of value");
}
