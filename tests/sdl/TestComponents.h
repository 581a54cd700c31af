/*
 * Turns scene properties into at most one renderer call per component, placed at the node's world
 * rectangle. The bound fields feed the drawing directly for the box, while the picture needs its
 * image name bound before awake() loads it. Both types have to be registered with the engine
 * before a scene can use them.
 */
#pragma once
// Small components for backend tests: a filled box and a picture drawn at its rectangle.
#include "core/Binder.h"
#include "core/Component.h"
#include "core/Engine.h"
#include "core/Node.h"
#include "ports/Renderer.h"

namespace testing_platform {

struct TestBox : engine::ComponentOf<TestBox> {
    static constexpr const char* kTypeName = "TestBox";
    int r = 255, g = 0, b = 0;
    void bind(engine::Binder& bd) override {
        bd.prop("r", r);
        bd.prop("g", g);
        bd.prop("b", b);
    }
    void draw(engine::Renderer& out) override {
        // Channels are cut to a byte, so 256 becomes 0; alpha is fixed at 255, whatever the node's
        // own.
        out.fillRect(node().worldRect(), {static_cast<unsigned char>(r), static_cast<unsigned char>(g),
                                          static_cast<unsigned char>(b), 255});
    }
};

struct TestPicture : engine::ComponentOf<TestPicture> {
    static constexpr const char* kTypeName = "TestPicture";
    std::string image;
    std::shared_ptr<engine::Image> loaded;
    void bind(engine::Binder& bd) override { bd.prop("image", image); }
    void awake() override { loaded = engine().resources().load(image); }
    void draw(engine::Renderer& out) override {
        if (loaded) out.drawImage(*loaded, node().worldRect(), node().worldAlpha());
    }
};

inline void registerTestComponents() {
    engine::Engine::registerComponent<TestBox>();
    engine::Engine::registerComponent<TestPicture>();
}

}  // namespace testing_platform
