#pragma once
// Reading an autoplay script: the file, read whole and bounded in size, then its commands one
// line at a time. `#` at a line's start or after a blank starts a comment; blanks (spaces,
// tabs, a carriage return) separate words; a line holding any other control character is an
// error. Lines are counted from 1, blank and comment lines included, for the errors.
#include <cstddef>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "ports/Result.h"

namespace app {

class ScriptReader {
public:
    // A script is read whole before the game starts, and is no longer than this: a file
    // without end (/dev/zero) is no script.
    static constexpr size_t kMaxScriptBytes = 1 << 20;

    // The script in `file`, or why not ("cannot read the autoplay script ...").
    static engine::Result<std::string> readFile(const std::string& file);

    struct Line {
        std::string text;                // without its comment and the blanks around it
        std::vector<std::string> words;  // of text; never empty
        std::string rest;                // text after the first word, trimmed: a file name may hold spaces
    };

    explicit ScriptReader(std::istream& script) : script_(script) {}
    // The next line that holds a command, or what is wrong with it (it holds a control
    // character); nothing at the script's end.
    std::optional<engine::Result<Line>> next();
    // The number of the line read last.
    int lineNumber() const { return number_; }

    // The words of s, and s without the blanks around it.
    static std::vector<std::string> words(const std::string& s);
    static std::string trim(const std::string& s);
    // The text between the first word of s and its last, trimmed: "a b" of "log a b 5" ("" for
    // fewer than three words).
    static std::string inner(const std::string& s);

private:
    std::istream& script_;
    int number_ = 0;
};

}  // namespace app
