// A picture file as the game reads it: its root tag's view box, which sizes the picture,
// and the framed view that a thumbnail makes of it by rewriting that root tag. Checks
// beyond crashes: a view box read is finite with a size that is not negative, and, for a
// root tag of well-formed attributes, the view a rewrite writes is the one read back from
// the rewritten text (of a malformed tag no reader can say what was meant).
#include <cctype>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "core/Log.h"
#include "core/Resources.h"
#include "core/SvgRootTag.h"
#include "ports/AssetReader.h"

namespace {

// One picture, "Deco/fuzz/pic.svg", holding the input.
class OnePicture : public engine::AssetReader {
public:
    explicit OnePicture(std::string text) : text_(std::move(text)) {}
    std::optional<std::vector<unsigned char>> read(std::string_view path) const override {
        if (path != "Deco/fuzz/pic.svg") return std::nullopt;
        return std::vector<unsigned char>(text_.begin(), text_.end());
    }
    const std::string& root() const override { return root_; }

private:
    std::string text_, root_ = "fuzz";
};

bool space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool nameChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == ':' || c == '-' || c == '.';
}

// The first "<svg" tag, when it is followed by nothing but XML attributes name="value" (or
// 'value', holding no '<') up to its '>' or '/>'.
bool wellFormedRoot(const std::string& text) {
    size_t i = text.find("<svg");
    if (i == std::string::npos) return false;
    i += 4;
    for (;;) {
        const size_t before = i;
        while (i < text.size() && space(text[i])) ++i;
        if (i < text.size() && text[i] == '>') return true;
        if (i + 1 < text.size() && text[i] == '/' && text[i + 1] == '>') return true;
        if (i == before || i >= text.size() || !(std::isalpha(static_cast<unsigned char>(text[i])) || text[i] == '_'))
            return false;
        while (i < text.size() && nameChar(text[i])) ++i;
        while (i < text.size() && space(text[i])) ++i;
        if (i >= text.size() || text[i] != '=') return false;
        ++i;
        while (i < text.size() && space(text[i])) ++i;
        if (i >= text.size() || (text[i] != '"' && text[i] != '\'')) return false;
        const char quote = text[i++];
        while (i < text.size() && text[i] != quote && text[i] != '<') ++i;
        if (i >= text.size() || text[i] != quote) return false;
        ++i;
    }
}

bool same(const engine::Rect& a, const engine::Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

// The rewritten text shows `view`, read back exactly.
void checkRewrite(const std::string& text, engine::Rect view, engine::SvgRootTag::Aspect aspect) {
    const std::string out = engine::SvgRootTag::withView(text, view, 320, 640, aspect);
    if (out == text) return;  // no root tag: nothing to rewrite
    auto back = engine::SvgRootTag::viewBox(out);
    if (!back || !same(*back, view)) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Log::Capture quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::optional<engine::Rect> box = engine::SvgRootTag::viewBox(text);
    if (box && (!std::isfinite(box->x) || !std::isfinite(box->y) || !std::isfinite(box->w) || !std::isfinite(box->h) ||
                box->w < 0 || box->h < 0))
        __builtin_trap();
    if (wellFormedRoot(text)) {
        checkRewrite(text, {1.5f, -2, 300.25f, 600}, engine::SvgRootTag::Aspect::Keep);
        if (box) checkRewrite(text, *box, engine::SvgRootTag::Aspect::Stretch);
    }

    // As the game loads it: the picture, then a thumbnail's framed view of it.
    engine::Resources resources(std::make_unique<OnePicture>(text));
    auto picture = resources.load("Deco\\fuzz\\pic");
    if (picture && picture->viewBox) {
        resources.addFramedView("Thumb\\fuzz\\tpic", "Deco\\fuzz\\pic", *picture->viewBox);
        auto thumb = resources.load("Thumb\\fuzz\\tpic");
        if (!thumb) __builtin_trap();
    }
    return 0;
}
