#include "app/StateDump.h"

#include <charconv>
#include <fstream>

#include "game/Automation.h"
#include "ports/Prefs.h"

namespace app {

namespace {

// A float pref as the number it was stored as (0.1f dumps as 0.1, not 0.100000001).
double shortest(float f) {
    char buf[32];
    auto [p, ec] = std::to_chars(buf, buf + sizeof buf, f);
    double d = f;
    std::from_chars(buf, p, d);
    return d;
}

}  // namespace

nlohmann::json StateDump::of(engine::Engine& engine) {
    nlohmann::json out = nlohmann::json::object();
    out["scene"] = engine.activeSceneName();
    nlohmann::json prefs = nlohmann::json::object();
    engine::Prefs& p = engine.prefs();
    for (const auto& key : p.keys()) {
        switch (p.kindOf(key)) {
            case engine::Prefs::Kind::Int: prefs[key] = p.getInt(key); break;
            case engine::Prefs::Kind::Float: prefs[key] = shortest(p.getFloat(key)); break;
            case engine::Prefs::Kind::Text: prefs[key] = p.getString(key); break;
            default: prefs[key] = nullptr;  // nothing the game can read
        }
    }
    out["prefs"] = prefs;
    nlohmann::json game = game::dumpState(engine);
    for (auto it = game.begin(); it != game.end(); ++it) out[it.key()] = it.value();
    return out;
}

std::string StateDump::text(engine::Engine& engine) {
    return of(engine).dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + '\n';
}

engine::Status StateDump::write(engine::Engine& engine, const std::string& file) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text(engine);
    out.close();  // what the close writes can fail too (a full disk)
    if (!out) return engine::Failure{"could not write \"" + file + "\""};
    return {};
}

}  // namespace app
