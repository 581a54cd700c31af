#pragma once
// One clock for the local date-time and the game time. The game time advances with the
// frames (the engine calls advance each frame); the local date-time follows the system
// clock unless it has been set (tests, --now), in which case it moves on with the game time.
#include <cstdint>
#include <optional>
#include <string>

namespace engine {

struct DateTime {
    int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    bool operator==(const DateTime&) const = default;
};

class Clock {
public:
    static Clock& get();

    double gameTime() const { return gameTime_; }
    void advance(double seconds);

    DateTime now() const;
    // Fixes the local date-time; later advances move it on by the game time that passes.
    void setNow(const DateTime& t);
    void useSystemTime();
    // Parses "YYYY-MM-DD HH:MM:SS"; nothing on a malformed text.
    static std::optional<DateTime> parse(const std::string& text);
    // The same form, "2026-03-14 09:05:00": the text parse() reads back.
    static std::string format(const DateTime& t);
    // Seconds from a to b on the wall clock (local times compared as they read).
    static std::int64_t secondsBetween(const DateTime& a, const DateTime& b);
    // Resets to game time 0 and the system clock (for tests).
    void reset();

private:
    double gameTime_ = 0;
    std::optional<std::int64_t> fixedEpoch_;  // seconds, local time as if UTC
    double fixedAtGameTime_ = 0;
};

}  // namespace engine
