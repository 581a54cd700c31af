#include "core/Engine.h"

#include <algorithm>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <utility>

#include "core/Binder.h"
#include "core/Clock.h"
#include "core/JsonText.h"
#include "core/Log.h"
#include "ports/DeviceServices.h"
#include "ports/Renderer.h"
#include "ports/Services.h"

namespace engine {

namespace {

std::map<std::string, Engine::Factory>& factories() {
    static std::map<std::string, Engine::Factory> f;
    return f;
}
std::map<std::string, SceneGenerator>& generators() {
    static std::map<std::string, SceneGenerator> g;
    return g;
}

using json = nlohmann::json;

// Expands prefab includes and generated entries into plain node entries.
bool expandEntries(const json& entries, json& out, Engine& engine, const std::string& file, std::string& error,
                   int depth) {
    if (depth > 16) {
        error = file + ": includes nest too deeply";
        return false;
    }
    if (!entries.is_array()) {
        error = file + ": expected a list of nodes, got " + entries.dump().substr(0, 80);
        return false;
    }
    for (const auto& e : entries) {
        if (!e.is_object()) {
            error = file + ": expected a node object, got " + e.dump().substr(0, 80);
            return false;
        }
        if (e.contains("include")) {
            if (!e["include"].is_string() || !Resources::isSafePath(e["include"].get<std::string>())) {
                error = file + ": \"include\": expected a prefab name, got " + e["include"].dump();
                return false;
            }
            std::string prefab = "prefabs/" + e["include"].get<std::string>() + ".json";
            auto text = engine.resources().readText(prefab);
            if (!text) {
                error = file + ": \"include\": no prefab \"" + e["include"].get<std::string>() + "\"";
                return false;
            }
            if (JsonText::tooDeep(*text)) {
                error = "assets/" + prefab + ": " + JsonText::kTooDeep;
                return false;
            }
            json doc = json::parse(*text, nullptr, false);
            if (doc.is_discarded()) {
                error = "assets/" + prefab + ": not valid JSON";
                return false;
            }
            json nodes = doc.is_object() && doc.contains("nodes") ? doc["nodes"] : (doc.is_array() ? doc : json::array({doc}));
            if (!expandEntries(nodes, out, engine, "assets/" + prefab, error, depth + 1)) return false;
            continue;
        }
        if (e.contains("generate")) {
            auto it = e["generate"].is_string() ? generators().find(e["generate"].get<std::string>()) : generators().end();
            if (it == generators().end()) {
                error = file + ": \"generate\": unknown generator " + e["generate"].dump();
                return false;
            }
            std::string genError;
            json made = it->second(e, engine, genError);
            if (!genError.empty()) {
                error = file + ": \"generate\" " + e["generate"].get<std::string>() + ": " + genError;
                return false;
            }
            if (!expandEntries(made, out, engine, file, error, depth + 1)) return false;
            continue;
        }
        json node = e;
        if (e.contains("children")) {
            json kids = json::array();
            if (!expandEntries(e["children"], kids, engine, file, error, depth + 1)) return false;
            node["children"] = kids;
        }
        out.push_back(node);
    }
    return true;
}

// Every component of a tree, in tree order (a copy: callbacks may change the tree).
std::vector<Component*> componentsUnder(Node& root) {
    std::vector<Component*> all;
    std::function<void(Node&)> collect = [&](Node& n) {
        for (auto& c : n.components()) all.push_back(c.get());
        for (auto& ch : n.children()) collect(*ch);
    };
    collect(root);
    return all;
}

struct PendingBind {
    Component* comp;
    const json* props;
};

bool buildNode(const json& e, Node& parent, std::vector<PendingBind>& binds, const std::string& file,
               std::string& error) {
    static const std::vector<std::string> known = {"name",  "rect",           "active",     "clip",    "scale",
                                                   "alpha", "cacheAsPicture", "components", "children"};
    for (auto it = e.begin(); it != e.end(); ++it) {
        if (std::find(known.begin(), known.end(), it.key()) == known.end()) {
            // The name, when it is text: a node's mistakes may be more than one.
            const auto name = e.find("name");
            const std::string shown = name != e.end() && name->is_string() ? name->get<std::string>() : "?";
            error = file + ": node " + shown + ": \"" + it.key() + "\": unknown field";
            return false;
        }
    }
    if (!e.contains("name") || !e["name"].is_string()) {
        error = file + ": under \"" + parent.path() + "\": \"name\": missing or not text";
        return false;
    }
    auto node = std::make_unique<Node>(e["name"].get<std::string>());
    Node* n = node.get();
    parent.addChild(std::move(node));
    auto where = [&] { return file + ": node \"" + n->path() + "\""; };
    // Numbers of the layout must fit a float: a value beyond one would be infinite.
    auto number = [](const json& j) {
        float f = 0;
        if (!sceneFloat(j, f)) throw std::runtime_error("not a number");
        return f;
    };
    try {
        if (e.contains("rect")) {
            const auto& r = e["rect"];
            if (!r.is_array() || r.size() != 4) throw std::runtime_error("rect");
            n->setLocalRect({number(r[0]), number(r[1]), number(r[2]), number(r[3])});
        }
        if (e.contains("active")) n->setActive(e["active"].get<bool>());
        if (e.contains("clip")) n->setClipsChildren(e["clip"].get<bool>());
        if (e.contains("cacheAsPicture")) n->setCachedAsPicture(e["cacheAsPicture"].get<bool>());
        if (e.contains("scale")) n->setScale(number(e["scale"]));
        if (e.contains("alpha")) n->setAlpha(number(e["alpha"]));
    } catch (const std::exception&) {
        error = where() + ": a layout field (rect, active, clip, scale, alpha, cacheAsPicture) has the wrong kind of value";
        return false;
    }
    if (e.contains("components")) {
        if (!e["components"].is_array()) {
            error = where() + ": \"components\": expected a list";
            return false;
        }
        for (const auto& c : e["components"]) {
            if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
                error = where() + ": \"components\": each needs a \"type\"";
                return false;
            }
            auto f = factories().find(c["type"].get<std::string>());
            if (f == factories().end()) {
                error = where() + ": \"type\": unknown component type \"" + c["type"].get<std::string>() + "\"";
                return false;
            }
            Component* comp = n->addComponent(f->second());
            binds.push_back({comp, &c});
        }
    }
    if (e.contains("children")) {
        for (const auto& k : e["children"])
            if (!buildNode(k, *n, binds, file, error)) return false;
    }
    return true;
}

}  // namespace

