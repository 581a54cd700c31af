#include "game/gallery/Scene_Completed.h"

#include "core/Engine.h"

namespace game {

void Scene_Completed::OnButtonBack() { engine().loadScene("AcceSelect"); }

}  // namespace game
