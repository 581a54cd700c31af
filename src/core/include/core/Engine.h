#pragma once
// The engine: the loaded scene and the objects that survive scene loads, scene loading by
// name (applied at the end of the frame), component types, and the frame's steps. Its parts
// do the rest: where input goes (InputRouter), which components have work (WorkLists), the
// routines (RoutineRunner) and the drawing of the trees (DrawTree.h).
//
// One frame, step(), in this order:
//   1. the game clock advances; what the device answered since the last frame is handed over;
//   2. the components enabled since the last frame start;
//   3. the pointer: its press, moves and release, the wheel, the hover;
//   4. the navigator (the focus) takes the frame's key and controller presses: it moves,
//      presses the focused button, and takes out of the input what it used up wholly (the
//      Back that put a carried sticker down);
//   5. the updates, in tree order, see what is left: a screen reads Back only after the focus
//      had its turn at it;
//   6. the routines whose wait is over resume;
//   7. the frame's input is cleared, destroyed nodes go, and a queued scene loads and starts.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "core/Context.h"
#include "core/Input.h"
#include "core/InputRouter.h"
#include "core/Navigator.h"
#include "core/Node.h"
#include "core/Resources.h"
#include "core/RoutineRunner.h"
#include "core/WorkLists.h"
#include "ports/Prefs.h"
#include "ports/Result.h"

namespace engine {

class Renderer;
class Services;

class Engine {
public:
    Engine(Resources& resources, Prefs& prefs);
    ~Engine();

    Resources& resources() { return resources_; }
    Prefs& prefs() { return prefs_; }
    Input& input() { return router_.input(); }
    // The device services (audio, capture, URLs); null in tests that need none.
    Services* services() const { return services_; }
    void setServices(Services* s) { services_ = s; }

    // Component types and scene generators by the names scene data uses, in the current
    // game context.
    static void registerComponent(const std::string& name, ComponentFactory make);
    template <class T> static void registerComponent() {
        registerComponent(std::string(T::kTypeName), [] { return std::make_unique<T>(); });
    }
    static void registerGenerator(const std::string& name, SceneGenerator gen);

    // Queues the scene "assets/scenes/<name>.json" to replace the current one at the end of
    // the frame. An unknown name logs one line and the current scene stays.
    void loadScene(const std::string& name);
    // Loads at once (start-up and tests). The failure is the line for the log ("Scene \"X\"
    // not found", "Scene load failed: X.json: ..."); the current scene then stays.
    Status loadSceneNow(const std::string& name);
    // Builds a scene from JSON text (tests); `file` names it in the failure.
    Status loadSceneFromText(const std::string& name, const std::string& text, const std::string& file);
    const std::string& activeSceneName() const { return activeScene_; }
    Node* sceneRoot() const { return sceneRoot_.get(); }
    Node* persistentRoot() const { return persistentRoot_.get(); }

    // Moves a node (top-level or not) under the root of the objects that survive scene loads.
    void dontDestroyOnLoad(Node& node);

    // Copies a template node with its components under parent, keeping its local layout.
    // The copy is active when the template is; its components wake at once.
    Node* instantiate(const Node& templ, Node& parent);
    // Builds the nodes of "assets/prefabs/<name>.json" under parent (their references are
    // paths from the prefab's own top) and returns the first of them; null, with one log
    // line, when the file is missing or wrong.
    Node* instantiatePrefab(const std::string& name, Node& parent);

    // A full-screen overlay that takes all input while it is set: the pointer reaches only
    // what lies under it, and the frame's key presses reach only its components (the screen
    // beneath sees none). Null clears it; destroying the node clears it too.
    void setModal(Node* overlay) { router_.setModal(overlay); }
    Node* modal() const { return router_.modal(); }

    // The focus that plays the screens from the keyboard and controllers (the UI toolkit's);
    // null until one is given. The engine keeps it for its lifetime.
    void setNavigator(std::unique_ptr<Navigator> n) { router_.setNavigator(std::move(n)); }
    Navigator* navigator() const { return router_.navigator(); }

    // The game time now, by the clock of the engine's game context.
    double gameTime() const { return Clock::get().gameTime(); }
    // One frame, in the order above.
    void step(float dt);
    void draw(Renderer& renderer);

    // Seconds of game time until the engine has work of its own, without input: 0 when the
    // next frame has some (a scene load queued, the pointer held down, a component to start,
    // a routine to resume, an update() that is busy such as a tween playing), else the
    // soonest wait of a routine or an update(), Component::kNever when nothing is due. An
    // idle game sleeps that long or until input: every delay of the game is a routine or an
    // update() so that this is the one place to ask.
    double nextDueIn() const;

    // The first T in tree order over the loaded scene, then the survivors. The answer is
    // kept until the trees change, so the many buttons of a screen that each look for its
    // controller as they wake search the scene once between them.
    template <class T> T* findObjectOfType() const {
        Found& found = found_[std::type_index(typeid(T))];
        if (found.version == treeVersion_) return static_cast<T*>(found.component);
        T* t = nullptr;
        for (Node* root : {sceneRoot_.get(), persistentRoot_.get()})
            if (root && !t) t = root->getInChildren<T>();
        found = {treeVersion_, t};
        return t;
    }
    // The first component, in tree order over the loaded scene and then the survivors, for
    // which pick is true.
    Component* findComponent(const std::function<bool(const Component&)>& pick) const;
    // The active screen's controller: the first component, in tree order, that says it is one.
    Component* activeController() const;

    // Routines alive (tests).
    size_t routineCount() const { return routines_.count(); }

    // Hands the pointer held down to another component (a scroll panel taking over a drag
    // that started on one of its buttons); it receives onPointerDown at once.
    void capturePointer(Component* c) { router_.capturePointer(c); }
    // What a resting mouse is over (Input::hovering), if anything.
    Component* hovered() const { return router_.hovered(); }
    // The topmost node under the point whose component accepts the pointer, if any.
    Component* hitTest(Vec2 p) const { return router_.hitTest(p); }
    int frameCount() const { return frame_; }

private:
    // The hooks of nodes and components.
    friend class Node;
    friend class Component;
    void addRoutine(Component* owner, Routine routine) { routines_.add(owner, std::move(routine), frame_); }
    void stopRoutines(Component* owner) { routines_.stop(owner); }
    void nodeEntered(Node& node);           // woken components of a node entering a live tree
    void treeChanged() { ++treeVersion_; }  // a node or component came or went
    void scheduleDestroy(std::unique_ptr<Node> node);
    void listWork(Component& c) { work_.add(c); }
    void unlist(Component& c) { work_.remove(c); }

    void replaceScene(std::unique_ptr<Node> root, const std::string& name);
    void finishFrame();

    Resources& resources_;
    Prefs& prefs_;
    Services* services_ = nullptr;
    InputRouter router_{*this};
    WorkLists work_;
    RoutineRunner routines_;
    std::unique_ptr<Node> sceneRoot_;
    std::unique_ptr<Node> persistentRoot_;
    std::string activeScene_;
    std::optional<std::string> pendingScene_;
    std::vector<std::unique_ptr<Node>> doomed_;
    int frame_ = 0;
    struct Found {
        std::uint64_t version = 0;  // of the trees it was found in
        Component* component = nullptr;
    };
    std::uint64_t treeVersion_ = 1;
    mutable std::unordered_map<std::type_index, Found> found_;
};

}  // namespace engine
