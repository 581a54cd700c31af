#include "core/Engine.h"

#include <algorithm>
#include <nlohmann/json.hpp>  // complete for the generators' registry
#include <set>
#include <utility>

#include "SceneLoader.h"
#include "TreeWalk.h"
#include "core/Binder.h"
#include "core/Clock.h"
#include "core/Log.h"
#include "ports/DeviceServices.h"
#include "ports/Renderer.h"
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
    navigator_.reset();
    for (auto* list : {&toStart_, &toUpdate_})
        for (Component* c : std::exchange(*list, {}))
            if (c) c->toStart_ = c->toUpdate_ = false;
    pointerOwner_ = hovered_ = nullptr;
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
    if (!text) {
        Log::line("Scene \"" + name + "\" not found");
        lastLoadError_ = "no scene " + name;
        return Failure{lastLoadError_};
    }
    return loadSceneFromText(name, *text, "assets/scenes/" + name + ".json");
}

Status Engine::loadSceneFromText(const std::string& name, const std::string& text, const std::string& file) {
    auto root = SceneLoader(*this).build(text, file);
    if (!root) {
        lastLoadError_ = root.error();
        Log::line("Scene load failed: " + root.error());
        return std::move(root).failure();
    }
    lastLoadError_.clear();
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
        for (auto* c : all) dropPointerRefs(c);
        if (modal_ && isUnder(*modal_, old.get())) modal_ = nullptr;
        old.reset();
    }
    sceneRoot_ = std::move(root);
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

bool Engine::isUnder(const Node& n, const Node* top) {
    for (const Node* p = &n; p; p = p->parent())
        if (p == top) return true;
    return false;
}

void Engine::scheduleDestroy(std::unique_ptr<Node> node) {
    if (!node) return;
    if (modal_ && isUnder(*modal_, node.get())) modal_ = nullptr;
    for (Component* c : componentsUnder(*node)) {
        stopRoutines(c);
        dropPointerRefs(c);
    }
    doomed_.push_back(std::move(node));
}

void Engine::addRoutine(Component* owner, Routine routine) {
    double wait = routine.waitSeconds();
    routines_.push_back({owner, std::move(routine), Clock::get().gameTime() + wait, frame_ + 1});
}

void Engine::stopRoutines(Component* owner) {
    for (auto& r : routines_)
        if (r.owner == owner) r.owner = nullptr;  // dropped after the running resume returns
}

void Engine::runRoutines() {
    const double now = Clock::get().gameTime();
    const size_t count = routines_.size();  // routines started this frame wait for the next
    for (size_t i = 0; i < count; ++i) {
        if (!routines_[i].owner) continue;
        if (frame_ < routines_[i].readyFrame || now + 1e-9 < routines_[i].wakeAt) continue;
        // Resuming may start new routines and so move the vector's storage: take the
        // routine out while it runs.
        Routine running = std::move(routines_[i].routine);
        running.resume();
        if (!routines_[i].owner || running.done()) {
            routines_[i].owner = nullptr;
            continue;  // `running` is destroyed here, after its resume returned
        }
        routines_[i].wakeAt = now + running.waitSeconds();
        routines_[i].readyFrame = frame_ + 1;
        routines_[i].routine = std::move(running);
    }
    std::erase_if(routines_, [](const RoutineSlot& r) { return r.owner == nullptr; });
}

void Engine::listWork(Component& c) {
    if (!c.started_) {
        if (!c.toStart_) {
            c.toStart_ = true;
            toStart_.push_back(&c);
        }
    } else if (c.updates_ && !c.toUpdate_) {
        c.toUpdate_ = true;
        toUpdate_.push_back(&c);
        updatesUntidy_ = true;
    }
}

void Engine::unlist(Component& c) {
    if (c.toStart_) *std::find(toStart_.begin(), toStart_.end(), &c) = nullptr;
    if (c.toUpdate_) {
        *std::find(toUpdate_.begin(), toUpdate_.end(), &c) = nullptr;
        updatesUntidy_ = true;
    }
    c.toStart_ = c.toUpdate_ = false;
}

void Engine::runStarts() {
    // Those enabled by a start() wait for the next frame, as do those enabled inside an
    // inactive subtree until it is switched on (their onEnable lists them again).
    const size_t count = toStart_.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = std::exchange(toStart_[i], nullptr);
        if (!c) continue;
        c->toStart_ = false;
        if (c->started_ || !c->isActiveAndEnabled()) continue;
        c->started_ = true;
        c->start();
        listWork(*c);
    }
    toStart_.erase(toStart_.begin(), toStart_.begin() + static_cast<std::ptrdiff_t>(count));
}

