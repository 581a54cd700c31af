#pragma once
// The extras and background of a look: extras are added as copies of a template under an
// anchor, removed newest first, placed by dragging, their positions captured into the state,
// and rebuilt from the state when a screen starts; the background is chosen or defaults to bk1.
// The accessory screen and the two look screens share it; only the accessory screen lets the
// extras be dragged.
//
// A new extra goes where it covers the least of the others: of the places of its drag's stage
// kPlaceGrain apart around the template's, the one over the least area of them, and of those
// the nearest to the template's place (so the first goes where the template sits). Its entry
// in EXTRA_POS is that place.
#include <string>
#include <vector>

#include "game/state/Character.h"

namespace engine {
class Binder;
class Engine;
class Node;
}  // namespace engine

namespace game {

class GameData;

enum class ExtrasEditing { Draggable, Fixed };

class ExtrasLayer {
public:
    static constexpr float kPlaceGrain = 30.0f;  // design px

    engine::Node* spBG = nullptr;
    engine::Node* pfExtra = nullptr;
    engine::Node* anchorCenter = nullptr;

    // Binds spBG, pfExtra and anchorCenter.
    void bind(engine::Binder& b);

    void AddExtra(engine::Engine& engine, GameData& gd, const std::string& strData);
    void RemoveExtra(GameData& gd);
    // Copies every extra's current world position into EXTRA_POS.
    void capturePositions(GameData& gd);
    // Shows the named background (bk1 for the empty name) and stores what spBG shows.
    void changeBackground(engine::Engine& engine, GameData& gd, const std::string& name);
    void InitOther(engine::Engine& engine, GameData& gd, ExtrasEditing editing);

private:
    static void placeNew(engine::Node& extra, const std::vector<engine::Node*>& others);
    engine::Node* makeExtra(engine::Engine& engine, std::shared_ptr<engine::Image> image, ExtrasEditing editing);
};

}  // namespace game
