#pragma once
// The game's typefaces: Quicksand Regular and Bold (at Debian's path, else found through
// fontconfig), DejaVu Sans when Quicksand is missing. Without either, one log line says so
// and text draws nothing. The faces are the game context's, opened as text needs them.
#include <map>
#include <string>
#include <utility>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace platform {

class Fonts {
public:
    // The current game context's.
    static Fonts& get();
    Fonts() = default;
    ~Fonts();
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;

    // The face at a pixel size (opened once per size); null when no font was found.
    TTF_Font* font(bool bold, int pixelSize);
    bool available();
    const std::string& regularFile() {
        find();
        return regular_;
    }
    const std::string& boldFile() {
        find();
        return bold_;
    }
    // Closes every open face (before TTF_Quit).
    void closeAll();

private:
    void find();

    // The font files, read once: every size opens its face from memory rather than from
    // the file again, and FreeType's many small reads are copies rather than system calls.
    const std::vector<unsigned char>* fileData(const std::string& file);

    std::map<std::string, std::vector<unsigned char>> data_;
    bool searched_ = false;
    bool synthesizeBold_ = false;  // the bold face is the regular one drawn with TTF_STYLE_BOLD
    std::string regular_, bold_;
    std::map<std::pair<bool, int>, TTF_Font*> open_;
};

}  // namespace platform