namespace {

// Where a node lies in tree order: the survivors' root before the scene's, then the index of
// each ancestor among its siblings.
std::vector<size_t> treePlace(const Node& n, const Node* firstRoot) {
    std::vector<size_t> place;
    const Node* at = &n;
    for (; at->parent(); at = at->parent()) {
        const auto& kids = at->parent()->children();
        auto it = std::find_if(kids.begin(), kids.end(), [&](const auto& k) { return k.get() == at; });
        place.push_back(static_cast<size_t>(it - kids.begin()));
    }
    place.push_back(at == firstRoot ? 0 : 1);
    std::reverse(place.begin(), place.end());
    return place;
}

}  // namespace

void Engine::tidyUpdates() {
    if (!updatesUntidy_) return;
    updatesUntidy_ = false;
    std::erase(toUpdate_, nullptr);
    if (toUpdate_.size() < 2) return;
    // Components of one node keep their own order: a stable sort by the node's place.
    std::vector<std::pair<std::vector<size_t>, Component*>> placed;
    placed.reserve(toUpdate_.size());
    for (Component* c : toUpdate_) placed.emplace_back(treePlace(c->node(), persistentRoot_.get()), c);
    std::stable_sort(placed.begin(), placed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t i = 0; i < placed.size(); ++i) toUpdate_[i] = placed[i].second;
}

void Engine::runUpdates(float dt) {
    tidyUpdates();
    Node* sceneAtStart = sceneRoot_.get();
    // While an overlay takes the input, the frame's keys and nav presses are put aside for
    // everyone else.
    std::set<Key> keys;
    std::vector<NavAction> nav;
    bool keysAside = false;
    const size_t count = toUpdate_.size();  // those woken meanwhile are stepped from the next frame
    for (size_t i = 0; i < count; ++i) {
        if (sceneRoot_.get() != sceneAtStart) break;
        Component* c = toUpdate_[i];
        if (!c) continue;
        if (c->isActiveAndEnabled()) {
            const bool hide = frameModal_ && !isUnder(c->node(), frameModal_);
            if (hide != keysAside) {
                if (hide) {
                    keys = std::exchange(input_.keysDown, {});
                    nav = std::exchange(input_.nav, {});
                } else {
                    input_.keysDown = std::move(keys);
                    input_.nav = std::move(nav);
                }
                keysAside = hide;
            }
            c->update(dt);
            if (toUpdate_[i] != c) continue;  // gone in its own update()
            if (c->updates_ && !(c->reportsWork_ && c->updateDueIn() == Component::kNever)) continue;
        }
        // Idle, or switched off (its onEnable lists it again).
        c->toUpdate_ = false;
        toUpdate_[i] = nullptr;
        updatesUntidy_ = true;
    }
    if (keysAside) {
        input_.keysDown = std::move(keys);
        input_.nav = std::move(nav);
    }
}

Component* Engine::hitTest(Vec2 p) const {
    // The topmost first: children last to first, each before its parent's own components.
    Component* hit = nullptr;
    auto own = [&](Node& n) {
        for (auto it = n.components().rbegin(); it != n.components().rend(); ++it)
            if ((*it)->enabled() && (*it)->acceptsPointer(p)) {
                hit = it->get();
                return Walk::Stop;
            }
        return Walk::Skip;
    };
    auto enter = [&](Node& n) {
        if (!n.activeSelf()) return Walk::Skip;
        // A clipping node's children take no pointer outside it.
        if (n.clipsChildren() && !n.worldRect().contains(p)) return own(n);
        return Walk::Into;
    };
    if (modal_) {
        walkTree<Order::Backward>(*modal_, enter, own);
        return hit;
    }
    for (Node* root : {persistentRoot_.get(), sceneRoot_.get()})
        if (root && !walkTree<Order::Backward>(*root, enter, own)) return hit;
    return nullptr;
}

void Engine::capturePointer(Component* c) {
    if (pointerOwner_ == c) return;
    pointerOwner_ = c;
    if (!c) return;
    c->wake();
    c->onPointerDown(pointerEvent_);
}

void Engine::dropPointerRefs(const Component* c) {
    if (pointerOwner_ == c) pointerOwner_ = nullptr;
    if (hovered_ == c) hovered_ = nullptr;
    if (navigator_) navigator_->forget(c);
}

void Engine::updateHover() {
    // One hit test a frame, only while a mouse rests over the game and nothing is held.
    Component* now = input_.hovering && !input_.pointerDown && !pointerOwner_ ? hitTest(input_.pointer) : nullptr;
    if (now == hovered_) return;
    Component* was = std::exchange(hovered_, now);
    if (was) {
        was->wake();
        was->onHover(false);
    }
    if (now) {
        now->wake();
        now->onHover(true);
    }
}

