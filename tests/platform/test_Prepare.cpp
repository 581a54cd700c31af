// prepare(): pictures and text made ahead of a frame, the SVGs on worker threads.
#include <gtest/gtest.h>

#include "Offscreen.h"
#include "engine/ui/UiComponents.h"
#include "platform/Fonts.h"

using namespace testing_platform;

namespace {

// The raw string keeps each backslash doubled for the JSON parser, which reads the pair as one.
// The node "out" starts at x 400 inside a clip only 300 wide, so no pixel of its picture can show.
const char* kScene = R"({"nodes": [
  {"name": "bg", "rect": [0, 0, 1920, 1080], "components": [{"type": "Sprite", "color": [250, 236, 246, 255]}]},
  {"name": "a", "rect": [100, 100, 300, 300], "components": [{"type": "Sprite", "image": "ui\\coin"}]},
  {"name": "b", "rect": [500, 100, 200, 200], "components": [{"type": "Sprite", "image": "ui\\lock"}]},
  {"name": "b2", "rect": [800, 100, 200, 200], "components": [{"type": "Sprite", "image": "ui\\lock"}]},
  {"name": "t", "rect": [100, 600, 800, 200], "components": [{"type": "Label", "text": "Ready [b]set[/b]\nGo", "size": 50}]},
  {"name": "clip", "rect": [1200, 100, 300, 300], "clip": true, "children": [
    {"name": "out", "rect": [400, 0, 200, 200], "components": [{"type": "Sprite", "image": "ui\\home"}]}]}
]})";

// Copies the surface as 32-bit pixels, the depth Offscreen creates it with; pitch / 4 counts
// pixels per row including padding.
std::vector<Uint32> pixels(SDL_Surface* s) {
    const auto* p = static_cast<const Uint32*>(s->pixels);
    return {p, p + size_t(s->pitch / 4) * s->h};
}

}  // namespace

TEST(Prepare, DrawsTheSameFrameWithEverythingMadeAhead) {
    engine::ui::registerUiComponents();
    Offscreen plain, prepared;
    ASSERT_TRUE(plain.load(kScene));
    ASSERT_TRUE(prepared.load(kScene));
    plain.frame();

    // The steps of Offscreen::frame() written out, so that prepare() can come between beginFrame()
    // and the real draw. The time step matches the plain screen's, as both must show the same
    // moment.
    prepared.engine().step(1.0f / 60);
    prepared.renderer().beginFrame();
    prepared.renderer().prepare([&](engine::Renderer& r) { prepared.engine().draw(r); });
    auto ahead = prepared.renderer().stats();
    EXPECT_EQ(ahead.imageMisses, 2u);  // coin and lock once; the clipped-out picture not at all
    // The label has two lines and a bold run yet adds just one texture to the two pictures, and
    // none when there are no fonts.
    EXPECT_EQ(ahead.textures, platform::Fonts::get().available() ? 3u : 2u);
    prepared.engine().draw(prepared.renderer());
    prepared.renderer().endFrame();
    SDL_RenderPresent(prepared.renderer().sdl());
    auto after = prepared.renderer().stats();
    EXPECT_EQ(after.imageMisses, ahead.imageMisses);  // the frame found them all cached
    EXPECT_EQ(after.textMisses, ahead.textMisses);
    EXPECT_EQ(pixels(prepared.surface()), pixels(plain.surface()));
}
