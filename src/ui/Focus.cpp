#include "ui/Focus.h"

#include <algorithm>

#include "core/Engine.h"
#include "core/Node.h"
#include "ui/Button.h"
#include "ui/Drag.h"
#include "ui/FocusOrder.h"
#include "ui/FocusPaging.h"
#include "ui/FocusRing.h"
#include "ui/FocusRule.h"
#include "ui/ScrollPanel.h"
#include "ui/Sprite.h"

namespace engine::ui {

namespace {

bool marked(const Component& c) {
    auto* b = dynamic_cast<const Button*>(&c);
    return b && b->firstFocus();
}

}  // namespace

Focus::Focus(Engine& engine) : engine_(engine), reach_(engine), ring_(std::make_unique<FocusRing>()) {}
Focus::~Focus() = default;

Focus& Focus::of(Engine& engine) {
    if (auto* f = dynamic_cast<Focus*>(engine.navigator())) return *f;
    auto made = std::make_unique<Focus>(engine);
    Focus& f = *made;
    engine.setNavigator(std::move(made));
    return f;
}

Button* Focus::focusedButton() const { return dynamic_cast<Button*>(focus_); }

bool Focus::setFocus(Component* c) {
    if (!c || !canTake(*c)) return false;
    carry_.putDown(false);
    focus_ = c;
    focusMoved();
    return true;
}

void Focus::handTo(Component* c) {
    if (!c) return;
    covered_.clear();
    if (!setFocus(c)) covered_.push_back(c);
}

void Focus::focusMoved() {
    waitingSince_ = -1;
    placed_ = false;
    ring_->restart(engine_.gameTime());
    if (!focus_) return;
    if (ScrollPanel* panel = panelOf(focus_->node())) panel->keepInView(focus_->node().worldRect());
}

Component* Focus::first() const {
    const std::vector<Component*> all = reach_.takers();
    for (Component* c : all)
        if (marked(*c)) return c;
    // A marked button still coming in (an entrance from off screen) is waited for a moment.
    std::vector<Button*> buttons;
    for (Node* root : {engine_.sceneRoot(), engine_.persistentRoot()})
        if (root) root->getAllInChildren<Button>(buttons);
    const double now = engine_.gameTime();
    for (Button* b : buttons)
        if (b->firstFocus() && b->isActiveAndEnabled() && b->interactable() &&
            !within(b->node().worldRect(), kScreen) && (waitingSince_ < 0 || now - waitingSince_ < kMarkedWait))
            return nullptr;
    return all.empty() ? nullptr : all.front();
}

void Focus::lost() {
    focus_ = nullptr;
    lostAt_ = engine_.gameTime();
}

void Focus::keep() {
    if (focus_ && !reach_.isThere(*focus_)) {
        // Covered by a popup or an overlay: kept to come back to, unless this rule placed it
        // there under an earlier cover. Gone (its popup closed, its bar moved out): the focus
        // goes back to what a cover took it from.
        const bool covered = reach_.isCovered(*focus_);
        if (covered && !placed_) {
            std::erase(covered_, focus_);
            covered_.push_back(focus_);
        }
        carry_.putDown(false);
        lost();
        coveredAt_ = covered ? lostAt_ : -1;
    }
    while (!focus_ && !covered_.empty()) {
        Component* back = covered_.back();
        if (reach_.isThere(*back)) {
            covered_.pop_back();
            focus_ = back;
            focusMoved();
        } else if (!back->node().activeInHierarchy() || !back->enabled()) {
            covered_.pop_back();
        } else {
            break;
        }
    }
    if (focus_ || !(ringShown_ || !covered_.empty())) return;
    // What covers the focus takes it once it has come in; what the focus goes back to may take
    // a moment to be there again (the screen's buttons moving in as a popup leaves).
    const double now = engine_.gameTime();
    if (coveredAt_ >= 0 ? now - coveredAt_ < kCoverSettle
                        : !covered_.empty() && lostAt_ >= 0 && now - lostAt_ < kReturnWait)
        return;
    if (waitingSince_ < 0) waitingSince_ = now;
    if (Component* c = first()) {
        focus_ = c;
        focusMoved();
        placed_ = !covered_.empty();
    }
}

void Focus::navigate(Input& in) {
    const double now = engine_.gameTime();
    const double dt = std::max(0.0, now - lastTime_);
    lastTime_ = now;
    const bool pointerUsed = in.pressed || in.wheel != 0 ||
                             (in.lastDevice() == InputDevice::Pointer && lastDevice_ != InputDevice::Pointer);
    lastDevice_ = in.lastDevice();
    if (pointerUsed) {
        ringShown_ = false;
        carry_.putDown(false);
    }
    keep();
    // A copy: pressing may consume the Back that put a sticker back.
    const std::vector<NavAction> presses = in.navPresses();
    for (NavAction a : presses) press(a, in);
    if (carry_.carried() && (in.stick().x != 0 || in.stick().y != 0)) carry_.moveByStick(in.stick(), dt);
}

void Focus::press(NavAction a, Input& in) {
    const bool shownBefore = ringShown_;
    ringShown_ = true;
    const bool direction = directionOf(a).has_value();
    const bool walks = a == NavAction::Next || a == NavAction::Prev;
    if (direction || walks || a == NavAction::Accept) {
        if (!focus_) {
            keep();
            return;  // the first press places the focus
        }
        if (!shownBefore) {
            ring_->restart(engine_.gameTime());
            return;  // ... or shows where it is
        }
    }
    if (direction) {
        // While carried, the stick moves the sticker and its presses do not step it too.
        if (carry_.carried()) {
            if (in.stick().x == 0 && in.stick().y == 0) carry_.step(*directionOf(a), engine_.gameTime());
        } else {
            move(a);
        }
        return;
    }
    if (walks) {
        walk(a == NavAction::Next ? 1 : -1);
        return;
    }
    switch (a) {
        case NavAction::Accept:
            if (carry_.carried()) {
                carry_.putDown(false);
            } else if (auto* drag = dynamic_cast<Drag*>(focus_)) {
                carry_.pickUp(*drag);
                ring_->restart(engine_.gameTime());
            } else if (Button* b = focusedButton()) {
                placed_ = false;  // the player's choice now: come back to it after what it opens
                b->click();
            }
            break;
        case NavAction::Back:
            if (carry_.carried()) {
                carry_.putDown(true);
                // It was this Back's whole work: the screen's Back is not pressed too.
                if (auto it = std::find(in.nav.begin(), in.nav.end(), NavAction::Back); it != in.nav.end())
                    in.nav.erase(it);
            }
            break;
        case NavAction::PagePrev: page(-1); break;
        case NavAction::PageNext: page(1); break;
        default: break;
    }
}

Component* Focus::namedNeighbour(const Button& from, NavAction dir) const {
    const std::string& name = from.focusNeighbour(dir);
    if (name.empty()) return nullptr;
    for (Node* root : {engine_.sceneRoot(), engine_.persistentRoot()}) {
        if (!root) continue;
        Node* n = root->findOrNull(name);
        if (!n) n = root->findDescendant(name);
        if (!n) continue;
        for (auto& c : n->components())
            if (canTake(*c)) return c.get();
    }
    return nullptr;  // not there now: the rule picks
}

void Focus::move(NavAction dir) {
    if (const Button* b = focusedButton())
        if (Component* named = namedNeighbour(*b, dir)) {
            focus_ = named;
            focusMoved();
            return;
        }
    std::vector<Component*> all = reach_.takers();
    std::erase(all, focus_);
    std::vector<Rect> rects;
    for (Component* c : all) rects.push_back(c->node().worldRect());
    if (auto i = nearestInDirection(focus_->node().worldRect(), dir, rects)) {
        focus_ = all[*i];
        focusMoved();
    }
}

void Focus::walk(int by) {
    Component* to = stepInOrder(inReadingOrder(reach_.takers()), focus_, by);
    if (!to) return;
    if (carry_.carried()) carry_.putDown(false);
    focus_ = to;
    focusMoved();
}

void Focus::page(int pages) {
    if (Component* to = turnPage(reach_, focus_, pages)) {
        focus_ = to;
        focusMoved();
    }
}

void Focus::forget(const Component* c) {
    if (focus_ == c) lost();
    carry_.forget(c);
    std::erase(covered_, c);
}

Node* Focus::backButton() const {
    // An overlay takes every key while it is up, else the screen's controller reads Back.
    if (Node* overlay = engine_.modal()) {
        for (auto& c : overlay->components())
            if (Node* b = c->backButton()) return b;
        return nullptr;
    }
    const Component* screen = engine_.activeController();
    return screen ? screen->backButton() : nullptr;
}

Rect Focus::frameOf(const Node& n) const {
    // The outermost picture around it short of a whole screen's (a popup's board, a panel).
    const Rect r = n.worldRect();
    Rect frame = kScreen;
    for (const Node* p = n.parent(); p; p = p->parent()) {
        const auto* sprite = p->get<Sprite>();
        if (!sprite || !sprite->hasImage()) continue;
        const Rect f = p->worldRect();
        if (within(kScreen, f)) break;
        if (within(r, f)) frame = f;
    }
    return frame;
}

void Focus::draw(Renderer& r) {
    if (!ringShown_ || !focus_ || !reach_.isThere(*focus_)) return;
    if (carry_.carried()) {
        // Lifted, with the glyphs of putting it down and back beside it.
        carry_.draw(r, engine_.resources());
        const Rect lifted = carry_.liftedRect();
        ring_->draw(r, lifted, true, engine_.gameTime());
        glyphs_.drawCarried(r, engine_.resources(), lastDevice_, lifted);
        return;
    }
    const Node& at = focus_->node();
    ring_->draw(r, at.worldRect(), false, engine_.gameTime());
    const ButtonGlyphs::On accept{at.worldRect(), frameOf(at)};
    std::optional<ButtonGlyphs::On> back;
    if (Node* b = backButton())
        if (auto* button = b->get<Button>(); button && reach_.isThere(*button)) back = {b->worldRect(), frameOf(*b)};
    glyphs_.draw(r, engine_.resources(), lastDevice_, accept, back ? &*back : nullptr);
}

double Focus::dueIn() const {
    if (carry_.carried()) {
        const Vec2 s = engine_.input().stick();
        if (s.x != 0 || s.y != 0) return 0;
    }
    // A focus to place as buttons come in, for a while (a nav press places it later too).
    if (!focus_ && (ringShown_ || !covered_.empty()) &&
        (waitingSince_ < 0 || engine_.gameTime() - waitingSince_ < kPlaceWithin))
        return 0;
    return ringShown_ && focus_ ? ring_->dueIn(engine_.gameTime()) : Component::kNever;
}

}  // namespace engine::ui
