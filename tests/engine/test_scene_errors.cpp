// Each kind of scene-data mistake fails the load with one line naming the file and the field.
#include <gmock/gmock.h>

#include "EngineFixture.h"

using namespace enginetest;

TEST_F(EngineTest, SceneDataMistakesGiveOneClearLine) {
    writeAsset("prefabs/Good.json", R"({"nodes": [{"name": "fromPrefab"}]})");
    struct Case { const char* text; const char* line; };
    const Case cases[] = {
        {R"({"nodes": [{"name": "a", "components": [{"type": "Probe", "other": "nowhere"}]}]})",
         "Scene load failed: X.json: node \"a\" Probe: \"other\": no node \"nowhere\""},
        {R"({"nodes": [{"name": "a", "components": [{"type": "Nope"}]}]})",
         "Scene load failed: X.json: node \"a\": \"type\": unknown component type \"Nope\""},
        {R"({"nodes": [{"name": "a", "components": [{"type": "Probe", "tga": "x"}]}]})",
         "Scene load failed: X.json: node \"a\" Probe: \"tga\": unknown field"},
        {R"({"nodes": [{"name": "a", "components": [{"type": "Probe", "tag": 5}]}]})",
         "Scene load failed: X.json: node \"a\" Probe: \"tag\": wrong kind of value 5"},
        {R"({"nodes": [{"name": "a", "components": [{"type": "Probe", "other": 3}]}]})",
         "Scene load failed: X.json: node \"a\" Probe: \"other\": expected a node path, got 3"},
        {R"({"nodes": [{"name": "a", "components": [{"type": "Probe", "onPoke": ["OnButtonPoke", "OnButtonNope"]}]}]})",
         "Scene load failed: X.json: node \"a\" Probe: \"onPoke\": unknown handler \"OnButtonNope\""},
        {R"({"nodes": [{"include": "Missing"}]})", "Scene load failed: X.json: \"include\": no prefab \"Missing\""},
        {R"({"nodes": [{"include": "..\\Good"}]})",
         "Scene load failed: X.json: \"include\": expected a prefab name, got \"..\\\\Good\""},
        {R"({"nodes": [{"rect": [0, 0, 1, 1]}]})", "Scene load failed: X.json: under \"\": \"name\": missing or not text"},
        {R"({"nodes": [{"name": "a", "rect": [0, 0]}]})",
         "Scene load failed: X.json: node \"a\": a layout field (rect, active, clip, scale, alpha) has the wrong kind of value"},
        {R"({"nodes": [{"name": "a", "colour": 1}]})", "Scene load failed: X.json: node a: \"colour\": unknown field"},
        {R"({"nodes": [)", "Scene load failed: X.json: not a valid JSON object"},
    };
    ASSERT_TRUE(eng->loadSceneFromText("Before", R"({"nodes": [{"include": "Good"}]})", "B.json"));
    for (const Case& c : cases) {
        engine::Log::Capture log;
        EXPECT_FALSE(eng->loadSceneFromText("X", c.text, "X.json")) << c.text;
        EXPECT_THAT(log.lines(), ::testing::ElementsAre(c.line)) << c.text;
        EXPECT_EQ(eng->activeSceneName(), "Before");
        EXPECT_NE(eng->sceneRoot()->findChild("fromPrefab"), nullptr);
    }
}