void Engine::dispatchPointer() {
    Input& in = input_;
    if (in.pressed) {
        pointerEvent_ = {in.pointer, in.pointer};
        pointerOwner_ = hitTest(in.pointer);
        if (pointerOwner_) {
            pointerOwner_->wake();
            pointerOwner_->onPointerDown(pointerEvent_);
        }
    }
    if (pointerOwner_ && (in.pointerDown || in.released) && !(pointerEvent_.position == in.pointer)) {
        pointerEvent_.position = in.pointer;
        pointerOwner_->wake();
        pointerOwner_->onPointerMove(pointerEvent_);
    }
    if (in.released && pointerOwner_) {
        Component* owner = std::exchange(pointerOwner_, nullptr);
        pointerEvent_.position = in.pointer;
        owner->wake();
        owner->onPointerUp(pointerEvent_, owner->enabled() && owner->acceptsPointer(in.pointer));
    }
    if (in.wheel != 0) {
        if (Component* c = hitTest(in.pointer)) {
            for (Node* n = &c->node(); n; n = n->parent()) {
                bool used = false;
                for (auto& comp : n->components())
                    if (comp->isActiveAndEnabled() && comp->onWheel(in.wheel)) {
                        comp->wake();  // a wheel that scrolls has work for its update()
                        used = true;
                        break;
                    }
                if (used) break;
            }
        }
    }
    updateHover();
}

void Engine::step(float dt) {
    ++frame_;
    // The overlay of the frame's start keeps the frame's keys even if a press closes it.
    frameModal_ = modal_;
    Clock::get().advance(dt);
    // What the device answered since the last frame, before anything of this frame runs.
    if (services_)
        if (DeviceServices* d = services_->devices()) d->deliverResults();
    runStarts();
    dispatchPointer();
    if (navigator_) navigator_->navigate(input_);
    runUpdates(dt);
    runRoutines();
    input_.clearFrameEvents();
    finishFrame();
}

double Engine::nextDueIn() const {
    if (pendingScene_ || input_.pointerDown || pointerOwner_) return 0;
    const double now = Clock::get().gameTime();
    double due = Component::kNever;
    // The device layer's results are handed over at the start of a frame.
    if (services_)
        if (const DeviceServices* d = services_->devices()) due = d->dueIn();
    for (const auto& r : routines_)
        if (r.owner) due = std::min(due, std::max(0.0, r.wakeAt - now));
    if (navigator_) due = std::min(due, navigator_->dueIn());
    for (const Component* c : toStart_)
        if (c && c->isActiveAndEnabled()) return 0;
    for (const Component* c : toUpdate_)
        if (c && c->updates_ && c->isActiveAndEnabled()) due = std::min(due, c->updateDueIn());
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
        if (loadSceneNow(name)) runStarts();
    }
}

namespace {
// The screen and half a screen around it: what the renderer draws or makes ahead.
constexpr Rect kDrawReach{-kDesignWidth / 2, -kDesignHeight / 2, 2 * kDesignWidth, 2 * kDesignHeight};
}  // namespace

void Engine::drawTree(Node& n, Renderer& r) {
    if (!n.activeSelf()) return;
    const bool rescaled = n.drawnScale() != 1.0f;
    if (rescaled) r.pushScale(n.worldRect(), n.drawnScale());
    drawScaled(n, r);
    if (rescaled) r.popScale();
}

void Engine::drawScaled(Node& n, Renderer& r) {
    const bool group = n.cachedAsPicture(), clips = n.clipsChildren();
    const Rect rect = group || clips ? n.worldRect() : Rect{};
    if (group && !r.beginGroup(rect)) return;  // nothing of it shows
    for (auto& c : n.components())
        if (c->enabled()) c->draw(r);
    const auto& kids = n.children();
    // Children cut to a rectangle far off the screen cannot show, now or soon.
    const bool clippedAway = clips && rect.intersect(kDrawReach).empty();
    if (!kids.empty() && !clippedAway) {
        size_t first = 0, last = kids.size();
        for (auto& c : n.components())
            if (c->enabled()) {
                const auto [from, to] = c->childrenIn(kDrawReach);
                first = std::max(first, from);
                last = std::min(last, to);
            }
        if (clips) r.pushClip(rect);
        for (size_t i = first; i < last; ++i) drawTree(*kids[i], r);
        if (clips) r.popClip();
    }
    if (group) r.endGroup();
}

void Engine::draw(Renderer& r) {
    if (sceneRoot_) drawTree(*sceneRoot_, r);
    drawTree(*persistentRoot_, r);
    if (navigator_) navigator_->draw(r);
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

Component* Engine::resolveHandler(Node& from, const std::string& name) {
    return findHandler(from, sceneRoot_.get(), name);
}

}  // namespace engine
