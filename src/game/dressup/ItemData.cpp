/*
 * Turns a tap on an item button into either a choice or an unlock offer on the screen that is
 * open. SendObject looks up the category's lock table in the game state and, by the entry at the
 * button's index, goes on to DataToSend or ShowPopup, which pick the garment or accessory screen
 * by scene name. The automation targets at the end find the same buttons by category and index.
 */
#include "game/dressup/ItemData.h"

#include "core/Binder.h"
#include "core/Engine.h"
#include "core/Node.h"
#include "game/Automation.h"
#include "game/dressup/OutfitView.h"
#include "game/dressup/Scene_AcceSelect.h"
#include "game/dressup/Scene_GarbSelect.h"
#include "game/state/GameData.h"
#include "ui/Sprite.h"

namespace game {

void ItemData::bind(engine::Binder& b) {
    b.prop("index", index, engine::Need::Required, 0);
    b.prop("typeItem", typeItem, engine::Need::Required);
    b.handler("SendObject", [this](engine::Node&) { SendObject(); });
}

void ItemData::awake() {
    // Both screens are looked up whichever scene is open, so either pointer may be null; the
    // senders below test the pointer as well as the scene name.
    scene_GarbSelect = engine().findObjectOfType<Scene_GarbSelect>();
    scene_AcceSelect = engine().findObjectOfType<Scene_AcceSelect>();
}

void ItemData::SendObject() {
    const std::string scene = engine().activeSceneName();
    if (typeItem == BG) {
        DataToSend(scene);  // backgrounds are never locked
        return;
    }
    GameData* gd = GameData::Instance();
    const ItemCategory* c = categoryOf(typeItem);
    // Without a game state or a lockable category there is no table to consult, so the tap does
    // nothing.
    if (!gd || !c || !c->lockable()) return;
    const std::vector<bool>& table = gd->*c->table;
    if (index < 0 || static_cast<size_t>(index) >= table.size()) return;  // a scene-data mistake
    if (table[static_cast<size_t>(index)]) DataToSend(scene);
    else ShowPopup(scene, typeItem);
}

std::optional<std::string> ItemData::itemName() const {
    auto img = shownImage(&node());
    if (!img || img->name.empty()) return std::nullopt;
    // A thumbnail named "a12" stands for item "12". The empty string is a real answer, still sent
    // to the screen, unlike nullopt, which stops DataToSend.
    return img->name == "cancel" ? std::string() : img->name.substr(1);
}

void ItemData::DataToSend(const std::string& sceneName) {
    std::optional<std::string> name = itemName();
    if (!name) return;  // a button without a thumbnail is a scene-data mistake
    // Set before the hand-over, because OnItem is given just this button and no name.
    CallItemName = *name;
    if (sceneName == "GarbSelect" && scene_GarbSelect) scene_GarbSelect->OnItem(this);
    else if (sceneName == "AcceSelect" && scene_AcceSelect) scene_AcceSelect->OnItem(this);
}

void ItemData::ShowPopup(const std::string& sceneName, eTypeItem type) {
    if (sceneName == "GarbSelect" && scene_GarbSelect) scene_GarbSelect->OnShowPopup(type, this);
    else if (sceneName == "AcceSelect" && scene_AcceSelect) scene_AcceSelect->OnShowPopup(type, this);
}

namespace {

bool showsCancel(const engine::Node& n) {
    auto* s = n.get<engine::ui::Sprite>();
    return s && s->imageName() == "cancel";
}

// The item button of the category shown at index, or its cancel button.
engine::Node* findItem(engine::Engine& engine, const std::string& typeText, std::optional<int> index, bool cancel) {
    auto type = typeFromName(typeText);
    if (!type || !index) return nullptr;
    return Automation::findNode(engine.sceneRoot(), [&](engine::Node& n) {
        auto* d = n.get<ItemData>();
        if (!d || d->typeItem != *type) return false;
        // The generated cancel button carries index 0 and the same category as the first item, so
        // index and type alone would match both; the picture tells them apart.
        return cancel ? showsCancel(n) : d->index == *index && !showsCancel(n);
    });
}

}  // namespace

void ItemData::registerAutomation() {
    Automation::addTarget("item", [](engine::Engine& engine, const std::string& rest) {
        const size_t colon = rest.find(':');
        // "DRESS:3" splits into type DRESS and index 3; plain "DRESS" has no colon, so the whole
        // text is the type and the index is 0.
        return findItem(engine, rest.substr(0, colon),
                        colon == std::string::npos ? std::optional<int>(0) : Automation::number(rest.substr(colon + 1)),
                        false);
    });
    Automation::addTarget(
        "cancel", [](engine::Engine& engine, const std::string& rest) { return findItem(engine, rest, 0, true); });
}

}  // namespace game
