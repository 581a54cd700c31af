#include "core/Engine.h"

#include <algorithm>
#include <nlohmann/json.hpp>  // complete for the generators' registry
#include <utility>

#include "DrawTree.h"
#include "SceneLoader.h"
#include "TreeWalk.h"
#include "core/Clock.h"
#include "core/Log.h"
#include "ports/DeviceServices.h"
#include "ports/Services.h"

namespace engine {

namespace {

// Every component of a tree, in tree order (a copy: callbacks may change the tree).
std::vector<Component*> componentsUnder(Node& root) {
    std::vector<Component*> all;
    walkTree(root, [&](Node& n) {
        for (auto& c : n.components()) all.push_back(c.get());
        return Walk::Into;
    });
    return all;
}

}  // namespace

Engine::Engine(Resources& resources, Prefs& prefs)
    : resources_(resources), prefs_(prefs), persistentRoot_(std::make_unique<Node>("")) {
    persistentRoot_->attach(this);
}

Engine::~Engine() {
    routines_.clear();
    router_.shutDown();
    work_.clear();
    treeChanged();
    sceneRoot_.reset();
    persistentRoot_.reset();
    doomed_.clear();
}

void Engine::registerComponent(const std::string& name, ComponentFactory make) {
    Context::current().componentTypes()[name] = std::move(make);
}
void Engine::registerGenerator(const std::string& name, SceneGenerator gen) {
    Context::current().sceneGenerators()[name] = std::move(gen);
}

void Engine::loadScene(const std::string& name) {
    if (!Resources::isSafePath(name) || !resources_.readText("scenes/" + name + ".json")) {
        Log::line("Scene \"" + name + "\" not found");
        return;
    }
    pendingScene_ = name;
}

Status Engine::loadSceneNow(const std::string& name) {
    std::optional<std::string> text;
    if (Resources::isSafePath(name)) text = resources_.readText("scenes/" + name + ".json");
    if (!text) return Failure{"Scene \"" + name + "\" not found"};
    return loadSceneFromText(name, *text, "assets/scenes/" + name + ".json");
}

Status Engine::loadSceneFromText(const std::string& name, const std::string& text, const std::string& file) {
    auto root = SceneLoader(*this).build(text, file);
    if (!root) return Failure{"Scene load failed: " + root.error()};
    replaceScene(std::move(*root), name);
    return {};
}

void Engine::replaceScene(std::unique_ptr<Node> root, const std::string& name) {
    if (sceneRoot_) {
        std::unique_ptr<Node> old = std::move(sceneRoot_);
        std::vector<Component*> all = componentsUnder(*old);
        for (auto* c : all)
            if (c->enabledCalled_) {
                c->enabledCalled_ = false;
                c->onDisable();
            }
        for (auto* c : all) {
            stopRoutines(c);
            if (c->awoken_) c->onDestroy();
        }
        for (auto* c : all) router_.forget(c);
        router_.nodesGoing(*old);
        old.reset();
    }
    sceneRoot_ = std::move(root);
    work_.sceneReplaced();
    activeScene_ = name;
    treeChanged();
    sceneRoot_->attach(this);
    nodeEntered(*sceneRoot_);
}

void Engine::nodeEntered(Node& node) {
    // Awake for every component on an active node first, then onEnable for the enabled ones.
    std::vector<Component*> all = componentsUnder(node);
    for (auto* c : all) {
        if (c->awoken_ || c->node().destroyed() || !c->node().activeInHierarchy()) continue;
        c->awoken_ = true;
        c->awake();
    }
    for (auto* c : all) {
        if (c->node().destroyed()) continue;
        if (c->isActiveAndEnabled() && !c->enabledCalled_) c->callOnEnable();
    }
}

void Engine::dontDestroyOnLoad(Node& node) {
    if (node.engine() != this) return;
    Node* top = &node;
    if (top->parent() == persistentRoot_.get()) return;
    Node* parent = top->parent();
    if (!parent) return;
    auto owned = parent->detachChild(top);
    top->parent_ = persistentRoot_.get();
    persistentRoot_->children_.push_back(std::move(owned));
    treeChanged();
}

Node* Engine::instantiate(const Node& templ, Node& parent) {
    auto copy = templ.cloneTree();
    Node* raw = copy.get();
    raw->destroyed_ = false;
    parent.addChild(std::move(copy));
    return raw;
}

Node* Engine::instantiatePrefab(const std::string& name, Node& parent) {
    const std::string file = "assets/prefabs/" + name + ".json";
    std::optional<std::string> text;
    if (Resources::isSafePath(name)) text = resources_.readText("prefabs/" + name + ".json");
    if (!text) {
        Log::line("Prefab load failed: " + file + ": not found");
        return nullptr;
    }
    auto root = SceneLoader(*this).build(*text, file);
    if (!root || (*root)->children().empty()) {
        Log::line("Prefab load failed: " + (root ? file + ": no nodes" : root.error()));
        return nullptr;
    }
    Node& top = **root;
    Node* first = top.children().front().get();
    while (!top.children().empty()) parent.addChild(top.detachChild(top.children().front().get()));
    return first;
}

void Engine::scheduleDestroy(std::unique_ptr<Node> node) {
    if (!node) return;
    router_.nodesGoing(*node);
    for (Component* c : componentsUnder(*node)) {
        stopRoutines(c);
        router_.forget(c);
    }
    doomed_.push_back(std::move(node));
}

void Engine::step(float dt) {
    ++frame_;
    router_.beginFrame();
    // 1. Time, and what the device answered since the last frame, before anything of this
    //    frame runs.
    Clock::get().advance(dt);
    if (services_)
        if (DeviceServices* d = services_->devices()) d->deliverResults();
    // 2. Starts.
    work_.runStarts();
    // 3. The pointer.
    router_.dispatchPointer();
    // 4. The navigator, before any update: what it takes out of the input (a Back it used up)
    //    the screens never see.
    router_.navigate();
    // 5. The updates, each seeing the frame's keys only if it lies under the overlay of the
    //    frame's start, when there was one.
    work_.runUpdates(dt, persistentRoot_.get(), [this](const Component& c) { router_.keysFor(c); });
    router_.updatesDone();
    // 6. Routines.
    routines_.run(frame_);
    // 7. The end of the frame.
    router_.endFrame();
    finishFrame();
}

double Engine::nextDueIn() const {
    if (pendingScene_ || router_.pointerHeld()) return 0;
    // The device layer's results are handed over at the start of a frame.
    double due = Component::kNever;
    if (services_)
        if (const DeviceServices* d = services_->devices()) due = d->dueIn();
    if (work_.startsWaiting()) return 0;
    due = std::min({due, routines_.dueIn(), router_.navigatorDueIn(), work_.updatesDueIn()});
    return due;
}

void Engine::finishFrame() {
    while (!doomed_.empty()) {
        auto doomed = std::exchange(doomed_, {});
        for (auto& n : doomed)
            for (Component* c : componentsUnder(*n))
                if (c->awoken_) c->onDestroy();
        doomed.clear();
    }
    if (pendingScene_) {
        std::string name = std::move(*pendingScene_);
        pendingScene_.reset();
        // The new scene starts at once, so that the frame drawn next shows it as its
        // start() left it (an entrance already under way, the figure dressed), not as loaded.
        if (const Status loaded = loadSceneNow(name); loaded) work_.runStarts();
        else Log::line(loaded.error());
    }
}

void Engine::draw(Renderer& r) {
    if (sceneRoot_) drawTree(*sceneRoot_, r);
    drawTree(*persistentRoot_, r);
    router_.drawNavigator(r);
}

Component* Engine::findComponent(const std::function<bool(const Component&)>& pick) const {
    Component* found = nullptr;
    auto visit = [&](Node& n) {
        for (auto& c : n.components())
            if (pick(*c)) {
                found = c.get();
                return Walk::Stop;
            }
        return Walk::Into;
    };
    for (Node* root : {sceneRoot_.get(), persistentRoot_.get()})
        if (root && !walkTree(*root, visit)) return found;
    return nullptr;
}

Component* Engine::activeController() const {
    return findComponent([](const Component& c) { return c.isSceneController(); });
}

}  // namespace engine
