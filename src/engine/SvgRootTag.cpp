#include "engine/SvgRootTag.h"

#include <array>
#include <charconv>
#include <cstdio>

namespace engine {

namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// The root tag "<svg ...>" without its closing '>' (a self-closing tag keeps its '/').
std::optional<std::pair<size_t, size_t>> rootTag(std::string_view text) {
    size_t start = text.find("<svg");
    while (start != std::string_view::npos && start + 4 < text.size() && !isSpace(text[start + 4]) &&
           text[start + 4] != '>' && text[start + 4] != '/')
        start = text.find("<svg", start + 4);
    if (start == std::string_view::npos) return std::nullopt;
    size_t end = text.find('>', start);
    if (end == std::string_view::npos) return std::nullopt;
    return std::pair{start, end};
}

struct Attribute {
    size_t from, to;  // the attribute with the spaces before it, in the tag
    std::string_view name, value;
};

// Calls visit for each name="value" (or name='value') attribute of the tag.
template <class Visit>
void forEachAttribute(std::string_view tag, Visit visit) {
    size_t i = 4;  // past "<svg"
    while (i < tag.size()) {
        const size_t from = i;
        while (i < tag.size() && isSpace(tag[i])) ++i;
        const size_t nameStart = i;
        while (i < tag.size() && !isSpace(tag[i]) && tag[i] != '=' && tag[i] != '/') ++i;
        if (i == nameStart) { ++i; continue; }  // a stray '/' or '='
        std::string_view name = tag.substr(nameStart, i - nameStart);
        while (i < tag.size() && isSpace(tag[i])) ++i;
        if (i >= tag.size() || tag[i] != '=') continue;
        ++i;
        while (i < tag.size() && isSpace(tag[i])) ++i;
        if (i >= tag.size() || (tag[i] != '"' && tag[i] != '\'')) continue;
        const char quote = tag[i++];
        const size_t valueStart = i;
        while (i < tag.size() && tag[i] != quote) ++i;
        if (i >= tag.size()) return;  // unterminated: nothing more to read
        visit(Attribute{from, i + 1, name, tag.substr(valueStart, i - valueStart)});
        ++i;
    }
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
    return Rect{n[0], n[1], n[2], n[3]};
}

void appendNumber(std::string& out, float v) {
    char buf[32];
    auto [p, ec] = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, ec == std::errc() ? p : buf);
}

}  // namespace

const char* SvgRootTag::notWhole(std::string_view text) {
    size_t last = text.size();
    while (last > 0 && isSpace(text[last - 1])) --last;
    if (last == 0) return "the file is empty";
    const auto tag = rootTag(text);
    if (!tag) return "it has no <svg> tag";
    if (text[tag->second - 1] == '/') return nullptr;  // <svg .../>: whole, and blank
    constexpr std::string_view kClose = "</svg>";
    if (last < kClose.size() || text.substr(last - kClose.size(), kClose.size()) != kClose)
        return "it is cut short before its closing </svg>";
    return nullptr;
}

std::optional<Rect> SvgRootTag::viewBox(std::string_view text) {
    auto tag = rootTag(text);
    if (!tag) return std::nullopt;
    std::optional<Rect> box;
    forEachAttribute(text.substr(tag->first, tag->second - tag->first), [&](const Attribute& a) {
        if (!box && a.name == "viewBox") box = parseBox(a.value);
    });
    return box;
}

std::string SvgRootTag::withView(std::string_view text, Rect view, float width, float height, Aspect aspect) {
    auto span = rootTag(text);
    if (!span) return std::string(text);
    std::string_view tag = text.substr(span->first, span->second - span->first);
    std::string out;
    out.reserve(text.size() + 128);
    out.append(text.substr(0, span->first));
    size_t kept = 0;
    forEachAttribute(tag, [&](const Attribute& a) {
        if (a.name == "viewBox" || a.name == "width" || a.name == "height" || a.name == "preserveAspectRatio") {
            out.append(tag.substr(kept, a.from - kept));
            kept = a.to;
        }
    });
    std::string_view rest = tag.substr(kept);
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
