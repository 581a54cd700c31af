#pragma once
// The binder of scene loading: reads a component's properties and references from its
// entry in scene data. A reference is a path from the scene's root; a handler name is looked
// for on the component's node, its ancestors, then the whole scene. The first mistake is kept
// as one line, "file: where: \"field\": what".
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "core/Binder.h"

namespace engine {

class SceneBinder final : public Binder {
public:
    SceneBinder(const nlohmann::json& props, Node& root, Node& self, std::string file, std::string where);

    bool loading() const override { return true; }
    void fail(std::string_view field, const std::string& what) override;
    const nlohmann::json* raw(std::string_view name) override;

    // The first error, "file: where: field: what". Empty when all went well.
    const std::string& error() const { return error_; }
    // Properties present in scene data that bind() never named (a typo is an error).
    void checkUnused();

private:
    void bindNode(std::string_view name, Node*& node, Need need) override;
    void bindNodes(std::string_view name, std::vector<Node*>& nodes, Need need) override;
    bool bindComponent(std::string_view name, Component*& slot, Need need, const ComponentKind& kind) override;
    void bindHandlerRefs(std::string_view name, std::vector<HandlerRef>& refs, Need need) override;

    bool readBool(std::string_view name, Need need, bool& out) override;
    bool readText(std::string_view name, Need need, std::string& out) override;
    bool readTexts(std::string_view name, Need need, std::vector<std::string>& out) override;
    bool readIntegers(std::string_view name, Need need, std::vector<int>& out) override;
    bool readInteger(std::string_view name, Need need, std::int64_t min, std::int64_t max, std::int64_t& out) override;
    bool readFloat(std::string_view name, Need need, double min, double max, float& out) override;
    EnumValue readEnum(std::string_view name, Need need, std::int64_t min, std::int64_t max, std::string& text,
                       std::int64_t& number) override;

    // The property's value; null when it is missing (which fails a required one).
    const nlohmann::json* value(std::string_view name, Need need);
    // Text or a list, as the JSON library converts it.
    template <class T> bool readAs(std::string_view name, Need need, T& out);
    bool readPath(std::string_view name, Node*& out, Need need);

    const nlohmann::json& props_;
    Node& root_;
    Node& self_;
    std::string file_, where_;
    std::vector<std::string> used_;
    std::string error_;
};

}  // namespace engine
