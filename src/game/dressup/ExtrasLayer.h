#pragma once
// The extras and background of a look: extras are added as copies of a template under an
// anchor, removed newest first, placed by dragging, their positions captured into the state,
// and rebuilt from the state when a screen starts; the background is chosen or defaults to bk1.
// The accessory screen and the two look screens share it; only the accessory screen lets the
// extras be dragged.
#include <string>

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
    engine::Node* makeExtra(engine::Engine& engine, std::shared_ptr<engine::Image> image, ExtrasEditing editing);
};

}  // namespace game
