#include "game/gallery/Scene_Gallery.h"

#include "core/Binder.h"
#include "core/Engine.h"
#include "game/dressup/OutfitView.h"
#include "game/gallery/ItemDataShow.h"
#include "game/state/GameData.h"
#include "game/state/SavedLook.h"
#include "game/state/TempID.h"
#include "ports/Prefs.h"
#include "ui/Button.h"
#include "ui/Grid.h"

namespace game {

void Scene_Gallery::bind(engine::Binder& b) {
    bindChrome(b);
    b.field("btnHome", btnHome);
    b.field("spBG", spBG);
    b.field("uiGrid", uiGrid);
    b.field("pfChar", pfChar);
    b.field("lblEmpty", lblEmpty, engine::Need::Optional);
    b.handler("OnButtonHome", [this](engine::Node&) { OnButtonHome(); });
    if (b.mode() == engine::Binder::Mode::Load && uiGrid && !uiGrid->get<engine::ui::Grid>())
        b.fail("uiGrid", "node \"" + uiGrid->path() + "\" has no Grid");
}

void Scene_Gallery::start() {
    playEntrance({btnHome});
    GameData* gd = GameData::Instance();
    const int count = gd ? storedCount(engine().prefs(), gd->numOfHero, "numOfHero") : 0;
    if (lblEmpty) lblEmpty->setActive(count <= 0);
    if (!uiGrid || !pfChar) return;
    for (int n = 1; n <= count; ++n) addThumbnail(n);
    if (auto* grid = uiGrid->get<engine::ui::Grid>()) grid->reposition();
}

void Scene_Gallery::addThumbnail(int n) {
    engine::Prefs& prefs = engine().prefs();
    engine::Resources& res = engine().resources();
    engine::Node* thumb = engine().instantiate(*pfChar, *uiGrid);
    thumb->setName("Character");
    thumb->setActive(true);

    engine::Node* body = thumb->findChild("spBody");
    const std::string bodyName = prefs.getString(recordKey("BODY", n));
    if (!bodyName.empty() && body) {
        show(body, loadItem(res, kSlots[0].folder, bodyName));
        auto* tempID = body->get<TempID>();
        auto* item = body->get<ItemDataShow>();
        if (tempID) tempID->id = n - 1;
        // A record without a body keeps the template's button, which does nothing.
        if (auto* button = body->get<engine::ui::Button>())
            button->setHandler([item, tempID](engine::Node&) {
                if (item && tempID) item->SendObject(tempID);
            });
    }
    for (size_t i = 1; i < kSlots.size(); ++i) {
        const std::string name = prefs.getString(recordKey(kSlots[i].name, n));
        if (name.empty()) continue;
        if (engine::Node* layer = thumb->findChild(kSlots[i].holder)) show(layer, loadItem(res, kSlots[i].folder, name));
    }
}

void Scene_Gallery::OnButtonHome() { engine().loadScene("MainMenu"); }

void Scene_Gallery::OnButtonSelect() { engine().loadScene("ShowHero"); }

void Scene_Gallery::SendObject(ItemDataShow* item, TempID* id) {
    if (item && id) item->SendObject(id);
}

}  // namespace game
