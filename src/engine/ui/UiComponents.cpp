#include "engine/ui/UiComponents.h"

#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Drag.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollPanel.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UIAnimation.h"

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
