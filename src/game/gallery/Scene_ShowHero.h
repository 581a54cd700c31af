#pragma once
// The saved-look viewer: a look reopened from the gallery, full size with its stored
// background and stickers, saved again (as a new stored look), shared like the finished
// look, or deleted after a Yes in its popup (the gallery then shows, one look shorter; a
// store that refuses says so in the confirmation popup). Back returns to the gallery.
#include "game/gallery/LookScreen.h"

namespace game {

class Scene_ShowHero : public ScreenControllerOf<Scene_ShowHero, LookScreen> {
public:
    static constexpr const char* kTypeName = "Scene_ShowHero";
    void OnButtonBack() override;
};

}  // namespace game
