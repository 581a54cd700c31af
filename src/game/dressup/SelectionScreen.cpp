#include "game/dressup/SelectionScreen.h"

#include <cmath>
#include <functional>

#include "core/Binder.h"
#include "core/Context.h"
#include "core/Engine.h"
#include "core/Log.h"
#include "game/dressup/CoinUnlock.h"
#include "game/dressup/ItemData.h"
#include "game/rewards/AdsManager.h"
#include "game/state/GameData.h"
#include "game/state/Look.h"
#include "ui/Button.h"
#include "ui/UIAnimator.h"

namespace game {

using engine::ui::UIAnimator;

SelectionScreen::SelectionScreen(std::string_view scene) {
    for (const ItemCategory& c : kCategories)
        if (c.scene == scene) panels.emplace_back().category = &c;
}

engine::Resources& SelectionScreen::resources() { return engine().resources(); }

namespace {

// A screen's Undo list and entry look while the coin screen it opened is up, with the look it
// left: it takes them back when it starts again showing that look.
struct LeftForCoins {
    std::string scene;
    SelectionScreen::Snapshot left, entry;
    std::vector<SelectionScreen::Snapshot> undo;
};

LeftForCoins& leftForCoins() { return engine::Context::current().get<LeftForCoins>(); }

// Places within half a design pixel are one place: a sticker put back by its world position
// may land a rounding away from where it stood.
bool samePlace(engine::Vec3 a, engine::Vec3 b) {
    return std::abs(a.x - b.x) < 0.5f && std::abs(a.y - b.y) < 0.5f && std::abs(a.z - b.z) < 0.5f;
}

}  // namespace

bool SelectionScreen::sameItem(const Slot& a, const Slot& b) {
    return a.has_value() == b.has_value() && (!a || a->name == b->name);
}

bool SelectionScreen::Snapshot::sameAs(const Snapshot& other) const {
    for (const SlotInfo& info : kSlots)
        if (!sameItem(outfit.*info.slot, other.outfit.*info.slot)) return false;
    if (!sameItem(background, other.background) || stickers.size() != other.stickers.size()) return false;
    for (size_t i = 0; i < stickers.size(); ++i)
        if (stickers[i].item.name != other.stickers[i].item.name ||
            !samePlace(stickers[i].shown, other.stickers[i].shown))
            return false;
    return true;
}

SelectionScreen::Snapshot SelectionScreen::capture() const {
    Snapshot look;
    if (GameData* gd = GameData::Instance()) look.outfit = gd->tCharacter;
    return look;
}

void SelectionScreen::enterLook() {
    LeftForCoins& kept = leftForCoins();
    Snapshot now = capture();
    if (kept.scene == engine().activeSceneName() && kept.left.sameAs(now)) {
        entryLook_ = std::move(kept.entry);
        actions = std::move(kept.undo);
    } else {
        entryLook_ = std::move(now);
    }
    kept = {};
}

void SelectionScreen::OnItem(ItemData* data) {
    Snapshot before = capture();
    ChangeItem(data);
    if (!capture().sameAs(before)) actions.push_back(std::move(before));
    engine::Log::line(std::to_string(actions.size()));
}

void SelectionScreen::OnButtonUndo() {
    if (!actions.empty()) {
        Snapshot before = std::move(actions.back());
        actions.pop_back();
        restore(before);
    }
    engine::Log::line(std::to_string(actions.size()));
}

void SelectionScreen::restore(const Snapshot& look) {
    GameData* gd = GameData::Instance();
    if (!gd) return;
    for (size_t i = 0; i < kSlots.size(); ++i) {
        const Slot& was = look.outfit.*kSlots[i].slot;
        Slot& now = gd->tCharacter.*kSlots[i].slot;
        if (sameItem(was, now)) continue;
        now = was;
        show(figure.holder(i), was ? loadItem(resources(), kSlots[i].folder, was->name) : nullptr);
    }
}

void SelectionScreen::bindSelection(engine::Binder& b) {
    bindChrome(b);
    figure.bind(b);
    b.field("popupUnlock", popupUnlock);
    b.field("uiTitle", uiTitle);
    b.field("uiDetail", uiDetail);
    b.field("uiOffer", uiOffer);
    b.field("uiCoins", uiCoins);
    b.field("btnGetCoins", btnGetCoins);
    b.field("lblCoin", lblCoin);
    b.field("btnFreeCoin", btnFreeCoin);
    b.field("btnBack", btnBack);
    b.field("btnUndo", btnUndo);
    b.field("btnCoin", btnCoin);
    b.field("btnNext", btnNext);
    b.prop("freeCoinReward", freeCoinReward, engine::Need::Required, 0);
    b.handler("OnButtonUndo", [this](engine::Node&) { OnButtonUndo(); });
    b.handler("OnButtonBack", [this](engine::Node&) { backPressed(); });
    b.handler("OnButtonNext", [this](engine::Node&) { OnButtonNext(); });
    b.handler("OnButtonGetCoin", [this](engine::Node&) { OnButtonGetCoin(); });
    b.handler("OnButtonFreeCoin", [this](engine::Node&) { OnButtonFreeCoin(); });
    b.handler("OnButtonUnlock", [this](engine::Node&) { OnButtonUnlock(); });
    b.handler("OnButtonClosePopup", [this](engine::Node&) { OnButtonClosePopup(); });
}

void SelectionScreen::bindCategories(engine::Binder& b) {
    for (Panel& p : panels)
        if (p.category->locks) b.field(p.category->locks, p.locks);
    for (Panel& p : panels) b.field("btn" + std::string(p.category->word), p.button);
    for (Panel& p : panels) b.field("sv" + std::string(p.category->word), p.panel);
    for (size_t i = 0; i < panels.size(); ++i) {
        const std::string word(panels[i].category->word);
        b.handler("OnButton_" + word, [this, i](engine::Node&) { categoryPressed(panels[i]); });
        b.handler("Disable_" + word, [this, i](engine::Node&) { setToggle(panels[i].button, false); });
        b.handler("Enable_" + word, [this, i](engine::Node&) { setToggle(panels[i].button, true); });
    }
}

void SelectionScreen::playSelectionEntrance() {
    playEntrance({btnFreeCoin, btnBack, btnUndo, btnCoin, btnNext});
    for (const Panel& p : panels) playEntrance({p.button});
}

void SelectionScreen::backPressed() {
    GameData* gd = GameData::Instance();
    if (!gd || Look::current(*gd) == Look::own(*gd)) {
        OnButtonBack();
        return;
    }
    ask(backQuestion(), [this] { OnButtonBack(); });
}

void SelectionScreen::screenKeys(const engine::Input& in) {
    if (in.navPressed(engine::NavAction::Undo)) pressButton(btnUndo);
}

engine::Node* SelectionScreen::modalCloseButton() const { return closeButtonOf(popupUnlock, "OnButtonClosePopup"); }

void SelectionScreen::UpdateData() {
    GameData* gd = GameData::Instance();
    if (!gd) return;
    setLabel(lblCoin, std::to_string(gd->coin));
    for (Panel& p : panels) {
        const ItemCategory& c = *p.category;
        if (!c.lockable() || !(gd->*c.flag)) continue;
        std::vector<bool>& table = gd->*c.table;
        for (size_t i = 0; i < table.size(); ++i) {
            table[i] = true;
            if (i < p.locks.size() && p.locks[i]) p.locks[i]->setActive(false);
        }
    }
}

void SelectionScreen::InitKeyLock() {
    GameData* gd = GameData::Instance();
    if (!gd) return;
    for (Panel& p : panels) {
        const ItemCategory& c = *p.category;
        if (!c.lockable()) continue;
        const std::vector<bool>& table = gd->*c.table;
        if (p.locks.size() < table.size())
            engine::Log::line("Scene data: " + std::string(c.name) + " has fewer lock icons than items");
        for (size_t i = 0; i < table.size() && i < p.locks.size(); ++i)
            if (p.locks[i]) p.locks[i]->setActive(!table[i]);
    }
}

void SelectionScreen::InitCharacter() {
    if (GameData* gd = GameData::Instance()) game::InitCharacter(gd->tCharacter, figure, resources());
}

void SelectionScreen::OnShowPopup(eTypeItem type, ItemData* tapped) {
    if (popupUnlock) popupUnlock->setActive(true);
    tmpSelType = type;
    tapped_ = tapped;
    std::string name(game::typeName(type));
    setLabel(uiTitle, name);
    setLabel(uiDetail, "Unlock " + name + " ?");
    GameData* gd = GameData::Instance();
    const ItemCategory* c = categoryOf(type);
    if (!gd || !c || !c->lockable()) return;
    const std::int32_t price = gd->*c->price;
    setLabel(uiOffer, categoryOffer(type, (gd->*c->table).size(), price));
    setLabel(uiCoins, balanceLine(gd->coin, price));
    showCoinButton(btnGetCoins, gd->coin < price);
}

void SelectionScreen::OnHidePopup() {
    if (popupUnlock) popupUnlock->setActive(false);
    tapped_ = nullptr;
}

void SelectionScreen::OnButtonUnlock() {
    GameData* gd = GameData::Instance();
    // Only a category this screen offers is bought here.
    const Panel* p = panelOf(tmpSelType);
    const bool lockable = p && p->category->lockable();
    if (gd && lockable && !buyCategory(*gd, tmpSelType)) {
        // Nothing was spent: the popup says why and stays.
        const std::int32_t price = gd->*p->category->price;
        setLabel(uiCoins, refusalLine(gd->coin, price));
        showCoinButton(btnGetCoins, gd->coin < price);
        return;
    }
    UpdateData();
    ItemData* tapped = lockable ? tapped_ : nullptr;
    OnHidePopup();
    if (tapped) tapped->SendObject();  // the item the player asked for, open now
}

void SelectionScreen::OnButtonGetCoin() {
    keepForReturn();
    leftForCoins() = {engine().activeSceneName(), capture(), entryLook_, actions};
    openCoinScreen();
}

void SelectionScreen::OnButtonFreeCoin() {
    playFreeCoinVideo(*this, freeCoinReward, [this] { UpdateData(); });
}

void SelectionScreen::ResetSV() {
    for (Panel& p : panels) {
        if (p.panel) UIAnimator::reset(*p.panel);
        p.on = false;  // every panel is back where it starts: none shows
    }
}

void SelectionScreen::togglePanel(Panel& p) {
    if (p.on) {
        p.on = false;
        if (p.panel) UIAnimator::moveIn(*p.panel, engine::ui::Children::Included);
    } else {
        ResetSV();
        p.on = true;
        if (p.panel) UIAnimator::moveOut(*p.panel, engine::ui::Children::Included);
    }
}

namespace {

// The place in kSlots of a category's outfit slot; nothing for extras and backgrounds.
std::optional<size_t> layerOf(eTypeItem type) {
    const ItemCategory* c = categoryOf(type);
    return c ? slotIndexOf(c->slot) : std::nullopt;
}

void visitItemButtons(engine::Node& n, const std::function<void(ItemData&)>& f) {
    if (auto* d = n.get<ItemData>()) f(*d);
    for (auto& c : n.children()) visitItemButtons(*c, f);
}

// The item name the current look wears in a category ("" for none; for backgrounds, the one
// shown), or nothing for a category whose panel marks none (stickers are placed, not worn).
std::optional<std::string> wornIn(eTypeItem type) {
    GameData* gd = GameData::Instance();
    if (!gd) return std::nullopt;
    if (type == BG) return gd->tOther.BG ? gd->tOther.BG->name : std::string();
    std::optional<size_t> i = layerOf(type);
    if (!i) return std::nullopt;
    const Slot& slot = gd->tCharacter.*kSlots[*i].slot;
    return slot ? slot->name : std::string();
}

}  // namespace

void SelectionScreen::update(float dt) {
    ScreenController::update(dt);
    std::vector<std::optional<std::string>> worn;
    for (const Panel& p : panels) worn.push_back(wornIn(p.category->type));
    if (worn == marked_) return;
    marked_ = std::move(worn);
    markWorn();
}

void SelectionScreen::markWorn() {
    for (size_t k = 0; k < panels.size() && k < marked_.size(); ++k) {
        if (!panels[k].panel) continue;
        const std::optional<std::string>& worn = marked_[k];
        visitItemButtons(*panels[k].panel, [&](ItemData& d) {
            engine::Node* tile = d.node().parent();
            engine::Node* mark = tile ? tile->findChild("worn") : nullptr;
            if (mark) mark->setActive(worn && d.itemName() == *worn);
        });
    }
}

bool SelectionScreen::applyLayer(eTypeItem type, const std::string& name) {
    GameData* gd = GameData::Instance();
    if (!gd) return false;
    std::optional<size_t> index = layerOf(type);
    if (!index) return false;
    const SlotInfo* info = &kSlots[*index];
    const size_t slotIndex = *index;
    engine::Node* holder = figure.holder(slotIndex);
    const Slot& base = gd->tCharacterOrg.*info->slot;
    if (!name.empty()) show(holder, loadItem(resources(), info->folder, name));
    else show(holder, base ? loadItem(resources(), info->folder, base->name) : nullptr);
    // The base outfit's own item when it is what the holder shows, else the loaded one.
    if (name.empty() && base && shownImage(holder)) gd->tCharacter.*info->slot = base;
    else gd->tCharacter.*info->slot = slotShownBy(holder);
    return true;
}

void SelectionScreen::setToggle(engine::Node* button, bool on) {
    if (!button) return;
    if (auto* b = button->get<engine::ui::Button>()) b->setToggleEnabled(on);
}

SelectionScreen::Panel* SelectionScreen::panelOf(eTypeItem type) {
    for (Panel& p : panels)
        if (p.category->type == type) return &p;
    return nullptr;
}

}  // namespace game
