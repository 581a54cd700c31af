// Drags, and what sprites and labels draw.
#include "UiFixture.h"

#include "ui/Drag.h"
#include "ui/Label.h"
#include "ui/Sprite.h"

using namespace uitest;
using engine::Node;
using engine::Rect;
using engine::Vec2;
using engine::ui::Fit;
using ::testing::ElementsAre;

namespace {
// In world space, so a parent's offset counts: a 100 px sticker at (150, 100) in an area at (100,
// 100) has its centre at (300, 250).
Vec2 centre(Node& n) { return n.worldRect().center(); }
// Twice as wide as high, so that in a square box the contain, stretch and cover fits give three
// different rectangles.
const char* kSvg100x50 =
    R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 50"><rect width="100" height="50"/></svg>)";
}  // namespace

TEST_F(UiTest, ADraggedTargetMovesByThePointersMovement) {
    load(R"({"name": "sticker", "rect": [100, 100, 100, 100], "components": [{"type": "Drag"}]},
            {"name": "handle", "rect": [600, 600, 50, 50], "components": [{"type": "Drag", "target": "box"}]},
            {"name": "box", "rect": [800, 100, 200, 200]})");
    // The press is off the sticker's centre on purpose. Only the movement (300, -50) counts,
    // taking the centre from (150, 150) to (450, 100); a sticker that jumped to the pointer would
    // end at (420, 80).
    drag({120, 130}, {420, 80});
    EXPECT_EQ(centre(at("sticker")), (Vec2{450, 100}));
    EXPECT_FALSE(at("sticker").get<engine::ui::Drag>()->dragging());

    // The pointer moves by (-25, 75), and the box's centre goes from (900, 200) to (875, 275).
    drag({625, 625}, {600, 700});  // the handle moves the box, not itself
    EXPECT_EQ(centre(at("box")), (Vec2{875, 275}));
    EXPECT_EQ(centre(at("handle")), (Vec2{625, 625}));

    drag({10, 10}, {300, 300});  // a press on nothing drags nothing
    EXPECT_EQ(centre(at("sticker")), (Vec2{450, 100}));
}

TEST_F(UiTest, ADraggedTargetStaysInsideItsBoundsAndClearOfWhatItKeepsClearOf) {
    // The area spans x 100 to 500 and y 100 to 400. The inactive "hidden" overlaps the sticker
    // from the start, so the first positions below also show that an inactive node is no obstacle.
    load(R"({"name": "area", "rect": [100, 100, 400, 300], "children": [
              {"name": "sticker", "rect": [150, 100, 100, 100],
               "components": [{"type": "Drag", "bounds": "area", "keepClearOf": ["button", "hidden"]}]}]},
            {"name": "button", "rect": [400, 320, 100, 80]},
            {"name": "hidden", "rect": [100, 100, 200, 200], "active": false})");
    Node& s = at("area/sticker");
    auto* d = s.get<engine::ui::Drag>();
    std::vector<std::string> ends;
    d->onDragEnd().push_back([&](Node& target) { ends.push_back(target.name()); });

    // Held past the right edge and brought back: pinned at the edge, then it follows again
    // from where the pointer is, not from where it was stopped.
    ASSERT_EQ(centre(s), (Vec2{300, 250}));
    ASSERT_EQ(d->bounds(), &at("area"));
    press({300, 250});
    moveTo({900, 250});
    EXPECT_EQ(centre(s), (Vec2{450, 250})) << "its right edge on the bounds'";
    // Adding the last movement, -550, to the stopped centre at 450 would throw it against the left
    // edge. The position has to come from the whole movement since the press, and be limited
    // afterwards.
    moveTo({350, 250});
    EXPECT_EQ(centre(s), (Vec2{350, 250}));
    moveTo({300, -400});
    EXPECT_EQ(centre(s), (Vec2{300, 150}));
    // Over the button it goes to the nearest place clear of it (above it, here), and slides
    // along its edge as the pointer moves on.
    moveTo({450, 350});
    // At the pointer the sticker would cover x 400 to 500 and y 300 to 400. Getting clear upwards
    // takes 80 px plus the clearance, to the left 100 px plus the clearance, so up wins. The 50 is
    // half the sticker's height.
    EXPECT_EQ(centre(s), (Vec2{450, 320 - engine::ui::Stage::kClearance - 50}));
    moveTo({430, 340});
    EXPECT_EQ(centre(s), (Vec2{430, 320 - engine::ui::Stage::kClearance - 50}));
    moveTo({380, 370});
    // The bounds hold the centre at y 350 although the pointer is at 370. From there the way left
    // is 30 px plus the clearance, the way up 80 px.
    EXPECT_EQ(centre(s), (Vec2{400 - engine::ui::Stage::kClearance - 50, 350})) << "now nearer to its left";
    release({380, 370});
    // One end for the whole press, however many moves and stops it had, and it names the dragged
    // target.
    EXPECT_THAT(ends, ElementsAre("sticker"));
}

