#include "app/Options.h"

#include <charconv>

namespace app {

const char* const kUsage =
    "usage: glimmer [--data-dir DIR] [--pictures-dir DIR] [--window WxH] [--fullscreen] [--headless]\n"
    "               [--scene NAME] [--now \"YYYY-MM-DD HH:MM:SS\"] [--autoplay FILE]\n"
    "               [--ads fill|empty|slow] [--descriptor-url URL] [--frame-stats FILE]\n"
    "               [--monkey SEED:COUNT[:pad]] [--dump-on-exit FILE]\n";

namespace {

template <class T> bool parseNumber(std::string_view s, T& out) {
    if (s.empty()) return false;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

}  // namespace

std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error) {
    Options o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") o.headless = true;
        else if (a == "--fullscreen") o.fullscreen = true;
        else if (a == "--help" || a == "-h") o.help = true;
        else if (a == "--data-dir") {
            if (!value(o.dataDir)) return std::nullopt;
        } else if (a == "--pictures-dir") {
            if (!value(o.picturesDir)) return std::nullopt;
        } else if (a == "--scene") {
            if (!value(o.scene)) return std::nullopt;
        } else if (a == "--scene-dir") {
            if (!value(o.sceneDir)) return std::nullopt;
        } else if (a == "--autoplay") {
            if (!value(o.autoplay)) return std::nullopt;
        } else if (a == "--frame-stats") {
            if (!value(o.frameStats)) return std::nullopt;
        } else if (a == "--descriptor-url") {
            if (!value(o.descriptorUrl)) return std::nullopt;
        } else if (a == "--dump-on-exit") {
            if (!value(o.dumpOnExit)) return std::nullopt;
        } else if (a == "--monkey") {
            if (!value(v)) return std::nullopt;
            // SEED:COUNT, or SEED:COUNT:pad for a monkey with a controller alone.
            std::string_view rest = v;
            if (rest.size() > 4 && rest.substr(rest.size() - 4) == ":pad") {
                o.monkeyPad = true;
                rest.remove_suffix(4);
            }
            const auto colon = rest.find(':');
            std::uint64_t seed = 0;
            long long count = 0;
            if (colon == std::string::npos || !parseNumber(rest.substr(0, colon), seed) ||
                !parseNumber(rest.substr(colon + 1), count) || count < 1) {
                error = "--monkey expects SEED:COUNT or SEED:COUNT:pad, two whole numbers like 7:5000, got \"" + v +
                        "\"";
                return std::nullopt;
            }
            o.monkeySeed = seed;
            o.monkeyCount = count;
        } else if (a == "--ads") {
            if (!value(v)) return std::nullopt;
            if (!platform::HouseAdSdk::fillFromName(v, o.ads)) {
                error = "--ads expects fill, empty or slow, got \"" + v + "\"";
                return std::nullopt;
            }
        } else if (a == "--window") {
            if (!value(v)) return std::nullopt;
            auto x = v.find('x');
            int w = 0, h = 0;
            if (x == std::string::npos || !parseNumber(std::string_view(v).substr(0, x), w) ||
                !parseNumber(std::string_view(v).substr(x + 1), h) || w < 1 || h < 1 || w > 16384 || h > 16384) {
                error = "--window expects WxH, like 1280x720, got \"" + v + "\"";
                return std::nullopt;
            }
            o.windowW = w;
            o.windowH = h;
        } else if (a == "--now") {
            if (!value(v)) return std::nullopt;
            o.now = engine::Clock::parse(v);
            if (!o.now) {
                error = "--now expects \"YYYY-MM-DD HH:MM:SS\", got \"" + v + "\"";
                return std::nullopt;
            }
        } else {
            error = "unknown option \"" + a + "\"";
            return std::nullopt;
        }
    }
    if (o.monkeySeed && !o.autoplay.empty()) {
        error = "--monkey and --autoplay each play the game: give one of them";
        return std::nullopt;
    }
    return o;
}

}  // namespace app
