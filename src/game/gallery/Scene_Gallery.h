#pragma once
// The gallery: one thumbnail of the dressed figure per stored look, oldest first, in a grid
// that scrolls; a tapped thumbnail becomes the current look and opens the viewer. Home leads
// back to the main menu.
#include "game/shell/ScreenController.h"

namespace game {

class ItemDataShow;
class TempID;

class Scene_Gallery : public ScreenControllerOf<Scene_Gallery> {
public:
    static constexpr const char* kTypeName = "Scene_Gallery";

    engine::Node *btnHome = nullptr, *spBG = nullptr, *uiGrid = nullptr, *pfChar = nullptr;
    // Shown while there is no stored look to list (optional).
    engine::Node* lblEmpty = nullptr;

    void OnButtonHome();
    void OnButtonSelect();
    void SendObject(ItemDataShow* item, TempID* id);

    // The target "look:I" (the tappable layer of the I-th thumbnail in grid order) and, on the
    // gallery, the dump's "thumbnails" in grid order (TempID id, whether a tap opens it, each
    // layer's picture name or null).
    static void registerAutomation();

    void bind(engine::Binder& b) override;
    void start() override;

protected:
    engine::Node* escapeButton() const override { return btnHome; }

private:
    void addThumbnail(int n);
};

}  // namespace game
