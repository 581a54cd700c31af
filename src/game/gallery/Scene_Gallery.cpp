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

// The count of a look's stickers that its thumbnail shows: what the viewer would read.
int stickerCount(engine::Prefs& prefs, const engine::Prefs::Value& stored, int look) {
    const std::string key = recordKey("EXTRA_CT", look + 1);
    return storedCount(prefs, stored.kind == engine::Prefs::Kind::Int ? stored.number : 0, key);
}

}  // namespace

struct Scene_Gallery::ShownLook {
    struct Sticker {
        std::string name;
        float x = 0, y = 0;  // where its centre is, from the screen's centre
    };
    std::array<std::string, kSlots.size()> layers;  // kSlots' order
    std::string background;
    std::vector<Sticker> stickers;
};

namespace {

using ShownLook = Scene_Gallery::ShownLook;

// What the thumbnails of these looks (0-based) show, read from the store at once: "" where a
// key is absent or holds no name (said once per key in `said`), a sticker's place 0 where it
// holds no decimal number, as the viewer reads them.
std::vector<ShownLook> readLooks(engine::Prefs& prefs, const std::vector<int>& looks, engine::LogOnce* said) {
    using Kind = engine::Prefs::Kind;
    auto name = [said](const std::string& key, engine::Prefs::Value& v) {
        if (said && v.kind != Kind::Text && v.kind != Kind::Absent)
            said->line(key, "Gallery: \"" + key + "\" holds no item name; its layer of the thumbnail stays empty");
        return v.kind == Kind::Text ? std::move(v.text) : std::string();
    };
    constexpr size_t kPerLook = kSlots.size() + 2;  // the outfit, "BG", "EXTRA_CT"
    std::vector<std::string> keys;
    keys.reserve(looks.size() * kPerLook);
    for (int look : looks) {
        for (const auto& info : kSlots) keys.push_back(recordKey(info.name, look + 1));
        keys.push_back(recordKey("BG", look + 1));
        keys.push_back(recordKey("EXTRA_CT", look + 1));
    }
    std::vector<engine::Prefs::Value> values = prefs.readMany(keys);
    std::vector<ShownLook> out(looks.size());
    std::vector<std::string> stickerKeys;
    for (size_t i = 0; i < looks.size(); ++i) {
        const size_t at = i * kPerLook;
        for (size_t s = 0; s < kSlots.size(); ++s) out[i].layers[s] = name(keys[at + s], values[at + s]);
        out[i].background = name(keys[at + kSlots.size()], values[at + kSlots.size()]);
        out[i].stickers.resize(static_cast<size_t>(stickerCount(prefs, values[at + kSlots.size() + 1], looks[i])));
        for (size_t k = 0; k < out[i].stickers.size(); ++k)
            for (const char* word : {"EXTRA_SP", "EXTRA_POSX", "EXTRA_POSY"})
                stickerKeys.push_back(extraKey(word, looks[i] + 1, static_cast<int>(k)));
    }
    if (stickerKeys.empty()) return out;
    values = prefs.readMany(stickerKeys);
    auto real = [](const engine::Prefs::Value& v) { return v.kind == Kind::Float ? v.real : 0.0f; };
    size_t at = 0;
    for (ShownLook& look : out)
        for (ShownLook::Sticker& sticker : look.stickers) {
            sticker.name = name(stickerKeys[at], values[at]);
            sticker.x = real(values[at + 1]);
            sticker.y = real(values[at + 2]);
            at += 3;
        }
    return out;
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
        Thumbnail t;
        t.card = engine().instantiate(*pfChar, *uiGrid);
        t.card->setName("Character");
        t.card->setActive(true);
        engine::Node* body = t.card->findDescendant("spBody");
        for (size_t s = 0; s < kSlots.size(); ++s)
            t.layers[s] = body && body->parent() ? body->parent()->findChild(kSlots[s].holder) : nullptr;
        t.background = t.card->findDescendant("spBG");
        t.stickerTemplate = t.card->findDescendant("pfSticker");
        pool_.push_back(t);
    }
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
        if (pool_[look % poolSize].look != look) looks.push_back(look);
    if (looks.empty()) return;
    const std::vector<ShownLook> shown = readLooks(engine().prefs(), looks, &misread_);
    for (size_t i = 0; i < looks.size(); ++i) bindThumbnail(pool_[looks[i] % poolSize], looks[i], shown[i]);
}