TEST_F(UiTest, FitPlacesThePictureInItsRectangle) {
    struct Case {
        Fit fit;
        Rect expect;
    };
    const Rect box{0, 0, 200, 200};  // a 100x50 picture
    // Contain scales by the smaller of 200/100 and 200/50, giving 200x100 with 50 px free above
    // and below. Cover scales by the larger, giving 400x200 with 100 px hanging over on either
    // side.
    for (auto c :
         {Case{Fit::Contain, {0, 50, 200, 100}}, Case{Fit::Stretch, box}, Case{Fit::Cover, {-100, 0, 400, 200}}})
        EXPECT_EQ(engine::ui::fitRect(box, 100, 50, c.fit), c.expect);
    EXPECT_EQ(engine::ui::fitRect(box, 0, 0, Fit::Contain), box);  // no natural size: fill the box
}

TEST_F(UiTest, SpritesDrawTheirPictureFittedWithTheNodesAlpha) {
    writeAsset("ui/wide.svg", kSvg100x50);
    load(R"({"name": "panel", "rect": [100, 100, 400, 400], "alpha": 0.5, "children": [
              {"name": "a", "rect": [0, 0, 200, 200], "components": [{"type": "Sprite", "image": "ui\\wide"}]},
              {"name": "b", "rect": [200, 0, 200, 200], "components": [{"type": "Sprite", "image": "ui\\wide", "fit": "cover",
                                                                         "color": [255, 255, 255, 128]}]},
              {"name": "c", "rect": [0, 200, 100, 100], "components": [{"type": "Sprite", "color": [0, 0, 0, 255]}]}]})");
    RecordingRenderer r;
    eng->draw(r);
    // One call for "a", three for "b" (clip, picture, unclip) and one for "c". The panel has no
    // component and draws nothing itself.
    ASSERT_EQ(r.calls.size(), 5u);
    EXPECT_EQ(r.calls[0].what, "image wide");
    EXPECT_EQ(r.calls[0].dst, (Rect{100, 150, 200, 100}));
    EXPECT_FLOAT_EQ(r.calls[0].alpha, 0.5f);
    EXPECT_EQ(r.calls[1].what, "clip");  // a covering picture is cut to its rectangle
    // The box of "b" starts at x 300 in the world, and the 400 px wide picture centred on it
    // starts 100 px further left.
    EXPECT_EQ(r.calls[2].dst, (Rect{200, 100, 400, 200}));
    // The panel's 0.5 times the colour's own 128/255 is about 0.251, hence the tolerance.
    EXPECT_NEAR(r.calls[2].alpha, 0.25f, 0.01);
    EXPECT_EQ(r.calls[3].what, "unclip");
    EXPECT_EQ(r.calls[4].what, "fill");  // no picture, a colour: a plain panel
    EXPECT_EQ(r.calls[4].dst, (Rect{100, 300, 100, 100}));
    EXPECT_EQ(at("panel/a").get<engine::ui::Sprite>()->imageName(), "wide");
}

