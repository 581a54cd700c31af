#include "ui/FocusRing.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>

#include "core/Component.h"
#include "ports/Renderer.h"

namespace engine::ui {

namespace {
constexpr int kGrain = 8;          // sizes are rounded to this many design px, so few pictures are made
constexpr size_t kKept = 24;       // pictures kept before the oldest sizes go
constexpr float kSettleFrom = 12;  // design px the ring starts out beyond its place
constexpr float kLine = 6;         // design px of the raspberry line
constexpr float kBand = 6;         // design px of the plum edge outside it and the cream band inside
}  // namespace

std::string FocusRing::drawing(int w, int h, bool lifted) {
    // The line runs kGlow inside the picture's edge; the glow is three wider, fainter lines.
    const float inset = kGlow;
    const float rw = float(w) - 2 * inset, rh = float(h) - 2 * inset;
    // Round around a round (or square) button, rounded corners around a card.
    const float shortSide = std::min(rw, rh), longSide = std::max(rw, rh);
    const float radius = longSide < shortSide * 1.25f ? shortSide / 2 : std::min(shortSide / 2, 28.0f + kMargin);
    auto rect = [&](float grow, const char* stroke, float width, float opacity) {
        const float x = inset - grow, y = inset - grow;
        return "<rect x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\" width=\"" +
               std::to_string(rw + 2 * grow) + "\" height=\"" + std::to_string(rh + 2 * grow) + "\" rx=\"" +
               std::to_string(radius + grow) + "\" fill=\"none\" stroke=\"" + stroke + "\" stroke-width=\"" +
               std::to_string(width) + "\" stroke-opacity=\"" + std::to_string(opacity) + "\"/>";
    };
    const float glow = lifted ? 1.6f : 1.0f;
    std::string s = "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " + std::to_string(w) + " " +
                    std::to_string(h) + "\" width=\"" + std::to_string(w) + "\" height=\"" + std::to_string(h) + "\">";
    // From the outside in: a soft raspberry glow, a plum edge, the raspberry line, a cream
    // band. Whatever lies behind, the plum edge or the cream band stands out from it by 3 : 1
    // or more (plum from anything lighter than mid grey, cream from anything darker), and
    // each is kBand wide.
    s += rect(kLine / 2 + kBand + 2.5f, "#e7669f", 5, 0.22f * glow);
    s += rect(kLine / 2 + kBand + 1, "#d14f8c", 3, 0.35f * glow);
    s += rect(0, "#4a2f4f", kLine + 2 * kBand, 1.0f);
    s += rect(0, "#c4407f", kLine, 1.0f);
    s += rect(-(kLine + kBand) / 2, "#fffdfb", kBand, 1.0f);
    s += "</svg>";
    return s;
}

const Image& FocusRing::picture(int w, int h, bool lifted) {
    auto key = std::tuple{w, h, lifted};
    auto it = pictures_.find(key);
    if (it != pictures_.end()) return *it->second;
    if (pictures_.size() >= kKept) pictures_.clear();
    auto img = std::make_shared<Image>();
    const std::string text = drawing(w, h, lifted);
    img->bytes.assign(text.begin(), text.end());
    img->format = ImageFormat::Svg;
    img->width = float(w);
    img->height = float(h);
    img->viewBox = Rect{0, 0, float(w), float(h)};
    img->name = "focusring";
    img->path = "focusring " + std::to_string(w) + "x" + std::to_string(h) + (lifted ? " lifted" : "");
    return *pictures_.emplace(key, std::move(img)).first->second;
}

void FocusRing::restart(double now) { startedAt_ = now; }

double FocusRing::dueIn(double now) const {
    if (startedAt_ < 0) return Component::kNever;
    return now - startedAt_ < kBreath ? 0 : Component::kNever;
}

void FocusRing::draw(Renderer& r, const Rect& button, bool lifted, double now) {
    const double t = startedAt_ < 0 ? kBreath : now - startedAt_;
    // Closes in on the button, eased out, then breathes once: a little fainter and back.
    const double settle = std::clamp(t / kSettle, 0.0, 1.0);
    const float grow = kSettleFrom * float(std::pow(1 - settle, 3));
    const double breath = std::clamp((t - kSettle) / (kBreath - kSettle), 0.0, 1.0);
    const float alpha = 1.0f - 0.3f * float(std::sin(breath * 3.14159265));
    // One picture for the size it rests at, drawn a little larger while it closes in.
    const float rest = kMargin + kGlow;
    const int w = std::max(kGrain, int(std::lround((button.w + 2 * rest) / kGrain)) * kGrain);
    const int h = std::max(kGrain, int(std::lround((button.h + 2 * rest) / kGrain)) * kGrain);
    const float out = rest + grow;
    const Rect box{button.x - out, button.y - out, button.w + 2 * out, button.h + 2 * out};
    r.drawImage(picture(w, h, lifted), box, alpha);
}

}  // namespace engine::ui
