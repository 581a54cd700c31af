#include "render/TextLayout.h"

#include <algorithm>

namespace platform {

namespace {

using Metrics = TextLayout::Metrics;

// Adds text to the end of a line, into its last run when that has the same weight.
void append(TextLine& line, const std::string& text, bool bold) {
    if (text.empty()) return;
    if (!line.empty() && line.back().bold == bold) line.back().text += text;
    else line.push_back({text, bold});
}

// A word of a line (what lies between spaces) as its runs, and the weight of the space before it.
struct Word {
    TextLine runs;
    bool spaceBold = false;
};

std::vector<Word> words(const TextLine& line) {
    std::vector<Word> out;
    Word word;
    bool spaceBold = false;
    for (const TextRun& run : line) {
        size_t start = 0;
        for (size_t i = 0; i <= run.text.size(); ++i) {
            if (i < run.text.size() && run.text[i] != ' ') continue;
            if (word.runs.empty()) word.spaceBold = spaceBold;
            append(word.runs, run.text.substr(start, i - start), run.bold);
            if (i < run.text.size()) {
                spaceBold = run.bold;
                if (!word.runs.empty()) out.push_back(std::move(word));
                word = Word{};
            }
            start = i + 1;
        }
    }
    if (!word.runs.empty()) out.push_back(std::move(word));
    return out;
}

// A line as written when it is no wider than boxW, else broken at spaces into lines that are
// (a word wider than boxW stays alone on its line), one space between the words.
std::vector<TextLine> breakLine(const TextLine& line, int boxW, int size, const Metrics& m) {
    if (TextLayout::lineWidth(line, size, m) <= boxW) return {line};
    std::vector<TextLine> out;
    TextLine current;
    for (const Word& word : words(line)) {
        TextLine longer = current;
        if (!longer.empty()) append(longer, " ", word.spaceBold);
        for (const TextRun& piece : word.runs) append(longer, piece.text, piece.bold);
        if (current.empty() || TextLayout::lineWidth(longer, size, m) <= boxW) {
            current = std::move(longer);
        } else {
            out.push_back(std::move(current));
            current = word.runs;
        }
    }
    out.push_back(std::move(current));
    return out;
}

// Takes the last character (a whole UTF-8 sequence) off the line.
void dropLastCharacter(TextLine& line) {
    while (!line.empty() && line.back().text.empty()) line.pop_back();
    if (line.empty()) return;
    std::string& t = line.back().text;
    size_t end = t.size() - 1;
    while (end > 0 && (static_cast<unsigned char>(t[end]) & 0xC0) == 0x80) --end;
    t.erase(end);
    if (t.empty()) line.pop_back();
}

// The line shortened until it ends with the ellipsis within boxW; empty when not even the
// ellipsis fits.
TextLine ellipsize(TextLine line, int boxW, int size, const Metrics& m) {
    for (;;) {
        while (!line.empty() && !line.back().text.empty() && line.back().text.back() == ' ') {
            line.back().text.pop_back();
            if (line.back().text.empty()) line.pop_back();
        }
        TextLine cut = line;
        append(cut, m.ellipsis, cut.empty() ? false : cut.back().bold);
        if (TextLayout::lineWidth(cut, size, m) <= boxW) return cut;
        if (line.empty()) return {};
        dropLastCharacter(line);
    }
}

}  // namespace

std::vector<TextLine> TextLayout::parse(std::string_view text) {
    std::vector<TextLine> lines(1);
    bool bold = false;
    std::string cur;
    auto flush = [&] {
        if (!cur.empty()) lines.back().push_back({std::move(cur), bold});
        cur.clear();
    };
    for (size_t i = 0; i < text.size();) {
        if (text.compare(i, 3, "[b]") == 0) {
            flush();
            bold = true;
            i += 3;
            continue;
        }
        if (text.compare(i, 4, "[/b]") == 0) {
            flush();
            bold = false;
            i += 4;
            continue;
        }
        if (text[i] == '\n') {
            flush();
            lines.emplace_back();
            ++i;
            continue;
        }
        if (text[i] != '\r') cur += text[i];
        ++i;
    }
    flush();
    return lines;
}

int TextLayout::lineWidth(const TextLine& line, int pixelSize, const Metrics& m) {
    int w = 0;
    for (const TextRun& run : line) w += m.width(run.text, run.bold, pixelSize);
    return w;
}

TextLayout::Result TextLayout::fit(std::string_view text, int boxW, int boxH, int pixelSize, int minPixelSize,
                                   const Metrics& m) {
    Result r;
    r.pixelSize = pixelSize;
    if (boxW <= 0 || pixelSize <= 0) return r;
    const int smallest = std::clamp(minPixelSize, 1, pixelSize);
    const std::vector<TextLine> written = parse(text);
    auto layout = [&](int size) {
        std::vector<TextLine> lines;
        for (const TextLine& line : written)
            for (TextLine& part : breakLine(line, boxW, size, m)) lines.push_back(std::move(part));
        return lines;
    };
    auto fits = [&](const std::vector<TextLine>& lines, int size) {
        if (lines.size() > 1 && int(lines.size()) * m.lineSkip(size) > boxH) return false;
        return std::all_of(lines.begin(), lines.end(),
                           [&](const TextLine& l) { return lineWidth(l, size, m) <= boxW; });
    };
    for (int size = pixelSize;; size = std::max(smallest, std::min(size - 1, size * 9 / 10))) {
        r.lines = layout(size);
        r.pixelSize = size;
        r.shrunk = size < pixelSize;
        if (fits(r.lines, size)) return r;
        if (size == smallest) break;
    }
    // Too long even at the smallest size: the lines the height holds (one at least), each
    // too wide, and the last when more were left out, cut with the ellipsis.
    r.cut = true;
    const size_t keep = std::max<size_t>(1, size_t(boxH / std::max(1, m.lineSkip(r.pixelSize))));
    const bool more = r.lines.size() > keep;
    if (more) r.lines.resize(keep);
    for (size_t i = 0; i < r.lines.size(); ++i)
        if (lineWidth(r.lines[i], r.pixelSize, m) > boxW || (more && i + 1 == r.lines.size()))
            r.lines[i] = ellipsize(std::move(r.lines[i]), boxW, r.pixelSize, m);
    return r;
}

}  // namespace platform
