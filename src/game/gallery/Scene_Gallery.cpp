#include "game/gallery/Scene_Gallery.h"

#include <algorithm>
#include <cmath>

#include "core/Binder.h"
#include "core/Context.h"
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
#include "ui/ScrollPanel.h"

namespace game {

namespace {

// Where the gallery was scrolled to, kept for the run (never stored).
struct GalleryPlace {
    float offset = 0;
};

float& keptOffset() { return engine::Context::current().get<GalleryPlace>().offset; }

// The names of the outfits of these looks (0-based), kSlots' order for each look, read from
// the store at once ("" where a key is absent or holds no name: said once per key in `said`).
std::vector<std::string> outfitNames(engine::Prefs& prefs, const std::vector<int>& looks, engine::LogOnce* said) {
    std::vector<std::string> keys;
    keys.reserve(looks.size() * kSlots.size());
    for (int look : looks)
        for (const auto& info : kSlots) keys.push_back(recordKey(info.name, look + 1));
    std::vector<std::string> names;
    names.reserve(keys.size());
    std::vector<engine::Prefs::Value> values = prefs.readMany(keys);
    for (size_t i = 0; i < values.size(); ++i) {
        const engine::Prefs::Kind kind = values[i].kind;
        if (said && kind != engine::Prefs::Kind::Text && kind != engine::Prefs::Kind::Absent)
            said->line(keys[i],
                       "Gallery: \"" + keys[i] + "\" holds no item name; its layer of the thumbnail stays empty");
        names.push_back(kind == engine::Prefs::Kind::Text ? std::move(values[i].text) : std::string());
    }
    return names;
}

}  // namespace

void Scene_Gallery::bind(engine::Binder& b) {
    bindChrome(b);
    b.field("btnHome", btnHome);
    b.field("spBG", spBG);
    b.field("uiGrid", uiGrid);
    b.field("pfChar", pfChar);
    b.field("lblEmpty", lblEmpty, engine::Need::Optional);
    b.handler("OnButtonHome", [this](engine::Node&) { OnButtonHome(); });
    if (b.loading() && uiGrid && !uiGrid->get<engine::ui::Grid>())
        b.fail("uiGrid", "node \"" + uiGrid->path() + "\" has no Grid");
}

void Scene_Gallery::start() {
    playEntrance({btnHome});
    GameData* gd = GameData::Instance();
    count_ = gd ? storedCount(engine().prefs(), gd->numOfHero, "numOfHero") : 0;
    if (lblEmpty) lblEmpty->setActive(count_ <= 0);
    if (!uiGrid || !pfChar) return;
    grid_ = uiGrid->get<engine::ui::Grid>();
    panel_ = uiGrid->parent() ? uiGrid->parent()->get<engine::ui::ScrollPanel>() : nullptr;
    grid_->setCellCount(count_);
    grid_->applyLayout();

    // Rows on screen (a part of one at each edge), and a screen's worth above and below them.
    const int cols = std::max(grid_->columns(), 1);
    const float rowH = grid_->cellSize().y + grid_->spacing().y;
    const float viewH = panel_ ? panel_->node().localRect().h : uiGrid->localRect().h;
    const int screenRows = rowH > 0 ? static_cast<int>(std::ceil(viewH / rowH)) : count_;
    const long long window = (static_cast<long long>(screenRows) * 3 + 1) * cols;
    const int poolSize = static_cast<int>(std::min<long long>(count_, window));
    for (int i = 0; i < poolSize; ++i) {
        engine::Node* thumb = engine().instantiate(*pfChar, *uiGrid);
        thumb->setName("Character");
        thumb->setActive(true);
        pool_.push_back(thumb);
    }
    boundTo_.assign(pool_.size(), -1);
    if (panel_) {
        panel_->setScrollOffset(keptOffset());
        panel_->setOnScroll([this] {
            keptOffset() = panel_->scrollOffset();
            fillWindow();
        });
    }
    fillWindow();
}

void Scene_Gallery::fillWindow() {
    if (pool_.empty()) return;
    const int poolSize = static_cast<int>(pool_.size());
    const int cols = std::max(grid_->columns(), 1);
    const float rowH = grid_->cellSize().y + grid_->spacing().y;
    const float viewH = panel_ ? panel_->node().localRect().h : 0;
    // The grid's top edge above the panel's, in the grid's own coordinates.
    const float viewTop = -uiGrid->localRect().y - grid_->cellOrigin(0).y;
    const int firstShown = rowH > 0 ? std::max(0, static_cast<int>(std::floor(viewTop / rowH))) : 0;
    const int ahead = rowH > 0 ? static_cast<int>(std::ceil(viewH / rowH)) : 0;
    const long long wanted = static_cast<long long>(std::max(0, firstShown - ahead)) * cols;
    const int first = static_cast<int>(std::clamp<long long>(wanted, 0, count_ - poolSize));

    // Look n is shown by thumbnail n % poolSize: a window of poolSize looks uses each once.
    std::vector<int> looks;
    for (int look = first; look < first + poolSize; ++look)
        if (boundTo_[look % poolSize] != look) looks.push_back(look);
    if (looks.empty()) return;
    const std::vector<std::string> names = outfitNames(engine().prefs(), looks, &misread_);
    for (size_t i = 0; i < looks.size(); ++i) {
        const int k = looks[i] % poolSize;
        bindThumbnail(*pool_[k], looks[i],
                      {names.begin() + i * kSlots.size(), names.begin() + (i + 1) * kSlots.size()});
        boundTo_[k] = looks[i];
    }
}

void Scene_Gallery::bindThumbnail(engine::Node& thumb, int look, const std::vector<std::string>& names) {
    engine::Resources& res = engine().resources();
    grid_->placeInCell(thumb, look);
    // A layer whose key is empty goes back to the template's, which shows nothing.
    for (size_t i = 0; i < kSlots.size(); ++i)
        if (engine::Node* layer = thumb.findChild(kSlots[i].holder))
            show(layer, loadItem(res, kSlots[i].folder, names[i]));
    engine::Node* body = thumb.findChild("spBody");
    if (!body) return;
    auto* tempID = body->get<TempID>();
    auto* item = body->get<ItemDataShow>();
    if (tempID) tempID->id = look;
    // A record without a body cannot be opened.
    if (auto* button = body->get<engine::ui::Button>()) {
        if (names[0].empty()) button->handlers().clear();
        else
            button->setHandler([item, tempID](engine::Node&) {
                if (item && tempID) item->SendObject(tempID);
            });
    }
}

engine::Node* Scene_Gallery::showLook(int i) {
    if (i < 0 || i >= count_ || !grid_) return nullptr;
    if (panel_) {
        const float viewH = panel_->node().localRect().h, cellH = grid_->cellSize().y;
        const float top = grid_->cellOrigin(i).y + uiGrid->localRect().y;  // in the panel's coordinates
        if (top < 0 || top + cellH > viewH) panel_->scrollBy(top - (viewH - cellH) / 2);
    }
    for (size_t k = 0; k < pool_.size(); ++k)
        if (boundTo_[k] == i) return pool_[k]->findChild("spBody");
    return nullptr;
}

void Scene_Gallery::OnButtonHome() { engine().loadScene("MainMenu"); }

void Scene_Gallery::OnButtonSelect() { engine().loadScene("ShowHero"); }

void Scene_Gallery::SendObject(ItemDataShow* item, TempID* id) {
    if (item && id) item->SendObject(id);
}

namespace {

Scene_Gallery* gallery(engine::Engine& engine) {
    engine::Component* ctl = engine.activeController();
    return ctl && ctl->typeName() == Scene_Gallery::kTypeName ? static_cast<Scene_Gallery*>(ctl) : nullptr;
}

// Every listed look as its thumbnail shows it, from the store: what the pool shows of the
// looks it holds, and would show of the others.
nlohmann::json thumbnailsJson(Scene_Gallery& g, engine::Engine& engine) {
    using nlohmann::json;
    std::vector<int> looks(static_cast<size_t>(g.lookCount()));
    for (size_t i = 0; i < looks.size(); ++i) looks[i] = static_cast<int>(i);
    const std::vector<std::string> names = outfitNames(engine.prefs(), looks, nullptr);
    json out = json::array();
    for (int look : looks) {
        json j = json::object();
        const std::string* of = &names[static_cast<size_t>(look) * kSlots.size()];
        j["id"] = look;
        j["opens"] = !of[0].empty();
        for (size_t i = 0; i < kSlots.size(); ++i) {
            auto image = loadItem(engine.resources(), kSlots[i].folder, of[i]);
            j[kSlots[i].holder] = image ? json(image->name) : json(nullptr);
        }
        out.push_back(j);
    }
    return out;
}

}  // namespace

void Scene_Gallery::registerAutomation() {
    Automation::addTarget("look", [](engine::Engine& engine, const std::string& rest) -> engine::Node* {
        auto i = Automation::number(rest);
        Scene_Gallery* g = gallery(engine);
        return g && i ? g->showLook(*i) : nullptr;
    });
    Automation::addDumpMember("thumbnails", [](engine::Engine& engine) {
        Scene_Gallery* g = engine.activeSceneName() == "Gallery" ? gallery(engine) : nullptr;
        return g ? thumbnailsJson(*g, engine) : nlohmann::json();
    });
}

}  // namespace game
