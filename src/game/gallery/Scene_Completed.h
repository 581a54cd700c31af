#pragma once
// The finished look: the character as the player dressed it, full size, with its
// background and stickers; saved to the gallery or the photo album, shared by e-mail.
// Back returns to the accessory screen with the look unchanged; Home asks first while the
// look is not saved.
#include "game/gallery/LookScreen.h"

namespace game {

class Scene_Completed : public ScreenControllerOf<Scene_Completed, LookScreen> {
public:
    static constexpr const char* kTypeName = "Scene_Completed";
    void OnButtonBack() override;

protected:
    bool buildsTheLook() const override { return true; }
};

}  // namespace game
