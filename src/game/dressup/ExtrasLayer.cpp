/*
 * Edits and redraws the extras and background held in gd.tOther. EXTRA holds the nodes on screen,
 * while EXTRA_SP and EXTRA_POS hold the pictures and positions from which InitOther makes new
 * nodes. Entry i of each list describes the same extra, so adding and removing work at the end of
 * all three. Dragging moves only the node, so capturePositions has to run before a rebuild, or the
 * extra returns to its last stored place.
 */
#include "game/dressup/ExtrasLayer.h"

#include "core/Binder.h"
#include "core/Engine.h"
#include "game/dressup/OutfitView.h"
#include "game/state/GameData.h"
#include "ui/Drag.h"

namespace game {

void ExtrasLayer::bind(engine::Binder& b) {
    b.field("spBG", spBG);
    b.field("pfExtra", pfExtra);
    b.field("anchorCenter", anchorCenter);
}

engine::Node* ExtrasLayer::makeExtra(engine::Engine& engine, std::shared_ptr<engine::Image> image,
                                     ExtrasEditing editing) {
    if (!pfExtra || !anchorCenter) return nullptr;
    engine::Node* copy = engine.instantiate(*pfExtra, *anchorCenter);
    copy->setName("Extra");
    copy->setActive(true);
    show(copy, std::move(image));
    if (auto* drag = copy->get<engine::ui::Drag>()) {
        if (editing == ExtrasEditing::Draggable) drag->setTarget(copy);
        else drag->setEnabled(false);
    }
    return copy;
}

void ExtrasLayer::AddExtra(engine::Engine& engine, GameData& gd, const std::string& strData) {
    engine::Node* copy = makeExtra(engine, loadItem(engine.resources(), "Deco\\extrass\\", strData),
                                   ExtrasEditing::Draggable);
    if (!copy) return;
    auto shown = shownImage(copy);
    gd.tOther.EXTRA.push_back(copy);
    gd.tOther.EXTRA_SP.push_back(Item::of(shown));
    // A placeholder until capturePositions reads the node's world position.
    gd.tOther.EXTRA_POS.push_back({0, 0, 0});
}

void ExtrasLayer::RemoveExtra(GameData& gd) {
    auto& o = gd.tOther;
    if (o.EXTRA.empty()) return;
    // Every screen that shows extras rebuilds EXTRA when it starts, so its entries are the
    // objects of the screen now open and the newest one is the last.
    if (o.EXTRA.back()) o.EXTRA.back()->destroy();
    o.EXTRA.pop_back();
    if (!o.EXTRA_SP.empty()) o.EXTRA_SP.pop_back();
    if (!o.EXTRA_POS.empty()) o.EXTRA_POS.pop_back();
}

void ExtrasLayer::capturePositions(GameData& gd) {
    auto& o = gd.tOther;
    // The shorter list sets the bound, and a null node keeps its stored position.
    for (size_t i = 0; i < o.EXTRA_POS.size() && i < o.EXTRA.size(); ++i)
        if (o.EXTRA[i]) o.EXTRA_POS[i] = o.EXTRA[i]->worldPosition();
}

void ExtrasLayer::changeBackground(engine::Engine& engine, GameData& gd, const std::string& name) {
    auto picture = name.empty() ? engine.resources().tryLoad(std::string(kDefaultBackground))
                                : loadItem(engine.resources(), "Deco\\bg\\", name);
    show(spBG, picture);
    gd.tOther.BG = slotShownBy(spBG);
}

void ExtrasLayer::InitOther(engine::Engine& engine, GameData& gd, ExtrasEditing editing) {
    auto& o = gd.tOther;
    if (o.BG) {
        show(spBG, loadItem(engine.resources(), "Deco\\bg\\", o.BG->name));
    } else {
        show(spBG, engine.resources().tryLoad(std::string(kDefaultBackground)));
        o.BG = slotShownBy(spBG);
    }
    // The old pointers are dropped without being read or destroyed, as their nodes may belong to a
    // screen already closed.
    o.EXTRA.clear();
    for (size_t i = 0; i < o.EXTRA_SP.size(); ++i) {
        engine::Node* copy = makeExtra(engine, o.EXTRA_SP[i].image, editing);
        // makeExtra gives null only for an unbound template or anchor, so either all copies are
        // made or none, and EXTRA keeps the order of EXTRA_SP.
        if (!copy) continue;
        if (i < o.EXTRA_POS.size()) copy->setWorldPosition(o.EXTRA_POS[i]);
        o.EXTRA.push_back(copy);
    }
}

}  // namespace game
