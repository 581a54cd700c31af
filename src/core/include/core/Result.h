#pragma once
// What a call that can fail gives back: its value, or the reason it failed as a line of
// text fit for the log. `Status` is the result of a call that gives nothing else.
//
//   Result<Scene> load(...) { if (bad) return Failure{"X.json: not valid JSON"}; return scene; }
//   if (auto scene = load(...)) use(*scene); else Log::line(scene.error());
#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace engine {

struct Failure {
    std::string why;
};

namespace detail {
inline const std::string& noFailure() {
    static const std::string none;
    return none;
}
}  // namespace detail

template <class T> class [[nodiscard]] Result {
public:
    Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}
    Result(Failure failure) : state_(std::in_place_index<1>, std::move(failure)) {}

    bool ok() const { return state_.index() == 0; }
    explicit operator bool() const { return ok(); }
    // The value; only when ok().
    T& operator*() { return std::get<0>(state_); }
    const T& operator*() const { return std::get<0>(state_); }
    T* operator->() { return &std::get<0>(state_); }
    const T* operator->() const { return &std::get<0>(state_); }
    // Why it failed; empty when ok().
    const std::string& error() const { return ok() ? detail::noFailure() : std::get<1>(state_).why; }
    // The failure, to hand on to the caller's caller; only when !ok().
    Failure failure() && { return std::get<1>(std::move(state_)); }

private:
    std::variant<T, Failure> state_;
};

template <> class [[nodiscard]] Result<void> {
public:
    Result() = default;
    Result(Failure failure) : failure_(std::move(failure)) {}

    bool ok() const { return !failure_; }
    explicit operator bool() const { return ok(); }
    const std::string& error() const { return failure_ ? failure_->why : detail::noFailure(); }
    Failure failure() && { return std::move(*failure_); }

private:
    std::optional<Failure> failure_;
};

using Status = Result<void>;

}  // namespace engine
