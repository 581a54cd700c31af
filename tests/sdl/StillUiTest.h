#pragma once
// The base of the tests that draw the UI's own components offscreen: the components are
// registered, and an animation moves only as the test's frames step it, at its own speed.
#include <gtest/gtest.h>

#include "ui/UIAnimator.h"
#include "ui/UiComponents.h"

namespace testing_platform {

class StillUiTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::ui::registerUiComponents();
        engine::ui::UIAnimator::setAutoPlay(false);
        engine::ui::UIAnimator::setSpeed(1);
    }
    void TearDown() override { engine::ui::UIAnimator::setAutoPlay(true); }
};

}  // namespace testing_platform
