#include "core/Component.h"

#include "core/Binder.h"
#include "core/Engine.h"
#include "core/Node.h"

namespace engine {

Component::Component(const Component& other) : enabled_(other.enabled_), reportsWork_(other.reportsWork_) {}

Component::~Component() {
    if (!node_ || !node_->engine()) return;
    node_->engine()->stopRoutines(this);
    node_->engine()->unlist(*this);
}

Engine& Component::engine() const { return *node_->engine(); }

// The engine stops stepping a component whose update() is this one.
void Component::update(float) { updates_ = false; }

void Component::setEnabled(bool on) {
    if (on == enabled_) return;
    bool wasActive = isActiveAndEnabled();
    enabled_ = on;
    if (!node_ || !node_->engine() || !awoken_) return;
    bool nowActive = isActiveAndEnabled();
    if (!wasActive && nowActive) callOnEnable();
    if (wasActive && !nowActive && enabledCalled_) {
        enabledCalled_ = false;
        onDisable();
    }
}

void Component::callOnEnable() {
    enabledCalled_ = true;
    onEnable();
    if (node_ && node_->engine()) node_->engine()->listWork(*this);
}

void Component::wake() {
    if (started_ && updates_ && node_ && node_->engine()) node_->engine()->listWork(*this);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && node_ && !node_->destroyed() && node_->activeInHierarchy();
}

void Component::startRoutine(Routine routine) {
    if (routine.done()) return;
    if (!node_ || !node_->engine()) return;  // a routine needs a live owner; it ends here
    node_->engine()->addRoutine(this, std::move(routine));
}

void Component::stopAllRoutines() {
    if (node_ && node_->engine()) node_->engine()->stopRoutines(this);
}

bool Component::invokeHandler(std::string_view name, Node& sender) {
    Binder b(name, &sender);
    bind(b);
    return b.found();
}

Node* Component::fieldNode(std::string_view name) {
    Binder b = Binder::fieldLookup(name);
    bind(b);
    return b.foundNode();
}

bool Component::hasHandler(std::string_view name) {
    Binder b(name, nullptr);
    bind(b);
    return b.found();
}

}  // namespace engine
