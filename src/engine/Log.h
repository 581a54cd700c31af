#pragma once
// The game's log: one entry per call, written to stderr. Tests capture the entries
// and compare them with the exact lines the game is meant to print.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Log {
public:
    // Writes one entry. The text is written as it stands (some entries start with a line break).
    static void line(std::string_view text);

    // Entries written while a capture is alive are kept in it (and still go to stderr
    // unless it is quiet). Captures nest; the innermost one receives the entries.
    class Capture {
    public:
        explicit Capture(bool quiet = true);
        ~Capture();
        Capture(const Capture&) = delete;
        Capture& operator=(const Capture&) = delete;

        const std::vector<std::string>& lines() const { return lines_; }
        bool contains(std::string_view text) const;  // an entry exactly equal to text
        bool containsPart(std::string_view text) const;  // an entry holding text
        void clear() { lines_.clear(); }

    private:
        friend class Log;
        std::vector<std::string> lines_;
        bool quiet_;
        Capture* outer_;
    };
};

}  // namespace engine
