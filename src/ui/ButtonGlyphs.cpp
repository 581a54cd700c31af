#include "ui/ButtonGlyphs.h"

#include <algorithm>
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

Rect ButtonGlyphs::place(const Rect& button, float acceptWidth, float backWidth, bool withBack, Rect& back) {
    const float total = acceptWidth + (withBack ? kGap + backWidth : 0);
    // Over the top right corner, a little outside it; on the screen whatever the button's place.
    float x = button.x + button.w - acceptWidth * 0.35f;
    float y = button.y - kHeight * 0.6f;
    x = std::clamp(x, 0.0f, kDesignWidth - total);
    y = std::clamp(y, 0.0f, kDesignHeight - kHeight);
    back = Rect{x + acceptWidth + kGap, y, backWidth, kHeight};
    return Rect{x, y, acceptWidth, kHeight};
}

const Image* ButtonGlyphs::picture(Resources& resources, const char* name) {
    auto it = pictures_.find(name);
    if (it == pictures_.end()) it = pictures_.emplace(name, resources.load(name)).first;
    return it->second.get();
}

void ButtonGlyphs::draw(Renderer& r, Resources& resources, InputDevice device, const Rect& button, bool withBack) {
    const Names n = names(device);
    if (!n.accept) return;
    const Image* accept = picture(resources, n.accept);
    const Image* back = withBack ? picture(resources, n.back) : nullptr;
    if (!accept) return;
    auto width = [](const Image* i) { return i && i->height > 0 ? kHeight * i->width / i->height : kHeight; };
    Rect backAt;
    const Rect at = place(button, width(accept), width(back), back != nullptr, backAt);
    r.drawImage(*accept, at, 1);
    if (back) r.drawImage(*back, backAt, 1);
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