void Scene_Gallery::bindThumbnail(Thumbnail& thumb, int look, const ShownLook& shown) {
    engine::Resources& res = engine().resources();
    thumb.look = look;
    grid_->placeInCell(*thumb.card, look);
    // A layer whose key is empty goes back to the template's, which shows nothing.
    for (size_t i = 0; i < kSlots.size(); ++i) show(thumb.layers[i], loadItem(res, kSlots[i].folder, shown.layers[i]));
    show(thumb.background, loadItem(res, "Deco\\bg\\", shown.background));
    if (engine::Node* templ = thumb.stickerTemplate; templ && templ->parent()) {
        // Drawn after the figure, as the viewer draws them; the copies left over are put away.
        const engine::Rect size = templ->localRect();
        for (size_t i = 0; i < shown.stickers.size(); ++i) {
            if (i == thumb.stickers.size()) thumb.stickers.push_back(engine().instantiate(*templ, *templ->parent()));
            engine::Node* copy = thumb.stickers[i];
            const ShownLook::Sticker& sticker = shown.stickers[i];
            copy->setName("Sticker");
            copy->setLocalRect({engine::kDesignWidth / 2 + sticker.x - size.w / 2,
                                engine::kDesignHeight / 2 + sticker.y - size.h / 2, size.w, size.h});
            show(copy, loadItem(res, std::string(folderOf(EXTRA)), sticker.name));
            copy->setActive(true);
        }
        for (size_t i = shown.stickers.size(); i < thumb.stickers.size(); ++i) thumb.stickers[i]->setActive(false);
    }
    auto* tempID = thumb.card->get<TempID>();
    auto* item = thumb.card->get<ItemDataShow>();
    if (tempID) tempID->id = look;
    // A record without a body cannot be opened.
    if (auto* button = thumb.card->get<engine::ui::Button>()) {
        if (shown.layers[0].empty()) button->handlers().clear();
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
    for (const Thumbnail& t : pool_)
        if (t.look == i) return t.card;
    return nullptr;
}

std::vector<std::pair<int, engine::Node*>> Scene_Gallery::thumbnails() const {
    std::vector<std::pair<int, engine::Node*>> out;
    for (const Thumbnail& t : pool_)
        if (t.look >= 0) out.emplace_back(t.look, t.card);
    std::sort(out.begin(), out.end());
    return out;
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
    const std::vector<ShownLook> shown = readLooks(engine.prefs(), looks, nullptr);
    auto picture = [&engine](std::string_view folder, const std::string& name) {
        auto image = loadItem(engine.resources(), std::string(folder), name);
        return image ? json(image->name) : json(nullptr);
    };
    json out = json::array();
    for (int look : looks) {
        const ShownLook& of = shown[static_cast<size_t>(look)];
        json j = json::object();
        j["id"] = look;
        j["opens"] = !of.layers[0].empty();
        for (size_t i = 0; i < kSlots.size(); ++i) j[kSlots[i].holder] = picture(kSlots[i].folder, of.layers[i]);
        j["spBG"] = picture("Deco\\bg\\", of.background);
        json stickers = json::array();
        for (const auto& sticker : of.stickers) stickers.push_back(picture(folderOf(EXTRA), sticker.name));
        j["stickers"] = stickers;
        out.push_back(j);
    }
    return out;
}

// Where the looks that have a thumbnail now show their picture.
nlohmann::json lookPicturesJson(const Scene_Gallery& g) {
    using nlohmann::json;
    json out = json::array();
    for (const auto& [look, card] : g.thumbnails())
        if (const engine::Node* picture = card->findDescendant("spBG")) {
            const engine::Rect r = picture->worldRect();
            out.push_back({{"id", look}, {"at", {r.x, r.y, r.w, r.h}}});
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
    Automation::addDumpMember("lookPictures", [](engine::Engine& engine) {
        Scene_Gallery* g = engine.activeSceneName() == "Gallery" ? gallery(engine) : nullptr;
        return g ? lookPicturesJson(*g) : nlohmann::json();
    });
}

}  // namespace game
