#include "game/Game.h"

#include "core/AudioSourceComponent.h"
#include "core/Engine.h"
#include "game/dressup/ItemData.h"
#include "game/dressup/ItemDataOrg.h"
#include "game/dressup/ItemPanels.h"
#include "game/dressup/Scene_AcceSelect.h"
#include "game/dressup/Scene_CharSelect.h"
#include "game/dressup/Scene_GarbSelect.h"
#include "game/gallery/DeviceServicesData.h"
#include "game/gallery/ItemDataShow.h"
#include "game/gallery/Scene_Completed.h"
#include "game/gallery/Scene_Gallery.h"
#include "game/gallery/Scene_ShowHero.h"
#include "game/rewards/AdsManager.h"
#include "game/rewards/Kel_ConfigJson.h"
#include "game/rewards/Kel_DailyReward.h"
#include "game/rewards/Kel_Notif.h"
#include "game/rewards/ReviewRewardButton.h"
#include "game/shell/Kel_Extension.h"
#include "game/shell/Kel_MusicControl.h"
#include "game/shell/Scene_GetCoin.h"
#include "game/shell/Scene_MainMenu.h"
#include "game/state/Catalog.h"
#include "game/state/GameData.h"
#include "game/state/GameDataObj.h"
#include "game/state/TempID.h"

namespace game {

void registerGame() {
    using engine::Engine;
    Engine::registerComponent<engine::AudioSourceComponent>();
    Engine::registerComponent<GameData>();
    Engine::registerComponent<GameDataObj>();
    Engine::registerComponent<TempID>();
    Engine::registerComponent<Kel_MusicControl>();
    Engine::registerComponent<Kel_Extension>();
    Engine::registerComponent<Scene_MainMenu>();
    Engine::registerComponent<Scene_GetCoin>();
    Engine::registerComponent<ItemData>();
    Engine::registerComponent<ItemDataOrg>();
    Engine::registerComponent<Scene_CharSelect>();
    Engine::registerComponent<Scene_GarbSelect>();
    Engine::registerComponent<Scene_AcceSelect>();
    Engine::registerComponent<DeviceServicesData>();
    Engine::registerComponent<Scene_Completed>();
    Engine::registerComponent<Scene_Gallery>();
    Engine::registerComponent<ItemDataShow>();
    Engine::registerComponent<Scene_ShowHero>();
    registerItemPanels();
    // Rewards, advertising and promotion.
    Engine::registerComponent<AdsManager>();
    Engine::registerComponent<Kel_DailyReward>();
    Engine::registerComponent<Kel_Notif>();
    Engine::registerComponent<Kel_ConfigJson>();
    Engine::registerComponent<ReviewRewardButton>();
}

void attachServices(engine::Engine& engine, engine::Services& services) { engine.setServices(&services); }

bool loadCatalog(engine::Resources& resources) { return Catalog::get(resources).error.empty(); }

}  // namespace game
