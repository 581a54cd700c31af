#include "ui/Focus.h"


#include <algorithm>
#include <cmath>

#include "core/Clock.h"
#include "core/Engine.h"
#include "core/Node.h"
#include "ui/Button.h"
#include "ui/Drag.h"
#include "ui/FocusRing.h"
#include "ui/ScrollPanel.h"

namespace engine::ui {

namespace {

// The direction's unit vector; none for the other actions.
std::optional<Vec2> unit(NavAction a) {
    switch (a) {
        case NavAction::Up: return Vec2{0, -1};
        case NavAction::Down: return Vec2{0, 1};
        case NavAction::Left: return Vec2{-1, 0};
        case NavAction::Right: return Vec2{1, 0};
        default: return std::nullopt;
    }
}

constexpr Rect kScreen{0, 0, kDesignWidth, kDesignHeight};

ScrollPanel* panelOf(const Node& n) {
    for (Node* p = n.parent(); p; p = p->parent())
        if (auto* panel = p->get<ScrollPanel>(); panel && panel->isActiveAndEnabled()) return panel;
    return nullptr;
}

bool isUnder(const Node& n, const Node& top) {
    for (const Node* p = &n; p; p = p->parent())
        if (p == &top) return true;
    return false;
}

bool marked(const Component& c) {
    auto* b = dynamic_cast<const Button*>(&c);
    return b && b->firstFocus();
}

}  // namespace

std::optional<size_t> nearestInDirection(const Rect& from, NavAction dir, std::span<const Rect> candidates) {
    const std::optional<Vec2> d = unit(dir);
    if (!d) return std::nullopt;
    const bool vertical = d->x == 0;
    const Vec2 a = from.center();
    std::optional<size_t> best;
    float bestScore = 0;
    for (size_t i = 0; i < candidates.size(); ++i) {
        const Rect& r = candidates[i];
        const Vec2 delta = r.center() - a;
        const float along = delta.x * d->x + delta.y * d->y;
        if (along < 1.0f) continue;  // not beyond the focused one's centre
        // The gap between the two spans across the direction, 0 when they overlap.
        const float lo = vertical ? from.x : from.y, hi = vertical ? from.x + from.w : from.y + from.h;
        const float clo = vertical ? r.x : r.y, chi = vertical ? r.x + r.w : r.y + r.h;
        const float gap = std::max({0.0f, clo - hi, lo - chi});
        const float offset = std::abs(vertical ? delta.x : delta.y);
        const float score = along + kAcrossWeight * gap + 0.1f * offset;
        if (!best || score < bestScore) best = i, bestScore = score;
    }
    return best;
}

Focus::Focus(Engine& engine) : engine_(engine), ring_(std::make_unique<FocusRing>()) {}
Focus::~Focus() = default;

Focus& Focus::of(Engine& engine) {
    if (auto* f = dynamic_cast<Focus*>(engine.navigator())) return *f;
    auto made = std::make_unique<Focus>(engine);
    Focus& f = *made;
    engine.setNavigator(std::move(made));
    return f;
}

Button* Focus::focusedButton() const { return dynamic_cast<Button*>(focus_); }

bool Focus::isThere(const Component& c) const {
    if (!c.isActiveAndEnabled()) return false;
    if (auto* d = dynamic_cast<const Drag*>(&c); d && !d->target()) return false;
    const Node& n = c.node();
    const Rect rect = n.worldRect();
    if (rect.empty()) return false;
    // In a scroll panel: its panel must be reached, at the point of it nearest to the button.
    if (ScrollPanel* panel = panelOf(n)) {
        const Rect p = panel->node().worldRect().intersect(kScreen);
        if (p.empty()) return false;
        const Rect shown = rect.intersect(p);
        if (shown.empty()) {
            const Vec2 at{std::clamp(rect.center().x, p.x + 1, p.x + p.w - 1),
                          std::clamp(rect.center().y, p.y + 1, p.y + p.h - 1)};
            const Component* hit = engine_.hitTest(at);
            return hit && isUnder(hit->node(), panel->node());
        }
    }
    // Otherwise what the pointer reaches at its centre or near one of its corners.
    const Rect r = rect.intersect(kScreen);
    if (r.empty()) return false;
    const Vec2 probes[] = {r.center(),
                           {r.x + r.w * 0.25f, r.y + r.h * 0.25f},
                           {r.x + r.w * 0.75f, r.y + r.h * 0.25f},
                           {r.x + r.w * 0.25f, r.y + r.h * 0.75f},
                           {r.x + r.w * 0.75f, r.y + r.h * 0.75f}};
    // Stickers do not hide one another from the focus: one beneath others is lifted above
    // them when it is picked up.
    const bool sticker = dynamic_cast<const Drag*>(&c) != nullptr;
    for (Vec2 p : probes) {
        const Component* hit = engine_.hitTest(p);
        if (hit && (isUnder(hit->node(), n) || (sticker && dynamic_cast<const Drag*>(hit)))) return true;
    }
    return false;
}

bool Focus::canTake(const Component& c) const {
    if (auto* b = dynamic_cast<const Button*>(&c); b && !b->interactable()) return false;
    if (!dynamic_cast<const Button*>(&c) && !dynamic_cast<const Drag*>(&c)) return false;
    return isThere(c);
}

std::vector<Component*> Focus::takers() const {
    std::vector<Component*> all;
    std::function<void(Node&)> visit = [&](Node& n) {
        if (!n.activeSelf()) return;
        for (auto& c : n.components())
            if ((dynamic_cast<Button*>(c.get()) || dynamic_cast<Drag*>(c.get())) && canTake(*c)) all.push_back(c.get());
        for (auto& child : n.children()) visit(*child);
    };
    for (Node* root : {engine_.sceneRoot(), engine_.persistentRoot()})
        if (root) visit(*root);
    return all;
}

bool Focus::setFocus(Component* c) {
    if (!c || !canTake(*c)) return false;
    carry_.putDown(false);
    focus_ = c;
    focusMoved();
    return true;
}

void Focus::focusMoved() {
    waitingSince_ = -1;
    placed_ = false;
    ring_->restart();
    if (!focus_) return;
    if (ScrollPanel* panel = panelOf(focus_->node())) panel->keepInView(focus_->node().worldRect());
}

Component* Focus::first() const {
    const std::vector<Component*> all = takers();
    for (Component* c : all)
        if (marked(*c)) return c;
    // A marked button still coming in (an entrance from off screen) is waited for a moment.
    std::vector<Button*> buttons;
    for (Node* root : {engine_.sceneRoot(), engine_.persistentRoot()})
        if (root) root->getAllInChildren<Button>(buttons);
    const double now = Clock::get().gameTime();
    for (Button* b : buttons)
        if (b->firstFocus() && b->isActiveAndEnabled() && b->interactable() &&
            !(kScreen.intersect(b->node().worldRect()) == b->node().worldRect()) &&
            (waitingSince_ < 0 || now - waitingSince_ < kMarkedWait))
            return nullptr;
    return all.empty() ? nullptr : all.front();
}

bool Focus::coverUp() const {
    if (!covered_.empty()) return true;
    std::vector<Button*> buttons;
    for (Node* root : {engine_.sceneRoot(), engine_.persistentRoot()})
        if (root) root->getAllInChildren<Button>(buttons);
    return std::any_of(buttons.begin(), buttons.end(),
                       [&](const Button* b) { return b != focus_ && b->interactable() && isCovered(*b); });
}

bool Focus::isCovered(const Component& c) const {
    // Still there beneath, its centre on the screen, where the pointer now reaches something else.
    return c.isActiveAndEnabled() && kScreen.contains(c.node().worldRect().center()) && !isThere(c);
}

void Focus::lost() {
    focus_ = nullptr;
    lostAt_ = Clock::get().gameTime();
}

void Focus::keep() {
    if (focus_ && !isThere(*focus_)) {
        // Covered by a popup or an overlay: kept to come back to, unless this rule placed it
        // there under an earlier cover. Gone (its popup closed, its bar moved out): the focus
        // goes back to what a cover took it from.
        const bool covered = isCovered(*focus_);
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
        if (isThere(*back)) {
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
    const double now = Clock::get().gameTime();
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
    const double now = Clock::get().gameTime();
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
    const bool direction = unit(a).has_value();
    if (direction || a == NavAction::Accept) {
        if (!focus_) {
            keep();
            return;  // the first press places the focus
        }
        if (!shownBefore) {
            ring_->restart();
            return;  // ... or shows where it is
        }
    }
    if (direction) {
        // While carried, the stick moves the sticker and its presses do not step it too.
        if (carry_.carried()) {
            if (in.stick().x == 0 && in.stick().y == 0) carry_.step(*unit(a));
        } else {
            move(a);
        }
        return;
    }
    switch (a) {
        case NavAction::Accept:
            if (carry_.carried()) {
                carry_.putDown(false);
            } else if (auto* drag = dynamic_cast<Drag*>(focus_)) {
                carry_.pickUp(*drag);
                ring_->restart();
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
    std::vector<Component*> all = takers();
    std::erase(all, focus_);
    std::vector<Rect> rects;
    for (Component* c : all) rects.push_back(c->node().worldRect());
    if (auto i = nearestInDirection(focus_->node().worldRect(), dir, rects)) {
        focus_ = all[*i];
        focusMoved();
    }
}

void Focus::page(int pages) {
    ScrollPanel* panel = focus_ ? panelOf(focus_->node()) : nullptr;
    if (!panel) {
        // The first panel on screen that scrolls.
        std::vector<ScrollPanel*> panels;
        if (Node* root = engine_.sceneRoot()) root->getAllInChildren<ScrollPanel>(panels);
        for (ScrollPanel* p : panels)
            if (p->isActiveAndEnabled() && p->maxScrollOffset() > 0 &&
                !p->node().worldRect().intersect(kScreen).empty()) {
                panel = p;
                break;
            }
    }
    if (!panel) return;
    panel->scrollBy(float(pages) * panel->pageLength());
    // The focus stays in view: the first item the page shows takes it when it left.
    const Rect view = panel->node().worldRect();
    auto shows = [&](const Component& c) { return view.intersect(c.node().worldRect()) == c.node().worldRect(); };
    if (focus_ && panelOf(focus_->node()) == panel && shows(*focus_)) return;
    if (focus_ && panelOf(focus_->node()) != panel) return;
    for (Component* c : takers())
        if (panelOf(c->node()) == panel && shows(*c)) {
            focus_ = c;
            focusMoved();
            return;
        }
}

void Focus::forget(const Component* c) {
    if (focus_ == c) lost();
    carry_.forget(c);
    std::erase(covered_, c);
}

void Focus::draw(Renderer& r) {
    if (!ringShown_ || !focus_ || !isThere(*focus_)) return;
    if (carry_.carried()) {
        // Lifted, with the glyphs of putting it down and back beside it.
        carry_.draw(r, engine_.resources());
        const Rect lifted = carry_.liftedRect();
        ring_->draw(r, lifted, true);
        glyphs_.drawCarried(r, engine_.resources(), lastDevice_, lifted);
        return;
    }
    ring_->draw(r, focus_->node().worldRect(), false);
    // On a popup (a cover took the focus) the Back button's glyph goes with Accept's.
    glyphs_.draw(r, engine_.resources(), lastDevice_, focus_->node().worldRect(), coverUp());
}

double Focus::dueIn() const {
    if (carry_.carried()) {
        const Vec2 s = engine_.input().stick();
        if (s.x != 0 || s.y != 0) return 0;
    }
    // A focus to place as buttons come in, for a while (a nav press places it later too).
    if (!focus_ && (ringShown_ || !covered_.empty()) &&
        (waitingSince_ < 0 || Clock::get().gameTime() - waitingSince_ < kPlaceWithin))
        return 0;
    return ringShown_ && focus_ ? ring_->dueIn() : Component::kNever;
}

}  // namespace engine::ui
