#pragma once
// What the UI toolkit tests share: the engine fixture with the toolkit registered, a
// renderer that records its calls, a component that records clicks, and a pointer driven
// through the engine's input the way the platform drives it.
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "ports/Renderer.h"
#include "ui/UIAnimator.h"
#include "ui/UiComponents.h"

namespace uitest {

struct RecordingRenderer : engine::Renderer {
    struct Call {
        std::string what;  // "image <name>", "fill", "text <text>", "clip", "unclip"
        engine::Rect dst;
        float alpha = 1;
        engine::TextStyle style;
    };
    std::vector<Call> calls;
    void drawImage(const engine::Image& image, const engine::Rect& dst, float alpha) override {
        calls.push_back({"image " + image.name, dst, alpha, {}});
    }
    void fillRect(const engine::Rect& dst, engine::Color c) override {
        calls.push_back({"fill", dst, c.a / 255.0f, {}});
    }
    void drawText(std::string_view text, const engine::Rect& dst, const engine::TextStyle& s, float alpha) override {
        calls.push_back({"text " + std::string(text), dst, alpha, s});
    }
    void pushClip(const engine::Rect& r) override { calls.push_back({"clip", r, 1, {}}); }
    void popClip() override { calls.push_back({"unclip", {}, 1, {}}); }
};

// Offers the handlers "OnA", "OnB" and "OnC"; each click is recorded as "<handler>:<sender>".
inline std::vector<std::string>& clicks() {
    static std::vector<std::string> c;
    return c;
}
class ClickLog : public engine::ComponentOf<ClickLog> {
public:
    static constexpr const char* kTypeName = "ClickLog";
    void bind(engine::Binder& b) override {
        for (const char* h : {"OnA", "OnB", "OnC"})
            b.handler(h, [h](engine::Node& sender) { clicks().push_back(std::string(h) + ":" + sender.name()); });
    }
};

class UiTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::ui::registerUiComponents();
        engine::Engine::registerComponent<ClickLog>();
        engine::ui::UIAnimator::setAutoPlay(false);
        clicks().clear();
    }

    // Loads a scene whose node list is `nodes` plus a ClickLog node; fails the test otherwise.
    void load(const std::string& nodes) {
        std::string text = R"({"nodes": [{"name": "log", "components": [{"type": "ClickLog"}]}, )" + nodes + "]}";
        const engine::Status loaded = eng->loadSceneFromText("T", text, "T.json");
        ASSERT_TRUE(loaded) << loaded.error();
        frames(1);
    }
    engine::Node& at(const std::string& path) {
        engine::Node* n = eng->sceneRoot()->findOrNull(path);
        EXPECT_NE(n, nullptr) << path;
        return *n;
    }

    void press(engine::Vec2 p) {
        auto& in = eng->input();
        in.pointer = p;
        in.pointerDown = in.pressed = true;
        frames(1);
    }
    void moveTo(engine::Vec2 p) {
        eng->input().pointer = p;
        frames(1);
    }
    void release(engine::Vec2 p) {
        auto& in = eng->input();
        in.pointer = p;
        in.pointerDown = false;
        in.released = true;
        frames(1);
    }
    void tap(engine::Vec2 p) {
        press(p);
        release(p);
    }
    // Press at `from`, move there in a few steps, let go.
    void drag(engine::Vec2 from, engine::Vec2 to, int steps = 4) {
        press(from);
        for (int i = 1; i <= steps; ++i) moveTo(from + (to - from) * (float(i) / steps));
        release(to);
    }
    void wheel(engine::Vec2 p, float steps) {
        eng->input().pointer = p;
        eng->input().wheel = steps;
        frames(1);
    }
};

}  // namespace uitest
