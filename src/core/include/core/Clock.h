#pragma once
// One clock for the local date-time and the game time. The game time advances with the
// frames (the engine calls advance each frame); the local date-time follows the system
// clock unless it has been set (tests, --now), in which case it moves on with the game time.
// Each game context has its own clock: Clock::get() is the current context's.
#include <chrono>
#include <optional>
#include <string>

namespace engine {

// A local date and time as a wall clock reads it, to the second.
struct DateTime {
    int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    bool operator==(const DateTime&) const = default;

    // The moment on the local calendar, for arithmetic (seconds 60 and days past the month's
    // end carry over into the next minute and month).
    std::chrono::local_seconds time() const;
    static DateTime at(std::chrono::local_seconds time);
};

class Clock {
public:
    static Clock& get();

    double gameTime() const { return gameTime_; }
    void advance(double seconds);

    DateTime now() const;
    // Fixes the local date-time; later advances move it on by the game time that passes.
    void setNow(const DateTime& t);
    // Parses "YYYY-MM-DD HH:MM:SS"; nothing on a malformed text.
    static std::optional<DateTime> parse(const std::string& text);
    // The same form, "2026-03-14 09:05:00": the text parse() reads back.
    static std::string format(const DateTime& t);
    // Resets to game time 0 and the system clock (for tests).
    void reset();

private:
    double gameTime_ = 0;
    std::optional<std::chrono::local_seconds> fixed_;  // the set time, at game time fixedAt_
    double fixedAt_ = 0;
};

}  // namespace engine
