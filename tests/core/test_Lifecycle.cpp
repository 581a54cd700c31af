// Lifecycle order, scene replacement with survivors, instantiate and destroy.
#include <gmock/gmock.h>

#include "EngineFixture.h"

using namespace enginetest;
using engine::Node;
using ::testing::ElementsAre;

TEST_F(EngineTest, LifecycleOrderIncludingNodesCreatedInactive) {
    ASSERT_TRUE(eng->loadSceneFromText("S", R"({"nodes": [
        {"name": "a", "components": [{"type": "Probe", "tag": "a"}]},
        {"name": "b", "active": false, "components": [{"type": "Probe", "tag": "b"}]}
    ]})",
                                       "S.json"));
    // Only the active node wakes during the load, and its start waits for the first frame. Node b
    // leaves no event at all until it is switched on.
    EXPECT_THAT(events(), ElementsAre("a.awake", "a.onEnable"));
    events().clear();
    frames(1);
    EXPECT_THAT(events(), ElementsAre("a.start", "a.update"));
    events().clear();
    // The inactive node starts before its first update once it is switched on.
    eng->sceneRoot()->findChild("b")->setActive(true);
    frames(1);
    // Pending starts run before the updates of the frame, so b.start comes ahead of a.update
    // although a stands first in the tree.
    EXPECT_THAT(events(), ElementsAre("b.awake", "b.onEnable", "b.start", "a.update", "b.update"));
    events().clear();
    // Destroying disables the component at once but puts onDestroy off until after the next
    // frame's updates. In that frame a is no longer updated, while b still is.
    eng->sceneRoot()->findChild("a")->destroy();
    EXPECT_THAT(events(), ElementsAre("a.onDisable"));
    frames(1);
    EXPECT_THAT(events(), ElementsAre("a.onDisable", "b.update", "a.onDestroy"));
}

TEST_F(EngineTest, SceneLoadIsDeferredAndSurvivorsLiveOn) {
    // The keeper's "keep" flag moves its node under the persistent root, out of reach of the scene
    // replacement.
    writeAsset("scenes/One.json", R"({"nodes": [
        {"name": "keeper", "components": [{"type": "Probe", "tag": "keeper", "keep": true}]},
        {"name": "one", "components": [{"type": "Probe", "tag": "one"}]}]})");
    writeAsset("scenes/Two.json", R"({"nodes": [{"name": "two", "components": [{"type": "Probe", "tag": "two"}]}]})");
    ASSERT_TRUE(eng->loadSceneNow("One"));
    frames(1);
    events().clear();
    eng->loadScene("Two");
    EXPECT_EQ(eng->activeSceneName(), "One");  // replaced only at the end of the frame
    frames(1);
    EXPECT_EQ(eng->activeSceneName(), "Two");
    // The new scene starts in the frame that loads it, so that frame is drawn started.
    EXPECT_THAT(events(), ElementsAre("keeper.update", "one.update", "one.onDisable", "one.onDestroy", "two.awake",
                                      "two.onEnable", "two.start"));
    EXPECT_NE(eng->persistentRoot()->findChild("keeper"), nullptr);
    EXPECT_NE(eng->findObjectOfType<Probe>(), nullptr);
}

TEST_F(EngineTest, UnknownSceneNameKeepsTheCurrentScene) {
    writeAsset("scenes/One.json", R"({"nodes": [{"name": "one"}]})");
    ASSERT_TRUE(eng->loadSceneNow("One"));
    // Opened before the request, so the message is caught whether it is written by the call or
    // during the frame.
    engine::Log::Capture log;
    eng->loadScene("Nowhere");
    frames(1);
    EXPECT_EQ(eng->activeSceneName(), "One");
    EXPECT_THAT(log.lines(), ElementsAre("Scene \"Nowhere\" not found"));
}

TEST_F(EngineTest, InstantiateCopiesATemplateWithItsReferencesInsideTheCopy) {
    // Probe's "other" is given as a path through the template, "tpl/inner", which makes it a
    // reference that has to be redirected in a copy.
    ASSERT_TRUE(eng->loadSceneFromText("S", R"({"nodes": [
        {"name": "parent", "rect": [100, 100, 400, 400]},
        {"name": "tpl", "rect": [10, 20, 50, 60], "active": false, "children": [
            {"name": "inner"},
            {"name": "probe", "components": [{"type": "Probe", "tag": "t", "other": "tpl/inner"}]}]}
    ]})",
                                       "S.json"));
    Node* tpl = eng->sceneRoot()->findChild("tpl");
    Node* parent = eng->sceneRoot()->findChild("parent");
    EXPECT_TRUE(events().empty()) << "a template on an inactive node does not wake";
    // The copy takes over the template's inactive state, so the caller can set it up before
    // setActive(true) wakes it.
    Node* copy = eng->instantiate(*tpl, *parent);
    EXPECT_TRUE(events().empty()) << "an inactive copy does not wake either";
    copy->setActive(true);
    EXPECT_THAT(events(), ElementsAre("t.awake", "t.onEnable"));
    EXPECT_EQ(copy->localRect(), (engine::Rect{10, 20, 50, 60}));
    // The local rect is copied as it is and counted from the new parent's corner: 100 + 10 and 100
    // + 20 give 110, 120, with the size unchanged.
    EXPECT_EQ(copy->worldRect(), (engine::Rect{110, 120, 50, 60}));
    auto* probe = copy->findChild("probe")->get<Probe>();
    EXPECT_EQ(probe->other, copy->findChild("inner"));  // not the template's child
    auto* original = tpl->findChild("probe")->get<Probe>();
    // Copying redirects the reference in the copy only; the template still points at its own
    // child.
    EXPECT_EQ(original->other, tpl->findChild("inner"));
}

