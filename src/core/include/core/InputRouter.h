#pragma once
// Where a frame's input goes, the engine's part that routes it:
//  - the pointer: a press to the topmost component under it that accepts it (or the one it is
//    handed to), its moves and its release to that same one; the wheel to the nearest
//    component under it that scrolls; a resting mouse's hover to what lies under it;
//  - the keys' and controllers' presses to the navigator (the focus), before any update;
//  - while an overlay is modal, the frame's keys and presses only to the components under it.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/Input.h"
#include "core/Navigator.h"

namespace engine {

class Component;
class Engine;
class Node;
class Renderer;

class InputRouter {
public:
    explicit InputRouter(Engine& engine) : engine_(engine) {}

    Input& input() { return input_; }
    const Input& input() const { return input_; }

    // A full-screen overlay that takes all input while it is set (Engine::setModal).
    void setModal(Node* overlay) { modal_ = overlay; }
    Node* modal() const { return modal_; }
    void setNavigator(std::unique_ptr<Navigator> n) { navigator_ = std::move(n); }
    Navigator* navigator() const { return navigator_.get(); }

    // Hands the pointer held down to c, which receives onPointerDown at once.
    void capturePointer(Component* c);
    Component* hovered() const { return hovered_; }
    // The topmost node under the point whose component accepts the pointer, if any: under
    // the overlay only while one is modal.
    Component* hitTest(Vec2 p) const;
    // The pointer is held down, or a component still has it.
    bool pointerHeld() const { return input_.pointerDown || pointerOwner_; }

    // The steps of a frame, in the order the engine takes them.
    // The overlay of the frame's start keeps the frame's keys even if a press closes it.
    void beginFrame() { frameModal_ = modal_; }
    // Press, moves, release, wheel, then what a resting mouse is over.
    void dispatchPointer();
    // The navigator's turn at the frame's presses: what it uses up wholly it takes out of the
    // input, so the updates that follow never see it.
    void navigate();
    // Just before c's update: while an overlay was modal at the frame's start, a component
    // outside it sees no keys and no presses (they are put aside, not lost).
    void keysFor(const Component& c);
    // After the updates: what was put aside is back.
    void updatesDone();
    void endFrame() { input_.clearFrameEvents(); }

    // c is going away: the pointer, the hover and the navigator forget it.
    void forget(const Component* c);
    // The nodes under top are going away: a modal overlay among them is no longer modal.
    void nodesGoing(const Node& top);
    // Seconds until the navigator has work without input.
    double navigatorDueIn() const;
    void drawNavigator(Renderer& r) const;
    // The engine is ending: the navigator goes before the trees, and nothing is held.
    void shutDown();

private:
    void updateHover();

    Engine& engine_;
    Input input_;
    Component* pointerOwner_ = nullptr;
    Component* hovered_ = nullptr;
    Node* modal_ = nullptr;
    const Node* frameModal_ = nullptr;
    std::unique_ptr<Navigator> navigator_;
    PointerEvent pointerEvent_;
    // The frame's keys and presses, while the components outside the overlay update.
    bool keysAside_ = false;
    std::set<Key> keysPutAside_;
    std::vector<NavAction> navPutAside_;
};

}  // namespace engine
