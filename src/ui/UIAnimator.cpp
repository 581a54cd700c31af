#include "ui/UIAnimator.h"

#include <vector>

#include "core/Context.h"
#include "ui/Button.h"
#include "ui/UIAnimation.h"

namespace engine::ui {

namespace {
std::vector<UIAnimation*> animations(const Node& element, Children children) {
    std::vector<UIAnimation*> all;
    if (children == Children::Included) {
        element.getAllInChildren(all);
    } else {
        for (const auto& c : element.components())
            if (auto* a = dynamic_cast<UIAnimation*>(c.get())) all.push_back(a);
    }
    return all;
}
}  // namespace

UIAnimator::Settings& UIAnimator::settings() { return Context::current().get<Settings>(); }

void UIAnimator::setAutoPlay(bool on) { settings().autoPlay = on; }
bool UIAnimator::autoPlay() { return settings().autoPlay; }
void UIAnimator::setSpeed(float speed) { settings().speed = speed < 0 ? 0 : speed; }
float UIAnimator::speed() { return settings().speed; }

void UIAnimator::moveIn(Node& element, Children children) {
    for (auto* a : animations(element, children)) a->moveIn();
}

void UIAnimator::moveOut(Node& element, Children children) {
    for (auto* a : animations(element, children)) a->moveOut();
}

void UIAnimator::reset(Node& element) {
    for (auto* a : animations(element, Children::Included)) a->reset();
}

void UIAnimator::setButtonsEnabled(Node& element, bool on) {
    std::vector<Button*> buttons;
    element.getAllInChildren(buttons);
    for (auto* b : buttons) b->setInteractable(on);
}

bool UIAnimator::isPlaying(const Node& element, Children children) {
    for (auto* a : animations(element, children))
        if (a->isPlaying()) return true;
    return false;
}

}  // namespace engine::ui
