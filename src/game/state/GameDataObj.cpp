/*
 * Makes sure a game state exists when a scene wakes and gives it this scene's nine prices. bind
 * reads the template node and the prices from the scene data; awake then copies the template only
 * when GameData::Instance() is null, writes the prices into the state and destroys its own node.
 * The state outlives the scene, so the object of a later scene skips the copy and only overwrites
 * the prices.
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
    b.prop("price_Dress", price_Dress, engine::Need::Required, 0);
    b.prop("price_Shirt", price_Shirt, engine::Need::Required, 0);
    b.prop("price_Pant", price_Pant, engine::Need::Required, 0);
    b.prop("price_Shoe", price_Shoe, engine::Need::Required, 0);
    b.prop("price_Hair", price_Hair, engine::Need::Required, 0);
    b.prop("price_Bag", price_Bag, engine::Need::Required, 0);
    b.prop("price_Necklace", price_Necklace, engine::Need::Required, 0);
    b.prop("price_Extra", price_Extra, engine::Need::Required, 0);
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
    // Asked again, since the copy above may just have registered itself. It is still null when
    // there was no template or the template had no GameData, and the prices are then dropped.
    if (GameData* gd = GameData::Instance()) {
        gd->price_Hero = price_Hero;
        gd->price_Dress = price_Dress;
        gd->price_Shirt = price_Shirt;
        gd->price_Pant = price_Pant;
        gd->price_Shoe = price_Shoe;
        gd->price_Hair = price_Hair;
        gd->price_Bag = price_Bag;
        gd->price_Necklace = price_Necklace;
        gd->price_Extra = price_Extra;
    }
    node().destroy();
}

}  // namespace game
