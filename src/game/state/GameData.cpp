#include "game/state/GameData.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "core/Binder.h"
#include "core/Engine.h"
#include "core/Log.h"
#include "core/Node.h"
#include "game/Automation.h"
#include "game/state/Catalog.h"
#include "game/state/SavedLook.h"
#include "ports/Prefs.h"

namespace game {

GameData::~GameData() {
    if (instance() == this) instance() = nullptr;
}

void GameData::bind(engine::Binder& b) { b.prop("prevScene", prevScene); }

engine::Prefs& GameData::prefs() const { return engine().prefs(); }

void GameData::awake() {
    // A copy made while a game state exists is neither registered nor removed.
    if (instance()) return;
    instance() = this;
    engine().dontDestroyOnLoad(node());
    loadTemplate();
    LoadDataFromPP();
    SaveDataToPP();
}

bool GameData::takeUnsavedNotice() {
    if (unsavedNoticeGiven_ || prefs().canKeepChanges()) return false;
    unsavedNoticeGiven_ = true;
    return true;
}

void GameData::onDestroy() {
    if (instance() == this) instance() = nullptr;
}

void GameData::loadTemplate() {
    const Catalog& catalog = Catalog::get(engine().resources());
    charUnLock.clear();
    // Which characters are open comes from the store (its defaults open the first two).
    charUnLock.assign(catalog.characters.size(), false);
    for (const ItemCategory& c : kCategories) {
        if (!c.lockable()) continue;
        std::vector<bool>& table = this->*c.table;
        table.clear();
        for (const auto& item : catalog.itemsOf(c.type)) table.push_back(item.free);
    }
}

void GameData::LoadDataFromPP() {
    auto& p = prefs();
    coin = p.getInt("coin", 1000);
    useFreeLock = p.getInt("useFreeLock", 0) != 0;
    // A count the store holds as another kind still counts its looks; one that holds no
    // number at all is left in the store as it is.
    const std::optional<std::int32_t> looks = storedLookCount(p);
    lookCountUnknown_ = !looks;
    numOfHero = looks.value_or(0);
    LoadDataFunc(charUnLock, "charUnLock", 2);
    for (const ItemCategory& c : kCategories)
        if (c.lockable()) this->*c.flag = p.getInt(c.flagKey, 0) != 0;
}

void GameData::SaveDataToPP() {
    auto& p = prefs();
    // One durable write for the whole start-up state rather than one per key.
    engine::Prefs::Transaction tx(p);
    p.setInt("coin", coin);
    p.setInt("useFreeLock", useFreeLock ? 1 : 0);
    if (!lookCountUnknown_) p.setInt("numOfHero", numOfHero);
    SaveDataFunc(charUnLock, "charUnLock");
    for (const ItemCategory& c : kCategories)
        if (c.lockable()) p.setInt(c.flagKey, this->*c.flag ? 1 : 0);
    (void)tx.commit();  // a store that cannot keep them has said so in the log
}

void GameData::LoadDataFunc(std::vector<bool>& table, const std::string& name, int defaultUnlock) {
    for (size_t i = 0; i < table.size(); ++i)
        table[i] = prefs().getInt(name + std::to_string(i), static_cast<int>(i) < defaultUnlock ? 1 : 0) != 0;
}

void GameData::SaveDataFunc(const std::vector<bool>& table, const std::string& name) {
    for (size_t i = 0; i < table.size(); ++i) prefs().setInt(name + std::to_string(i), table[i] ? 1 : 0);
}

void GameData::InitExtra() {
    tOther.EXTRA.clear();
    tOther.EXTRA_SP.clear();
    tOther.EXTRA_POS.clear();
}

engine::Status GameData::SaveData() {
    auto& p = prefs();
    if (lookCountUnknown_) {
        // Whatever number the look took might be one the store already counts.
        return engine::Failure{
            "Saved looks: the store's look count is no number; no look can be numbered, nothing was saved"};
    }
    if (numOfHero < 0 || numOfHero == std::numeric_limits<std::int32_t>::max()) {
        // A count no player reaches, from a store edited by hand: the next number would wrap,
        // or be one the gallery never lists.
        return engine::Failure{"Saved looks: the store counts " + std::to_string(numOfHero) +
                               " looks; no further look can be numbered, nothing was saved"};
    }
    const std::int32_t n = numOfHero + 1;
    {
        // The count and the keys together: a game killed half-way leaves no counted record
        // without its keys, and a store that refuses the write leaves the count as it was.
        engine::Prefs::Transaction tx(p);
        p.setInt("numOfHero", n);
        // Keys an older look left under this number (a count lowered by an older version of
        // the game, or by hand) would mix into this record.
        for (const std::string& key : storedKeysOf(p, n)) p.remove(key);
        for (const auto& info : kSlots)
            if (const Slot& s = tCharacter.*info.slot) p.setString(recordKey(info.name, n), s->name);
        if (tOther.BG) p.setString(recordKey("BG", n), tOther.BG->name);
        const auto& sp = tOther.EXTRA_SP;
        if (!sp.empty()) {
            p.setInt(recordKey("EXTRA_CT", n), static_cast<std::int32_t>(sp.size()));
            for (size_t i = 0; i < sp.size(); ++i) {
                const int id = static_cast<int>(i);
                const engine::Vec3 pos = i < tOther.EXTRA_POS.size() ? tOther.EXTRA_POS[i] : engine::Vec3{};
                p.setString(extraKey("EXTRA_SP", n, id), sp[i].name);
                p.setFloat(extraKey("EXTRA_POSX", n, id), pos.x);
                p.setFloat(extraKey("EXTRA_POSY", n, id), pos.y);
                p.setFloat(extraKey("EXTRA_POSZ", n, id), pos.z);
            }
        }
        if (!tx.commit())
            return engine::Failure{"Saved looks: the store did not keep look " + std::to_string(n) +
                                   "; nothing was saved"};
    }
    numOfHero = n;
    return {};
}

engine::Status GameData::DeleteData(int id) {
    auto& p = prefs();
    const std::int32_t count = numOfHero;
    const int n = id + 1;
    if (lookCountUnknown_ || n < 1 || n > count || storedCount(p, count, "numOfHero") < count) {
        // A count that is no number, or one beyond what the store holds, numbers no list to
        // close up.
        return engine::Failure{"Saved looks: there is no look " + std::to_string(n) + " of " + std::to_string(count) +
                               " to delete; nothing was deleted"};
    }
    {
        // One transaction: a game killed half-way leaves the list as it was.
        engine::Prefs::Transaction tx(p);
        std::vector<std::string> held = storedKeysOf(p, n);  // what number m holds now
        for (int m = n; m < count; ++m) {
            std::vector<std::string> above = storedKeysOf(p, m + 1);
            std::vector<std::string> moved;
            for (const std::string& key : above) moved.push_back(renumberedKey(key, m + 1, m));
            for (const std::string& key : held)
                if (std::find(moved.begin(), moved.end(), key) == moved.end()) p.remove(key);
            const std::vector<engine::Prefs::Value> values = p.readMany(above);
            for (size_t i = 0; i < above.size(); ++i) {
                const engine::Prefs::Value& v = values[i];
                switch (v.kind) {
                    case engine::Prefs::Kind::Int: p.setInt(moved[i], v.number); break;
                    case engine::Prefs::Kind::Float: p.setFloat(moved[i], v.real); break;
                    case engine::Prefs::Kind::Text: p.setString(moved[i], v.text); break;
                    default:
                        // Written by another program: the game never read it, and cannot copy it.
                        engine::Log::line("Saved looks: \"" + above[i] +
                                          "\" holds a value the game cannot read; it does not move down with its look");
                        p.remove(moved[i]);
                }
            }
            held = std::move(above);
        }
        for (const std::string& key : held) p.remove(key);  // the last number is gone
        p.setInt("numOfHero", count - 1);
        if (!tx.commit())
            return engine::Failure{"Saved looks: the store did not keep the deletion of look " + std::to_string(n) +
                                   "; nothing was deleted"};
    }
    numOfHero = count - 1;
    ++looksDeleted_;
    if (viewedLook == id) viewedLook = -1;
    return {};
}

void GameData::LoadData(int id) {
    auto& p = prefs();
    const int n = id + 1;
    // Only the name changes: the slot keeps its image, and the shared image keeps its own name.
    for (const auto& info : kSlots)
        if (Slot& s = tCharacter.*info.slot) s->name = p.getString(recordKey(info.name, n));
    if (tOther.BG) tOther.BG->name = p.getString(recordKey("BG", n));
    const std::string countKey = recordKey("EXTRA_CT", n);
    const int count = storedCount(p, p.getInt(countKey, 0), countKey);
    for (int i = 0; i < count; ++i) {
        std::string name = p.getString(extraKey("EXTRA_SP", n, i));
        auto image = name.empty() ? nullptr : engine().resources().tryLoad(std::string(folderOf(EXTRA)) + name);
        tOther.EXTRA_SP.push_back(Item{std::move(name), std::move(image)});
        tOther.EXTRA_POS.push_back({p.getFloat(extraKey("EXTRA_POSX", n, i)), p.getFloat(extraKey("EXTRA_POSY", n, i)),
                                    p.getFloat(extraKey("EXTRA_POSZ", n, i))});
    }
}

namespace {

using nlohmann::json;

json slotJson(const Slot& s) { return s ? json(s->name) : json(nullptr); }

json characterJson(const Character& c) {
    json out = json::object();
    for (const auto& info : kSlots) out[info.name] = slotJson(c.*info.slot);
    return out;
}

json stateJson(GameData& gd) {
    json state;
    state["coin"] = gd.coin;
    state["numOfHero"] = gd.numOfHero;
    state["useFreeLock"] = gd.useFreeLock;
    state["prevScene"] = gd.prevScene;
    state["prices"]["Hero"] = gd.price_Hero;
    state["charUnLock"] = json::array();
    for (bool b : gd.charUnLock) state["charUnLock"].push_back(b);
    state["unlock"] = json::object();
    state["unlockFlags"] = json::object();
    for (const ItemCategory& c : kCategories) {
        if (!c.lockable()) continue;
        state["prices"][std::string(c.word)] = gd.*c.price;
        json list = json::array();
        for (bool b : gd.*c.table) list.push_back(b);
        state["unlock"][std::string(c.name)] = list;
        state["unlockFlags"][std::string(c.name)] = gd.*c.flag;
    }
    state["tCharacter"] = characterJson(gd.tCharacter);
    state["tCharacterOrg"] = characterJson(gd.tCharacterOrg);
    json other;
    other["BG"] = slotJson(gd.tOther.BG);
    other["EXTRA_SP"] = json::array();
    for (const auto& item : gd.tOther.EXTRA_SP) other["EXTRA_SP"].push_back(item.name);
    other["EXTRA_POS"] = json::array();
    for (const auto& p : gd.tOther.EXTRA_POS) other["EXTRA_POS"].push_back({p.x, p.y, p.z});
    state["tOther"] = other;
    return state;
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

}  // namespace

void GameData::registerAutomation() {
    Automation::addDumpMember("state", [](engine::Engine&) {
        GameData* gd = Instance();
        return gd ? stateJson(*gd) : json();
    });
    Automation::addDumpMember("records", [](engine::Engine& engine) {
        GameData* gd = Instance();
        if (!gd) return json();
        return recordsJson(engine.prefs(), storedCount(engine.prefs(), gd->numOfHero, "numOfHero"));
    });
    Automation::addTarget("extra", [](engine::Engine& engine, const std::string& rest) -> engine::Node* {
        auto i = Automation::number(rest);
        GameData* gd = Instance();
        if (!i || !gd || *i < 0 || static_cast<size_t>(*i) >= gd->tOther.EXTRA.size()) return nullptr;
        // An entry left from a screen that is gone points at nothing: only an object of the
        // open screen is a target, and the pointer is compared, never followed, until found.
        engine::Node* wanted = gd->tOther.EXTRA[static_cast<size_t>(*i)];
        return Automation::findNode(engine.sceneRoot(), [&](engine::Node& n) { return &n == wanted; });
    });
}

}  // namespace game
