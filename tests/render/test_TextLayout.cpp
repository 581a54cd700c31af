// A label's text in its rectangle, measured with a font of fixed widths: every character is
// half the pixel size wide (bold ones three fifths), a line 5/4 of it high.
#include <gtest/gtest.h>

#include "render/TextLayout.h"

using platform::TextLayout;
using platform::TextLine;
using platform::TextRun;

namespace {

// Counts UTF-8 characters by skipping continuation bytes (10xxxxxx), so the three bytes of the
// ellipsis count as one character.
int characters(const std::string& s) {
    int n = 0;
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}

// Whole-number arithmetic that divides last, so rounding falls on the run and not on each
// character: three plain characters at size 15 are 225 / 10 = 22 px. At size 20 a bold character
// is 12 px.
const TextLayout::Metrics kFixed{
    [](const std::string& text, bool bold, int size) { return characters(text) * size * (bold ? 6 : 5) / 10; },
    [](int size) { return size * 5 / 4; }};

// The lines as text, bold runs in [b]..[/b].
std::vector<std::string> texts(const std::vector<TextLine>& lines) {
    // An empty line stays in the result as an empty string, so blank lines count in the
    // comparisons.
    std::vector<std::string> out;
    for (const TextLine& line : lines) {
        std::string s;
        for (const TextRun& r : line) s += r.bold ? "[b]" + r.text + "[/b]" : r.text;
        out.push_back(s);
    }
    return out;
}

}  // namespace

struct LayoutCase {
    // Also the test's name suffix, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    const char* text;
    int boxW, boxH, size, minSize;
    std::vector<std::string> lines;
    int pixelSize;
    bool cut;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// LayoutCase; without it a failing case is printed as raw bytes.
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

class TextLayoutCases : public ::testing::TestWithParam<LayoutCase> {};

// Some cases worked through: "Save this look" is 140 px at size 20 and " to" would make it 170,
// past a box of 160, so it breaks there. In a box 40 high two lines need 50 px at size 20 but 2 ×
// 20 = 40 at size 16. "Congratulations" at its smallest size, 14, is 15 × 7 = 105 px, over 100,
// while 13 letters and the ellipsis take 98.
TEST_P(TextLayoutCases, LaysTheTextOutInsideItsBox) {
    const LayoutCase& c = GetParam();
    TextLayout::Result r = TextLayout::fit(c.text, c.boxW, c.boxH, c.size, c.minSize, kFixed);
    EXPECT_EQ(texts(r.lines), c.lines);
    EXPECT_EQ(r.pixelSize, c.pixelSize);
    // Derived from the two sizes, so a case has no field for it. The expected size need not be the
    // largest that fits: "Congratulations" in 130 px ends at 16 (120 px), though 17 would measure
    // 127.
    EXPECT_EQ(r.shrunk, c.pixelSize < c.size);
    EXPECT_EQ(r.cut, c.cut);
    // Whatever happened, nothing is wider than the box, and more than one line fits its height.
    for (const TextLine& line : r.lines) EXPECT_LE(TextLayout::lineWidth(line, r.pixelSize, kFixed), c.boxW);
    // A single line is exempt: "1000" keeps size 20 and its 25 px line in a box 10 high, uncut.
    if (r.lines.size() > 1) {
        EXPECT_LE(int(r.lines.size()) * kFixed.lineSkip(r.pixelSize), c.boxH);
    }
}

// At size 20 a character is 10 px wide and a line 25 px high.
INSTANTIATE_TEST_SUITE_P(
    Labels, TextLayoutCases,
    ::testing::Values(
        LayoutCase{"FitsAsWritten", "Unlock  DRESS ?", 200, 30, 20, 12, {"Unlock  DRESS ?"}, 20, false},
        LayoutCase{"WrapsAtSpaces",
                   "Save this look to the gallery?",
                   160,
                   100,
                   20,
                   12,
                   {"Save this look", "to the gallery?"},
                   20,
                   false},
        LayoutCase{"ALineAsWideAsItsBoxStaysOnItAsWritten",
                   "Unlock  DRESS ?",
                   150,
                   100,
                   20,
                   12,
                   {"Unlock  DRESS ?"},
                   20,
                   false},
        LayoutCase{"ABrokenLineAsWideAsItsBoxStaysWhole",
                   "Save this look to the gallery?",
                   150,
                   100,
                   20,
                   12,
                   {"Save this look", "to the gallery?"},
                   20,
                   false},
        LayoutCase{"KeepsItsLineBreaksAndBreaksEachLine",
                   "Well done!\nYour look is in the gallery",
                   130,
                   100,
                   20,
                   12,
                   {"Well done!", "Your look is", "in the", "gallery"},
                   20,
                   false},
        LayoutCase{"BoldRunsKeepTheirWeightAcrossTheBreak",
                   "Unlock [b]every dress[/b] now",
                   140,
                   100,
                   20,
                   12,
                   {"Unlock [b]every[/b]", "[b]dress[/b] now"},
                   20,
                   false},
        LayoutCase{"ShrinksWhenTheLinesDoNotFitTheHeight",
                   "Save this look to the gallery?",
                   160,
                   40,
                   20,
                   12,
                   {"Save this look to", "the gallery?"},
                   16,
                   false},
        LayoutCase{"ShrinksAWordWiderThanTheBox", "Congratulations", 130, 30, 20, 6, {"Congratulations"}, 16, false},
        LayoutCase{"CutsWithAnEllipsisAtTheSmallestSize",
                   "Congratulations",
                   100,
                   30,
                   20,
                   14,
                   {"Congratulatio\xE2\x80\xA6"},
                   14,
                   true},
        LayoutCase{"CutsTheLastLineThatFitsTheHeight",
                   "one two three four five six",
                   100,
                   30,
                   20,
                   20,
                   {"one two\xE2\x80\xA6"},
                   20,
                   true},
        LayoutCase{"NothingWhenNotEvenTheEllipsisFits", "Hello", 5, 30, 20, 20, {""}, 20, true},
        LayoutCase{"ASingleLineFitsAnyHeight", "1000", 100, 10, 20, 12, {"1000"}, 20, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TextLayout, ParsesBoldRunsAndLineBreaks) {
    // Two breaks in a row leave an empty line between them, and the carriage return at the end is
    // dropped.
    EXPECT_EQ(texts(TextLayout::parse("a[b]b[/b]c\n\nd\r")), (std::vector<std::string>{"a[b]b[/b]c", "", "d"}));
}
