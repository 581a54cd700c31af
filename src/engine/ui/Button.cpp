#include "engine/ui/Button.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Node.h"
#include "engine/ui/ScrollPanel.h"

namespace engine::ui {

void Button::bind(Binder& b) {
    // The scene-data handlers travel as HandlerRefs so that a copied tree re-points them.
    std::vector<HandlerRef> refs;
    std::vector<size_t> at;
    for (size_t i = 0; i < handlers_.size(); ++i)
        if (!handlers_[i].fn) { refs.push_back(handlers_[i].ref); at.push_back(i); }
    b.handlers("onClick", refs);
    if (b.mode() == Binder::Mode::Load) {
        handlers_.assign(refs.begin(), refs.end());
    } else if (b.mode() == Binder::Mode::Remap) {
        for (size_t k = 0; k < at.size(); ++k) handlers_[at[k]].ref = refs[k];
    }
    b.prop("interactable", interactable_);
    b.prop("toggle", toggle_);
    b.prop("toggleOn", on_);
    b.prop("pressScale", pressScale_);
    if (b.mode() == Binder::Mode::Load && !(pressScale_ > 0))
        b.fail("pressScale", "must be more than 0");
}

void Button::awake() { applyOnChild(); }

void Button::onDisable() { release(); }

void Button::setHandlers(std::vector<Handler> fns) {
    handlers_.clear();
    for (auto& f : fns) handlers_.emplace_back(std::move(f));
}

std::vector<std::string> Button::handlerNames() const {
    std::vector<std::string> names;
    for (const auto& h : handlers_)
        if (!h.fn && !h.ref.name.empty()) names.push_back(h.ref.name);
    return names;
}

bool Button::click() {
    if (!interactable_ || !isActiveAndEnabled()) return false;
    if (toggle_) setOn(!on_);
    // A handler may replace this list or load another scene; run a copy.
    auto run = handlers_;
    Node& sender = node();
    for (const auto& h : run) h(sender);
    return true;
}

void Button::setInteractable(bool on) {
    interactable_ = on;
    if (!on) showPressed(false);
}

void Button::setOn(bool on) {
    on_ = on;
    applyOnChild();
}

void Button::applyOnChild() {
    if (Node* on = node().findChild("on")) on->setActive(on_);
}

ScrollPanel* Button::enclosingPanel() const {
    for (Node* n = node().parent(); n; n = n->parent())
        if (auto* p = n->get<ScrollPanel>(); p && p->isActiveAndEnabled()) return p;
    return nullptr;
}

Rect Button::restingRect() const {
    if (!scaled_) return node().worldRect();
    Node& n = node();
    float held = n.scale();
    n.setScale(restScale_);
    Rect r = n.worldRect();
    n.setScale(held);
    return r;
}

void Button::showPressed(bool on) {
    if (on == scaled_) return;
    Node& n = node();
    if (on) {
        restScale_ = n.scale();
        n.setScale(restScale_ * pressScale_);
    } else {
        n.setScale(restScale_);
    }
    scaled_ = on;
}

void Button::release() {
    showPressed(false);
    pressed_ = false;
}

bool Button::acceptsPointer(Vec2 p) const {
    // Switched off still counts: a visible button keeps presses from reaching what is under it.
    return isActiveAndEnabled() && restingRect().contains(p);
}

void Button::onPointerDown(const PointerEvent&) {
    pressed_ = true;
    showPressed(interactable_);
}

void Button::onPointerMove(const PointerEvent& ev) {
    if (!pressed_) return;
    Vec2 d = ev.position - ev.pressPosition;
    if (std::hypot(d.x, d.y) > kDragThreshold) {
        if (ScrollPanel* panel = enclosingPanel()) {
            release();
            engine().capturePointer(panel);
            return;
        }
    }
    showPressed(interactable_ && restingRect().contains(ev.position));
}

void Button::onPointerUp(const PointerEvent& ev, bool) {
    if (!pressed_) return;
    // The engine's "inside" was measured on the pressed-down (smaller) rectangle; a release
    // near the edge of the button as it rests still counts.
    bool inside = restingRect().contains(ev.position);
    release();
    if (inside) click();
}

}  // namespace engine::ui
