#pragma once
// The binder of copying a tree: every field that points into the original (a node, a list of
// nodes, a component, a handler's component) is pointed at its copy; what points outside the
// original stays as it is.
#include <map>
#include <vector>

#include "core/Binder.h"

namespace engine {

class RemapBinder final : public Binder {
public:
    RemapBinder(const std::map<const Node*, Node*>& nodes, const std::map<const Component*, Component*>& comps)
        : nodes_(nodes), comps_(comps) {}

private:
    template <class T> static void remap(const std::map<const T*, T*>& copies, T*& p) {
        if (!p) return;
        auto it = copies.find(p);
        if (it != copies.end()) p = it->second;
    }
    void bindNode(std::string_view, Node*& node, Need) override { remap(nodes_, node); }
    void bindNodes(std::string_view, std::vector<Node*>& nodes, Need) override {
        for (Node*& n : nodes) remap(nodes_, n);
    }
    bool bindComponent(std::string_view, Component*& slot, Need, const ComponentKind&) override {
        remap(comps_, slot);
        return true;
    }
    void bindHandlerRefs(std::string_view, std::vector<HandlerRef>& refs, Need) override {
        for (HandlerRef& r : refs) remap(comps_, r.target);
    }

    const std::map<const Node*, Node*>& nodes_;
    const std::map<const Component*, Component*>& comps_;
};

}  // namespace engine
