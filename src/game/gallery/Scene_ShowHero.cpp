#include "game/gallery/Scene_ShowHero.h"

#include "core/Engine.h"

namespace game {

void Scene_ShowHero::OnButtonBack() { engine().loadScene("Gallery"); }

}  // namespace game
