#include "core/InputRouter.h"

#include <utility>

#include "TreeWalk.h"
#include "core/Engine.h"
#include "core/Node.h"

namespace engine {

Component* InputRouter::hitTest(Vec2 p) const {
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
    for (Node* root : {engine_.persistentRoot(), engine_.sceneRoot()})
        if (root && !walkTree<Order::Backward>(*root, enter, own)) return hit;
    return nullptr;
}

void InputRouter::capturePointer(Component* c) {
    if (pointerOwner_ == c) return;
    pointerOwner_ = c;
    if (!c) return;
    c->wake();
    c->onPointerDown(pointerEvent_);
}

void InputRouter::forget(const Component* c) {
    if (pointerOwner_ == c) pointerOwner_ = nullptr;
    if (hovered_ == c) hovered_ = nullptr;
    if (navigator_) navigator_->forget(c);
}

void InputRouter::nodesGoing(const Node& top) {
    if (modal_ && isUnder(*modal_, &top)) modal_ = nullptr;
}

void InputRouter::updateHover() {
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

void InputRouter::dispatchPointer() {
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

void InputRouter::navigate() {
    if (navigator_) navigator_->navigate(input_);
}

void InputRouter::keysFor(const Component& c) {
    const bool hide = frameModal_ && !isUnder(c.node(), frameModal_);
    if (hide == keysAside_) return;
    if (hide) {
        keysPutAside_ = std::exchange(input_.keysDown, {});
        navPutAside_ = std::exchange(input_.nav, {});
    } else {
        input_.keysDown = std::move(keysPutAside_);
        input_.nav = std::move(navPutAside_);
    }
    keysAside_ = hide;
}

void InputRouter::updatesDone() {
    if (!keysAside_) return;
    input_.keysDown = std::move(keysPutAside_);
    input_.nav = std::move(navPutAside_);
    keysAside_ = false;
}

double InputRouter::navigatorDueIn() const { return navigator_ ? navigator_->dueIn() : Component::kNever; }

void InputRouter::drawNavigator(Renderer& r) const {
    if (navigator_) navigator_->draw(r);
}

void InputRouter::shutDown() {
    navigator_.reset();
    pointerOwner_ = hovered_ = nullptr;
}

}  // namespace engine
