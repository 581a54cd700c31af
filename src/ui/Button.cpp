#include "ui/Button.h"

#include <cmath>

#include "core/Engine.h"
#include "core/Input.h"
#include "core/Node.h"
#include "ui/ScrollPanel.h"

namespace engine::ui {

void Button::bind(Binder& b) {
    // The scene-data handlers travel as HandlerRefs so that a copied tree re-points them.
    std::vector<HandlerRef> refs;
    std::vector<size_t> at;
    for (size_t i = 0; i < handlers_.size(); ++i)
        if (!handlers_[i].fn) {
            refs.push_back(handlers_[i].ref);
            at.push_back(i);
        }
    b.handlers("onClick", refs);
    // Scene data gives the list; a copy's binder re-points the entries where they stand.
    if (b.loading()) {
        handlers_.assign(refs.begin(), refs.end());
    } else {
        for (size_t k = 0; k < at.size(); ++k) handlers_[at[k]].ref = refs[k];
    }
    b.prop("interactable", interactable_);
    b.prop("toggle", toggle_);
    b.prop("toggleOn", on_);
    b.prop("pressScale", pressScale_);
    b.prop("hoverScale", hoverScale_);
    std::string feedback;
    b.prop("feedback", feedback);
    b.prop("firstFocus", firstFocus_);
    b.prop("focusUp", neighbours_[0]);
    b.prop("focusDown", neighbours_[1]);
    b.prop("focusLeft", neighbours_[2]);
    b.prop("focusRight", neighbours_[3]);
    if (!b.loading()) return;
    for (auto [name, v] : {std::pair{"pressScale", pressScale_}, {"hoverScale", hoverScale_}})
        if (!(v > 0)) b.fail(name, "must be more than 0");
    if (feedback == "parent") feedsParent_ = true;
    else if (!feedback.empty() && feedback != "self")
        b.fail("feedback", "expected \"self\" or \"parent\", got \"" + feedback + "\"");
}

void Button::awake() { applyOnChild(); }

void Button::onDisable() {
    hovered_ = false;
    release();
}

const std::string& Button::focusNeighbour(NavAction dir) const {
    static const std::string none;
    switch (dir) {
        case NavAction::Up: return neighbours_[0];
        case NavAction::Down: return neighbours_[1];
        case NavAction::Left: return neighbours_[2];
        case NavAction::Right: return neighbours_[3];
        default: return none;
    }
}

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
    showFeedback();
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

Node& Button::feedbackNode() const {
    Node* parent = node().parent();
    return feedsParent_ && parent ? *parent : node();
}

void Button::showFeedback() {
    const float factor = !interactable_ ? 1.0f
                         : pressed_     ? (held_ ? pressScale_ : 1.0f)
                         : hovered_     ? hoverScale_
                                        : 1.0f;
    feedbackNode().setDrawnScale(factor);
}

void Button::release() {
    pressed_ = held_ = false;
    showFeedback();
}

void Button::onHover(bool over) {
    hovered_ = over;
    showFeedback();
}

bool Button::acceptsPointer(Vec2 p) const {
    // Switched off still counts: a visible button keeps presses from reaching what is under it.
    return isActiveAndEnabled() && node().worldRect().contains(p);
}

void Button::onPointerDown(const PointerEvent&) {
    pressed_ = held_ = true;
    showFeedback();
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
    held_ = node().worldRect().contains(ev.position);
    showFeedback();
}

void Button::onPointerUp(const PointerEvent& ev, bool) {
    if (!pressed_) return;
    bool inside = node().worldRect().contains(ev.position);
    release();
    if (inside) click();
}

}  // namespace engine::ui