TEST_F(UiTest, AMissingPictureLogsOnceAndShowsNothing) {
    // In place before the load, because the message is logged while the scene loads.
    engine::Log::Capture log;
    load(
        R"({"name": "a", "rect": [0, 0, 100, 100], "components": [{"type": "Sprite", "image": "ui\\gone", "color": [9, 9, 9, 255]}]})");
    EXPECT_THAT(log.lines(), ElementsAre("Resources: no picture \"ui\\gone\""));
    auto* s = at("a").get<engine::ui::Sprite>();
    EXPECT_FALSE(s->hasImage());
    EXPECT_EQ(s->imageName(), "");
    RecordingRenderer r;
    eng->draw(r);
    frames(3);
    eng->draw(r);
    // The sprite has a colour, yet no fill is drawn: a picture that is named but not found does
    // not turn the node into a plain panel.
    EXPECT_TRUE(r.calls.empty());
    EXPECT_EQ(log.lines().size(), 1u);

    // Given a picture by code, then nothing again.
    writeAsset("ui/wide.svg", kSvg100x50);
    s->setImage(resources->load("ui\\wide"));
    EXPECT_EQ(s->imageName(), "wide");
    s->setImage(nullptr);
    eng->draw(r);
    EXPECT_TRUE(r.calls.empty());
}

TEST_F(UiTest, LabelsDrawTheirTextWithTheirStyleScaledWithTheNode) {
    load(R"({"name": "box", "rect": [0, 0, 400, 200], "scale": 0.5, "children": [
              {"name": "l", "rect": [0, 0, 400, 200],
               "components": [{"type": "Label", "text": "[b]Hi[/b]\nthere", "size": 60, "align": "left", "color": [1, 2, 3, 255]}]}]})");
    RecordingRenderer r;
    eng->draw(r);
    ASSERT_EQ(r.calls.size(), 1u);
    EXPECT_EQ(r.calls[0].what, "text [b]Hi[/b]\nthere");
    // The scale works about the box's centre, (200, 100), so 400x200 shrinks to 200x100 starting
    // at (100, 50). The text size is halved with it, from 60 to 30.
    EXPECT_EQ(r.calls[0].dst, (Rect{100, 50, 200, 100}));
    EXPECT_FLOAT_EQ(r.calls[0].style.size, 30);
    EXPECT_EQ(r.calls[0].style.align, engine::TextAlign::Left);
    EXPECT_EQ(r.calls[0].style.color.b, 3);
    at("box/l").get<engine::ui::Label>()->setText("");
    r.calls.clear();
    eng->draw(r);
    EXPECT_TRUE(r.calls.empty());
}

TEST_F(UiTest, SpriteAndLabelSceneDataMistakesFailTheLoad) {
    // Each entry goes inside the brackets of a "nodes" list, which lets the last one close its
    // first node and add a second. That "other" exists, but as a sibling of the panel and not
    // inside it.
    const char* bad[] = {
        R"({"name": "x", "components": [{"type": "Sprite", "fit": "zoom"}]})",
        R"({"name": "x", "components": [{"type": "Sprite", "color": [1, 2, 3]}]})",
        R"({"name": "x", "components": [{"type": "Sprite", "color": [1, 2, 3, 300]}]})",
        R"({"name": "x", "components": [{"type": "Label", "align": "middle"}]})",
        R"({"name": "x", "components": [{"type": "Label", "size": "big"}]})",
        R"({"name": "x", "components": [{"type": "Drag", "target": "nowhere"}]})",
        R"({"name": "x", "components": [{"type": "Grid", "padding": [1, 2, 3]}]})",
        R"({"name": "x", "components": [{"type": "ScrollPanel", "direction": "diagonal"}]})",
        R"({"name": "x", "components": [{"type": "ScrollPanel", "content": "other"}]}, {"name": "other"})",
    };
    for (const char* nodes : bad) {
        engine::Log::Capture log;
        const engine::Status loaded = eng->loadSceneFromText("T", std::string(R"({"nodes": [)") + nodes + "]}",
                                                             "T.json");
        EXPECT_FALSE(loaded) << nodes;
        // The mistake comes back in the returned status alone; the log stays empty.
        EXPECT_THAT(log.lines(), ::testing::IsEmpty()) << nodes;
        EXPECT_THAT(loaded.error(), ::testing::HasSubstr("node \"x\"")) << nodes;
    }
}
