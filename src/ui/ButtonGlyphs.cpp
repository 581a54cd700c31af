#include "ui/ButtonGlyphs.h"

#include <algorithm>
#include <numeric>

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

}  // namespace engine::ui
