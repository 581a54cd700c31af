// Button handlers: a press finds its handler in the component's table, collected once from
// its bind(), and a copied tree's handlers act on the copies.
#include <gmock/gmock.h>

#include "EngineFixture.h"

using namespace enginetest;
using engine::Node;

namespace {

// Declares the handler "OnPress"; counts its presses and the runs of its bind().
class Pressable : public engine::ComponentOf<Pressable> {
public:
    static constexpr const char* kTypeName = "Pressable";
    int binds = 0;
    std::vector<std::string> senders;
    void bind(engine::Binder& b) override {
        ++binds;
        b.handler("OnPress", [this](Node& sender) { senders.push_back(sender.name()); });
    }
};

}  // namespace

class HandlerTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Engine::registerComponent<Pressable>();
    }
    // Presses every handler that the Probe on node `button` names in "onPoke".
    static void poke(Node& button) {
        for (const engine::HandlerRef& ref : button.get<Probe>()->onPoke) ref(button);
    }
};

TEST_F(HandlerTest, APressRunsItsHandlerWithoutBindingTheComponentAgain) {
    ASSERT_TRUE(eng->loadSceneFromText("S", R"({"nodes": [{"name": "screen",
        "components": [{"type": "Pressable"}],
        "children": [{"name": "button", "components": [{"type": "Probe", "onPoke": "OnPress"}]}]}]})",
                                       "S.json"));
    Node& screen = *eng->sceneRoot()->findChild("screen");
    auto& pressable = *screen.get<Pressable>();
    const int bindsLoaded = pressable.binds;
    for (int i = 0; i < 3; ++i) poke(*screen.findChild("button"));
    EXPECT_THAT(pressable.senders, ::testing::ElementsAre("button", "button", "button"));
    EXPECT_EQ(pressable.binds, bindsLoaded);
    EXPECT_TRUE(pressable.invokeHandler("OnPress", screen));
    EXPECT_FALSE(pressable.invokeHandler("OnNothing", screen));
    EXPECT_EQ(pressable.binds, bindsLoaded);
}

TEST_F(HandlerTest, ACopysButtonsPressTheCopysHandlers) {
    ASSERT_TRUE(eng->loadSceneFromText("S", R"({"nodes": [
        {"name": "parent"},
        {"name": "card", "active": false, "components": [{"type": "Pressable"}],
         "children": [{"name": "button", "components": [{"type": "Probe", "onPoke": "OnPress"}]}]}]})",
                                       "S.json"));
    Node& card = *eng->sceneRoot()->findChild("card");
    // The template's table was collected as its button was bound: the copy collects its own.
    Node* copy = eng->instantiate(card, *eng->sceneRoot()->findChild("parent"));
    copy->findChild("button")->setName("copied");
    poke(*copy->findChild("copied"));
    poke(*card.findChild("button"));
    EXPECT_THAT(copy->get<Pressable>()->senders, ::testing::ElementsAre("copied"));
    EXPECT_THAT(card.get<Pressable>()->senders, ::testing::ElementsAre("button"));
}
