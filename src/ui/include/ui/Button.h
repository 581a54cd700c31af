#pragma once
// Button: runs its click handlers when pressed and released inside it.
//
// Scene data: "onClick" (handler names, resolved on the button's node, its ancestors, then
// the scene), "interactable" (default true), "toggle" (each click flips isOn(); a child
// node named "on" is shown while it is on), "toggleOn" (the toggle's first state),
// "pressScale" (the node's drawn scale while held, default 0.94), "hoverScale" (its drawn
// scale while a mouse rests over it, default 1.05), "feedback" ("self", or "parent": the
// button is the tappable part of a card or tile, and the whole card shows the press and the
// hover), "firstFocus" (the focus starts here when the screen or its popup opens),
// "focusUp", "focusDown", "focusLeft", "focusRight" (the button the focus goes to in that
// direction, a path from the scene root or a node's name; ui/Focus.h).
//
// The feedback is the node's drawn scale (Node::drawnScale): it is drawn bigger or smaller
// from the pictures it rests with, while its place, its own scale (an animation's) and the
// rectangle the pointer meets stay as they are.
//
// Who gets a press: the engine gives it to the topmost accepting component under the
// pointer. A visible button that is switched off (not interactable) still takes the press,
// so nothing under it is clicked through it, but it does nothing with it. A Button whose
// component is disabled, or whose node is inactive, is not there for the pointer at all.
//
// A press that starts on a button inside a ScrollPanel and moves more than
// kDragThreshold design px is handed to the panel, which scrolls; the button then does
// not click.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "core/Binder.h"
#include "core/Component.h"
#include "core/Input.h"

namespace engine::ui {

class ScrollPanel;

class Button : public ComponentOf<Button> {
public:
    static constexpr const char* kTypeName = "Button";
    static constexpr float kDragThreshold = 12.0f;

    using Handler = std::function<void(Node& sender)>;
    // One click handler: a handler named in scene data, or a function set by code.
    struct ClickHandler {
        HandlerRef ref;
        Handler fn;
        ClickHandler() = default;
        ClickHandler(HandlerRef r) : ref(std::move(r)) {}
        ClickHandler(Handler f) : fn(std::move(f)) {}
        void operator()(Node& sender) const {
            if (fn) fn(sender);
            else ref(sender);
        }
    };

    void bind(Binder& b) override;
    void awake() override;
    void onDisable() override;
    bool acceptsPointer(Vec2 p) const override;
    void onPointerDown(const PointerEvent& ev) override;
    void onPointerMove(const PointerEvent& ev) override;
    void onPointerUp(const PointerEvent& ev, bool inside) override;
    void onHover(bool over) override;

    // The click handlers in the order they run; the list may be edited or replaced.
    std::vector<ClickHandler>& handlers() { return handlers_; }
    const std::vector<ClickHandler>& handlers() const { return handlers_; }
    // Replaces every handler (scene-data ones included) with these functions.
    void setHandlers(std::vector<Handler> fns);
    void setHandler(Handler fn) { setHandlers({std::move(fn)}); }
    void addHandler(Handler fn) { handlers_.emplace_back(std::move(fn)); }
    // The names of the handlers that came from scene data and are still in the list.
    std::vector<std::string> handlerNames() const;

    // What a press released inside does: flips the toggle (when the toggle behaviour is on),
    // then runs the handlers with this node as sender. Nothing happens, and false is
    // returned, when the button is switched off, disabled or on an inactive node.
    bool click();

    bool interactable() const { return interactable_; }
    void setInteractable(bool on);

    // The toggle behaviour: while switched off, clicks no longer flip isOn().
    bool toggleEnabled() const { return toggle_; }
    void setToggleEnabled(bool on) { toggle_ = on; }
    bool isOn() const { return on_; }
    void setOn(bool on);

    // Held down by the pointer right now.
    bool isPressed() const { return pressed_; }
    // A mouse rests over it.
    bool isHovered() const { return hovered_; }
    float pressScale() const { return pressScale_; }
    float hoverScale() const { return hoverScale_; }

    // Where the focus starts, and the neighbours scene data names (empty: none named).
    bool firstFocus() const { return firstFocus_; }
    const std::string& focusNeighbour(NavAction dir) const;

private:
    ScrollPanel* enclosingPanel() const;
    Node& feedbackNode() const;
    // Shows on the feedback node (its drawn scale) what the pointer does now: held inside,
    // resting over, neither.
    void showFeedback();
    void release();
    void applyOnChild();

    std::vector<ClickHandler> handlers_;
    bool interactable_ = true;
    bool toggle_ = false;
    bool on_ = false;
    float pressScale_ = 0.94f;
    float hoverScale_ = 1.05f;
    bool feedsParent_ = false;
    bool firstFocus_ = false;
    std::array<std::string, 4> neighbours_;  // Up, Down, Left, Right

    bool pressed_ = false;
    bool held_ = false;  // pressed and the pointer still inside
    bool hovered_ = false;
};

}  // namespace engine::ui