Engine::Engine(Resources& resources, Prefs& prefs)
    : resources_(resources), prefs_(prefs), persistentRoot_(std::make_unique<Node>("")) {
    persistentRoot_->attach(this);
}

Engine::~Engine() {
    routines_.clear();
    pointerOwner_ = hovered_ = nullptr;
    inDestroy_ = true;
    treeChanged();
    sceneRoot_.reset();
    persistentRoot_.reset();
    doomed_.clear();
}

void Engine::registerComponent(const std::string& name, Factory make) { factories()[name] = std::move(make); }
void Engine::registerGenerator(const std::string& name, SceneGenerator gen) { generators()[name] = std::move(gen); }

void Engine::loadScene(const std::string& name) {
    if (!Resources::isSafePath(name) || !resources_.readText("scenes/" + name + ".json")) {
        Log::line("Scene \"" + name + "\" not found");
        return;
    }
    pendingScene_ = name;
}

bool Engine::loadSceneNow(const std::string& name) {
    std::optional<std::string> text;
    if (Resources::isSafePath(name)) text = resources_.readText("scenes/" + name + ".json");
    if (!text) {
        Log::line("Scene \"" + name + "\" not found");
        lastLoadError_ = "no scene " + name;
        return false;
    }
    return loadSceneFromText(name, *text, "assets/scenes/" + name + ".json");
}

bool Engine::loadSceneFromText(const std::string& name, const std::string& text, const std::string& file) {
    std::string error;
    auto root = buildScene(name, text, file, error);
    if (!root) {
        lastLoadError_ = error;
        Log::line("Scene load failed: " + error);
        return false;
    }
    lastLoadError_.clear();
    replaceScene(std::move(root), name);
    return true;
}

std::unique_ptr<Node> Engine::buildScene(const std::string&, const std::string& text, const std::string& file,
                                         std::string& error) {
    if (JsonText::tooDeep(text)) {
        error = file + ": " + JsonText::kTooDeep;
        return nullptr;
    }
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        error = file + ": not a valid JSON object";
        return nullptr;
    }
    json entries = json::array();
    if (!expandEntries(doc.value("nodes", json::array()), entries, *this, file, error, 0)) return nullptr;
    auto root = std::make_unique<Node>("");
    root->setLocalRect({0, 0, kDesignWidth, kDesignHeight});
    std::vector<PendingBind> binds;
    for (const auto& e : entries)
        if (!buildNode(e, *root, binds, file, error)) return nullptr;
    for (auto& b : binds) {
        Binder binder(*b.props, *root, b.comp->node(), file,
                      "node \"" + b.comp->node().path() + "\" " + std::string(b.comp->typeName()));
        b.comp->bind(binder);
        binder.checkUnused();
        if (!binder.error().empty()) {
            error = binder.error();
            return nullptr;
        }
    }
    return root;
}

