/*
 * Fills a component's fields from its JSON entry in a scene. The read and bind methods fetch a
 * property by name through raw(), which also records the name as used, then check its kind and
 * range before storing it. Mistakes go to fail(), which keeps the first and lets binding carry on,
 * so success is judged by error() at the end and not by one return value. checkUnused() belongs
 * after binding, when the recorded names are complete. Node paths are resolved from the scene's
 * root, so the nodes they name must already exist.
 */
#include "SceneBinder.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "ports/Result.h"

namespace engine {

namespace {

// A whole number of scene data within [min, max], or why not.
Result<std::int64_t> sceneInteger(const nlohmann::json& j, std::int64_t min, std::int64_t max) {
    // The JSON library tells whole numbers from floating ones by how they are written, so 3 passes
    // and 3.0 does not.
    if (!j.is_number_integer()) return Failure{"expected a whole number, got " + j.dump()};
    // A number beyond 64 bits comes as unsigned; it is out of every field's range.
    const bool fits64 = !j.is_number_unsigned() || j.get<std::uint64_t>() <= std::uint64_t(INT64_MAX);
    // The 0 is a placeholder that keeps an oversized value from being converted, and the next test
    // refuses it whatever the range.
    const std::int64_t v = fits64 ? j.get<std::int64_t>() : 0;
    if (!fits64 || v < min || v > max)
        return Failure{j.dump() + " is out of range (" + std::to_string(min) + " to " + std::to_string(max) + ")"};
    return v;
}

}  // namespace

// The entry and both nodes are held by reference and must outlive the binder, while the file and
// place are kept as text for error messages.
SceneBinder::SceneBinder(const nlohmann::json& props, Node& root, Node& self, std::string file, std::string where)
    : props_(props), root_(root), self_(self), file_(std::move(file)), where_(std::move(where)) {}

void SceneBinder::fail(std::string_view field, const std::string& what) {
    // Later mistakes are dropped, so an error that follows from an earlier one does not replace
    // it.
    if (!error_.empty()) return;
    error_ = file_ + ": " + where_ + ": \"" + std::string(field) + "\": " + what;
}

const nlohmann::json* SceneBinder::raw(std::string_view name) {
    if (!props_.is_object()) return nullptr;
    auto it = props_.find(std::string(name));
    if (it == props_.end()) return nullptr;
    // Recorded even if the value later proves wrong, so a bad value is not reported as an unknown
    // field as well.
    used_.emplace_back(name);
    return &*it;
}

void SceneBinder::checkUnused() {
    if (!props_.is_object()) return;
    for (auto it = props_.begin(); it != props_.end(); ++it) {
        // "type" is part of the entry itself and not a field that a component binds.
        if (it.key() == "type") continue;
        if (std::find(used_.begin(), used_.end(), it.key()) == used_.end()) fail(it.key(), "unknown field");
    }
}

// A property that is present but null still counts as present here, and the readers then refuse it
// by its kind. readPath() treats null as missing instead.
const nlohmann::json* SceneBinder::value(std::string_view name, Need need) {
    const nlohmann::json* j = raw(name);
    if (!j && need == Need::Required) fail(name, "missing");
    return j;
}

bool SceneBinder::readBool(std::string_view name, Need need, bool& out) {
    const nlohmann::json* j = value(name, need);
    if (!j) return false;
    if (j->is_boolean()) {
        out = j->get<bool>();
    } else if (j->is_number_integer()) {
        // Whole numbers are accepted as flags: 0 is false, anything else is true.
        out = j->get<std::int64_t>() != 0;
    } else {
        fail(name, "wrong kind of value " + j->dump());
        return false;
    }
    return true;
}

template <class T> bool SceneBinder::readAs(std::string_view name, Need need, T& out) {
    const nlohmann::json* j = value(name, need);
    if (!j) return false;
    try {
        // The conversion throws on a wrong kind before anything is assigned, so the field keeps
        // its earlier value.
        out = j->get<T>();
    } catch (const std::exception&) {
        fail(name, "wrong kind of value " + j->dump());
        return false;
    }
    return true;
}

bool SceneBinder::readText(std::string_view name, Need need, std::string& out) { return readAs(name, need, out); }
bool SceneBinder::readTexts(std::string_view name, Need need, std::vector<std::string>& out) {
    return readAs(name, need, out);
}
bool SceneBinder::readIntegers(std::string_view name, Need need, std::vector<int>& out) {
    return readAs(name, need, out);
}

// Leaves the output untouched when the property is missing or refused, so a default set beforehand
// survives.
bool SceneBinder::readInteger(std::string_view name, Need need, std::int64_t min, std::int64_t max, std::int64_t& out) {
    const nlohmann::json* j = value(name, need);
    if (!j) return false;
    const Result<std::int64_t> v = sceneInteger(*j, min, max);
    if (!v) {
        fail(name, v.error());
        return false;
    }
    out = *v;
    return true;
}

bool SceneBinder::readFloat(std::string_view name, Need need, double min, double max, float& out) {
    const nlohmann::json* j = value(name, need);
    if (!j) return false;
    if (!j->is_number()) {
        fail(name, "expected a number, got " + j->dump());
        return false;
    }
    float v = 0;
    // A number that cannot be turned into a float is reported as out of range, like one outside
    // the limits. The limits are printed through the JSON library, which writes 0.5 where
    // std::to_string would give 0.500000.
    if (!sceneFloat(*j, v) || v < min || v > max) {
        fail(name,
             j->dump() + " is out of range (" + nlohmann::json(min).dump() + " to " + nlohmann::json(max).dump() + ")");
        return false;
    }
    out = v;
    return true;
}

// The result tells which output was filled. A name is passed on unchecked, for the caller to
// match, while a number must lie in the range. None covers both a missing property and a refused
// one, and error() tells them apart.
Binder::EnumValue SceneBinder::readEnum(std::string_view name, Need need, std::int64_t min, std::int64_t max,
                                        std::string& text, std::int64_t& number) {
    const nlohmann::json* j = value(name, need);
    if (!j) return EnumValue::None;
    if (j->is_string()) {
        text = j->get<std::string>();
        return EnumValue::Name;
    }
    const Result<std::int64_t> v = sceneInteger(*j, min, max);
    if (!v) {
        fail(name, v.error());
        return EnumValue::None;
    }
    number = *v;
    return EnumValue::Number;
}

bool SceneBinder::readPath(std::string_view name, Node*& out, Need need) {
    // Uses raw() and not value(), so that an explicit null can stand for "no node" in an optional
    // field.
    const nlohmann::json* j = raw(name);
    if (!j || j->is_null()) {
        if (need == Need::Required) fail(name, "missing");
        return false;
    }
    if (!j->is_string()) {
        fail(name, "expected a node path, got " + j->dump());
        return false;
    }
    // An unknown path sets the output to null, whereas an absent property leaves it as it was.
    out = root_.findOrNull(j->get<std::string>());
    if (!out) {
        fail(name, "no node \"" + j->get<std::string>() + "\"");
        return false;
    }
    return true;
}

void SceneBinder::bindNode(std::string_view name, Node*& node, Need need) { readPath(name, node, need); }

// Returns true once the path leads to a node, even if that node lacks the wanted component. The
// slot is then null and the mistake is recorded. False means there was no usable path and the slot
// is unchanged.
bool SceneBinder::bindComponent(std::string_view name, Component*& slot, Need need, const ComponentKind& kind) {
    Node* n = nullptr;
    if (!readPath(name, n, need) || !n) return false;
    slot = kind.on(*n);
    if (!slot) fail(name, "node \"" + n->path() + "\" has no " + std::string(kind.typeName));
    return true;
}

void SceneBinder::bindNodes(std::string_view name, std::vector<Node*>& nodes, Need need) {
    const nlohmann::json* j = value(name, need);
    if (!j) return;
    // Cleared after the check above, so a missing property keeps the list the component already
    // had.
    nodes.clear();
    // {"each": "panel/content", "child": "lock"}: the named child of every child of a node,
    // in order, for lists that follow generated items.
    if (j->is_object() && j->contains("each") && (*j)["each"].is_string()) {
        const std::string each = (*j)["each"].get<std::string>();
        // The empty path has to be handled here, because findOrNull() would look for a child with
        // an empty name.
        Node* parent = each.empty() ? &root_ : root_.findOrNull(each);
        if (!parent) {
            fail(name, "no node \"" + (*j)["each"].get<std::string>() + "\"");
            return;
        }
        const auto childName = j->find("child");
        if (childName != j->end() && !childName->is_string()) {
            fail(name, "\"child\": expected a child's name, got " + childName->dump());
            return;
        }
        const std::string child = childName != j->end() ? childName->get<std::string>() : std::string();
        for (auto& c : parent->children()) {
            // Without "child" the items themselves are listed. With it, items lacking that child
            // are passed over without an error, so the list can be shorter than the number of
            // items.
            Node* n = child.empty() ? c.get() : c->findOrNull(child);
            if (n) nodes.push_back(n);
        }
        return;
    }
    // An object without a text "each" also ends up here and is refused.
    if (!j->is_array()) {
        fail(name, "expected a list of node paths, got " + j->dump());
        return;
    }
    for (const auto& e : *j) {
        if (!e.is_string()) {
            fail(name, "expected a node path, got " + e.dump());
            return;
        }
        Node* n = root_.findOrNull(e.get<std::string>());
        // Unlike the "each" form, a written path must exist. The nodes found before the bad one
        // stay in the list.
        if (!n) {
            fail(name, "no node \"" + e.get<std::string>() + "\"");
            return;
        }
        nodes.push_back(n);
    }
}

void SceneBinder::bindHandlerRefs(std::string_view name, std::vector<HandlerRef>& refs, Need need) {
    const nlohmann::json* j = value(name, need);
    if (!j) return;
    std::vector<std::string> names;
    // A single name is shorthand for a list of one. An empty list passes the test below and leaves
    // the field with no handlers.
    if (j->is_string()) names.push_back(j->get<std::string>());
    else if (j->is_array() && std::all_of(j->begin(), j->end(), [](auto& e) { return e.is_string(); }))
        for (auto& e : *j) names.push_back(e.get<std::string>());
    else {
        fail(name, "expected handler names, got " + j->dump());
        return;
    }
    refs.clear();
    for (auto& h : names) {
        // The search starts at the component's own node, so the same handler name can lead to
        // different targets in different parts of a scene.
        Component* target = findHandler(self_, &root_, h);
        if (!target) {
            fail(name, "unknown handler \"" + h + "\"");
            return;
        }
        // The name is kept beside the target, since one component may answer to several handler
        // names.
        refs.push_back(HandlerRef{target, h});
    }
}

}  // namespace engine
