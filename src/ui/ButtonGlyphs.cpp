#include "ui/ButtonGlyphs.h"

#include <algorithm>
#include <numeric>
#include <tuple>

#include "core/Resources.h"
#include "ports/Renderer.h"

namespace engine::ui {

ButtonGlyphs::Names ButtonGlyphs::names(InputDevice device) {
    switch (device) {
        case InputDevice::Keyboard: return {"ui\\glyph_key_enter", "ui\\glyph_key_esc"};
        case InputDevice::Xbox: return {"ui\\glyph_xbox_a", "ui\\glyph_xbox_b"};
        case InputDevice::PlayStation: return {"ui\\glyph_ps_cross", "ui\\glyph_ps_circle"};
        // Read by position: the south button, labelled B, accepts; the east one, A, goes back.
        case InputDevice::Nintendo: return {"ui\\glyph_nintendo_b", "ui\\glyph_nintendo_a"};
        case InputDevice::Pointer: break;
    }
    return {nullptr, nullptr};
}

std::vector<Rect> ButtonGlyphs::place(const On& on, std::span<const float> widths) {
    const float total = std::accumulate(widths.begin(), widths.end(), 0.0f) +
                        kGap * float(widths.empty() ? 0 : widths.size() - 1);
    // Over the top right corner, the last glyph a third of its width beyond the button's edge.
    float x = on.button.x + on.button.w - total + (widths.empty() ? 0 : widths.back() * 0.35f);
    float y = on.button.y - kHeight * 0.6f;
    const Rect in = on.frame.intersect({0, 0, kDesignWidth, kDesignHeight});
    // Inside the frame, kInset from its edges; a frame too small for it keeps the glyphs' left
    // and top edges inside.
    x = std::max(std::min(x, in.x + in.w - kInset - total), in.x + kInset);
    y = std::max(std::min(y, in.y + in.h - kInset - kHeight), in.y + kInset);
    std::vector<Rect> out;
    for (float w : widths) {
        out.push_back({x, y, w, kHeight});
        x += w + kGap;
    }
    return out;
}

const Image* ButtonGlyphs::picture(Resources& resources, const char* name) {
    auto it = pictures_.find(name);
    if (it == pictures_.end()) it = pictures_.emplace(name, resources.load(name)).first;
    return it->second.get();
}

void ButtonGlyphs::draw(Renderer& r, Resources& resources, InputDevice device, const On& accept, const On* back) {
    const Names n = names(device);
    if (!n.accept) return;
    const Image* acceptPicture = picture(resources, n.accept);
    const Image* backPicture = back ? picture(resources, n.back) : nullptr;
    auto width = [](const Image* i) { return i && i->height > 0 ? kHeight * i->width / i->height : kHeight; };
    auto drawRow = [&](const On& on, std::vector<const Image*> row) {
        std::erase(row, nullptr);
        std::vector<float> widths;
        for (const Image* i : row) widths.push_back(width(i));
        const std::vector<Rect> at = place(on, widths);
        for (size_t i = 0; i < row.size(); ++i) r.drawImage(*row[i], at[i], 1);
    };
    if (back && back->button == accept.button) {
        drawRow(accept, {acceptPicture, backPicture});
        return;
    }
    drawRow(accept, {acceptPicture});
    if (back) drawRow(*back, {backPicture});
}

Rect ButtonGlyphs::placeCarried(const Rect& sticker, Rect& putBack) {
    const float total = 2 * kCardWidth + kCardGap;
    float y = sticker.y + sticker.h + kCardGap;
    if (y + kCardHeight > kDesignHeight) y = sticker.y - kCardGap - kCardHeight;
    y = std::clamp(y, 0.0f, kDesignHeight - kCardHeight);
    const float x = std::clamp(sticker.center().x - total / 2, 0.0f, kDesignWidth - total);
    putBack = Rect{x + kCardWidth + kCardGap, y, kCardWidth, kCardHeight};
    return Rect{x, y, kCardWidth, kCardHeight};
}

void ButtonGlyphs::drawCarried(Renderer& r, Resources& resources, InputDevice device, const Rect& sticker) {
    const Names n = names(device);
    if (!n.accept) return;
    const Image* card = picture(resources, "ui\\glyph_chip");
    Rect backAt;
    const Rect downAt = placeCarried(sticker, backAt);
    TextStyle words;
    words.size = 30;
    words.align = TextAlign::Left;
    for (auto [name, word, at] : {std::tuple{n.accept, "Put down", downAt}, std::tuple{n.back, "Put back", backAt}}) {
        if (card) r.drawImage(*card, at, 1);
        const Image* glyph = picture(resources, name);
        const float h = kCardHeight - 18;
        const float w = glyph && glyph->height > 0 ? h * glyph->width / glyph->height : h;
        if (glyph) r.drawImage(*glyph, {at.x + 12, at.y + 5, w, h}, 1);
        r.drawText(word, {at.x + 24 + w, at.y, at.w - 36 - w, kCardHeight - 6}, words, 1);
    }
}

}  // namespace engine::ui
