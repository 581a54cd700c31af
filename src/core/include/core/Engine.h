#pragma once
// The engine: the loaded scene and the objects that survive scene loads, the frame loop's
// steps, scene loading by name (applied at the end of the frame), component types, routines,
// pointer dispatch and drawing.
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
#include "core/Navigator.h"
#include "core/Node.h"
#include "core/Resources.h"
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
    Input& input() { return input_; }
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
    // Loads at once (start-up and tests). A failure is also said in one log line.
    Status loadSceneNow(const std::string& name);
    // Builds a scene from JSON text (tests); `file` names it in log lines.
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
    void setModal(Node* overlay) { modal_ = overlay; }
    Node* modal() const { return modal_; }

    // The focus that plays the screens from the keyboard and controllers (the UI toolkit's);
    // null until one is given. The engine keeps it for its lifetime.
    void setNavigator(std::unique_ptr<Navigator> n) { navigator_ = std::move(n); }
    Navigator* navigator() const { return navigator_.get(); }

    // One frame: time, pointer and keys, start/update, routines, then the end-of-frame work
    // (destroyed nodes, a queued scene load).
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
    // Every button-like handler resolution: own node, ancestors, then the whole scene.
    Component* resolveHandler(Node& from, const std::string& name);

    // Routines alive (tests).
    size_t routineCount() const { return routines_.size(); }

    // Hands the pointer held down to another component (a scroll panel taking over a drag
    // that started on one of its buttons); it receives onPointerDown at once.
    void capturePointer(Component* c);
    // What a resting mouse is over (Input::hovering), if anything.
    Component* hovered() const { return hovered_; }
    // The topmost node under the point whose component accepts the pointer, if any.
    Component* hitTest(Vec2 p) const;
    // Scene loads that failed, for the autoplay driver and tests.
    const std::string& lastLoadError() const { return lastLoadError_; }
    int frameCount() const { return frame_; }

private:
    // The hooks of nodes and components.
    friend class Node;
    friend class Component;
    void addRoutine(Component* owner, Routine routine);
    void stopRoutines(Component* owner);
    void nodeEntered(Node& node);           // woken components of a node entering a live tree
    void treeChanged() { ++treeVersion_; }  // a node or component came or went
    void scheduleDestroy(std::unique_ptr<Node> node);
    // The lists of work: a component goes on the starts' list when it is enabled before its
    // start, on the updates' list when it is enabled, started or woken with an update() of its
    // own, and leaves them when it has none (or when it is gone: its entry is cleared).
    void listWork(Component& c);
    void unlist(Component& c);

    struct RoutineSlot {
        Component* owner;
        Routine routine;
        double wakeAt;
        int readyFrame;
    };
    void replaceScene(std::unique_ptr<Node> root, const std::string& name);
    void runStarts();
    void runUpdates(float dt);
    // Drops the cleared entries of the updates' list and puts it in tree order again.
    void tidyUpdates();
    void runRoutines();
    void dispatchPointer();
    void updateHover();
    // Forgets the pointer's components that are going away.
    void dropPointerRefs(const Component* c);
    void finishFrame();
    // Draws an active node and what of its subtree can show, at its drawn scale.
    static void drawTree(Node& n, Renderer& r);
    static void drawScaled(Node& n, Renderer& r);
    // Whether n is top or lies under it (pointers compared only).
    static bool isUnder(const Node& n, const Node* top);

    Resources& resources_;
    Prefs& prefs_;
    Services* services_ = nullptr;
    Input input_;
    std::unique_ptr<Node> sceneRoot_;
    std::unique_ptr<Node> persistentRoot_;
    std::string activeScene_;
    std::optional<std::string> pendingScene_;
    std::vector<std::unique_ptr<Node>> doomed_;
    std::vector<RoutineSlot> routines_;
    std::vector<Component*> toStart_;   // in the order they were enabled
    std::vector<Component*> toUpdate_;  // in tree order, the survivors first, once tidied
    bool updatesUntidy_ = false;
    Component* pointerOwner_ = nullptr;
    Component* hovered_ = nullptr;
    Node* modal_ = nullptr;
    std::unique_ptr<Navigator> navigator_;
    const Node* frameModal_ = nullptr;
    PointerEvent pointerEvent_;
    std::string lastLoadError_;
    int frame_ = 0;
    struct Found {
        std::uint64_t version = 0;  // of the trees it was found in
        Component* component = nullptr;
    };
    std::uint64_t treeVersion_ = 1;
    mutable std::unordered_map<std::type_index, Found> found_;
};

}  // namespace engine
