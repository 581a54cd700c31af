#pragma once
// How a label's text goes into its rectangle: "[b]..[/b]" bold runs and "\n" line breaks,
// each line broken at spaces where it is wider than the rectangle, and a text that still does
// not fit (a word wider than the rectangle, more lines than its height holds) drawn smaller,
// down to a smallest size, and at that size cut with an ellipsis after what fits. A text that
// fits as it is keeps its lines as written. The fonts are the caller's: it measures.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct TextRun {
    std::string text;
    bool bold = false;
    bool operator==(const TextRun&) const = default;
};
using TextLine = std::vector<TextRun>;

class TextLayout {
public:
    struct Metrics {
        // The width in pixels of a run's text at a pixel size.
        std::function<int(const std::string& text, bool bold, int pixelSize)> width;
        // The height of one line at a pixel size.
        std::function<int(int pixelSize)> lineSkip;
        // What ends a cut line ("…", or "..." where the font has no ellipsis).
        std::string ellipsis = "\xE2\x80\xA6";
    };
    struct Result {
        std::vector<TextLine> lines;
        int pixelSize = 0;
        bool shrunk = false;  // drawn smaller than asked
        bool cut = false;     // and still too long: cut with the ellipsis
    };

    // The markup as lines of runs (a line break starts a line; an empty line has no runs).
    static std::vector<TextLine> parse(std::string_view text);
    // The text laid out in a box of boxW × boxH pixels at pixelSize, or smaller down to
    // minPixelSize. A single line counts as fitting the height whatever the box's height.
    static Result fit(std::string_view text, int boxW, int boxH, int pixelSize, int minPixelSize, const Metrics& m);
    // The width of a line at a pixel size.
    static int lineWidth(const TextLine& line, int pixelSize, const Metrics& m);
};

}  // namespace platform