TEST_F(EngineTest, HandlersResolveOnTheNodeThenTheScene) {
    ASSERT_TRUE(eng->loadSceneFromText("S", R"({"nodes": [
        {"name": "ctl", "components": [{"type": "Probe", "tag": "ctl"}]}]})",
                                       "S.json"));
    Node* ctl = eng->sceneRoot()->findChild("ctl");
    // The search starts at the scene root, and the one component of this scene sits on ctl, so the
    // handler is found further down in the scene.
    engine::Component* target = engine::findHandler(*eng->sceneRoot(), eng->sceneRoot(), "OnButtonPoke");
    ASSERT_NE(target, nullptr);
    EXPECT_TRUE(target->invokeHandler("OnButtonPoke", *ctl));
    EXPECT_EQ(ctl->get<Probe>()->clicks, 1);
    // A name that nobody handles gives null, so a caller has to check the result before invoking
    // it.
    EXPECT_EQ(engine::findHandler(*ctl, eng->sceneRoot(), "OnButtonNothing"), nullptr);
}

TEST_F(EngineTest, FindObjectOfTypeFollowsTheTreesAsTheyChange) {
    ASSERT_TRUE(eng->loadSceneFromText("S", R"({"nodes": [
        {"name": "plain"},
        {"name": "tpl", "active": false, "components": [{"type": "Probe", "tag": "t"}]}
    ]})",
                                       "S.json"));
    Node* tpl = eng->sceneRoot()->findChild("tpl");
    auto* inTemplate = tpl->get<Probe>();
    EXPECT_EQ(eng->findObjectOfType<Probe>(), inTemplate);  // inactive ones count
    EXPECT_EQ(eng->findObjectOfType<Probe>(), inTemplate);
    tpl->destroy();
    // No frame has run since destroy(), so the lookup must drop the component at the call itself
    // and not when the node is finally removed.
    EXPECT_EQ(eng->findObjectOfType<Probe>(), nullptr) << "gone with its node, at once";
    Node* plain = eng->sceneRoot()->findChild("plain");
    // The node takes ownership of the component, and the returned pointer is only for looking at
    // it.
    auto* added = plain->add(std::make_unique<Probe>());
    EXPECT_EQ(eng->findObjectOfType<Probe>(), added);
    frames(1);
    writeAsset("scenes/Empty.json", R"({"nodes": []})");
    ASSERT_TRUE(eng->loadSceneNow("Empty"));
    // Replacing the scene takes the added probe away too, so an earlier answer must not survive
    // the load.
    EXPECT_EQ(eng->findObjectOfType<Probe>(), nullptr);
}

TEST_F(EngineTest, SwitchingANodeOffAndOnDisablesAndEnablesItsWholeSubtree) {
    ASSERT_TRUE(eng->loadSceneFromText("S", R"({"nodes": [
        {"name": "a", "components": [{"type": "Probe", "tag": "a"}], "children": [
            {"name": "b", "components": [{"type": "Probe", "tag": "b"}]},
            {"name": "off", "active": false, "components": [{"type": "Probe", "tag": "off"}]}]}]})",
                                       "S.json"));
    frames(1);
    events().clear();
    Node* a = eng->sceneRoot()->findChild("a");
    a->setActive(false);
    // The parent is told before its child. The node "off" was never enabled, so it has nothing to
    // disable.
    EXPECT_THAT(events(), ElementsAre("a.onDisable", "b.onDisable"));
    frames(1);
    EXPECT_THAT(events(), ElementsAre("a.onDisable", "b.onDisable")) << "no update while off";
    events().clear();
    a->setActive(true);
    frames(1);
    // Neither awake nor start comes a second time, as each runs once per component. The node "off"
    // keeps its own inactive flag, so switching its parent on does not wake it.
    EXPECT_THAT(events(), ElementsAre("a.onEnable", "b.onEnable", "a.update", "b.update"));
}
