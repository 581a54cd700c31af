#pragma once
// The game's log: one entry per call, written to stderr. Tests capture the entries
// and compare them with the exact lines the game is meant to print. Any thread may write
// (the picture workers do): an entry goes out whole, in one write, never mixed with another.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Context;

class Log {
public:
    // Writes one entry. The text is written as it stands (some entries start with a line break).
    static void line(std::string_view text);
    // Writes the entry the first time the current context is asked to for `key`, and
    // nothing later: a warning of one place that would otherwise come every frame or call.
    // True when it was written.
    static bool once(std::string_view key, std::string_view text);

    // Entries written while a capture is alive are kept in it. Captures nest; the innermost
    // one receives the entries, and unless it is quiet passes them on outward: to the
    // capture around it, then to those of the context made before the current one, or to
    // stderr when there is none.
    class Capture {
    public:
        explicit Capture(bool quiet = true);
        ~Capture();
        Capture(const Capture&) = delete;
        Capture& operator=(const Capture&) = delete;

        // The entries so far (a copy: other threads may be adding to them).
        std::vector<std::string> lines() const;
        bool contains(std::string_view text) const;      // an entry exactly equal to text
        bool containsPart(std::string_view text) const;  // an entry holding text
        void clear();

    private:
        friend class Log;
        friend class Context;
        std::vector<std::string> lines_;
        bool quiet_;
        Context* context_;  // the one current when it began; null once that context ended
        Capture* outer_;
    };
};

}  // namespace engine
