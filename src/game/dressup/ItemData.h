#pragma once
// The item button: knows its category and place, tests the lock and hands itself to the
// garment or accessory screen (or asks that screen for the unlock popup).
#include <cstdint>
#include <optional>
#include <string>

#include "core/Component.h"
#include "game/state/eTypeItem.h"

namespace game {

class Scene_GarbSelect;
class Scene_AcceSelect;

class ItemData : public engine::ComponentOf<ItemData> {
public:
    static constexpr const char* kTypeName = "ItemData";

    std::string CallItemName;
    Scene_GarbSelect* scene_GarbSelect = nullptr;
    Scene_AcceSelect* scene_AcceSelect = nullptr;
    std::int32_t index = 0;
    eTypeItem typeItem = DRESS;

    // The item this button stands for, by the naming rule: its thumbnail's name without the
    // first character, "" for the "cancel" thumbnail; nothing without a thumbnail.
    std::optional<std::string> itemName() const;

    void SendObject();
    void DataToSend(const std::string& sceneName);
    // The screen's unlock popup for the category, told this button, which it puts on once the
    // category is bought.
    void ShowPopup(const std::string& sceneName, eTypeItem type);

    // The targets "item:TYPE:INDEX" (the item button of a category at an index; "item:TYPE"
    // is index 0) and "cancel:TYPE" (the category's cancel button).
    static void registerAutomation();

    void bind(engine::Binder& b) override;
    void awake() override;
};

}  // namespace game
