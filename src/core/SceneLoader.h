#pragma once
// Scene data in, a node tree out. The entries of a scene or prefab file are expanded first
// (a prefab's nodes in place of its {"include": name}, a generator's in place of its
// {"generate": name, ...}), then each node is built with its layout and its components, made
// by their registered type names, and last every component's bind() runs against the
// finished tree, so that a reference may point at any node of it. The first mistake ends
// the build with one line naming the file and the place: "file: node \"a\" Probe: \"tag\": ...".
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "ports/Result.h"

namespace engine {

class Component;
class Engine;
class Node;

class SceneLoader {
public:
    explicit SceneLoader(Engine& engine) : engine_(engine) {}

    // The file's nodes under a root the size of the design space, every component bound.
    Result<std::unique_ptr<Node>> build(std::string_view text, const std::string& file);

private:
    // The entries with every include and generated entry replaced by plain node entries.
    Status expand(const nlohmann::json& entries, nlohmann::json& out, const std::string& file, int depth);
    Status include(const nlohmann::json& name, nlohmann::json& out, const std::string& file, int depth);
    Status generate(const nlohmann::json& entry, nlohmann::json& out, const std::string& file, int depth);
    Status buildNode(const nlohmann::json& entry, Node& parent, const std::string& file);
    Status addComponents(const nlohmann::json& list, Node& node, const std::string& where);
    Status bindAll(Node& root, const std::string& file);

    struct PendingBind {
        Component* component;
        const nlohmann::json* props;
    };
    Engine& engine_;
    std::vector<PendingBind> binds_;
};

}  // namespace engine
