#pragma once
// A component's button handlers by name, as its bind() declares them. The table is collected
// once, by a binder that keeps only the handlers, and a press is looked up in it.
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class Component;
class Node;

class HandlerTable {
public:
    using Handler = std::function<void(Node& sender)>;

    // The handlers c's bind() declares; where one name comes twice, the first.
    static HandlerTable of(Component& c);
    // Null when there is none of that name.
    const Handler* find(std::string_view name) const;

private:
    std::vector<std::pair<std::string, Handler>> entries_;
};

}  // namespace engine
