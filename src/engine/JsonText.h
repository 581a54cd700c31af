#pragma once
// Reading the game's JSON documents (scene data, prefabs, the catalogue). A document nested
// deeper than any the game writes is refused before it is read: copying, comparing or
// printing a value goes down its nesting on the stack, so a file of a few kilobytes of
// brackets would otherwise end the game.
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace engine {

class JsonText {
public:
    // The deepest nesting of arrays and objects read; the shipped files stay under 16.
    static constexpr int kMaxDepth = 64;

    // The document, or a discarded value with why in `error` ("not valid JSON", or nested
    // deeper than kMaxDepth).
    static nlohmann::json parse(std::string_view text, std::string& error);
    // How deep arrays and objects nest in the text (brackets inside strings do not count),
    // stopping once it passes limit.
    static int depth(std::string_view text, int limit);
};

}  // namespace engine
