#pragma once
// A store for game tests whose transactions can be refused: the changes of a refused scope
// are dropped, as a read-only file or a full disk drops them.
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "ports/Prefs.h"

namespace gametest {

class RefusingPrefs : public engine::Prefs {
public:
    bool refuse = false;
    // "begin", "KEY" for each set, "commit" or "refused", "rollback", in order.
    std::vector<std::string> journal;

    std::int32_t getInt(std::string_view key, std::int32_t def) override { return get<std::int32_t>(key, def); }
    float getFloat(std::string_view key, float def) override { return get<float>(key, def); }
    std::string getString(std::string_view key, std::string_view def) override {
        return get<std::string>(key, std::string(def));
    }
    void setInt(std::string_view key, std::int32_t v) override { set(key, v); }
    void setFloat(std::string_view key, float v) override { set(key, v); }
    void setString(std::string_view key, std::string_view v) override { set(key, std::string(v)); }
    bool has(std::string_view key) override { return values_.count(std::string(key)) > 0; }
    void remove(std::string_view key) override { values_.erase(std::string(key)); }
    std::vector<std::string> keys() override {
        std::vector<std::string> k;
        for (auto& [name, v] : values_) k.push_back(name);
        return k;
    }

protected:
    void begin() override {
        journal.push_back("begin");
        if (depth_++ == 0) before_ = values_;
    }
    bool commit() override {
        journal.push_back(refuse ? "refused" : "commit");
        if (--depth_ > 0) return true;
        if (!refuse) return true;
        values_ = before_;
        return false;
    }
    void rollback() override {
        journal.push_back("rollback");
        if (--depth_ == 0) values_ = before_;
    }

private:
    using Value = std::variant<std::int32_t, float, std::string>;
    void set(std::string_view key, Value v) {
        journal.emplace_back(key);
        values_[std::string(key)] = std::move(v);
    }
    template <class T> T get(std::string_view key, T def) {
        auto it = values_.find(std::string(key));
        return it != values_.end() && std::holds_alternative<T>(it->second) ? std::get<T>(it->second) : def;
    }
    std::map<std::string, Value> values_, before_;
    int depth_ = 0;
};

}  // namespace gametest
