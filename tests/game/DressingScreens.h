#pragma once
// What the tests of the dressing screens read of a screen: a label's text, the item a slot
// holds, whether a node is shown.
#include <string>

#include "GameHarness.h"
#include "game/state/GameData.h"
#include "ui/Label.h"

namespace gametest {

inline std::string label(GameHarness& h, const std::string& field) {
    engine::Node* n = h.field(field);
    auto* l = n ? n->get<engine::ui::Label>() : nullptr;
    return l ? l->text() : "<no label>";
}

inline std::string slot(const game::Slot& s) { return s ? s->name : "<unset>"; }

inline bool visible(engine::Node* n) { return n && n->activeInHierarchy(); }

}  // namespace gametest
