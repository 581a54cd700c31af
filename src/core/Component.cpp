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

const HandlerTable& Component::handlerTable() {
    if (!tableCollected_) {
        handlerTable_ = HandlerTable::of(*this);
        tableCollected_ = true;
    }
    return handlerTable_;
}

bool Component::invokeHandler(std::string_view name, Node& sender) {
    const HandlerTable::Handler* found = handlerTable().find(name);
    if (!found) return false;
    // A copy runs: the handler may end the scene that holds this component.
    HandlerTable::Handler run = *found;
    run(sender);
    return true;
}

bool Component::hasHandler(std::string_view name) { return handlerTable().find(name) != nullptr; }

namespace {

// Finds the node that the field of one name points at, and does nothing else.
class FieldFinder final : public Binder {
public:
    explicit FieldFinder(std::string_view name) : name_(name) {}
    Node* found = nullptr;

private:
    void bindNode(std::string_view name, Node*& node, Need) override {
        if (name == name_ && node) found = node;
    }
    bool bindComponent(std::string_view name, Component*& slot, Need, const ComponentKind&) override {
        if (name == name_ && slot) found = &slot->node();
        return false;
    }
    std::string_view name_;
};

}  // namespace

Node* Component::fieldNode(std::string_view name) {
    FieldFinder finder(name);
    bind(finder);
    return finder.found;
}

}  // namespace engine
