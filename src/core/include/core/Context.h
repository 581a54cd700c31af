#pragma once
// The game context: the state of one run of the game that would otherwise be spread over
// the process. The core's own (the clock, the log's captures and the lines it says once, the
// component types and scene generators that scene data names) and one slot per kind for the
// layers above, which keep theirs there without the core knowing of them: the game's
// long-lived controllers behind their Instance(), the UI animator's settings, the fonts.
//
// The app makes one for the length of a run, and a test or a fuzz input makes its own: a new
// context is a fresh start, with nothing to reset. The newest context alive is the current
// one; Instance(), Clock::get(), the log and the registries all read it through current().
// Before any is made (a test of one class) the process's default context serves.
//
// The slots and registries are the main thread's; only the log is read from other threads.
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/Clock.h"
#include "core/Log.h"
#include "core/LogOnce.h"
#include "ports/Result.h"

namespace engine {

class Component;
class Engine;

// Makes a component of one registered type, for scene data.
using ComponentFactory = std::function<std::unique_ptr<Component>()>;
// Expands one scene-data entry {"generate": name, ...} into node entries.
using SceneGenerator = std::function<Result<nlohmann::json>(const nlohmann::json& entry, Engine&)>;

class Context {
public:
    // Becomes the current context until it ends (or a newer one is made).
    Context();
    // The context made before it is current again.
    ~Context();
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;

    static Context& current();

    Clock& clock() { return clock_; }
    // By the names scene data uses ("Sprite", "itemPanel").
    std::map<std::string, ComponentFactory, std::less<>>& componentTypes() { return componentTypes_; }
    std::map<std::string, SceneGenerator, std::less<>>& sceneGenerators() { return sceneGenerators_; }

    // The slot of kind T: made (value-initialized) when first asked for, kept as long as the
    // context, and dropped, newest first, when it ends.
    template <class T> T& get() {
        Slot*& slot = slots_[keyOf<T>()];
        if (!slot) slot = made_.emplace_back(std::make_unique<SlotOf<T>>()).get();
        return static_cast<SlotOf<T>*>(slot)->value;
    }
    // The one T of this run that T::Instance() answers: a long-lived controller keeps itself
    // here as the instance of its kind.
    template <class T> T*& instance() { return get<Single<T>>().object; }

private:
    friend class Log;
    friend class Log::Capture;
    struct Slot {
        virtual ~Slot() = default;
    };
    template <class T> struct SlotOf final : Slot { T value{}; };
    template <class T> struct Single { T* object = nullptr; };
    // One address per kind, the slot's key.
    template <class T> static const void* keyOf() {
        static const char key = 0;
        return &key;
    }
    struct Default {};
    explicit Context(Default);
    static Context& processDefault();
    // Held while the current context changes and while the log walks the captures.
    static std::mutex& lock();

    Context* outer_ = nullptr;  // current before this one; the log passes lines on to it
    Clock clock_;
    Log::Capture* capture_ = nullptr;  // the innermost capture made in this context
    LogOnce said_;                     // Log::once()
    std::map<std::string, ComponentFactory, std::less<>> componentTypes_;
    std::map<std::string, SceneGenerator, std::less<>> sceneGenerators_;
    std::unordered_map<const void*, Slot*> slots_;
    std::vector<std::unique_ptr<Slot>> made_;  // the slots in the order made
};

}  // namespace engine
