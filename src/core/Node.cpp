/*
 * Implements the scene tree: nodes own their children and components, and position, scale, alpha
 * and the active state are worked out by walking up through the parents. Components are woken,
 * enabled and disabled as their node's effective active state changes, but only once the tree has
 * an engine. Adding, moving and destroying nodes therefore compare the state before and after the
 * change, or hand the node to the engine. Callbacks may alter the tree, so the walks that call
 * them work on copied lists of pointers. cloneTree() builds a separate copy with no engine, which
 * stays dormant until it is added to a running tree.
 */
#include "core/Node.h"

#include <algorithm>
#include <functional>
#include <map>

#include "RemapBinder.h"
#include "TreeWalk.h"
#include "core/Engine.h"
#include "core/Log.h"

namespace engine {

Node::Node(std::string name) : name_(std::move(name)) {}

Node::~Node() {
    // Children first, then our own components, so no component outlives its node.
    children_.clear();
    components_.clear();
}

bool Node::activeInHierarchy() const {
    for (const Node* n = this; n; n = n->parent_)
        if (!n->active_) return false;
    return true;
}

namespace {
void forEachComponent(Node& n, const std::function<void(Component&)>& fn) {
    // Copies the lists: a callback may add or remove nodes.
    std::vector<Component*> comps;
    for (auto& c : n.components()) comps.push_back(c.get());
    for (auto* c : comps) fn(*c);
    std::vector<Node*> kids;
    for (auto& ch : n.children()) kids.push_back(ch.get());
    for (auto* k : kids)
        if (!k->destroyed()) forEachComponent(*k, fn);
}
}  // namespace

void Node::setActive(bool on) {
    if (on == active_) return;
    // Read before the flag changes, since propagateActive() needs the old state to tell whether
    // anything really changed.
    bool wasActive = activeInHierarchy();
    active_ = on;
    propagateActive(wasActive);
}

void Node::propagateActive(bool wasActive) {
    bool nowActive = activeInHierarchy();
    // Under an inactive ancestor the effective state is false before and after, so switching a
    // flag there calls nothing.
    if (wasActive == nowActive || !engine_) return;
    // This node and the descendants whose own flags are on change state with us.
    std::function<void(Node&)> visit = [&](Node& n) {
        // A descendant switched off by its own flag was inactive before and remains so, and its
        // whole subtree is skipped with it.
        if (&n != this && !n.active_) return;
        std::vector<Component*> comps;
        for (auto& c : n.components_) comps.push_back(c.get());
        // All components of a node are awake before the first of them is enabled, so onEnable may
        // rely on its siblings' awake.
        if (nowActive)
            for (auto* c : comps)
                if (!c->awoken_) {
                    // Set before the call, so that a nested activation from within awake() does
                    // not wake the component twice.
                    c->awoken_ = true;
                    c->awake();
                }
        for (auto* c : comps) {
            if (!c->awoken_ || !c->enabled_) continue;
            if (nowActive && !c->enabledCalled_) c->callOnEnable();
            if (!nowActive && c->enabledCalled_) {
                // Cleared first, so a nested deactivation inside onDisable() does not disable it
                // again.
                c->enabledCalled_ = false;
                c->onDisable();
            }
        }
        std::vector<Node*> kids;
        for (auto& ch : n.children_) kids.push_back(ch.get());
        for (auto* k : kids) visit(*k);
    };
    visit(*this);
}

float Node::worldScale() const {
    float s = 1;
    for (const Node* n = this; n; n = n->parent_) s *= n->scale_;
    return s;
}

float Node::worldAlpha() const {
    float a = 1;
    for (const Node* n = this; n; n = n->parent_) a *= n->alpha_;
    return a;
}

Rect Node::worldRect() const {
    float s = 1;
    return worldRect(s);
}

// A node's rectangle is given in its parent's units from the parent's top left corner, and scale
// grows it about its own centre. With the parent at (100, 100) and world scale 2, a child {10, 10,
// 20, 20} of scale 0.5 has its centre at 100 + 2 * 20 = 140 and world scale 1, which gives {130,
// 130, 20, 20}.
Rect Node::worldRect(float& scale) const {
    // One walk up the tree: the parent's rectangle comes with its world scale.
    if (!parent_) {
        scale = scale_;
        Vec2 c = rect_.center();
        return {c.x - rect_.w * scale_ / 2, c.y - rect_.h * scale_ / 2, rect_.w * scale_, rect_.h * scale_};
    }
    float ps = 1;
    Rect p = parent_->worldRect(ps);
    float s = ps * scale_;
    scale = s;
    Vec2 c{p.x + ps * (rect_.x + rect_.w / 2), p.y + ps * (rect_.y + rect_.h / 2)};
    return {c.x - s * rect_.w / 2, c.y - s * rect_.h / 2, s * rect_.w, s * rect_.h};
}

Vec3 Node::worldPosition() const {
    Vec2 c = worldRect().center();
    // World positions are measured from the middle of the design area, with y in the same
    // direction as in rectangles.
    return {c.x - kDesignWidth / 2, c.y - kDesignHeight / 2, 0};
}

void Node::setWorldPosition(Vec3 world) {
    Vec2 p{world.x + kDesignWidth / 2, world.y + kDesignHeight / 2};
    Vec2 now = worldRect().center();
    float ps = parent_ ? parent_->worldScale() : 1.0f;
    // Under a parent scaled to zero no local offset can move the node, and the division below
    // would fail, so it stays put.
    if (ps == 0) return;
    // A world offset becomes a local one through the parent's scale alone, because the node's own
    // scale leaves its centre in place: 30 units under a parent of scale 2 add 15.
    rect_.x += (p.x - now.x) / ps;
    rect_.y += (p.y - now.y) / ps;
}

Node* Node::addChild(std::unique_ptr<Node> child) {
    Node* raw = child.get();
    // Must be read before the parent is set, while it still describes the child on its own.
    bool wasActive = raw->activeInHierarchy();
    raw->parent_ = this;
    children_.push_back(std::move(child));
    if (engine_) {
        engine_->treeChanged();
        // A detached node keeps its engine pointer, so a node put back is treated as a move and
        // gets callbacks only if its active state differs. One without an engine is entering for
        // the first time.
        bool entering = raw->engine_ == nullptr;
        raw->attach(engine_);
        if (entering) engine_->nodeEntered(*raw);
        else raw->propagateActive(wasActive);
    }
    return raw;
}

// Passes ownership to the caller, or returns null when the node is not a direct child. No
// component is disabled here.
std::unique_ptr<Node> Node::detachChild(Node* child) {
    auto it = std::find_if(children_.begin(), children_.end(), [&](auto& c) { return c.get() == child; });
    if (it == children_.end()) return nullptr;
    std::unique_ptr<Node> out = std::move(*it);
    children_.erase(it);
    out->parent_ = nullptr;
    if (engine_) engine_->treeChanged();
    return out;
}

Node* Node::findChild(std::string_view name) const {
    for (auto& c : children_)
        if (c->name_ == name) return c.get();
    return nullptr;
}

// Follows the path one child name at a time, starting below this node. An empty part looks for a
// child with an empty name, so an empty path does not mean this node.
Node* Node::findOrNull(std::string_view path) const {
    const Node* at = this;
    size_t start = 0;
    while (at && start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string_view part = path.substr(start,
                                            slash == std::string_view::npos ? std::string_view::npos : slash - start);
        at = at->findChild(part);
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return const_cast<Node*>(at);
}

Node* Node::find(std::string_view path) const {
    Node* n = findOrNull(path);
    if (!n) Log::line("No node \"" + std::string(path) + "\" under \"" + this->path() + "\"");
    return n;
}

// Searches depth first, so a match deep inside an earlier child wins over a later direct child.
// The node itself is not tested.
Node* Node::findDescendant(std::string_view name) const {
    for (auto& c : children_) {
        if (c->name_ == name) return c.get();
        if (Node* d = c->findDescendant(name)) return d;
    }
    return nullptr;
}

std::string Node::path() const {
    if (!parent_) return name_;
    std::string p = parent_->path();
    // An unnamed root is left out, which gives "panel/title" and not "/panel/title".
    return p.empty() ? name_ : p + "/" + name_;
}

Component* Node::addComponent(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->node_ = this;
    components_.push_back(std::move(c));
    if (engine_) engine_->treeChanged();
    // On an inactive node the component waits, and propagateActive() wakes it later.
    if (engine_ && activeInHierarchy()) {
        raw->awoken_ = true;
        raw->awake();
        if (raw->isActiveAndEnabled() && !raw->enabledCalled_) raw->callOnEnable();
    }
    return raw;
}

void Node::attach(Engine* engine) {
    engine_ = engine;
    for (auto& c : children_) c->attach(engine);
}

void Node::destroy() {
    if (destroyed_) return;
    // A root, or a node outside an engine, is merely marked, and its owner remains responsible for
    // deleting it.
    if (!engine_ || !parent_) {
        destroyed_ = true;
        return;
    }
    if (activeInHierarchy()) {
        // onDisable runs while the subtree is still attached and unmarked, so callbacks can still
        // reach their parents.
        forEachComponent(*this, [](Component& c) {
            if (c.enabledCalled_) {
                c.enabledCalled_ = false;
                c.onDisable();
            }
        });
    }
    walkTree(*this, [](Node& n) {
        n.destroyed_ = true;
        return Walk::Into;
    });
    Engine* e = engine_;
    // The engine takes ownership of the detached subtree.
    e->scheduleDestroy(parent_->detachChild(this));
}

std::unique_ptr<Node> Node::cloneTree() const {
    std::map<const Node*, Node*> nodes;
    std::map<const Component*, Component*> comps;
    std::function<std::unique_ptr<Node>(const Node&)> copy = [&](const Node& src) {
        auto n = std::make_unique<Node>(src.name_);
        n->rect_ = src.rect_;
        n->scale_ = src.scale_;
        n->alpha_ = src.alpha_;
        n->active_ = src.active_;
        n->clip_ = src.clip_;
        n->cachePicture_ = src.cachePicture_;
        nodes[&src] = n.get();
        for (auto& c : src.components_) {
            auto cc = c->clone();
            cc->node_ = n.get();
            comps[c.get()] = cc.get();
            // Stored directly and not through addComponent(), so copying wakes nothing.
            n->components_.push_back(std::move(cc));
        }
        for (auto& ch : src.children_) {
            auto k = copy(*ch);
            k->parent_ = n.get();
            n->children_.push_back(std::move(k));
        }
        return n;
    };
    auto root = copy(*this);
    // References are rebound after the whole tree is copied, since a component may point at a node
    // that comes later in the walk.
    RemapBinder remap(nodes, comps);
    walkTree(*root, [&](Node& n) {
        for (auto& c : n.components_) c->bind(remap);
        return Walk::Into;
    });
    return root;
}

}  // namespace engine
