/*
 * Measures how deeply brackets nest in raw JSON text, without parsing it and passing over those
 * inside strings.
 */
#include "core/JsonText.h"

namespace engine {

bool JsonText::tooDeep(std::string_view text) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') ++i;  // an escaped character, a quote among them
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // [[1]] reaches a depth of 2; exactly kMaxDepth levels still pass.
            if (++depth > kMaxDepth) return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

}  // namespace engine
