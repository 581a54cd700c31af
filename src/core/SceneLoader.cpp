/*
 * Turns scene text into a node tree by way of one intermediate JSON array, holding plain node
 * entries only. expand() fills that array, calling include() and generate(), which hand what they
 * fetch back to expand(), so the two may nest in each other. buildNode() then recurses over the
 * finished array, and addComponents() notes each new component in binds_ with a pointer to its
 * JSON. bindAll() works through that list last, while the array is still alive. A failure at any
 * step is returned at once, and the partly built tree is dropped with its root.
 */
#include "SceneLoader.h"

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "SceneBinder.h"
#include "core/Context.h"
#include "core/Engine.h"
#include "core/JsonText.h"
#include "core/Node.h"
#include "core/Resources.h"

namespace engine {

using json = nlohmann::json;

namespace {

// Children lists count towards this limit as well as includes and generators. With the scene's own
// list at depth 0, a prefab that includes itself is expanded at depths 1 to 16 and refused at 17,
// which is what ends such a cycle.
constexpr int kMaxIncludeDepth = 16;
// What a node entry may hold.
constexpr std::array<std::string_view, 9> kNodeFields = {"name",  "rect",           "active",     "clip",    "scale",
                                                         "alpha", "cacheAsPicture", "components", "children"};

// A value as a mistake's line shows it: its first characters.
std::string shown(const json& j) { return j.dump().substr(0, 80); }

}  // namespace

Result<std::unique_ptr<Node>> SceneLoader::build(std::string_view text, const std::string& file) {
    // Nesting is measured on the raw text, before there is a document for the recursive steps
    // below to descend.
    if (JsonText::tooDeep(text)) return Failure{file + ": " + JsonText::kTooDeep};
    // The false turns exceptions off: bad text gives a discarded value, tested next.
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return Failure{file + ": not a valid JSON object"};
    json entries = json::array();
    // A document without "nodes" counts as an empty list and yields the bare root.
    if (Status s = expand(doc.value("nodes", json::array()), entries, file, 0); !s) return std::move(s).failure();
    auto root = std::make_unique<Node>("");
    root->setLocalRect({0, 0, kDesignWidth, kDesignHeight});
    // Leftovers of an earlier build point into that build's entries, which no longer exist.
    binds_.clear();
    // From here until bindAll() returns, entries must not change: binds_ holds addresses of
    // objects inside it, and growing the array could move them.
    for (const auto& e : entries)
        if (Status s = buildNode(e, *root, file); !s) return std::move(s).failure();
    if (Status s = bindAll(*root, file); !s) return std::move(s).failure();
    return root;
}

// Appends to `out` instead of returning a list, so one entry can become several siblings in its
// place: [A, include P, B] with P holding X and Y gives A, X, Y, B.
Status SceneLoader::expand(const json& entries, json& out, const std::string& file, int depth) {
    if (depth > kMaxIncludeDepth) return Failure{file + ": includes nest too deeply"};
    if (!entries.is_array()) return Failure{file + ": expected a list of nodes, got " + shown(entries)};
    for (const auto& e : entries) {
        if (!e.is_object()) return Failure{file + ": expected a node object, got " + shown(e)};
        // Tested before "generate", so an entry with both is an include; its other fields are not
        // read.
        if (e.contains("include")) {
            if (Status s = include(e["include"], out, file, depth); !s) return s;
            continue;
        }
        if (e.contains("generate")) {
            if (Status s = generate(e, out, file, depth); !s) return s;
            continue;
        }
        json node = e;
        if (e.contains("children")) {
            // The children get an array of their own, so what a nested include brings in stays
            // under this node.
            json kids = json::array();
            if (Status s = expand(e["children"], kids, file, depth + 1); !s) return s;
            node["children"] = kids;
        }
        out.push_back(node);
    }
    return {};
}

// Mistakes found while expanding a prefab name the prefab's file, but those found later by
// buildNode() or bindAll() name the scene file, as the merged entries don't record where they came
// from.
Status SceneLoader::include(const json& name, json& out, const std::string& file, int depth) {
    if (!name.is_string() || !Resources::isSafePath(name.get<std::string>()))
        return Failure{file + ": \"include\": expected a prefab name, got " + name.dump()};
    const std::string prefab = "prefabs/" + name.get<std::string>() + ".json";
    auto text = engine_.resources().readText(prefab);
    if (!text) return Failure{file + ": \"include\": no prefab \"" + name.get<std::string>() + "\""};
    if (JsonText::tooDeep(*text)) return Failure{"assets/" + prefab + ": " + JsonText::kTooDeep};
    json doc = json::parse(*text, nullptr, false);
    if (doc.is_discarded()) return Failure{"assets/" + prefab + ": not valid JSON"};
    // A prefab may be an object with "nodes", a bare list, or a single node, which is wrapped in a
    // list. A lone number is wrapped too, and expand() then refuses it as not an object.
    json nodes = doc.is_object() && doc.contains("nodes") ? doc["nodes"] : (doc.is_array() ? doc : json::array({doc}));
    return expand(nodes, out, "assets/" + prefab, depth + 1);
}

Status SceneLoader::generate(const json& entry, json& out, const std::string& file, int depth) {
    const json& name = entry["generate"];
    auto& generators = Context::current().sceneGenerators();
    // A name that is not text is treated as not found, since get<std::string>() would throw on it:
    // "generate": 5 ends as unknown generator 5.
    auto it = name.is_string() ? generators.find(name.get<std::string>()) : generators.end();
    if (it == generators.end()) return Failure{file + ": \"generate\": unknown generator " + name.dump()};
    Result<json> made = it->second(entry, engine_);
    if (!made) return Failure{file + ": \"generate\" " + name.get<std::string>() + ": " + made.error()};
    // The result is expanded like hand-written entries, so a generator may itself answer with
    // includes or further generators.
    return expand(*made, out, file, depth + 1);
}

// Expects an entry that expand() has already handled: "include" and "generate" are not among the
// known fields, and "children", when present, is a list.
Status SceneLoader::buildNode(const json& e, Node& parent, const std::string& file) {
    for (auto it = e.begin(); it != e.end(); ++it) {
        if (std::find(kNodeFields.begin(), kNodeFields.end(), it.key()) == kNodeFields.end()) {
            // The name, when it is text: a node's mistakes may be more than one.
            const auto name = e.find("name");
            const std::string named = name != e.end() && name->is_string() ? name->get<std::string>() : "?";
            return Failure{file + ": node " + named + ": \"" + it.key() + "\": unknown field"};
        }
    }
    // The node has no name to report yet, so the message gives its parent's path.
    if (!e.contains("name") || !e["name"].is_string())
        return Failure{file + ": under \"" + parent.path() + "\": \"name\": missing or not text"};
    // The node joins the tree before it is filled in, so that path() below includes its ancestors.
    // The parent owns it; n only borrows.
    Node* n = parent.addChild(std::make_unique<Node>(e["name"].get<std::string>()));
    const std::string where = file + ": node \"" + n->path() + "\"";
    const Failure wrongKind{
        where + ": a layout field (rect, active, clip, scale, alpha, cacheAsPicture) has the wrong kind of value"};
    // Numbers of the layout must fit a float: a value beyond one would be infinite.
    float f[4] = {};
    if (e.contains("rect")) {
        const auto& r = e["rect"];
        if (!r.is_array() || r.size() != 4) return wrongKind;
        for (size_t i = 0; i < 4; ++i)
            if (!sceneFloat(r[i], f[i])) return wrongKind;
        n->setLocalRect({f[0], f[1], f[2], f[3]});
    }
    // Each key is paired with the setter it feeds. An absent key calls nothing, leaving the node's
    // own default.
    for (auto [key, set] : {std::pair{"active", &Node::setActive}, std::pair{"clip", &Node::setClipsChildren},
                            std::pair{"cacheAsPicture", &Node::setCachedAsPicture}}) {
        if (!e.contains(key)) continue;
        if (!e[key].is_boolean()) return wrongKind;
        (n->*set)(e[key].get<bool>());
    }
    for (auto [key, set] : {std::pair{"scale", &Node::setScale}, std::pair{"alpha", &Node::setAlpha}}) {
        if (!e.contains(key)) continue;
        // f[0] is only scratch space here; the rect has already been applied.
        if (!sceneFloat(e[key], f[0])) return wrongKind;
        (n->*set)(f[0]);
    }
    // A node's components are listed before those of its children, so bindAll() runs parents
    // first, in tree order.
    if (e.contains("components"))
        if (Status s = addComponents(e["components"], *n, where); !s) return s;
    if (e.contains("children"))
        for (const auto& k : e["children"])
            if (Status s = buildNode(k, *n, file); !s) return s;
    return {};
}

Status SceneLoader::addComponents(const json& list, Node& node, const std::string& where) {
    if (!list.is_array()) return Failure{where + ": \"components\": expected a list"};
    const auto& types = Context::current().componentTypes();
    for (const auto& c : list) {
        if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
            return Failure{where + ": \"components\": each needs a \"type\""};
        const std::string& type = c["type"].get_ref<const std::string&>();
        auto make = types.find(type);
        if (make == types.end()) return Failure{where + ": \"type\": unknown component type \"" + type + "\""};
        // Keeps the address of the JSON object, not a copy; the loop variable must stay a
        // reference for it to point into the caller's list.
        binds_.push_back({node.addComponent(make->second()), &c});
    }
    return {};
}

// Needs the whole tree built, as a component may refer to a node that comes later in the scene
// than its own.
Status SceneLoader::bindAll(Node& root, const std::string& file) {
    for (const PendingBind& b : binds_) {
        SceneBinder binder(*b.props, root, b.component->node(), file,
                           "node \"" + b.component->node().path() + "\" " + std::string(b.component->typeName()));
        b.component->bind(binder);
        binder.checkUnused();
        // Read after both calls, so a mistake recorded by either one ends the load before the next
        // component is bound.
        if (!binder.error().empty()) return Failure{binder.error()};
    }
    return {};
}

}  // namespace engine