void Engine::replaceScene(std::unique_ptr<Node> root, const std::string& name) {
    if (sceneRoot_) {
        std::unique_ptr<Node> old = std::move(sceneRoot_);
        std::vector<Component*> all = componentsUnder(*old);
        for (auto* c : all)
            if (c->enabledCalled_) { c->enabledCalled_ = false; c->onDisable(); }
        for (auto* c : all) { stopRoutines(c); if (c->awoken_) c->onDestroy(); }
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
        if (c->isActiveAndEnabled() && !c->enabledCalled_) { c->enabledCalled_ = true; c->onEnable(); }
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
    std::string error = file + ": not found";
    std::unique_ptr<Node> root = text ? buildScene(name, *text, file, error) : nullptr;
    if (!root || root->children().empty()) {
        Log::line("Prefab load failed: " + (root ? file + ": no nodes" : error));
        return nullptr;
    }
    Node* first = root->children().front().get();
    while (!root->children().empty()) parent.addChild(root->detachChild(root->children().front().get()));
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
    std::function<void(Node&)> stop = [&](Node& n) {
        for (auto& c : n.components()) {
            stopRoutines(c.get());
            dropPointerRefs(c.get());
        }
        for (auto& ch : n.children()) stop(*ch);
    };
    stop(*node);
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

void Engine::runStarts(Node& root) {
    std::vector<Component*> todo;
    std::function<void(Node&)> collect = [&](Node& n) {
        if (!n.activeSelf()) return;
        for (auto& c : n.components())
            if (!c->started_ && c->awoken_ && c->enabled()) todo.push_back(c.get());
        for (auto& ch : n.children()) collect(*ch);
    };
    collect(root);
    for (auto* c : todo) {
        if (c->started_ || !c->isActiveAndEnabled()) continue;
        c->started_ = true;
        c->start();
    }
}

void Engine::runUpdates(Node& root, float dt) {
    std::vector<Component*> todo;
    std::function<void(Node&)> collect = [&](Node& n) {
        if (!n.activeSelf()) return;
        for (auto& c : n.components())
            if (c->started_ && c->enabled() && c->updates_) todo.push_back(c.get());
        for (auto& ch : n.children()) collect(*ch);
    };
    collect(root);
    Node* sceneAtStart = sceneRoot_.get();
    // While an overlay takes the input, the frame's keys are put aside for everyone else.
    std::set<std::string> keys;
    bool keysAside = false;
    for (auto* c : todo) {
        if (sceneRoot_.get() != sceneAtStart) break;
        if (!c->isActiveAndEnabled()) continue;
        const bool hide = frameModal_ && !isUnder(c->node(), frameModal_);
        if (hide != keysAside) {
            if (hide) keys = std::exchange(input_.keysDown, {});
            else input_.keysDown = std::move(keys);
            keysAside = hide;
        }
        c->update(dt);
    }
    if (keysAside) input_.keysDown = std::move(keys);
}

Component* Engine::hitTest(Vec2 p) const {
    std::function<Component*(Node&)> visit = [&](Node& n) -> Component* {
        if (!n.activeSelf()) return nullptr;
        bool inside = n.worldRect().contains(p);
        if (!n.clipsChildren() || inside) {
            for (auto it = n.children().rbegin(); it != n.children().rend(); ++it)
                if (auto* c = visit(**it)) return c;
        }
        for (auto it = n.components().rbegin(); it != n.components().rend(); ++it)
            if ((*it)->enabled() && (*it)->acceptsPointer(p)) return it->get();
        return nullptr;
    };
    if (modal_) return visit(*modal_);
    for (Node* root : {persistentRoot_.get(), sceneRoot_.get()}) {
        if (!root) continue;
        if (auto* c = visit(*root)) return c;
    }
    return nullptr;
}

void Engine::capturePointer(Component* c) {
    if (pointerOwner_ == c) return;
    pointerOwner_ = c;
    if (c) c->onPointerDown(pointerEvent_);
}

void Engine::dropPointerRefs(const Component* c) {
    if (pointerOwner_ == c) pointerOwner_ = nullptr;
    if (hovered_ == c) hovered_ = nullptr;
}

void Engine::updateHover() {
    // One hit test a frame, only while a mouse rests over the game and nothing is held.
    Component* now = input_.hovering && !input_.pointerDown && !pointerOwner_ ? hitTest(input_.pointer) : nullptr;
    if (now == hovered_) return;
    Component* was = std::exchange(hovered_, now);
    if (was) was->onHover(false);
    if (now) now->onHover(true);
}

void Engine::dispatchPointer() {
    Input& in = input_;
    if (in.pressed) {
        pointerEvent_ = {in.pointer, in.pointer};
        pointerOwner_ = hitTest(in.pointer);
        if (pointerOwner_) pointerOwner_->onPointerDown(pointerEvent_);
    }
    if (pointerOwner_ && (in.pointerDown || in.released) && !(pointerEvent_.position == in.pointer)) {
        pointerEvent_.position = in.pointer;
        pointerOwner_->onPointerMove(pointerEvent_);
    }
    if (in.released && pointerOwner_) {
        Component* owner = std::exchange(pointerOwner_, nullptr);
        pointerEvent_.position = in.pointer;
        owner->onPointerUp(pointerEvent_, owner->enabled() && owner->acceptsPointer(in.pointer));
    }
    if (in.wheel != 0) {
        if (Component* c = hitTest(in.pointer)) {
            for (Node* n = &c->node(); n; n = n->parent()) {
                bool used = false;
                for (auto& comp : n->components())
                    if (comp->isActiveAndEnabled() && comp->onWheel(in.wheel)) { used = true; break; }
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
    runStarts(*persistentRoot_);
    if (sceneRoot_) runStarts(*sceneRoot_);
    dispatchPointer();
    runUpdates(*persistentRoot_, dt);
    if (sceneRoot_) runUpdates(*sceneRoot_, dt);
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
    std::function<void(const Node&)> visit = [&](const Node& n) {
        if (!n.activeSelf() || due <= 0) return;
        for (const auto& c : n.components()) {
            if (!c->enabled() || !c->awoken_) continue;
            if (!c->started_) due = 0;
            else if (c->updates_) due = std::min(due, c->updateDueIn());
        }
        for (const auto& ch : n.children()) visit(*ch);
    };
    for (const Node* root : {persistentRoot_.get(), sceneRoot_.get()})
        if (root) visit(*root);
    return due;
}

void Engine::finishFrame() {
    while (!doomed_.empty()) {
        auto doomed = std::exchange(doomed_, {});
        for (auto& n : doomed) {
            std::function<void(Node&)> bye = [&](Node& x) {
                for (auto& c : x.components())
                    if (c->awoken_) c->onDestroy();
                for (auto& ch : x.children()) bye(*ch);
            };
            bye(*n);
        }
        doomed.clear();
    }
    if (pendingScene_) {
        std::string name = std::move(*pendingScene_);
        pendingScene_.reset();
        // The new scene starts at once, so that the frame drawn next shows it as its
        // start() left it (an entrance already under way, the figure dressed), not as loaded.
        if (loadSceneNow(name)) {
            runStarts(*persistentRoot_);
            runStarts(*sceneRoot_);
        }
    }
}

void Engine::draw(Renderer& r) {
    if (sceneRoot_) drawNode(*sceneRoot_, r);
    drawNode(*persistentRoot_, r);
}

void Engine::drawNode(Node& node, Renderer& r) {
    if (!node.activeSelf()) return;
    const bool group = node.cachedAsPicture();
    if (group && !r.beginGroup(node.worldRect())) return;  // nothing of it shows
    for (auto& c : node.components())
        if (c->enabled()) c->draw(r);
    if (!node.children().empty()) {
        if (node.clipsChildren()) r.pushClip(node.worldRect());
        for (auto& ch : node.children()) drawNode(*ch, r);
        if (node.clipsChildren()) r.popClip();
    }
    if (group) r.endGroup();
}

Component* Engine::findComponent(const std::function<bool(const Component&)>& pick) const {
    std::function<Component*(Node&)> search = [&](Node& n) -> Component* {
        for (auto& c : n.components())
            if (pick(*c)) return c.get();
        for (auto& ch : n.children())
            if (auto* c = search(*ch)) return c;
        return nullptr;
    };
    for (Node* root : {sceneRoot_.get(), persistentRoot_.get()})
        if (root)
            if (auto* c = search(*root)) return c;
    return nullptr;
}

Component* Engine::activeController() const {
    return findComponent([](const Component& c) { return c.isSceneController(); });
}

Component* Engine::resolveHandler(Node& from, const std::string& name) {
    return findHandler(from, sceneRoot_.get(), name);
}

}  // namespace engine
