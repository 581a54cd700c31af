#pragma once
// A component is attached to a node and made from scene data by its registered type name.
// Lifecycle, in this order: awake (once, when its node is first active in the tree, whether
// the component is enabled or not), onEnable, start (before its first update), update each
// frame, onDisable, onDestroy. A template kept on an inactive node never wakes.
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/HandlerTable.h"
#include "core/Routine.h"
#include "ports/Geometry.h"

namespace engine {

class Node;
class Binder;
class Renderer;
class Engine;
struct PointerEvent;

class Component {
public:
    virtual ~Component();

    // The registered type name ("Sprite", "Scene_GarbSelect").
    virtual std::string_view typeName() const = 0;
    // A copy with the same settings; fields that point into a copied tree are remapped
    // afterwards through bind().
    virtual std::unique_ptr<Component> clone() const = 0;

    // The one place where a component names its scene-data properties, its references to
    // other nodes and components, and its button handlers.
    virtual void bind(Binder&) {}

    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void update(float dt);
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void draw(Renderer&) {}

    // How soon, in seconds of game time, update() has work to do when no input arrives: 0
    // for the next frame, kNever when only input (or something else that is due) gives it
    // any. A game with nothing due sleeps until the next input, so a component whose update()
    // counts time or polls what the engine cannot see keeps the default and is stepped
    // every frame. Components that do not override update() are never asked.
    //
    // The engine steps and asks only the components on its list of work: every component
    // with an update() of its own, except one that reports its work (reportsWork() in its
    // constructor) and has none, that is whose updateDueIn() answered kNever after its last
    // update. Such a component is left alone, however many frames run, until it says it is
    // busy again with wake() (a tween set playing, a layout asked for), is enabled again, or
    // is handed the pointer or the wheel.
    static constexpr double kNever = std::numeric_limits<double>::infinity();
    virtual double updateDueIn() const { return 0; }
    // The component's update() has work again: it is stepped from the next frame on.
    void wake();

    // For drawing: the children of the node, [first, last) in order, that can show inside
    // `area` (design space: the screen and what the renderer makes ahead around it), for a
    // component that knows where they lie (a grid of many cells); the others are not visited
    // when drawing, though they live on as ever. All of them by default.
    virtual std::pair<size_t, size_t> childrenIn(const Rect& /*area*/) const { return {0, SIZE_MAX}; }

    // Pointer input, for components that take it (buttons, scroll panels, drags).
    // Only the topmost node whose component accepts the press receives the events.
    virtual bool acceptsPointer(Vec2 /*designPoint*/) const { return false; }
    virtual void onPointerDown(const PointerEvent&) {}
    virtual void onPointerMove(const PointerEvent&) {}
    virtual void onPointerUp(const PointerEvent&, bool /*inside*/) {}
    // A mouse came to rest over this component (the topmost that accepts the pointer there,
    // no button held), or left it.
    virtual void onHover(bool /*over*/) {}
    // Wheel over the node or a descendant; true when used.
    virtual bool onWheel(float /*dy*/) { return false; }

    Node& node() const { return *node_; }
    Engine& engine() const;
    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    // Enabled and on an active node whose ancestors are all active.
    bool isActiveAndEnabled() const;

    // Starts a routine owned by this component; it has already run up to its first wait.
    void startRoutine(Routine routine);
    void stopAllRoutines();

    // Calls the handler of that name declared in bind(); false when there is none. The
    // handlers are looked up in a table that bind() fills once, the first time one is asked
    // for (most while the scene's buttons are bound); a copy of the component fills its own.
    bool invokeHandler(std::string_view name, Node& sender);
    bool hasHandler(std::string_view name);
    // The node that the field of that name points at (a node or a component's node).
    Node* fieldNode(std::string_view name);
    // A screen's controller (Scene_MainMenu and the like): the autoplay driver's "field:" targets.
    virtual bool isSceneController() const { return false; }
    // The button a Back press presses while this component's popup or overlay is up (its
    // Close, No or Cancel), or null: the focus shows Back's glyph on it.
    virtual Node* backButton() const { return nullptr; }

protected:
    Component() = default;
    Component(const Component&);
    // Called in the constructor of a component whose update() has work only after a wake().
    void reportWork() { reportsWork_ = true; }

private:
    friend class Node;
    friend class Engine;
    friend class WorkLists;
    Node* node_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;
    bool updates_ = true;  // false once the base update() ran: nothing to step
    bool reportsWork_ = false;
    bool toStart_ = false;         // on the engine's list of starts to run
    bool toUpdate_ = false;        // on the engine's list of updates to step
    bool tableCollected_ = false;  // the handlers bind() declares, collected at the first lookup
    HandlerTable handlerTable_;
    // onEnable, and onto the engine's list of work.
    void callOnEnable();
    const HandlerTable& handlerTable();
};

// Implements typeName() and clone() for a component class.
template <class Derived> class ComponentOf : public Component {
public:
    std::string_view typeName() const override { return Derived::kTypeName; }
    std::unique_ptr<Component> clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

}  // namespace engine
