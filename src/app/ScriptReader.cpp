#include "app/ScriptReader.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <istream>

namespace app {

namespace {

// What separates the words of a command; a script line holds no other control character.
constexpr const char* kBlank = " \t\r";

// The first control character other than a blank, or 0.
unsigned char controlCharacter(const std::string& s) {
    for (unsigned char c : s)
        if ((c < 0x20 && !std::strchr(kBlank, c)) || c == 0x7f) return c;
    return 0;
}

// The line without its comment: "#" at its start or after a space.
std::string stripComment(const std::string& line) {
    for (size_t i = 0; i < line.size(); ++i)
        if (line[i] == '#' && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t')) return line.substr(0, i);
    return line;
}

}  // namespace

engine::Result<std::string> ScriptReader::readFile(const std::string& file) {
    // A folder opens as a stream on Linux and reads as nothing: it is no script.
    std::error_code ec;
    std::ifstream in(file, std::ios::binary);
    std::string text;
    const bool opened = in && !std::filesystem::is_directory(file, ec);
    if (opened) {
        text.assign(kMaxScriptBytes + 1, '\0');
        in.read(text.data(), std::streamsize(text.size()));
        text.resize(size_t(in.gcount()));
    }
    if (!opened || in.bad()) return engine::Failure{"cannot read the autoplay script \"" + file + "\""};
    if (text.size() > kMaxScriptBytes)
        return engine::Failure{"the autoplay script \"" + file + "\" is longer than " +
                               std::to_string(kMaxScriptBytes >> 20) + " MiB"};
    return text;
}

std::vector<std::string> ScriptReader::words(const std::string& s) {
    std::vector<std::string> out;
    for (size_t b = s.find_first_not_of(kBlank); b != std::string::npos; b = s.find_first_not_of(kBlank, b)) {
        const size_t e = std::min(s.find_first_of(kBlank, b), s.size());
        out.push_back(s.substr(b, e - b));
        b = e;
    }
    return out;
}

std::string ScriptReader::trim(const std::string& s) {
    size_t b = s.find_first_not_of(kBlank);
    size_t e = s.find_last_not_of(kBlank);
    return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
}

std::string ScriptReader::inner(const std::string& s) {
    const size_t from = std::min(s.find_first_of(kBlank), s.size());
    const size_t to = s.find_last_of(kBlank);
    return to == std::string::npos || to < from ? std::string() : trim(s.substr(from, to - from));
}

std::optional<engine::Result<ScriptReader::Line>> ScriptReader::next() {
    std::string raw;
    while (std::getline(script_, raw)) {
        ++number_;
        if (unsigned char c = controlCharacter(raw)) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "0x%02X", c);
            return engine::Failure{std::string("control character ") + hex + " in the script"};
        }
        Line line;
        line.text = trim(stripComment(raw));
        if (line.text.empty()) continue;
        line.words = words(line.text);
        line.rest = trim(line.text.substr(line.words[0].size()));
        return line;
    }
    return std::nullopt;
}

}  // namespace app
