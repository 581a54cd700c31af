#pragma once
// What a call that can fail gives back: its value, or the reason it failed as a line of
// text fit for the log. `Status` is the result of a call that gives nothing else. It is the
// one way the game's own code says that something failed: no `bool` with a text beside it,
// no exception (those stay where a library throws, caught where it is called).
//
//   Result<Scene> load(...) { if (bad) return Failure{"X.json: not valid JSON"}; return scene; }
//   if (auto scene = load(...)) use(*scene); else Log::line(scene.error());
//
// A failure goes on to the caller's caller unchanged with TRY, and TRY_ASSIGN takes the value
// out of a result or passes its failure on, in a function that returns a Status or any
// Result:
//
//   Status save(...) {
//       TRY(open(file));                        // open's failure is save's
//       TRY_ASSIGN(Image image, draw(frame));   // draw's value, or save returns its failure
//       return write(image, file);
//   }
//
// A failure that should say where it happened is made anew instead:
// `if (auto s = open(file); !s) return Failure{"save: " + s.error()};`.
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

// TRY(call): when the call's Status or Result failed, the enclosing function returns that
// failure; else it goes on (a Result's value is dropped).
#define TRY(...)                                                       \
    do {                                                               \
        auto&& glimmerTried_ = (__VA_ARGS__);                          \
        if (!glimmerTried_) return std::move(glimmerTried_).failure(); \
    } while (false)

// TRY_ASSIGN(declaration, call): declares (or assigns) the call's value, or returns its
// failure from the enclosing function. It is more than one statement: under an `if` or a
// loop it goes in braces.
#define TRY_ASSIGN(declaration, ...) \
    GLIMMER_TRY_ASSIGN_(GLIMMER_TRY_NAME_(glimmerTried_, __LINE__), declaration, __VA_ARGS__)
#define GLIMMER_TRY_ASSIGN_(tried, declaration, ...) \
    auto tried = (__VA_ARGS__);                      \
    if (!tried) return std::move(tried).failure();   \
    declaration = std::move(*tried)
#define GLIMMER_TRY_NAME_(a, b) GLIMMER_TRY_JOIN_(a, b)
#define GLIMMER_TRY_JOIN_(a, b) a##b
