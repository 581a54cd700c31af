// Where a frame's key and controller presses go: the navigator has its turn before any
// update, so what it takes out of the input no screen sees; an overlay keeps the frame's
// presses from the screen beneath it.
#include <gmock/gmock.h>

#include "EngineFixture.h"
#include "core/Input.h"
#include "core/Navigator.h"

using namespace enginetest;
using engine::NavAction;
using ::testing::ElementsAre;

namespace {

// Writes down, each update, the presses it saw.
class PressReader : public engine::ComponentOf<PressReader> {
public:
    static constexpr const char* kTypeName = "PressReader";
    std::vector<NavAction> seen;
    void update(float) override {
        for (NavAction a : engine().input().navPresses()) seen.push_back(a);
    }
};

// Uses every Back up wholly, as the focus does when Back puts a carried sticker down.
class BackTaker : public engine::Navigator {
public:
    explicit BackTaker(std::vector<NavAction>& seen) : seen_(seen) {}
    void navigate(engine::Input& in) override {
        for (NavAction a : in.navPresses()) seen_.push_back(a);
        std::erase(in.nav, NavAction::Back);
    }

private:
    std::vector<NavAction>& seen_;
};

}  // namespace

class InputRoutingTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Engine::registerComponent<PressReader>();
        ASSERT_TRUE(eng->loadSceneFromText("S", R"({"nodes": [
            {"name": "screen", "components": [{"type": "PressReader"}]},
            {"name": "overlay", "children": [{"name": "close", "components": [{"type": "PressReader"}]}]}]})",
                                           "S.json"));
        frames(1);
    }
    PressReader& reader(const char* path) { return *eng->sceneRoot()->findOrNull(path)->get<PressReader>(); }
    void press(std::vector<NavAction> presses) {
        eng->input().nav = std::move(presses);
        frames(1);
    }
};

TEST_F(InputRoutingTest, TheNavigatorTakesItsPressesBeforeAnyUpdate) {
    std::vector<NavAction> navigated;
    eng->setNavigator(std::make_unique<BackTaker>(navigated));
    press({NavAction::Accept, NavAction::Back});
    EXPECT_THAT(navigated, ElementsAre(NavAction::Accept, NavAction::Back));
    EXPECT_THAT(reader("screen").seen, ElementsAre(NavAction::Accept)) << "the Back the navigator used up";
}

TEST_F(InputRoutingTest, AnOverlayKeepsTheFramesPressesFromTheScreenBeneath) {
    eng->setModal(eng->sceneRoot()->findChild("overlay"));
    press({NavAction::Back});
    EXPECT_TRUE(reader("screen").seen.empty());
    EXPECT_THAT(reader("overlay/close").seen, ElementsAre(NavAction::Back));
    eng->setModal(nullptr);
    press({NavAction::Undo});
    EXPECT_THAT(reader("screen").seen, ElementsAre(NavAction::Undo));
}
