#include "ui/UIAnimator.h"

#include <vector>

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

void UIAnimator::setAutoPlay(bool on) { autoPlay_ = on; }
bool UIAnimator::autoPlay() { return autoPlay_; }
void UIAnimator::setSpeed(float speed) { speed_ = speed < 0 ? 0 : speed; }
float UIAnimator::speed() { return speed_; }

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
