/*
 * Gives the screens their common input path, popup handling and bar animation. On update, Back
 * goes to the open popup's closing button or else to back(), and both end in pressButton(), which
 * clicks as the player would. Derived screens steer this through escapeButton(),
 * modalCloseButton() and screenKeys(). Timed work, such as holding buttons back, runs in a routine
 * because update() is not relied on while the game idles.
 */
#include "game/screen/ScreenController.h"

#include <functional>

#include "core/Binder.h"
#include "core/Engine.h"
#include "core/Log.h"
#include "game/state/GameData.h"
#include "ui/Button.h"
#include "ui/Focus.h"
#include "ui/Label.h"
#include "ui/UIAnimator.h"

namespace game {

using engine::ui::UIAnimator;

void ScreenController::awake() {
    // From here on an element animates only when the screen asks it to.
    if (enabled()) {
        UIAnimator::setAutoPlay(false);
        UIAnimator::setSpeed(1.0f);
    }
    // Every screen plays from the keyboard and controllers too.
    engine::ui::Focus::of(engine());
}

void ScreenController::update(float) {
    const engine::Input& in = engine().input();
    // A popup open as the frame begins takes Back, and holds back every other key.
    engine::Node* popupClose = popupCloseButton();
    if (in.navPressed(engine::NavAction::Back)) {
        if (popupClose) pressButton(popupClose);
        else back();
    }
    // Tests the value read before Back was handled: in the frame whose Back closes a popup, the
    // screen's own keys are still skipped.
    if (!popupClose) screenKeys(in);
}

engine::Node* ScreenController::popupCloseButton() const {
    auto* question = engine().findObjectOfType<ConfirmPopup>();
    // noButton() is null while no question is open, so the search then falls through to the
    // screen's own popup.
    if (engine::Node* no = question ? question->noButton() : nullptr) return no;
    return modalCloseButton();
}

void ScreenController::back() { pressButton(escapeButton()); }

void ScreenController::ask(const ConfirmPopup::Question& q, std::function<void()> yes) {
    if (auto* question = engine().findObjectOfType<ConfirmPopup>()) {
        question->ask(q, std::move(yes));
        return;
    }
    engine::Log::line("Scene data: " + engine().activeSceneName() + " has no ConfirmPopup to ask \"" + q.title +
                      "\"; going on without asking");
    // The action may be empty, and calling an empty std::function would throw.
    if (yes) yes();
}

engine::Node* ScreenController::closeButtonOf(engine::Node* popup, std::string_view handler) {
    if (!popup || !popup->activeInHierarchy()) return nullptr;
    std::function<engine::Node*(engine::Node&)> search = [&](engine::Node& n) -> engine::Node* {
        // A switched-off node hides its whole subtree. The node's own flag is enough here, since
        // the popup's ancestors were checked above and the search comes down through active nodes
        // only.
        if (!n.activeSelf()) return nullptr;
        if (auto* b = n.get<engine::ui::Button>())
            for (const auto& name : b->handlerNames())
                if (name == handler) return &n;
        // Depth first: a node is tested before its children, and the first match in child order
        // wins.
        for (auto& child : n.children())
            if (engine::Node* found = search(*child)) return found;
        return nullptr;
    };
    return search(*popup);
}

void ScreenController::bindChrome(engine::Binder& b) {
    b.handler("OnButton_LeftBar", [this](engine::Node&) { OnButton_LeftBar(); });
    b.handler("OnButton_TopBar", [this](engine::Node&) { OnButton_TopBar(); });
    b.handler("OnButton_BottomBar", [this](engine::Node&) { OnButton_BottomBar(); });
    b.handler("OnButton_RightBar", [this](engine::Node&) { OnButton_RightBar(); });
}

void ScreenController::DisableButtonForSeconds(engine::Node* GO, float DisableTime) {
    startRoutine(debounce(GO, DisableTime));
}

engine::Routine ScreenController::debounce(engine::Node* GO, float seconds) {
    // A null node ends the routine before anything is switched.
    if (!GO) co_return;
    UIAnimator::setButtonsEnabled(*GO, false);
    co_await engine::waitSeconds(seconds);
    UIAnimator::setButtonsEnabled(*GO, true);
}

void ScreenController::playEntrance(std::initializer_list<engine::Node*> elements) {
    for (engine::Node* e : elements)
        if (e) UIAnimator::moveIn(*e, engine::ui::Children::Alone);
}

void ScreenController::toggleBar(bool& flag, std::initializer_list<engine::Node*> elements) {
    // The old value picks the direction. With a flag that starts false, the first call moves the
    // elements out and leaves it true, and the second moves them in and leaves it false.
    bool was = flag;
    flag = !flag;
    for (engine::Node* e : elements) {
        if (!e) continue;
        if (was) UIAnimator::moveIn(*e, engine::ui::Children::Included);
        else UIAnimator::moveOut(*e, engine::ui::Children::Included);
    }
}

void ScreenController::pressButton(engine::Node* button) {
    // Null is accepted, so a screen whose escapeButton() returns null simply ignores Back.
    if (!button || !button->activeInHierarchy()) return;
    auto* b = button->get<engine::ui::Button>();
    if (b && b->enabled() && b->interactable()) b->click();
}

}  // namespace game

namespace game {

void ScreenController::setLabel(engine::Node* label, const std::string& text) {
    if (!label) return;
    if (auto* l = label->get<engine::ui::Label>()) l->setText(text);
}

void ScreenController::openCoinScreen() {
    // Stored before the load, while the active scene is still the one to come back to; the coin
    // screen's Home loads this name.
    if (GameData* gd = GameData::Instance()) gd->prevScene = engine().activeSceneName();
    engine().loadScene("GetCoin");
}

}  // namespace game
