#pragma once
// The game's JSON documents (scene data, prefabs, the catalogue) nest a dozen levels at most.
// One nested far deeper is refused before it is read: copying, comparing or printing a value
// goes down its nesting on the stack, so a file of a few kilobytes of brackets would
// otherwise end the game.
#include <string_view>

namespace engine {

class JsonText {
public:
    static constexpr int kMaxDepth = 64;
    // What a refused document is, for its log line.
    static constexpr const char* kTooDeep = "nested deeper than 64 levels";

    // Whether arrays and objects nest deeper than kMaxDepth in the text (brackets inside
    // strings do not count). It reads no further than that depth.
    static bool tooDeep(std::string_view text);
};

}  // namespace engine
