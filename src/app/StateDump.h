#pragma once
// The autoplay dump: the scene, every key of the preferences store with its value as the
// type it is stored as, and every member the game registers (Automation.h: "state", "ads",
// "shown", ...), as JSON.
#include <nlohmann/json.hpp>
#include <string>

#include "core/Engine.h"
#include "ports/Result.h"

namespace app {

class StateDump {
public:
    // {"scene", "prefs": {key: number or text, or null for what the game cannot read}, ...}.
    static nlohmann::json of(engine::Engine& engine);
    // The dump as the text a dump file holds. Stored text is whatever another program put in
    // the store: a byte sequence that is not UTF-8 is written as U+FFFD.
    static std::string text(engine::Engine& engine);
    // The dump written whole to file, or "could not write \"FILE\"".
    static engine::Status write(engine::Engine& engine, const std::string& file);
};

}  // namespace app
