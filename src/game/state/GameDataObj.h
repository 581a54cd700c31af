#pragma once
// The bootstrap object every scene carries: it makes the one game state from its template
// when none exists, puts its nine prices in force and removes itself.
#include <cstdint>

#include "core/Component.h"

namespace game {

class GameDataObj : public engine::ComponentOf<GameDataObj> {
public:
    static constexpr const char* kTypeName = "GameDataObj";
    engine::Node* gameData = nullptr;  // the template node carrying a GameData
    std::int32_t price_Hero = 0, price_Dress = 0, price_Shirt = 0, price_Pant = 0, price_Shoe = 0, price_Hair = 0,
                 price_Bag = 0, price_Necklace = 0, price_Extra = 0;

    void bind(engine::Binder& b) override;
    void awake() override;
};

}  // namespace game
