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

engine::Result<Options> parseOptions(const std::vector<std::string>& args) {
    using engine::Failure;
    Options o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // The option's value: the next argument, which is not empty.
        auto value = [&]() -> engine::Result<std::string> {
            if (i + 1 >= args.size() || args[i + 1].empty()) return Failure{a + " needs a value"};
            return args[++i];
        };
        if (a == "--headless") o.headless = true;
        else if (a == "--fullscreen") o.fullscreen = true;
        else if (a == "--help" || a == "-h") o.help = true;
        else if (a == "--data-dir") {
            TRY_ASSIGN(o.dataDir, value());
        } else if (a == "--pictures-dir") {
            TRY_ASSIGN(o.picturesDir, value());
        } else if (a == "--scene") {
            TRY_ASSIGN(o.scene, value());
        } else if (a == "--scene-dir") {
            TRY_ASSIGN(o.sceneDir, value());
        } else if (a == "--autoplay") {
            TRY_ASSIGN(o.autoplay, value());
        } else if (a == "--frame-stats") {
            TRY_ASSIGN(o.frameStats, value());
        } else if (a == "--descriptor-url") {
            TRY_ASSIGN(o.descriptorUrl, value());
        } else if (a == "--dump-on-exit") {
            TRY_ASSIGN(o.dumpOnExit, value());
        } else if (a == "--monkey") {
            TRY_ASSIGN(const std::string v, value());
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
                !parseNumber(rest.substr(colon + 1), count) || count < 1)
                return Failure{"--monkey expects SEED:COUNT or SEED:COUNT:pad, two whole numbers like 7:5000, got \"" +
                               v + "\""};
            o.monkeySeed = seed;
            o.monkeyCount = count;
        } else if (a == "--ads") {
            TRY_ASSIGN(const std::string v, value());
            if (!platform::HouseAdSdk::fillFromName(v, o.ads))
                return Failure{"--ads expects fill, empty or slow, got \"" + v + "\""};
        } else if (a == "--window") {
            TRY_ASSIGN(const std::string v, value());
            auto x = v.find('x');
            int w = 0, h = 0;
            if (x == std::string::npos || !parseNumber(std::string_view(v).substr(0, x), w) ||
                !parseNumber(std::string_view(v).substr(x + 1), h) || w < 1 || h < 1 || w > 16384 || h > 16384)
                return Failure{"--window expects WxH, like 1280x720, got \"" + v + "\""};
            o.windowW = w;
            o.windowH = h;
        } else if (a == "--now") {
            TRY_ASSIGN(const std::string v, value());
            o.now = engine::Clock::parse(v);
            if (!o.now) return Failure{"--now expects \"YYYY-MM-DD HH:MM:SS\", got \"" + v + "\""};
        } else {
            return Failure{"unknown option \"" + a + "\""};
        }
    }
    if (o.monkeySeed && !o.autoplay.empty())
        return Failure{"--monkey and --autoplay each play the game: give one of them"};
    return o;
}

}  // namespace app
