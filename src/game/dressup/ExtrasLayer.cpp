/*
 * Keeps the extras and the background on screen in step with their entries in the game state.
 * Adding an extra copies the template, finds it a place and appends to three parallel lists: the
 * nodes, their pictures and their positions. The pictures and positions outlive a screen, while
 * the node list is rebuilt from them by InitOther when the next one starts. Entries match by
 * index, so a change to one list has to be made to the others too.
 */
#include "game/dressup/ExtrasLayer.h"

#include <algorithm>
#include <cmath>
#include <tuple>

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
        // The copy drags itself; a Fixed one has its drag switched off instead, so the same
        // template serves both kinds of screen.
        if (editing == ExtrasEditing::Draggable) drag->setTarget(copy);
        else drag->setEnabled(false);
    }
    return copy;
}

void ExtrasLayer::placeNew(engine::Node& extra, const std::vector<engine::Node*>& others) {
    auto* drag = extra.get<engine::ui::Drag>();
    if (!drag) return;
    const engine::ui::Stage stage = drag->stage();
    const engine::Rect home = extra.worldRect();
    // Clipped to the design rectangle, so no candidate place lies outside it even where the stage
    // does.
    const engine::Rect area = stage.area.intersect({0, 0, engine::kDesignWidth, engine::kDesignHeight});
    struct Place {
        float dx, dy;
    };
    std::vector<Place> places;
    // Rounding up gives the first multiple of the grain inside the edge: with area.y 50 and home.y
    // 400, -350 / 30 rounds up to -11, so dy starts at -330 and the extra at 70. Offsets are
    // multiples of 30 from the template's place, which keeps that place itself among the
    // candidates.
    for (float dy = std::ceil((area.y - home.y) / kPlaceGrain) * kPlaceGrain; home.y + dy + home.h <= area.y + area.h;
         dy += kPlaceGrain)
        for (float dx = std::ceil((area.x - home.x) / kPlaceGrain) * kPlaceGrain;
             home.x + dx + home.w <= area.x + area.w; dx += kPlaceGrain)
            if (stage.fits({home.x + dx, home.y + dy, home.w, home.h})) places.push_back({dx, dy});
    // Nearest first; at one distance, those level with the template's place, then the left one.
    std::sort(places.begin(), places.end(), [](const Place& a, const Place& b) {
        return std::tuple(a.dx * a.dx + a.dy * a.dy, std::abs(a.dy), a.dx) <
               std::tuple(b.dx * b.dx + b.dy * b.dy, std::abs(b.dy), b.dx);
    });
    std::vector<engine::Rect> under;
    for (const engine::Node* o : others)
        if (o && o->activeInHierarchy()) under.push_back(o->worldRect());
    const Place* best = nullptr;
    float bestCover = 0;
    for (const Place& p : places) {
        const engine::Rect r{home.x + p.dx, home.y + p.dy, home.w, home.h};
        float cover = 0;
        for (const engine::Rect& o : under) {
            const engine::Rect i = r.intersect(o);
            cover += i.w * i.h;
        }
        // Only a strictly smaller cover replaces the best, so on a tie the earlier place in the
        // sorted list, the nearer one, stays. Overlaps are summed per extra, so a spot where two
        // are stacked counts twice.
        if (!best || cover < bestCover) best = &p, bestCover = cover;
        if (cover == 0) break;  // nothing nearer covers less
    }
    if (!best) return;  // no room on the stage: where the template sits
    const engine::Vec3 at = extra.worldPosition();
    extra.setWorldPosition({at.x + best->dx, at.y + best->dy, at.z});
}

void ExtrasLayer::AddExtra(engine::Engine& engine, GameData& gd, const std::string& strData) {
    engine::Node* copy = makeExtra(engine, loadItem(engine.resources(), "Deco\\extrass\\", strData),
                                   ExtrasEditing::Draggable);
    if (!copy) return;
    // Must run before the new node joins EXTRA, or the extra would count as covering itself and be
    // pushed away from the template's place.
    placeNew(*copy, gd.tOther.EXTRA);
    auto shown = shownImage(copy);
    gd.tOther.EXTRA.push_back(copy);
    gd.tOther.EXTRA_SP.push_back(Item::of(shown));
    gd.tOther.EXTRA_POS.push_back(copy->worldPosition());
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

// InitOther places its copies from EXTRA_POS, so a node moved since its entry was written returns
// to the older place unless this runs first. A null node keeps its entry.
void ExtrasLayer::capturePositions(GameData& gd) {
    auto& o = gd.tOther;
    for (size_t i = 0; i < o.EXTRA_POS.size() && i < o.EXTRA.size(); ++i)
        if (o.EXTRA[i]) o.EXTRA_POS[i] = o.EXTRA[i]->worldPosition();
}

void ExtrasLayer::changeBackground(engine::Engine& engine, GameData& gd, const std::string& name) {
    auto picture = name.empty() ? engine.resources().tryLoad(std::string(kDefaultBackground))
                                : loadItem(engine.resources(), "Deco\\bg\\", name);
    show(spBG, picture);
    // Read back after show, so the state records what spBG now displays, the default picture
    // included.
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
    // Drops the pointers without destroying the nodes, so this belongs at a screen's start; a
    // second call on the same screen would leave the earlier copies standing beside the new ones.
    o.EXTRA.clear();
    for (size_t i = 0; i < o.EXTRA_SP.size(); ++i) {
        engine::Node* copy = makeExtra(engine, o.EXTRA_SP[i].image, editing);
        // makeExtra gives null only when the template or the anchor is unbound, which holds for
        // the whole loop, so EXTRA never gets a gap in the middle that would shift its indices
        // against EXTRA_SP.
        if (!copy) continue;
        if (i < o.EXTRA_POS.size()) copy->setWorldPosition(o.EXTRA_POS[i]);
        o.EXTRA.push_back(copy);
    }
}

}  // namespace game
