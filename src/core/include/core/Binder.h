#pragma once
// Binder: how a component names, in one place (its bind()), the scene-data properties
// it reads, the nodes and components its fields point at, and its button handlers.
// The same bind() serves loading from scene data, re-pointing the fields of a copied
// tree at the copies, and calling a handler by name.
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/Node.h"

namespace engine {

enum class Need { Required, Optional };

// A button's click handler: the component that declares it and the handler's name.
struct HandlerRef {
    Component* target = nullptr;
    std::string name;
    // Runs the handler with the pressed node as sender.
    void operator()(Node& sender) const {
        if (target) target->invokeHandler(name, sender);
    }
};

// The component that declares handler `name`: on `from` itself, its ancestors, then anywhere
// under `root` in tree order. Null when none does.
Component* findHandler(Node& from, Node* root, std::string_view name);

class Binder {
public:
    enum class Mode { Load, Remap, Invoke, Query, FieldLookup };
    using Handler = std::function<void(Node& sender)>;

    // Load: properties and references from scene data.
    Binder(const nlohmann::json& props, Node& root, Node& self, std::string file, std::string where);
    // Remap: pointers into `from` become the matching pointers into the copy.
    Binder(const std::map<const Node*, Node*>& nodes, const std::map<const Component*, Component*>& comps);
    // Invoke / Query: calls (or looks for) the handler of that name.
    Binder(std::string_view handlerName, Node* sender);
    // FieldLookup: finds the node a field of that name points at (autoplay targets).
    static Binder fieldLookup(std::string_view fieldName);
    Node* foundNode() const { return foundNode_; }

    Mode mode() const { return mode_; }

    // A plain property (number, bool, text, enum as its name or value). A number must be of
    // the field's kind (a whole number for an integer field) and fit it.
    template <class T> void prop(std::string_view name, T& value, Need need = Need::Optional);
    // A number that must also lie within [min, max] (a price is never negative).
    template <class T> void prop(std::string_view name, T& value, Need need, std::type_identity_t<T> min,
                                 std::type_identity_t<T> max = std::numeric_limits<T>::max());
    // A reference to a node by path from the scene root.
    void field(std::string_view name, Node*& node, Need need = Need::Required);
    void field(std::string_view name, std::vector<Node*>& nodes, Need need = Need::Required);
    // A reference to a component on the node at that path.
    template <class T> void field(std::string_view name, T*& comp, Need need = Need::Required) {
        static_assert(std::is_base_of_v<Component, T>);
        static_assert(
            requires { T::kTypeName; }, "a field points at a type that scene data names: its kTypeName");
        if (mode_ == Mode::FieldLookup) {
            if (name == handlerName_ && comp) {
                foundNode_ = &comp->node();
                found_ = true;
            }
            return;
        }
        if (mode_ == Mode::Remap) {
            remapComp(reinterpret_cast<Component*&>(comp), comp);
            return;
        }
        if (mode_ != Mode::Load) return;
        Node* n = nullptr;
        if (!readNode(name, n, need) || !n) return;
        comp = n->get<T>();
        if (!comp) fail(name, "node \"" + n->path() + "\" has no " + std::string(T::kTypeName));
    }
    void handler(std::string_view name, Handler fn);
    // A list of handler names in scene data, resolved to the components that declare them.
    void handlers(std::string_view name, std::vector<HandlerRef>& refs, Need need = Need::Optional);
    // Handler names a button resolves: on its own node, its ancestors, then the scene.
    bool found() const { return found_; }

    // The first error, "file: where: field: what". Empty when all went well.
    const std::string& error() const { return error_; }
    void fail(std::string_view field, const std::string& what);
    // Properties present in scene data that bind() never named (a typo is an error).
    void checkUnused();
    const nlohmann::json* raw(std::string_view name);

private:
    // Each kind of property as scene data holds it (Binder.cpp, where the JSON is read): true
    // when `out` was set; a required one that is missing, or a wrong value, fails the binder.
    enum class EnumValue { None, Name, Number };
    // The property's value while loading; null otherwise, and when it is missing (which fails
    // a required one).
    const nlohmann::json* loading(std::string_view name, Need need);
    bool readBool(std::string_view name, Need need, bool& out);
    // Text, or a list of texts or of whole numbers, as the JSON library converts it.
    template <class T> bool readValue(std::string_view name, Need need, T& out);
    bool readInteger(std::string_view name, Need need, std::int64_t min, std::int64_t max, std::int64_t& out);
    bool readFloat(std::string_view name, Need need, double min, double max, float& out);
    // An enum's name (into `text`) or its value as a number within [min, max] (into `number`).
    EnumValue readEnum(std::string_view name, Need need, std::int64_t min, std::int64_t max, std::string& text,
                       std::int64_t& number);
    bool readNode(std::string_view name, Node*& out, Need need);
    template <class T> void remapComp(Component*& slot, T*) {
        if (!slot) return;
        auto it = comps_->find(slot);
        if (it != comps_->end()) slot = it->second;
    }
    Mode mode_;
    const nlohmann::json* props_ = nullptr;
    Node* root_ = nullptr;
    Node* self_ = nullptr;
    std::string file_, where_;
    std::vector<std::string> used_;
    const std::map<const Node*, Node*>* nodes_ = nullptr;
    const std::map<const Component*, Component*>* comps_ = nullptr;
    std::string_view handlerName_;
    Node* sender_ = nullptr;
    bool found_ = false;
    Node* foundNode_ = nullptr;
    std::string error_;
};

// A scene-data number as a 32-bit float: false unless it is a number that fits one.
bool sceneFloat(const nlohmann::json& j, float& out);

// Reading an enum from scene data: the enum may provide `bool enumFromName(std::string_view, E&)`
// found by argument-dependent lookup; otherwise a number is expected.
template <class T> void Binder::prop(std::string_view name, T& value, Need need) {
    if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) {
        prop(name, value, need, std::numeric_limits<T>::lowest(), std::numeric_limits<T>::max());
    } else if constexpr (std::is_enum_v<T>) {
        using U = std::underlying_type_t<T>;
        std::string text;
        std::int64_t number = 0;
        switch (readEnum(name, need, std::numeric_limits<U>::lowest(), std::numeric_limits<U>::max(), text, number)) {
            case EnumValue::Name:
                if (!enumFromName(text, value)) fail(name, "unknown value \"" + text + "\"");
                break;
            case EnumValue::Number: value = static_cast<T>(number); break;
            case EnumValue::None: break;
        }
    } else if constexpr (std::is_same_v<T, bool>) {
        readBool(name, need, value);
    } else {
        static_assert(std::is_same_v<T, std::string> || std::is_same_v<T, std::vector<std::string>> ||
                          std::is_same_v<T, std::vector<int>>,
                      "a property is a number, bool, enum, text, or a list of texts or of whole numbers");
        readValue(name, need, value);
    }
}

template <class T> void Binder::prop(std::string_view name, T& value, Need need, std::type_identity_t<T> min,
                                     std::type_identity_t<T> max) {
    static_assert(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>, "a range is for numbers");
    if constexpr (std::is_integral_v<T>) {
        static_assert(sizeof(T) < sizeof(std::int64_t) || std::is_signed_v<T>, "fits the check's 64 bits");
        if (std::int64_t v = 0; readInteger(name, need, min, max, v)) value = static_cast<T>(v);
    } else {
        if (float v = 0; readFloat(name, need, min, max, v)) value = static_cast<T>(v);
    }
}

}  // namespace engine
