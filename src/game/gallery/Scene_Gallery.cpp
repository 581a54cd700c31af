#include "game/gallery/Scene_Gallery.h"

#include "core/Binder.h"
#include "core/Engine.h"
#include "core/Node.h"
#include "game/Automation.h"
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
        if (engine::Node* layer = thumb->findChild(kSlots[i].holder))
            show(layer, loadItem(res, kSlots[i].folder, name));
    }
}

void Scene_Gallery::OnButtonHome() { engine().loadScene("MainMenu"); }

void Scene_Gallery::OnButtonSelect() { engine().loadScene("ShowHero"); }

void Scene_Gallery::SendObject(ItemDataShow* item, TempID* id) {
    if (item && id) item->SendObject(id);
}

namespace {

// The gallery's thumbnails, in grid order ("Character" children of its uiGrid).
std::vector<engine::Node*> thumbnails(engine::Engine& engine) {
    std::vector<engine::Node*> out;
    engine::Component* ctl = engine.activeController();
    engine::Node* grid = ctl && ctl->typeName() == Scene_Gallery::kTypeName ? ctl->fieldNode("uiGrid") : nullptr;
    if (!grid) return out;
    for (const auto& ch : grid->children())
        if (ch->name() == "Character" && !ch->destroyed()) out.push_back(ch.get());
    return out;
}

nlohmann::json thumbnailsJson(engine::Engine& engine) {
    using nlohmann::json;
    json out = json::array();
    for (engine::Node* t : thumbnails(engine)) {
        json j = json::object();
        engine::Node* body = t->findChild("spBody");
        auto* id = body ? body->get<TempID>() : nullptr;
        auto* button = body ? body->get<engine::ui::Button>() : nullptr;
        j["id"] = id ? json(id->id) : json(nullptr);
        j["opens"] = button && !button->handlers().empty();
        for (const auto& info : kSlots) j[info.holder] = Automation::shownPicture(t->findChild(info.holder));
        out.push_back(j);
    }
    return out;
}

}  // namespace

void Scene_Gallery::registerAutomation() {
    Automation::addTarget("look", [](engine::Engine& engine, const std::string& rest) -> engine::Node* {
        auto i = Automation::number(rest);
        auto all = thumbnails(engine);
        if (!i || *i < 0 || static_cast<size_t>(*i) >= all.size()) return nullptr;
        return all[static_cast<size_t>(*i)]->findChild("spBody");
    });
    Automation::addDumpMember("thumbnails", [](engine::Engine& engine) {
        return engine.activeSceneName() == "Gallery" ? thumbnailsJson(engine) : nlohmann::json();
    });
}

}  // namespace game
