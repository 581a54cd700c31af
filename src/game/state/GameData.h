#pragma once
// The one long-lived game state: coins, what is unlocked, the nine prices, the outfit being
// built and the chosen character's own outfit, extras and background, the look count and
// the scene the coin screen returns to. The scalar parts live in the preferences store and
// are written at the moment they change.
#include <cstdint>
#include <string>
#include <vector>

#include "core/Component.h"
#include "core/Context.h"
#include "game/state/Character.h"
#include "game/state/eTypeItem.h"
#include "ports/Result.h"

namespace engine {
class Prefs;
}

namespace game {

class GameData : public engine::ComponentOf<GameData> {
public:
    static constexpr const char* kTypeName = "GameData";
    ~GameData() override;

    // The one game state, or null before the first bootstrap has run.
    static GameData* Instance() { return instance(); }

    Character tCharacter;
    Character tCharacterOrg;
    Other tOther;
    std::string prevScene;
    std::int32_t coin = 1000;
    bool unlockDress = false, unlockShirt = false, unlockPant = false, unlockShoe = false, unlockBag = false,
         unlockNecklace = false, unlockHair = false, unlockExtra = false;
    std::vector<bool> charUnLock;
    std::vector<bool> dressUnlock, shirtUnlock, pantUnlock, shoeUnlock, bagUnlock, necklaceUnlock, hairUnlock,
        extraUnlock;
    bool useFreeLock = false;
    std::int32_t numOfHero = 0;
    std::int32_t price_Hero = 0, price_Dress = 0, price_Shirt = 0, price_Pant = 0, price_Shoe = 0, price_Hair = 0,
                 price_Bag = 0, price_Necklace = 0, price_Extra = 0;

    void LoadDataFromPP();
    void SaveDataToPP();
    void LoadDataFunc(std::vector<bool>& table, const std::string& name, int defaultUnlock);
    void SaveDataFunc(const std::vector<bool>& table, const std::string& name);
    void InitExtra();

    // Appends the current look (tCharacter, tOther) as record numOfHero + 1: the new count
    // and every key of the record land in one store transaction, so a record is whole or
    // absent, and keys the store held under that number before are removed in it. numOfHero
    // changes only when the store kept them; the failure, a line for the log, when it did not.
    engine::Status SaveData();
    // Reads record id + 1 (id is 0-based) into the current look: each set slot, BG included,
    // takes the stored name (empty when absent) and keeps its image; unset slots stay unset;
    // the record's extras are appended to EXTRA_SP and EXTRA_POS.
    void LoadData(int id);
    // Removes record id + 1 (id is 0-based): each record above it moves down by one number and
    // the count drops by one, all in one store transaction, so the store stays the numbered
    // list without gaps that every version reads, whole before or whole after. numOfHero
    // changes only when the store kept it; the failure, a line for the log, when it did not.
    engine::Status DeleteData(int id);
    // Looks deleted in this run (kept by the store), for the monkey's look count.
    int looksDeleted() const { return looksDeleted_; }
    // The stored look (0-based) that the viewer shows, as the gallery opened it; -1 for none.
    int viewedLook = -1;

    // True once a run, when first asked, if the store cannot keep changes: the main menu
    // then tells the player that progress cannot be saved right now.
    bool takeUnsavedNotice();

    engine::Prefs& prefs() const;

    // The dump's "state" and stored "records", and the target "extra:I" (the object of the
    // I-th extra on the open screen).
    static void registerAutomation();

    void bind(engine::Binder& b) override;
    void awake() override;
    void onDestroy() override;

private:
    // Sizes the tables and sets their free entries from the catalogue.
    void loadTemplate();
    // Kept in the game context: each run has its own.
    static GameData*& instance() { return engine::Context::current().instance<GameData>(); }
    // "numOfHero" holds no number: it is never written over, and no look is saved.
    bool lookCountUnknown_ = false;
    bool unsavedNoticeGiven_ = false;
    int looksDeleted_ = 0;
};

}  // namespace game
