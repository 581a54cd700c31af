#pragma once
// The gallery: one thumbnail of the dressed figure per stored look, oldest first, in a grid
// that scrolls; a tapped thumbnail becomes the current look and opens the viewer. Home leads
// back to the main menu.
//
// However many looks are stored, only the rows on screen and about a screen's worth above and
// below them have a thumbnail: a pool of thumbnails the gallery rebinds to other looks as the
// grid scrolls, each look's outfit read from the store with the others that came into view
// at once. The grid's size follows the count of looks, and the scroll position is kept for
// the run: the gallery opens again where the player left it.
#include <vector>

#include "core/LogOnce.h"
#include "game/shell/ScreenController.h"

namespace engine::ui {
class Grid;
class ScrollPanel;
}  // namespace engine::ui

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

    // How many looks the gallery lists.
    int lookCount() const { return count_; }
    // The thumbnail of look i (0: the oldest), scrolled into view first when it is not
    // wholly on screen; null when there is no such look.
    engine::Node* showLook(int i);

    // The target "look:I" (the tappable layer of the I-th look's thumbnail, scrolled into
    // view) and, on the gallery, the dump's "thumbnails": every look in grid order (TempID
    // id, whether a tap opens it, each layer's picture name or null), read from the store.
    static void registerAutomation();

    void bind(engine::Binder& b) override;
    void start() override;

protected:
    engine::Node* escapeButton() const override { return btnHome; }

private:
    // Binds every thumbnail of the pool to the look of its cell in the window the scroll
    // offset shows; a thumbnail whose look is the same is left as it is.
    void fillWindow();
    void bindThumbnail(engine::Node& thumb, int look, const std::vector<std::string>& names);

    engine::ui::Grid* grid_ = nullptr;
    engine::ui::ScrollPanel* panel_ = nullptr;
    int count_ = 0;
    std::vector<engine::Node*> pool_;
    std::vector<int> boundTo_;  // the look each thumbnail of the pool shows, -1 for none
    engine::LogOnce misread_;   // outfit keys said to hold no name
};

}  // namespace game
