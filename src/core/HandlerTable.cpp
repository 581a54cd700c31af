#include "core/HandlerTable.h"

#include <algorithm>

#include "core/Binder.h"

namespace engine {

namespace {

// Keeps what bind() says of handlers, and nothing else.
class HandlerCollector final : public Binder {
public:
    explicit HandlerCollector(std::vector<std::pair<std::string, HandlerTable::Handler>>& into) : into_(into) {}

private:
    void bindHandler(std::string_view name, Handler fn) override {
        const bool known = std::any_of(into_.begin(), into_.end(), [&](const auto& e) { return e.first == name; });
        if (!known) into_.emplace_back(std::string(name), std::move(fn));
    }
    std::vector<std::pair<std::string, HandlerTable::Handler>>& into_;
};

}  // namespace

HandlerTable HandlerTable::of(Component& c) {
    HandlerTable table;
    HandlerCollector collect(table.entries_);
    c.bind(collect);
    return table;
}

const HandlerTable::Handler* HandlerTable::find(std::string_view name) const {
    for (const auto& [n, fn] : entries_)
        if (n == name) return &fn;
    return nullptr;
}

}  // namespace engine
