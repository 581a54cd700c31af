/*
 * Seeds the game state's prices from scene settings. Both methods walk the category table and use
 * its member pointers, so a lockable category needs no line here. A price set here replaces the
 * one the state held each time such an object wakes.
 */
#include "game/state/GameDataObj.h"

#include "core/Binder.h"
#include "core/Engine.h"
#include "core/Log.h"
#include "game/state/GameData.h"

namespace game {

void GameDataObj::bind(engine::Binder& b) {
    b.field("gameData", gameData);
    b.prop("price_Hero", price_Hero, engine::Need::Required, 0);
    for (const ItemCategory& c : kCategories)
        if (c.lockable()) b.prop(c.priceKey, this->*c.setting, engine::Need::Required, 0);
}

void GameDataObj::awake() {
    if (!GameData::Instance() && gameData) {
        if (!gameData->get<GameData>()) {
            engine::Log::line("GameDataObj: the template \"" + gameData->path() + "\" has no GameData");
        } else {
            // The copy wakes at once, registers itself and moves to the survivors.
            engine::Node* copy = engine().instantiate(*gameData, *engine().persistentRoot());
            copy->setName("GameData");
            copy->setActive(true);
        }
    }
    // Asked for again because the copy may have registered itself just above; with no state even
    // now, the prices are dropped.
    if (GameData* gd = GameData::Instance()) {
        gd->price_Hero = price_Hero;
        for (const ItemCategory& c : kCategories)
            if (c.lockable()) gd->*c.price = this->*c.setting;
    }
    node().destroy();
}

}  // namespace game
