#pragma once
// The gallery: one thumbnail per stored look, oldest first, in a grid that scrolls; a tapped
// thumbnail becomes the current look and opens the viewer. Home leads back to the main menu.
// A thumbnail is the look as the viewer shows it, scaled into its card: the background, the
// dressed figure and the stickers where they were placed.
//
// However many looks are stored, only the rows on screen and about a screen's worth above and
// below them have a thumbnail: a pool of thumbnails the gallery rebinds to other looks as the
// grid scrolls, what each look shows read from the store with the others that came into view
// at once. The grid's size follows the count of looks, and the scroll position is kept for
// the run: the gallery opens again where the player left it.
#include <array>
#include <utility>
#include <vector>

#include "core/LogOnce.h"
#include "game/screen/ScreenController.h"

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
    // The looks that have a thumbnail now, each with its card.
    std::vector<std::pair<int, engine::Node*>> thumbnails() const;

    // The target "look:I" (the I-th look's thumbnail, scrolled into view) and, on the gallery,
    // the dump's "thumbnails": every look in grid order (TempID id, whether a tap opens it,
    // each layer's picture name or null, the background's and the stickers'), read from the
    // store; and the dump's "lookPictures": where each look that has a thumbnail now has its
    // picture on screen, {"id", "at": [x, y, w, h]} in grid order.
    static void registerAutomation();

    void bind(engine::Binder& b) override;
    void start() override;

    // What a thumbnail shows of one look, as the store holds it.
    struct ShownLook;

protected:
    engine::Node* escapeButton() const override { return btnHome; }

private:
    // A card of the pool and the nodes it shows a look with.
    struct Thumbnail {
        engine::Node* card = nullptr;
        std::array<engine::Node*, 8> layers{};  // kSlots' order
        engine::Node* background = nullptr;
        engine::Node* stickerTemplate = nullptr;
        std::vector<engine::Node*> stickers;  // copies of the template beside it, made as looks need them
        int look = -1;                        // the look it shows, -1 for none
    };

    // Binds every thumbnail of the pool to the look of its cell in the window the scroll
    // offset shows; a thumbnail whose look is the same is left as it is.
    void fillWindow();
    void bindThumbnail(Thumbnail& thumb, int look, const ShownLook& shown);

    engine::ui::Grid* grid_ = nullptr;
    engine::ui::ScrollPanel* panel_ = nullptr;
    int count_ = 0;
    std::vector<Thumbnail> pool_;
    engine::LogOnce misread_;  // keys said to hold no name
};

}  // namespace game
