#include "desktop/PlainText.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <optional>
#include <utility>

namespace platform {

namespace {

// The text of the named entity at html[at] ("&amp;") and its length; nothing for any other,
// which then stands as written.
std::optional<std::pair<std::string_view, size_t>> entity(std::string_view html, size_t at) {
    static constexpr std::pair<std::string_view, std::string_view> named[] = {
        {"&amp;", "&"},  {"&lt;", "<"},  {"&gt;", ">"},  {"&quot;", "\""},
        {"&apos;", "'"}, {"&#39;", "'"}, {"&nbsp;", " "}};
    for (const auto& [name, text] : named)
        if (html.substr(at, name.size()) == name) return std::pair{text, name.size()};
    return std::nullopt;
}

}  // namespace

std::string plainText(std::string_view html) {
    static const std::string_view blocks[] = {"p",  "div", "li", "ul", "ol", "tr", "table", "blockquote",
                                              "h1", "h2",  "h3", "h4", "h5", "h6", "pre",   "hr"};
    std::string out;
    bool space = false;  // a run of source spaces waits to become one
    // A <br> always breaks the line; a block only ends the line it is on.
    auto lineBreak = [&](bool always) {
        while (!out.empty() && out.back() == ' ') out.pop_back();
        if (!out.empty() && (always || out.back() != '\n')) out += '\n';
        space = false;
    };
    for (size_t i = 0; i < html.size();) {
        const char c = html[i];
        if (c == '<') {
            const size_t end = html.find('>', i);
            if (end == std::string_view::npos) break;  // a tag cut off at the end: nothing more to show
            std::string name;
            for (size_t k = i + 1; k < end; ++k) {
                const char t = html[k];
                if (t == '/' && name.empty()) continue;
                if (!std::isalnum(static_cast<unsigned char>(t))) break;
                name += static_cast<char>(std::tolower(static_cast<unsigned char>(t)));
            }
            if (name == "br") lineBreak(true);
            else if (std::find(std::begin(blocks), std::end(blocks), name) != std::end(blocks)) lineBreak(false);
            i = end + 1;
            continue;
        }
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f') {
            space = true;
            ++i;
            continue;
        }
        if (space && !out.empty() && out.back() != '\n') out += ' ';
        space = false;
        if (c == '&') {
            if (auto e = entity(html, i)) {
                out += e->first;
                i += e->second;
                continue;
            }
        }
        out += c;
        ++i;
    }
    while (!out.empty() && (out.back() == '\n' || out.back() == ' ')) out.pop_back();
    return out;
}

}  // namespace platform
