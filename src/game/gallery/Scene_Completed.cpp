#include "game/gallery/Scene_Completed.h"

#include "engine/Engine.h"

namespace game {

void Scene_Completed::OnButtonBack() { engine().loadScene("AcceSelect"); }

}  // namespace game
