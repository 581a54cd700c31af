#include "game/Game.h"

#include "core/AudioSourceComponent.h"
#include "core/Engine.h"
#include "game/dressup/ItemData.h"
#include "game/dressup/ItemDataOrg.h"
#include "game/dressup/ItemPanels.h"
#include "game/dressup/OutfitView.h"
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
#include "game/screen/ConfirmPopup.h"
#include "game/screen/Kel_Extension.h"
#include "game/shell/Kel_MusicControl.h"
#include "game/shell/Scene_GetCoin.h"
#include "game/shell/Scene_MainMenu.h"
#include "game/state/Catalog.h"
#include "game/state/GameData.h"
#include "game/state/GameDataObj.h"
#include "game/state/TempID.h"

namespace game {

namespace {

// Registers a component type with the engine, and its autoplay targets and dump members
// when it has any (a static registerAutomation(), see Automation.h).
template <class T> void registerType() {
    engine::Engine::registerComponent<T>();
    if constexpr (requires { T::registerAutomation(); }) T::registerAutomation();
}

}  // namespace

void registerGame() {
    registerType<engine::AudioSourceComponent>();
    registerType<GameData>();
    registerType<GameDataObj>();
    registerType<TempID>();
    registerType<Kel_MusicControl>();
    registerType<Kel_Extension>();
    registerType<ConfirmPopup>();
    registerType<Scene_MainMenu>();
    registerType<Scene_GetCoin>();
    registerType<ItemData>();
    registerType<ItemDataOrg>();
    registerType<Scene_CharSelect>();
    registerType<Scene_GarbSelect>();
    registerType<Scene_AcceSelect>();
    registerType<DeviceServicesData>();
    registerType<Scene_Completed>();
    registerType<Scene_Gallery>();
    registerType<ItemDataShow>();
    registerType<Scene_ShowHero>();
    registerItemPanels();
    registerOutfitAutomation();
    // Rewards, advertising and promotion.
    registerType<AdsManager>();
    registerType<Kel_DailyReward>();
    registerType<Kel_Notif>();
    registerType<Kel_ConfigJson>();
    registerType<ReviewRewardButton>();
}

void attachServices(engine::Engine& engine, engine::Services& services) { engine.setServices(&services); }

engine::Status loadCatalog(engine::Resources& resources) {
    if (engine::Result<const Catalog*> catalog = Catalog::load(resources); !catalog)
        return engine::Failure{"Catalog: " + catalog.error()};
    return {};
}

}  // namespace game
