#include "core/Clock.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <string_view>

#include "core/Context.h"

namespace engine {

using namespace std::chrono;

local_seconds DateTime::time() const {
    const year_month_day date{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                              std::chrono::day{static_cast<unsigned>(day)}};
    return local_days{date} + hours{hour} + minutes{minute} + seconds{second};
}

DateTime DateTime::at(local_seconds time) {
    const local_days midnight = floor<days>(time);
    const year_month_day date{midnight};
    const hh_mm_ss of{time - midnight};
    return DateTime{static_cast<int>(date.year()),
                    static_cast<int>(static_cast<unsigned>(date.month())),
                    static_cast<int>(static_cast<unsigned>(date.day())),
                    static_cast<int>(of.hours().count()),
                    static_cast<int>(of.minutes().count()),
                    static_cast<int>(of.seconds().count())};
}

Clock& Clock::get() { return Context::current().clock(); }

void Clock::advance(double seconds) {
    if (seconds > 0) gameTime_ += seconds;
}

DateTime Clock::now() const {
    if (fixed_) return DateTime::at(*fixed_ + seconds{static_cast<long long>(std::floor(gameTime_ - fixedAt_))});
    // The system's zone through the C library: this standard library has no time zones.
    std::time_t raw = std::time(nullptr);
    std::tm local{};
    localtime_r(&raw, &local);
    return DateTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

void Clock::setNow(const DateTime& t) {
    fixed_ = t.time();
    fixedAt_ = gameTime_;
}

std::optional<DateTime> Clock::parse(const std::string& text) {
    // Only the one form, digit by digit: no signs, no short fields, no spaces of sscanf's.
    static constexpr std::string_view kForm = "dddd-dd-dd dd:dd:dd";
    if (text.size() != kForm.size()) return std::nullopt;
    for (size_t i = 0; i < kForm.size(); ++i)
        if (kForm[i] == 'd' ? !std::isdigit(static_cast<unsigned char>(text[i])) : text[i] != kForm[i])
            return std::nullopt;
    DateTime t;
    if (std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d", &t.year, &t.month, &t.day, &t.hour, &t.minute,
                    &t.second) != 6)
        return std::nullopt;
    // A day the month has (not 2026-02-30), and a time of day (a leap second's 60 allowed).
    const year_month_day date{year{t.year}, month{static_cast<unsigned>(t.month)}, day{static_cast<unsigned>(t.day)}};
    if (!date.ok() || t.hour > 23 || t.minute > 59 || t.second > 60) return std::nullopt;
    return t;
}

std::string Clock::format(const DateTime& t) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute, t.second);
    return buf;
}

void Clock::reset() {
    gameTime_ = 0;
    fixed_.reset();
    fixedAt_ = 0;
}

}  // namespace engine
