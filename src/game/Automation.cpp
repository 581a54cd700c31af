#include "game/Automation.h"

#include <functional>

#include "core/Engine.h"
#include "game/dressup/ItemData.h"
#include "game/dressup/ItemDataOrg.h"
#include "game/rewards/AdsManager.h"
#include "game/state/GameData.h"
#include "game/state/SavedLook.h"
#include "game/state/TempID.h"
#include "ports/AdSdk.h"
#include "ports/Prefs.h"
#include "ports/Services.h"
#include "ui/Button.h"
#include "ui/Sprite.h"

namespace game {

using nlohmann::json;

namespace {

// Every node under root, in tree order, for which pick is true.
engine::Node* findNode(engine::Node* root, const std::function<bool(engine::Node&)>& pick) {
    if (!root) return nullptr;
    if (pick(*root)) return root;
    for (auto& ch : root->children())
        if (auto* n = findNode(ch.get(), pick)) return n;
    return nullptr;
}

bool showsCancel(const engine::Node& n) {
    auto* s = n.get<engine::ui::Sprite>();
    return s && s->imageName() == "cancel";
}

json slotJson(const Slot& s) { return s ? json(s->name) : json(nullptr); }

json characterJson(const Character& c) {
    json out = json::object();
    for (const auto& info : kSlots) out[info.name] = slotJson(c.*info.slot);
    return out;
}

// The gallery's thumbnails, in grid order ("Character" children of its uiGrid).
std::vector<engine::Node*> thumbnails(engine::Engine& engine) {
    std::vector<engine::Node*> out;
    engine::Component* ctl = engine.activeController();
    engine::Node* grid = ctl && ctl->typeName() == "Scene_Gallery" ? ctl->fieldNode("uiGrid") : nullptr;
    if (!grid) return out;
    for (const auto& ch : grid->children())
        if (ch->name() == "Character" && !ch->destroyed()) out.push_back(ch.get());
    return out;
}

// Every stored record, 1 to numOfHero, key by key.
json recordsJson(engine::Prefs& prefs, int count) {
    json out = json::array();
    for (int n = 1; n <= count; ++n) {
        SavedLook look = SavedLook::read(prefs, n);
        json r = {{"n", n}};
        for (const auto& [word, name] : look.slots) r[word] = name ? json(*name) : json(nullptr);
        r["extras"] = json::array();
        for (const auto& e : look.extras)
            r["extras"].push_back({{"name", e.name}, {"pos", {e.position.x, e.position.y, e.position.z}}});
        out.push_back(r);
    }
    return out;
}

json thumbnailsJson(engine::Engine& engine) {
    json out = json::array();
    for (engine::Node* t : thumbnails(engine)) {
        json j = json::object();
        engine::Node* body = t->findChild("spBody");
        auto* id = body ? body->get<TempID>() : nullptr;
        auto* button = body ? body->get<engine::ui::Button>() : nullptr;
        j["id"] = id ? json(id->id) : json(nullptr);
        j["opens"] = button && !button->handlers().empty();
        for (const auto& info : kSlots) {
            engine::Node* layer = t->findChild(info.holder);
            auto* sprite = layer ? layer->get<engine::ui::Sprite>() : nullptr;
            j[info.holder] = sprite && sprite->hasImage() ? json(sprite->imageName()) : json(nullptr);
        }
        out.push_back(j);
    }
    return out;
}

}  // namespace

std::optional<engine::Node*> resolveTarget(engine::Engine& engine, const std::string& target) {
    auto colon = target.find(':');
    if (colon == std::string::npos) return std::nullopt;
    const std::string kind = target.substr(0, colon), rest = target.substr(colon + 1);
    engine::Node* root = engine.sceneRoot();
    auto number = [](const std::string& text) -> std::optional<int> {
        try {
            size_t used = 0;
            int v = std::stoi(text, &used);
            if (used == text.size()) return v;
        } catch (...) {
        }
        return std::nullopt;
    };
    if (kind == "item" || kind == "cancel") {
        std::string typeText = kind == "item" ? rest.substr(0, rest.find(':')) : rest;
        auto type = typeFromName(typeText);
        std::optional<int> index = kind == "item" && rest.find(':') != std::string::npos
                                       ? number(rest.substr(rest.find(':') + 1)) : std::optional<int>(0);
        if (!type || !index) return nullptr;
        return findNode(root, [&](engine::Node& n) {
            auto* d = n.get<ItemData>();
            if (!d || d->typeItem != *type) return false;
            return kind == "cancel" ? showsCancel(n) : d->index == *index && !showsCancel(n);
        });
    }
    if (kind == "char" || kind == "freebadge") {
        auto id = number(rest);
        if (!id) return nullptr;
        return findNode(root, [&](engine::Node& n) {
            auto* t = n.get<TempID>();
            if (!t || t->id != *id) return false;
            return kind == "char" ? n.get<ItemDataOrg>() != nullptr : n.name() == "freeBadge";
        });
    }
    if (kind == "ad") {
        // "ad:close": the close button of the ad on screen, once it can be pressed.
        engine::AdSdk* sdk = engine.services() ? engine.services()->adSdk() : nullptr;
        return rest == "close" && sdk ? sdk->closeButton() : nullptr;
    }
    if (kind == "look") {
        // The tappable layer of the thumbnail of record ID + 1, counted in grid order.
        auto i = number(rest);
        auto all = thumbnails(engine);
        if (!i || *i < 0 || static_cast<size_t>(*i) >= all.size()) return nullptr;
        return all[static_cast<size_t>(*i)]->findChild("spBody");
    }
    if (kind == "extra") {
        auto i = number(rest);
        GameData* gd = GameData::Instance();
        if (!i || !gd || *i < 0 || static_cast<size_t>(*i) >= gd->tOther.EXTRA.size()) return nullptr;
        // An entry left from a screen that is gone points at nothing: only an object of the
        // open screen is a target, and the pointer is compared, never followed, until found.
        engine::Node* wanted = gd->tOther.EXTRA[static_cast<size_t>(*i)];
        return findNode(root, [&](engine::Node& n) { return &n == wanted; });
    }
    return std::nullopt;
}

json dumpState(engine::Engine& engine) {
    json out = json::object();
    if (GameData* gd = GameData::Instance()) {
        json state;
        state["coin"] = gd->coin;
        state["numOfHero"] = gd->numOfHero;
        state["useFreeLock"] = gd->useFreeLock;
        state["prevScene"] = gd->prevScene;
        state["prices"] = {{"Hero", gd->price_Hero},   {"Dress", gd->price_Dress}, {"Shirt", gd->price_Shirt},
                           {"Pant", gd->price_Pant},   {"Shoe", gd->price_Shoe},   {"Hair", gd->price_Hair},
                           {"Bag", gd->price_Bag},     {"Necklace", gd->price_Necklace}, {"Extra", gd->price_Extra}};
        state["charUnLock"] = json::array();
        for (bool b : gd->charUnLock) state["charUnLock"].push_back(b);
        state["unlock"] = json::object();
        state["unlockFlags"] = json::object();
        for (eTypeItem t : kAllTypes) {
            auto* table = gd->unlockTable(t);
            if (!table) continue;
            json list = json::array();
            for (bool b : *table) list.push_back(b);
            state["unlock"][std::string(typeName(t))] = list;
            state["unlockFlags"][std::string(typeName(t))] = *gd->unlockFlag(t);
        }
        state["tCharacter"] = characterJson(gd->tCharacter);
        state["tCharacterOrg"] = characterJson(gd->tCharacterOrg);
        json other;
        other["BG"] = slotJson(gd->tOther.BG);
        other["EXTRA_SP"] = json::array();
        for (const auto& item : gd->tOther.EXTRA_SP) other["EXTRA_SP"].push_back(item.name);
        other["EXTRA_POS"] = json::array();
        for (const auto& p : gd->tOther.EXTRA_POS) other["EXTRA_POS"].push_back({p.x, p.y, p.z});
        state["tOther"] = other;
        out["state"] = state;
        out["records"] = recordsJson(engine.prefs(), storedCount(engine.prefs(), gd->numOfHero, "numOfHero"));
    }
    if (AdsManager* ads = AdsManager::Instance()) {
        out["ads"] = {{"interstitial", AdsManager::stateName(ads->interstitialState())},
                      {"rewarded", AdsManager::stateName(ads->rewardedState())},
                      {"maxRating", std::string(engine::ratingName(ads->maxRating()))}};
    }
    if (engine.activeSceneName() == "Gallery") out["thumbnails"] = thumbnailsJson(engine);
    json shown = json::object();
    if (engine::Component* ctl = engine.activeController()) {
        std::vector<std::string> holders;
        for (const auto& info : kSlots) holders.push_back(info.holder);
        holders.push_back("spBG");
        for (const auto& h : holders) {
            engine::Node* n = ctl->fieldNode(h);
            if (!n) continue;
            auto* sprite = n->get<engine::ui::Sprite>();
            shown[h] = sprite && sprite->hasImage() ? json(sprite->imageName()) : json(nullptr);
        }
    }
    out["shown"] = shown;
    return out;
}

}  // namespace game
