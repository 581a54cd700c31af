#pragma once
// Binder: how a component names, in one place (its bind()), the scene-data properties
// it reads, the nodes and components its fields point at, and its button handlers.
//
// A component's bind() speaks to this interface; each job that walks the names is a binder
// of its own, and each does nothing with what is not its job:
//  - reading scene data into the fields (the scene loader's, SceneBinder.h);
//  - re-pointing the fields of a copied tree at the copies (RemapBinder.h);
//  - collecting the button handlers into the component's table (HandlerTable.h);
//  - finding the node a field points at, for the autoplay's targets (Component::fieldNode).
#include <cstdint>
#include <functional>
#include <limits>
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
    using Handler = std::function<void(Node& sender)>;

    virtual ~Binder() = default;

    // True while scene data is read: the place for a component's checks of what it read.
    virtual bool loading() const { return false; }

    // A plain property (number, bool, text, enum as its name or value). A number must be of
    // the field's kind (a whole number for an integer field) and fit it.
    template <class T> void prop(std::string_view name, T& value, Need need = Need::Optional);
    // A number that must also lie within [min, max] (a price is never negative).
    template <class T> void prop(std::string_view name, T& value, Need need, std::type_identity_t<T> min,
                                 std::type_identity_t<T> max = std::numeric_limits<T>::max());
    // A reference to a node by path from the scene root.
    void field(std::string_view name, Node*& node, Need need = Need::Required) { bindNode(name, node, need); }
    void field(std::string_view name, std::vector<Node*>& nodes, Need need = Need::Required) {
        bindNodes(name, nodes, need);
    }
    // A reference to a component on the node at that path.
    template <class T> void field(std::string_view name, T*& comp, Need need = Need::Required) {
        static_assert(std::is_base_of_v<Component, T>);
        static_assert(
            requires { T::kTypeName; }, "a field points at a type that scene data names: its kTypeName");
        Component* slot = comp;
        const ComponentKind kind{T::kTypeName, [](Node& n) -> Component* { return n.get<T>(); }};
        if (bindComponent(name, slot, need, kind)) comp = static_cast<T*>(slot);
    }
    // A button handler by the name scene data gives it.
    void handler(std::string_view name, Handler fn) { bindHandler(name, std::move(fn)); }
    // A list of handler names in scene data, resolved to the components that declare them.
    void handlers(std::string_view name, std::vector<HandlerRef>& refs, Need need = Need::Optional) {
        bindHandlerRefs(name, refs, need);
    }

    // A mistake in what scene data set: the first one fails the load, naming the field.
    virtual void fail(std::string_view /*field*/, const std::string& /*what*/) {}
    // The property's value as scene data holds it; null when missing or not loading.
    virtual const nlohmann::json* raw(std::string_view /*name*/) { return nullptr; }

protected:
    // A field of a component type: its name in scene data and how to find one on a node.
    struct ComponentKind {
        const char* typeName;
        Component* (*on)(Node&);
    };
    // What each job does with each kind of name; nothing by default. A bind that changes
    // `slot` (or `out`) answers true.
    virtual void bindNode(std::string_view, Node*&, Need) {}
    virtual void bindNodes(std::string_view, std::vector<Node*>&, Need) {}
    virtual bool bindComponent(std::string_view, Component*& /*slot*/, Need, const ComponentKind&) { return false; }
    virtual void bindHandler(std::string_view, Handler) {}
    virtual void bindHandlerRefs(std::string_view, std::vector<HandlerRef>&, Need) {}

    // Each kind of property as scene data holds it: true when `out` was set.
    enum class EnumValue { None, Name, Number };
    virtual bool readBool(std::string_view, Need, bool& /*out*/) { return false; }
    // Text, or a list of texts or of whole numbers.
    virtual bool readText(std::string_view, Need, std::string& /*out*/) { return false; }
    virtual bool readTexts(std::string_view, Need, std::vector<std::string>& /*out*/) { return false; }
    virtual bool readIntegers(std::string_view, Need, std::vector<int>& /*out*/) { return false; }
    virtual bool readInteger(std::string_view, Need, std::int64_t /*min*/, std::int64_t /*max*/,
                             std::int64_t& /*out*/) {
        return false;
    }
    virtual bool readFloat(std::string_view, Need, double /*min*/, double /*max*/, float& /*out*/) { return false; }
    // An enum's name (into `text`) or its value as a number within [min, max] (into `number`).
    virtual EnumValue readEnum(std::string_view, Need, std::int64_t /*min*/, std::int64_t /*max*/,
                               std::string& /*text*/, std::int64_t& /*number*/) {
        return EnumValue::None;
    }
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
    } else if constexpr (std::is_same_v<T, std::string>) {
        readText(name, need, value);
    } else if constexpr (std::is_same_v<T, std::vector<std::string>>) {
        readTexts(name, need, value);
    } else {
        static_assert(std::is_same_v<T, std::vector<int>>,
                      "a property is a number, bool, enum, text, or a list of texts or of whole numbers");
        readIntegers(name, need, value);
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
