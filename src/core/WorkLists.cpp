#include "core/WorkLists.h"

#include <algorithm>
#include <utility>

#include "core/Component.h"
#include "core/Node.h"

namespace engine {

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

void WorkLists::add(Component& c) {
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

void WorkLists::remove(Component& c) {
    if (c.toStart_) *std::find(toStart_.begin(), toStart_.end(), &c) = nullptr;
    if (c.toUpdate_) {
        *std::find(toUpdate_.begin(), toUpdate_.end(), &c) = nullptr;
        updatesUntidy_ = true;
    }
    c.toStart_ = c.toUpdate_ = false;
}

void WorkLists::clear() {
    for (auto* list : {&toStart_, &toUpdate_})
        for (Component* c : std::exchange(*list, {}))
            if (c) c->toStart_ = c->toUpdate_ = false;
}

void WorkLists::runStarts() {
    // Those enabled inside an inactive subtree wait until it is switched on too (their
    // onEnable lists them again).
    const size_t count = toStart_.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = std::exchange(toStart_[i], nullptr);
        if (!c) continue;
        c->toStart_ = false;
        if (c->started_ || !c->isActiveAndEnabled()) continue;
        c->started_ = true;
        c->start();
        add(*c);
    }
    toStart_.erase(toStart_.begin(), toStart_.begin() + static_cast<std::ptrdiff_t>(count));
}

void WorkLists::tidyUpdates(const Node* firstRoot) {
    if (!updatesUntidy_) return;
    updatesUntidy_ = false;
    std::erase(toUpdate_, nullptr);
    if (toUpdate_.size() < 2) return;
    // Components of one node keep their own order: a stable sort by the node's place.
    std::vector<std::pair<std::vector<size_t>, Component*>> placed;
    placed.reserve(toUpdate_.size());
    for (Component* c : toUpdate_) placed.emplace_back(treePlace(c->node(), firstRoot), c);
    std::stable_sort(placed.begin(), placed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t i = 0; i < placed.size(); ++i) toUpdate_[i] = placed[i].second;
}

void WorkLists::runUpdates(float dt, const Node* firstRoot, const std::function<void(const Component&)>& before) {
    tidyUpdates(firstRoot);
    passCut_ = false;
    const size_t count = toUpdate_.size();  // those woken meanwhile are stepped from the next frame
    for (size_t i = 0; i < count; ++i) {
        if (passCut_) break;
        Component* c = toUpdate_[i];
        if (!c) continue;
        if (c->isActiveAndEnabled()) {
            before(*c);
            c->update(dt);
            if (toUpdate_[i] != c) continue;  // gone in its own update()
            if (c->updates_ && !(c->reportsWork_ && c->updateDueIn() == Component::kNever)) continue;
        }
        // Idle, or switched off (its onEnable lists it again).
        c->toUpdate_ = false;
        toUpdate_[i] = nullptr;
        updatesUntidy_ = true;
    }
}

bool WorkLists::startsWaiting() const {
    return std::any_of(toStart_.begin(), toStart_.end(),
                       [](const Component* c) { return c && c->isActiveAndEnabled(); });
}

double WorkLists::updatesDueIn() const {
    double due = Component::kNever;
    for (const Component* c : toUpdate_)
        if (c && c->updates_ && c->isActiveAndEnabled()) due = std::min(due, c->updateDueIn());
    return due;
}

}  // namespace engine
