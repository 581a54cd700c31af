#pragma once
// Registers the UI toolkit's components (Sprite, Label, Button, ScrollPanel, Grid, Drag,
// UIAnimation) under their type names for scene data.
namespace engine::ui {

void registerUiComponents();

}  // namespace engine::ui
