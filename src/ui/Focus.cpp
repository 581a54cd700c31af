#include "ui/Focus.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

#include "core/Clock.h"
#include "core/Engine.h"
#include "core/Node.h"
#include "ui/Button.h"
#include "ui/Drag.h"
#include "ui/FocusRing.h"
#include "ui/ScrollPanel.h"
#include "ui/Sprite.h"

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

// r lies inside outer, give or take the rounding of the sums that placed them.
bool within(const Rect& r, const Rect& outer) {
    constexpr float e = 0.5f;
    return r.x >= outer.x - e && r.y >= outer.y - e && r.x + r.w <= outer.x + outer.w + e &&
           r.y + r.h <= outer.y + outer.h + e;
}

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

// `of`, in the reading order of their rectangles.
template <class T> std::vector<T> ordered(const std::vector<Rect>& rects, const std::vector<T>& of) {
    std::vector<T> out;
    for (size_t i : inReadingOrder(rects)) out.push_back(of[i]);
    return out;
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

std::vector<size_t> inReadingOrder(std::span<const Rect> rects) {
    std::vector<size_t> byTop(rects.size());
    std::iota(byTop.begin(), byTop.end(), size_t{0});
    std::stable_sort(byTop.begin(), byTop.end(), [&](size_t a, size_t b) {
        return rects[a].y != rects[b].y ? rects[a].y < rects[b].y : rects[a].x < rects[b].x;
    });
    std::vector<size_t> out;
    for (size_t i = 0; i < byTop.size();) {
        // A row: the topmost left, and every one that begins above its middle.
        const float middle = rects[byTop[i]].center().y;
        size_t end = i + 1;
        while (end < byTop.size() && rects[byTop[end]].y < middle) ++end;
        std::stable_sort(byTop.begin() + long(i), byTop.begin() + long(end),
                         [&](size_t a, size_t b) { return rects[a].x < rects[b].x; });
        out.insert(out.end(), byTop.begin() + long(i), byTop.begin() + long(end));
        i = end;
    }
    return out;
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

std::vector<Component*> Focus::readingOrder() const {
    // Each button by itself and each scroll panel as one, its items by where they lie in its
    // content (which scrolling moves together).
    struct Block {
        Rect rect;
        ScrollPanel* panel;
        std::vector<Component*> items;
    };
    std::vector<Block> blocks;
    for (Component* c : takers()) {
        ScrollPanel* panel = panelOf(c->node());
        auto it = std::find_if(blocks.begin(), blocks.end(), [&](const Block& b) { return panel && b.panel == panel; });
        if (it != blocks.end()) it->items.push_back(c);
        else blocks.push_back({panel ? panel->node().worldRect() : c->node().worldRect(), panel, {c}});
    }
    std::vector<Rect> rects;
    for (Block& b : blocks) {
        if (!b.panel) continue;
        const Node* content = b.panel->content();
        const Rect home = content ? content->worldRect() : Rect{};
        std::vector<Rect> inContent;
        for (Component* c : b.items) {
            const Rect r = c->node().worldRect();
            inContent.push_back({r.x - home.x, r.y - home.y, r.w, r.h});
        }
        b.items = ordered(inContent, b.items);
    }
    for (const Block& b : blocks) rects.push_back(b.rect);
    std::vector<Component*> out;
    for (const Block& b : ordered(rects, blocks)) out.insert(out.end(), b.items.begin(), b.items.end());
    return out;
}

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
            !within(b->node().worldRect(), kScreen) && (waitingSince_ < 0 || now - waitingSince_ < kMarkedWait))
            return nullptr;
    return all.empty() ? nullptr : all.front();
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
    const bool walks = a == NavAction::Next || a == NavAction::Prev;
    if (direction || walks || a == NavAction::Accept) {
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

void Focus::walk(int by) {
    const std::vector<Component*> order = readingOrder();
    if (order.empty()) return;
    const size_t n = order.size();
    const auto at = std::find(order.begin(), order.end(), focus_);
    const size_t i = at == order.end() ? (by > 0 ? 0 : n - 1) : (size_t(at - order.begin()) + (by > 0 ? 1 : n - 1)) % n;
    if (carry_.carried()) carry_.putDown(false);
    focus_ = order[i];
    focusMoved();
}

void Focus::page(int pages) {
    ScrollPanel* panel = focus_ ? panelOf(focus_->node()) : nullptr;
    const bool fromItem = panel != nullptr;
    if (!panel) {
        // The first panel that scrolls and holds something that can take the focus (so not
        // one under a popup).
        for (Component* c : takers())
            if (ScrollPanel* p = panelOf(c->node()); p && p->maxScrollOffset() > 0) {
                panel = p;
                break;
            }
    }
    if (!panel) return;
    panel->scrollBy(float(pages) * panel->pageLength());
    // The items the new page shows whole (or, when none is whole, in part), in reading order.
    const Rect view = panel->node().worldRect();
    std::vector<Component*> whole, part;
    for (Component* c : readingOrder()) {
        if (panelOf(c->node()) != panel) continue;
        const Rect r = c->node().worldRect();
        if (within(r, view)) whole.push_back(c);
        else if (!view.intersect(r).empty()) part.push_back(c);
    }
    const std::vector<Component*>& shown = whole.empty() ? part : whole;
    if (shown.empty()) return;
    Component* to = shown.front();
    if (fromItem) {
        // Where the focused item would be a page on, had the panel a page more to scroll: the
        // nearest to it, along the panel's direction and, five times as much, across it.
        const bool across = panel->direction() == ScrollPanel::Direction::Horizontal;
        const float page = float(pages) * panel->pageLength() * panel->node().worldScale();
        Vec2 want = focus_->node().worldRect().center();
        (across ? want.x : want.y) += page;
        float best = std::numeric_limits<float>::max();
        for (Component* c : shown) {
            const Vec2 d = c->node().worldRect().center() - want;
            const float score = across ? std::abs(d.x) + kAcrossWeight * std::abs(d.y)
                                       : std::abs(d.y) + kAcrossWeight * std::abs(d.x);
            if (score < best) best = score, to = c;
        }
    }
    focus_ = to;
    focusMoved();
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
    if (!ringShown_ || !focus_ || !isThere(*focus_)) return;
    if (carry_.carried()) {
        // Lifted, with the glyphs of putting it down and back beside it.
        carry_.draw(r, engine_.resources());
        const Rect lifted = carry_.liftedRect();
        ring_->draw(r, lifted, true);
        glyphs_.drawCarried(r, engine_.resources(), lastDevice_, lifted);
        return;
    }
    const Node& at = focus_->node();
    ring_->draw(r, at.worldRect(), false);
    const ButtonGlyphs::On accept{at.worldRect(), frameOf(at)};
    std::optional<ButtonGlyphs::On> back;
    if (Node* b = backButton())
        if (auto* button = b->get<Button>(); button && isThere(*button)) back = {b->worldRect(), frameOf(*b)};
    glyphs_.draw(r, engine_.resources(), lastDevice_, accept, back ? &*back : nullptr);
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
