#include "ui/UiComponents.h"

#include "core/Engine.h"
#include "ui/Button.h"
#include "ui/Drag.h"
#include "ui/Grid.h"
#include "ui/Label.h"
#include "ui/ScrollPanel.h"
#include "ui/Sprite.h"
#include "ui/UIAnimation.h"

namespace engine::ui {

void registerUiComponents() {
    Engine::registerComponent<Sprite>();
    Engine::registerComponent<Label>();
    Engine::registerComponent<Button>();
    Engine::registerComponent<ScrollPanel>();
    Engine::registerComponent<Grid>();
    Engine::registerComponent<Drag>();
    Engine::registerComponent<UIAnimation>();
}

}  // namespace engine::ui
