/*
 * Runs one ad overlay from waking to closing. awake wires the close button and starts one of two
 * routines, chosen by whether a reward callback was given: a timed reveal of the button, or the
 * video that ends in the reward. Both measure game time from their own start. A press of the
 * button and the Back key end in the same close, which takes effect once.
 */
#include "HouseAdOverlay.h"

#include <cmath>
#include <numbers>

#include "core/Clock.h"
#include "core/Engine.h"
#include "core/Node.h"
#include "ui/Button.h"
#include "ui/Label.h"

namespace platform {

namespace {
// A missing node or label is passed over, so a layout may leave out its texts.
void setText(engine::Node* n, const std::string& text) {
    if (auto* label = n ? n->get<engine::ui::Label>() : nullptr) label->setText(text);
}
}  // namespace

void HouseAdOverlay::awake() {
    btnClose_ = node().findDescendant("btnClose");
    if (auto* button = btnClose_ ? btnClose_->get<engine::ui::Button>() : nullptr)
        button->setHandler([this](engine::Node&) { close(); });
    // Only revealClose shows a button hidden here; playVideo does not, so a rewarded video needs a
    // delay of zero to have its button from the start.
    if (closeDelay_ > 0 && btnClose_) btnClose_->setActive(false);
    startRoutine(onReward_ ? playVideo() : revealClose());
}

engine::Node* HouseAdOverlay::closeButton() const {
    // Null while the button is hidden and again after close, which is what makes Back do nothing
    // at those times.
    return !closed_ && btnClose_ && btnClose_->activeInHierarchy() ? btnClose_ : nullptr;
}

void HouseAdOverlay::update(float) {
    // Back (Esc, the back button) closes the ad once the ad can be closed.
    if (engine().input().navPressed(engine::NavAction::Back))
        if (engine::Node* b = closeButton())
            if (auto* button = b->get<engine::ui::Button>()) button->click();
}

void HouseAdOverlay::close() {
    if (closed_) return;
    // Set before anything else runs, so a second call, even one made from the callback, returns at
    // once.
    closed_ = true;
    // Moved to a local so that the call below does not depend on this component once its node is
    // destroyed.
    std::function<void()> onClosed = std::move(onClosed_);
    // Input is given back only if this overlay is the one holding it; another modal node stays in
    // place.
    if (engine().modal() == &node()) engine().setModal(nullptr);
    node().destroy();
    if (onClosed) onClosed();
}

engine::Routine HouseAdOverlay::revealClose() {
    // Until the close button shows, the seconds left count down where it will be.
    engine::Node* countdown = node().findDescendant("closeCountdown");
    engine::Node* seconds = countdown ? countdown->findDescendant("text") : nullptr;
    const double started = engine::Clock::get().gameTime();
    for (;;) {
        const double left = closeDelay_ - (engine::Clock::get().gameTime() - started);
        if (left <= 1e-9) break;
        // Rounded up, so 1.3 seconds left shows 2. The tiny tolerance keeps a rounding error just
        // above 1 from showing as 2.
        const double shown = std::ceil(left - 1e-9);
        if (countdown) countdown->setActive(true);
        setText(seconds, "[b]" + std::to_string(int(shown)) + "[/b]");
        // Sleeps until the shown number changes: with 1.3 left and 2 shown, that is 0.3 seconds.
        co_await engine::waitSeconds(left - (shown - 1));
    }
    if (countdown) countdown->setActive(false);
    if (btnClose_) btnClose_->setActive(true);
}

engine::Routine HouseAdOverlay::playVideo() {
    // The video: the model on the stage bobs to the beat while the bar fills and the
    // countdown runs; watched to the end, it earns its reward.
    engine::Node* fill = node().findDescendant("progressFill");
    engine::Node* countdown = node().findDescendant("lblCountdown");
    engine::Node* figure = node().findDescendant("figure");
    // The rectangles as laid out. Each frame is worked out from these, not from the frame before,
    // so the movement does not add up.
    const engine::Rect fillRect = fill ? fill->localRect() : engine::Rect{};
    const engine::Rect figureRect = figure ? figure->localRect() : engine::Rect{};
    const double started = engine::Clock::get().gameTime();
    for (;;) {
        const double t = engine::Clock::get().gameTime() - started;
        // Leaving here first also keeps a length of zero from reaching the division below.
        if (t >= videoSeconds_) break;
        if (fill) fill->setLocalRect({fillRect.x, fillRect.y, fillRect.w * float(t / videoSeconds_), fillRect.h});
        if (figure) {
            // The absolute sine makes each half wave a hop of up to 26 units, 1.6 hops a second.
            const float hop = float(std::abs(std::sin(t * std::numbers::pi * 1.6)) * 26.0);
            figure->setLocalRect({figureRect.x, figureRect.y - hop, figureRect.w, figureRect.h});
        }
        setText(countdown, "Reward in " + std::to_string(int(std::ceil(videoSeconds_ - t - 1e-9))));
        co_await engine::nextFrame();
    }
    // The last frame drawn falls short of the end, so the bar is set to its full width and the
    // figure put back in place.
    if (fill) fill->setLocalRect(fillRect);
    if (figure) figure->setLocalRect(figureRect);
    OnReward onReward = onReward_;
    const std::string granted = onReward(engine::AdReward{"Reward", 1});
    setText(countdown, granted.empty() ? "[b]Thanks for watching![/b]" : "[b]You got " + granted + "![/b]");
}

}  // namespace platform
