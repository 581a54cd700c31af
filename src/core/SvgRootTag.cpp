#include "core/SvgRootTag.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace engine {

namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

struct Attribute {
    size_t from, to;  // the attribute with the spaces before it, in the text
    std::string_view name, value;
};

// Walks the attributes of the tag that begins at `start` ("<svg"), calling visit for each
// name="value" (or name='value'). A '>' inside a value does not end the tag. Gives where the
// tag's closing '>' is, or npos when it has none (a value left open runs to the end).
template <class Visit> size_t walkTag(std::string_view text, size_t start, Visit visit) {
    size_t i = start + 4;  // past "<svg"
    auto name = [&](char c) { return !isSpace(c) && c != '=' && c != '/' && c != '>'; };
    while (i < text.size()) {
        const size_t from = i;
        while (i < text.size() && isSpace(text[i])) ++i;
        if (i < text.size() && text[i] == '>') return i;
        const size_t nameStart = i;
        while (i < text.size() && name(text[i])) ++i;
        if (i == nameStart) {  // a stray '/' or '='
            ++i;
            continue;
        }
        const std::string_view attribute = text.substr(nameStart, i - nameStart);
        while (i < text.size() && isSpace(text[i])) ++i;
        if (i >= text.size() || text[i] != '=') continue;
        ++i;
        while (i < text.size() && isSpace(text[i])) ++i;
        if (i >= text.size() || (text[i] != '"' && text[i] != '\'')) continue;
        const char quote = text[i++];
        const size_t valueStart = i;
        while (i < text.size() && text[i] != quote) ++i;
        if (i >= text.size()) return std::string_view::npos;
        visit(Attribute{from, i + 1, attribute, text.substr(valueStart, i - valueStart)});
        ++i;
    }
    return std::string_view::npos;
}

// The root tag "<svg ...>": where it begins and where its closing '>' is (a self-closing
// tag has its '/' just before).
std::optional<std::pair<size_t, size_t>> rootTag(std::string_view text) {
    size_t start = text.find("<svg");
    while (start != std::string_view::npos && start + 4 < text.size() && !isSpace(text[start + 4]) &&
           text[start + 4] != '>' && text[start + 4] != '/')
        start = text.find("<svg", start + 4);
    if (start == std::string_view::npos) return std::nullopt;
    const size_t end = walkTag(text, start, [](const Attribute&) {});
    if (end == std::string_view::npos) return std::nullopt;
    return std::pair{start, end};
}

std::optional<Rect> parseBox(std::string_view v) {
    std::array<float, 4> n{};
    size_t i = 0;
    for (int k = 0; k < 4; ++k) {
        size_t skipped = i;
        while (i < v.size() && (isSpace(v[i]) || (k > 0 && v[i] == ','))) ++i;
        if (k > 0 && i == skipped) return std::nullopt;  // numbers must be apart
        if (i < v.size() && v[i] == '+') ++i;
        auto [p, ec] = std::from_chars(v.data() + i, v.data() + v.size(), n[k]);
        if (ec != std::errc()) return std::nullopt;
        i = static_cast<size_t>(p - v.data());
    }
    while (i < v.size() && isSpace(v[i])) ++i;
    if (i != v.size()) return std::nullopt;
    // "inf" and "nan" read as numbers here but are none in a drawing; a negative size is an
    // error that leaves the drawing without a view box.
    for (float f : n)
        if (!std::isfinite(f)) return std::nullopt;
    if (n[2] < 0 || n[3] < 0) return std::nullopt;
    return Rect{n[0], n[1], n[2], n[3]};
}

void appendNumber(std::string& out, float v) {
    char buf[32];
    auto [p, ec] = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, ec == std::errc() ? p : buf);
}

}  // namespace

Status SvgRootTag::whole(std::string_view text) {
    size_t last = text.size();
    while (last > 0 && isSpace(text[last - 1])) --last;
    if (last == 0) return Failure{"the file is empty"};
    const auto tag = rootTag(text);
    if (!tag) return Failure{"it has no <svg> tag"};
    if (text[tag->second - 1] == '/') return {};  // <svg .../>: whole, and blank
    constexpr std::string_view kClose = "</svg>";
    if (last < kClose.size() || text.substr(last - kClose.size(), kClose.size()) != kClose)
        return Failure{"it is cut short before its closing </svg>"};
    return {};
}

std::optional<Rect> SvgRootTag::viewBox(std::string_view text) {
    auto tag = rootTag(text);
    if (!tag) return std::nullopt;
    std::optional<Rect> box;
    walkTag(text, tag->first, [&](const Attribute& a) {
        if (!box && a.name == "viewBox") box = parseBox(a.value);
    });
    return box;
}

std::string SvgRootTag::withView(std::string_view text, Rect view, float width, float height, Aspect aspect) {
    auto span = rootTag(text);
    if (!span) return std::string(text);
    std::string out;
    out.reserve(text.size() + 128);
    size_t kept = 0;  // the text up to here is in out
    walkTag(text, span->first, [&](const Attribute& a) {
        if (a.name == "viewBox" || a.name == "width" || a.name == "height" || a.name == "preserveAspectRatio") {
            out.append(text.substr(kept, a.from - kept));
            kept = a.to;
        }
    });
    std::string_view rest = text.substr(kept, span->second - kept);
    const bool selfClosing = !rest.empty() && rest.back() == '/';
    if (selfClosing) rest.remove_suffix(1);
    out.append(rest);
    out.append(" viewBox=\"");
    for (float v : {view.x, view.y, view.w}) appendNumber(out, v), out += ' ';
    appendNumber(out, view.h);
    out.append("\" width=\"");
    appendNumber(out, width);
    out.append("\" height=\"");
    appendNumber(out, height);
    out += '"';
    if (aspect == Aspect::Stretch) out.append(" preserveAspectRatio=\"none\"");
    if (selfClosing) out += '/';
    out.append(text.substr(span->second));
    return out;
}

}  // namespace engine
