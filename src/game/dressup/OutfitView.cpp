#include "game/dressup/OutfitView.h"

#include "core/Binder.h"
#include "core/Engine.h"
#include "core/Resources.h"
#include "game/Automation.h"
#include "game/state/GameData.h"
#include "ui/Sprite.h"

namespace game {

void FigureHolders::bind(engine::Binder& b) {
    for (size_t i = 0; i < kSlots.size(); ++i) b.field(kSlots[i].holder, holders[i]);
}

engine::Node* FigureHolders::holder(size_t i) const { return i < holders.size() ? holders[i] : nullptr; }

std::shared_ptr<engine::Image> loadItem(engine::Resources& resources, const std::string& folder,
                                        const std::string& name) {
    if (name.empty()) return nullptr;
    return resources.tryLoad(folder + name);
}

std::shared_ptr<engine::Image> show(engine::Node* holder, std::shared_ptr<engine::Image> image) {
    if (!holder) return nullptr;
    auto* sprite = holder->get<engine::ui::Sprite>();
    if (!sprite) return nullptr;
    sprite->setImage(std::move(image));
    return sprite->image();
}

std::shared_ptr<engine::Image> shownImage(const engine::Node* holder) {
    if (!holder) return nullptr;
    auto* sprite = holder->get<engine::ui::Sprite>();
    return sprite ? sprite->image() : nullptr;
}

Slot slotShownBy(const engine::Node* holder) {
    auto img = shownImage(holder);
    if (!img) return std::nullopt;
    return Item::of(img);
}

void InitCharacter(const Character& outfit, const FigureHolders& holders, engine::Resources& resources) {
    for (size_t i = 0; i < kSlots.size(); ++i) {
        const Slot& slot = outfit.*kSlots[i].slot;
        if (!slot) continue;
        show(holders.holder(i), loadItem(resources, kSlots[i].folder, slot->name));
    }
}

}  // namespace game

namespace game {

void readOutfit(const engine::Node& thumbnail, GameData& gd) {
    for (const auto& child : thumbnail.children()) {
        for (const auto& info : kSlots) {
            if (child->name() != info.holder) continue;
            if (auto img = shownImage(child.get())) {
                gd.tCharacter.*info.slot = Item::of(img);
                gd.tCharacterOrg.*info.slot = Item::of(img);
            }
        }
    }
}

void registerOutfitAutomation() {
    Automation::addDumpMember("shown", [](engine::Engine& engine) {
        nlohmann::json shown = nlohmann::json::object();
        engine::Component* ctl = engine.activeController();
        if (!ctl) return shown;
        std::vector<std::string> holders;
        for (const auto& info : kSlots) holders.push_back(info.holder);
        holders.push_back("spBG");
        for (const auto& h : holders)
            if (engine::Node* n = ctl->fieldNode(h)) shown[h] = Automation::shownPicture(n);
        return shown;
    });
}

}  // namespace game
