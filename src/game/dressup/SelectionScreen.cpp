#include "game/dressup/SelectionScreen.h"

#include <cmath>
#include <functional>

#include "core/Binder.h"
#include "core/Context.h"
#include "core/Engine.h"
#include "core/Log.h"
#include "game/dressup/CoinUnlock.h"
#include "game/dressup/ItemData.h"
#include "game/state/GameData.h"
#include "game/state/Look.h"
#include "ui/Button.h"
#include "ui/UIAnimator.h"

namespace game {

using engine::ui::UIAnimator;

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
    // Disable_Dress / Enable_Dress and their kin switch a category button's toggle off or on.
    const std::vector<Category> list = categories();
    for (size_t i = 0; i < list.size(); ++i) {
        b.handler(std::string("Disable_") + list[i].name,
                  [this, i](engine::Node&) { setToggle(categories()[i].button, false); });
        b.handler(std::string("Enable_") + list[i].name,
                  [this, i](engine::Node&) { setToggle(categories()[i].button, true); });
    }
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
    for (const Category& c : categories()) {
        if (!c.locks) continue;
        bool* flag = gd->unlockFlag(c.type);
        std::vector<bool>* table = gd->unlockTable(c.type);
        if (!flag || !table || !*flag) continue;
        for (size_t i = 0; i < table->size(); ++i) {
            (*table)[i] = true;
            if (i < c.locks->size() && (*c.locks)[i]) (*c.locks)[i]->setActive(false);
        }
    }
}

void SelectionScreen::InitKeyLock() {
    GameData* gd = GameData::Instance();
    if (!gd) return;
    for (const Category& c : categories()) {
        if (!c.locks) continue;
        std::vector<bool>* table = gd->unlockTable(c.type);
        if (!table) continue;
        if (c.locks->size() < table->size())
            engine::Log::line("Scene data: " + std::string(game::typeName(c.type)) +
                              " has fewer lock icons than items");
        for (size_t i = 0; i < table->size() && i < c.locks->size(); ++i)
            if ((*c.locks)[i]) (*c.locks)[i]->setActive(!(*table)[i]);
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
    const std::int32_t* price = gd ? gd->price(type) : nullptr;
    const std::vector<bool>* table = gd ? gd->unlockTable(type) : nullptr;
    if (!price || !table) return;
    setLabel(uiOffer, categoryOffer(type, table->size(), *price));
    setLabel(uiCoins, balanceLine(gd->coin, *price));
    showCoinButton(btnGetCoins, gd->coin < *price);
}

void SelectionScreen::OnHidePopup() {
    if (popupUnlock) popupUnlock->setActive(false);
    tapped_ = nullptr;
}

void SelectionScreen::OnButtonUnlock() {
    GameData* gd = GameData::Instance();
    auto list = categories();
    Category* c = category(tmpSelType, list);
    const std::int32_t* price = gd ? gd->price(tmpSelType) : nullptr;
    if (gd && c && c->locks && price && !buyCategory(*gd, tmpSelType)) {
        // Nothing was spent: the popup says why and stays.
        setLabel(uiCoins, refusalLine(gd->coin, *price));
        showCoinButton(btnGetCoins, gd->coin < *price);
        return;
    }
    UpdateData();
    ItemData* tapped = c && c->locks ? tapped_ : nullptr;
    OnHidePopup();
    if (tapped) tapped->SendObject();  // the item the player asked for, open now
}

void SelectionScreen::OnButtonGetCoin() {
    keepForReturn();
    leftForCoins() = {engine().activeSceneName(), capture(), entryLook_, actions};
    openCoinScreen();
}

void SelectionScreen::OnButtonFreeCoin() {
    playFreeCoinVideo(freeCoinReward, [this] { UpdateData(); });
}

void SelectionScreen::ResetSV() {
    for (const Category& c : categories()) {
        if (c.panel) UIAnimator::reset(*c.panel);
        *c.on = false;  // every panel is back where it starts: none shows
    }
}

void SelectionScreen::togglePanel(Category c) {
    if (*c.on) {
        *c.on = false;
        if (c.panel) UIAnimator::moveIn(*c.panel, engine::ui::Children::Included);
    } else {
        ResetSV();
        *c.on = true;
        if (c.panel) UIAnimator::moveOut(*c.panel, engine::ui::Children::Included);
    }
}

namespace {

// The place in kSlots of a category's outfit slot; nothing for extras and backgrounds.
std::optional<size_t> slotIndexOf(eTypeItem type) {
    static constexpr std::pair<eTypeItem, size_t> kLayerSlot[] = {{DRESS, 1},    {PANT, 2}, {SHOE, 3}, {SHIRT, 4},
                                                                  {NECKLACE, 5}, {BAG, 6},  {HAIR, 7}};
    for (auto [t, i] : kLayerSlot)
        if (t == type) return i;
    return std::nullopt;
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
    std::optional<size_t> i = slotIndexOf(type);
    if (!i) return std::nullopt;
    const Slot& slot = gd->tCharacter.*kSlots[*i].slot;
    return slot ? slot->name : std::string();
}

}  // namespace

void SelectionScreen::update(float dt) {
    ScreenController::update(dt);
    std::vector<std::optional<std::string>> worn;
    for (const Category& c : categories()) worn.push_back(wornIn(c.type));
    if (worn == marked_) return;
    marked_ = std::move(worn);
    markWorn();
}

void SelectionScreen::markWorn() {
    auto list = categories();
    for (size_t k = 0; k < list.size() && k < marked_.size(); ++k) {
        if (!list[k].panel) continue;
        const std::optional<std::string>& worn = marked_[k];
        visitItemButtons(*list[k].panel, [&](ItemData& d) {
            engine::Node* tile = d.node().parent();
            engine::Node* mark = tile ? tile->findChild("worn") : nullptr;
            if (mark) mark->setActive(worn && d.itemName() == *worn);
        });
    }
}

bool SelectionScreen::applyLayer(eTypeItem type, const std::string& name) {
    GameData* gd = GameData::Instance();
    if (!gd) return false;
    std::optional<size_t> index = slotIndexOf(type);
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

SelectionScreen::Category* SelectionScreen::category(eTypeItem type, std::vector<Category>& list) {
    for (auto& c : list)
        if (c.type == type) return &c;
    return nullptr;
}

}  // namespace game
