// Stored looks: SaveData appends one whole record under numbered keys, LoadData reads one back
// into the current look, and a store that refuses the record leaves the count as it was.
#include <gmock/gmock.h>

#include <cctype>
#include <functional>
#include <map>
#include <regex>

#include "GameHarness.h"
#include "LookList.h"
#include "OtherProgram.h"
#include "game/state/GameData.h"
#include "game/state/SavedLook.h"
#include "ports/Prefs.h"

using namespace gametest;
using game::GameData;
using game::Item;
using testing_fixtures::OtherProgram;

namespace {

// Every key of the store with its value and type: "i:3", "f:1.5", "s:body2".
std::map<std::string, std::string> contents(engine::Prefs& p) {
    // The kind is part of the text, so a value stored again as another kind counts as a change.
    // Floats go through std::to_string and get six decimals: 1.5 becomes "f:1.500000", the form
    // that expected records must use.
    std::map<std::string, std::string> out;
    for (const auto& k : p.keys()) {
        const auto kind = p.kindOf(k);
        if (kind == engine::Prefs::Kind::Int) out[k] = "i:" + std::to_string(p.getInt(k));
        else if (kind == engine::Prefs::Kind::Float) out[k] = "f:" + std::to_string(p.getFloat(k));
        else out[k] = "s:" + p.getString(k);
    }
    return out;
}

// What the store holds now that it did not hold (or held otherwise) before.
std::map<std::string, std::string> changed(const std::map<std::string, std::string>& before,
                                           const std::map<std::string, std::string>& after) {
    // Only new or different keys are reported. A key that has disappeared does not show here, so
    // tests of removal compare whole contents.
    std::map<std::string, std::string> out;
    for (const auto& [k, v] : after)
        if (auto it = before.find(k); it == before.end() || it->second != v) out[k] = v;
    return out;
}

// Saving works from the name alone, so the looks built here carry no picture.
Item named(const std::string& name) { return Item{name, nullptr}; }

// Body, dress, shoes, necklace and hair; no pants, shirt or bag.
void dressLook(GameData& gd, const std::string& body, std::vector<std::pair<std::string, engine::Vec3>> extras) {
    // The slots and stickers of the previous look are cleared first, so a test can dress the same
    // GameData again and again without leftovers. A test that wants a bag or pants sets them after
    // this call.
    gd.tCharacter = {};
    gd.tCharacter.BODY = named(body);
    gd.tCharacter.DRESS = named("d2");
    gd.tCharacter.SHOE = named("s1");
    gd.tCharacter.NECKLACE = named("n1");
    gd.tCharacter.HAIR = named("h4");
    gd.tOther.BG = named("bk2");
    gd.InitExtra();
    for (auto& [name, pos] : extras) {
        // The two lists run in parallel: entry i of EXTRA_POS is the place of entry i of EXTRA_SP,
        // so they must grow together.
        gd.tOther.EXTRA_SP.push_back(named(name));
        gd.tOther.EXTRA_POS.push_back(pos);
    }
}

// Three stickers, and record 1 as contents() shows it once dressLook(gd, "body3") with the
// first `extras` of them is saved.
const std::vector<std::pair<std::string, engine::Vec3>> kExtras = {
    {"e1", {1.5f, -2, 0}}, {"e2", {100, 200, 0}}, {"e3", {-0.25f, 0.5f, 3}}};
// extras may be 1 to 3. The table has three rows, and with 0 this would still expect an EXTRA_CT1,
// which a look without stickers does not get. recordOne(2) has 7 + 2 * 4 = 15 keys.
std::map<std::string, std::string> recordOne(int extras) {
    std::map<std::string, std::string> out = {{"BODY1", "s:body3"},
                                              {"DRESS1", "s:d2"},
                                              {"SHOE1", "s:s1"},
                                              {"NECKLACE1", "s:n1"},
                                              {"HAIR1", "s:h4"},
                                              {"BG1", "s:bk2"},
                                              {"EXTRA_CT1", "i:" + std::to_string(extras)}};
    const std::map<std::string, std::string> stickers[] = {{{"EXTRA_SP1_ID_0", "s:e1"},
                                                            {"EXTRA_POSX1_ID_0", "f:1.500000"},
                                                            {"EXTRA_POSY1_ID_0", "f:-2.000000"},
                                                            {"EXTRA_POSZ1_ID_0", "f:0.000000"}},
                                                           {{"EXTRA_SP1_ID_1", "s:e2"},
                                                            {"EXTRA_POSX1_ID_1", "f:100.000000"},
                                                            {"EXTRA_POSY1_ID_1", "f:200.000000"},
                                                            {"EXTRA_POSZ1_ID_1", "f:0.000000"}},
                                                           {{"EXTRA_SP1_ID_2", "s:e3"},
                                                            {"EXTRA_POSX1_ID_2", "f:-0.250000"},
                                                            {"EXTRA_POSY1_ID_2", "f:0.500000"},
                                                            {"EXTRA_POSZ1_ID_2", "f:3.000000"}}};
    // Each sticker adds four keys: its name and three coordinates.
    for (int i = 0; i < extras; ++i) out.insert(stickers[i].begin(), stickers[i].end());
    return out;
}

// A game with a memory of its own for each test. The menu is loaded before gd is fetched, and gd
// is only borrowed from the game.
class SavedLooks : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(h.load("MainMenu"));
        gd = GameData::Instance();
        ASSERT_NE(gd, nullptr);
    }
    GameHarness h;
    GameData* gd = nullptr;
};

}  // namespace

TEST_F(SavedLooks, TheFirstSaveWritesRecordOneWithTheKeysOfItsSetSlotsAndExtrasOnly) {
    dressLook(*gd, "body3", kExtras);
    // Taken after the menu has loaded, so that keys written at start-up are not mistaken for the
    // save's.
    auto before = contents(h.prefs());
    ASSERT_TRUE(gd->SaveData());
    EXPECT_EQ(gd->numOfHero, 1);
    std::map<std::string, std::string> want = recordOne(3);
    // The count belongs to the save but not to the record, so it is added here. The exact
    // comparison then also rules out keys for pants, shirt and bag.
    want["numOfHero"] = "i:1";
    EXPECT_EQ(changed(before, contents(h.prefs())), want);
}

// Numbers 1 and 11 begin alike, which makes them the pair most likely to be confused. The "_ID_"
// in sticker keys keeps them apart: sticker 1 of record 1 is EXTRA_SP1_ID_1 and sticker 0 of
// record 11 is EXTRA_SP11_ID_0.
TEST_F(SavedLooks, RecordsOneAndElevenNeverShareAKeyAndALookWithoutExtrasHasNoCount) {
    for (int n = 1; n <= 11; ++n) {
        std::vector<std::pair<std::string, engine::Vec3>> extras;
        if (n == 1) extras = {{"e1", {1, 1, 0}}, {"e7", {2, 2, 0}}};
        if (n == 11) extras = {{"e9", {3, 3, 0}}};
        dressLook(*gd, "body" + std::to_string(n), extras);
        ASSERT_TRUE(gd->SaveData());
    }
    EXPECT_EQ(gd->numOfHero, 11);
    EXPECT_EQ(h.prefs().getInt("numOfHero"), 11);
    EXPECT_EQ(h.prefs().getString("BODY1"), "body1");
    EXPECT_EQ(h.prefs().getString("BODY11"), "body11");
    EXPECT_EQ(h.prefs().getString("EXTRA_SP1_ID_1"), "e7");
    EXPECT_EQ(h.prefs().getString("EXTRA_SP11_ID_0"), "e9");
    // Reading back must find each record's own stickers: two under 1 and one under 11.
    EXPECT_EQ(game::SavedLook::read(h.prefs(), 1).extras.size(), 2u);
    EXPECT_EQ(game::SavedLook::read(h.prefs(), 11).extras.size(), 1u);
    EXPECT_FALSE(h.prefs().has("EXTRA_CT2")) << "a look without extras writes no count";
    EXPECT_FALSE(h.prefs().has("PANT5")) << "an unset slot writes no key";
}

TEST_F(SavedLooks, LoadDataRenamesTheSetSlotsKeepsTheirImagesAndAppendsTheExtras) {
    dressLook(*gd, "body2", {{"e4", {10, -20, 0}}, {"no-such-sticker", {5, 6, 7}}});
    // Set after dressLook, which clears the slots. The bag is stored with the look, so that its
    // absence after loading shows what LoadData leaves alone.
    gd->tCharacter.BAG = named("b3");
    ASSERT_TRUE(gd->SaveData());

    // The current look as the gallery's open operation prepares it: the record's bag is not
    // among the set slots, a slot the record lacks (pants) is set, and BG holds bk1.
    auto bk1 = h.engine().resources().load("Deco\\bg\\bk1");
    auto body = h.engine().resources().load("Deco\\body\\body2");
    gd->tCharacter = {};
    // These items carry a picture, unlike those of named(), so that the test can see whether
    // loading replaces it.
    gd->tCharacter.BODY = Item::of(body);
    gd->tCharacter.PANT = Item::of(h.engine().resources().load("Deco\\pants\\p1"));
    gd->tOther.BG = Item::of(bk1);
    gd->InitExtra();
    // LoadData counts from 0, so 0 reads the record whose keys end in 1.
    gd->LoadData(0);

    EXPECT_EQ(gd->tCharacter.BODY->name, "body2");
    EXPECT_EQ(gd->tCharacter.BODY->image, body) << "the slot keeps its image";
    EXPECT_EQ(gd->tCharacter.PANT->name, "") << "a set slot without a stored name gets the empty name";
    EXPECT_FALSE(gd->tCharacter.BAG) << "LoadData never sets a slot";
    EXPECT_FALSE(gd->tCharacter.DRESS);
    EXPECT_EQ(gd->tOther.BG->name, "bk2");
    EXPECT_EQ(gd->tOther.BG->image, bk1);
    // The name changes in the slot's own item, not in the picture it points to. Writing it into
    // the shared picture would rename bk1 for everything else that uses it, and a later load would
    // return it under the wrong name.
    EXPECT_EQ(bk1->name, "bk1") << "the shared default background keeps its own name";
    EXPECT_EQ(h.engine().resources().load("Deco\\bg\\bk1")->name, "bk1");
    ASSERT_EQ(gd->tOther.EXTRA_SP.size(), 2u);
    EXPECT_EQ(gd->tOther.EXTRA_SP[0].name, "e4");
    ASSERT_NE(gd->tOther.EXTRA_SP[0].image, nullptr);
    EXPECT_EQ(gd->tOther.EXTRA_SP[0].image->name, "e4");
    // A sticker without a picture still keeps its entry. Dropping it would shift the entries after
    // it against their positions.
    EXPECT_EQ(gd->tOther.EXTRA_SP[1].name, "no-such-sticker");
    EXPECT_EQ(gd->tOther.EXTRA_SP[1].image, nullptr) << "a name that matches no picture draws nothing";
    EXPECT_EQ(gd->tOther.EXTRA_POS, (std::vector<engine::Vec3>{{10, -20, 0}, {5, 6, 7}}))
        << "every extra keeps its stored position";
}

TEST_F(SavedLooks, LoadDataOfARecordNotStoredReadsOnlyDefaults) {
    dressLook(*gd, "body2", {{"e4", {10, -20, 0}}});
    ASSERT_TRUE(gd->SaveData());
    // Only record 1 exists. These ids ask for records 2, 8 and 0: the one just past the end, one
    // far beyond it, and one below the first.
    for (int id : {1, 7, -1}) {
        SCOPED_TRACE(id);
        // Dressed again on each turn, because the previous LoadData emptied the names and a second
        // pass over empty names would prove nothing.
        dressLook(*gd, "body5", {});
        gd->LoadData(id);
        // Only set slots are checked. An unset one stays unset and has no name to look at.
        for (const auto& info : game::kSlots)
            if (const game::Slot& s = gd->tCharacter.*info.slot) {
                EXPECT_EQ(s->name, "") << info.name;
            }
        EXPECT_EQ(gd->tOther.BG->name, "");
        EXPECT_TRUE(gd->tOther.EXTRA_SP.empty());
        EXPECT_TRUE(gd->tOther.EXTRA_POS.empty());
    }
}

TEST(SavedLooksStore, AStoreThatRefusesTheRecordKeepsTheCountAndSaysSo) {
    auto prefs = std::make_unique<StoreDouble>();
    // The harness owns the store from here on, and the test keeps this pointer to switch the
    // refusal on and off and to read the journal.
    StoreDouble* store = prefs.get();
    GameHarness h(std::move(prefs));
    ASSERT_TRUE(h.load("MainMenu"));
    GameData* gd = GameData::Instance();
    dressLook(*gd, "body1", {{"e1", {1, 2, 0}}});
    // Taken before the refused save, to show that not one key of it stayed behind.
    const auto before = contents(*store);

    store->refuse = true;
    const engine::Status refused = gd->SaveData();
    EXPECT_FALSE(refused);
    // The count in memory must stay in step with the stored one. Raised without a record, it would
    // promise the gallery a look that does not exist.
    EXPECT_EQ(gd->numOfHero, 0);
    EXPECT_EQ(contents(*store), before) << "neither the count nor any key of the record";
    EXPECT_EQ(refused.error(), "Saved looks: the store did not keep look 1; nothing was saved");

    store->refuse = false;
    // The journal starts empty for the save that is kept. ElementsAre checks the order as well as
    // the entries, so a change to the order in which SaveData writes has to be made here too.
    store->journal.clear();
    ASSERT_TRUE(gd->SaveData());
    // One scope holds the count and every key: a game killed half-way leaves all or nothing.
    EXPECT_THAT(store->journal,
                ::testing::ElementsAre("begin", "numOfHero=1", "BODY1=body1", "DRESS1=d2", "SHOE1=s1", "NECKLACE1=n1",
                                       "HAIR1=h4", "BG1=bk2", "EXTRA_CT1=1", "EXTRA_SP1_ID_0=e1", "EXTRA_POSX1_ID_0=1",
                                       "EXTRA_POSY1_ID_0=2", "EXTRA_POSZ1_ID_0=0", "commit"));
    EXPECT_EQ(gd->numOfHero, 1) << "the next save that is kept is record 1";
    EXPECT_EQ(store->getString("BODY1", ""), "body1");
}

TEST_F(SavedLooks, ARecordCountingMoreExtrasThanTheStoreHasKeysReadsNoMoreThanKeys) {
    dressLook(*gd, "body2", {{"e4", {10, -20, 0}}});
    ASSERT_TRUE(gd->SaveData());
    // A damaged count of two billion. Followed literally it would fill memory with empty stickers,
    // so the number read is held down to the number of keys in the store.
    h.prefs().setInt("EXTRA_CT1", 2000000000);
    // EXTRA_CT1 existed already, so overwriting it did not change the number of keys, which is the
    // limit expected below.
    const size_t keys = h.prefs().keyCount();
    gd->InitExtra();
    gd->LoadData(0);
    ASSERT_EQ(gd->tOther.EXTRA_SP.size(), keys);
    EXPECT_EQ(gd->tOther.EXTRA_POS.size(), keys);
    // The one real sticker still comes first with its position, and the entries behind it only
    // fill up to the limit.
    EXPECT_EQ(gd->tOther.EXTRA_SP[0].name, "e4");
    EXPECT_EQ(gd->tOther.EXTRA_POS[0], (engine::Vec3{10, -20, 0}));
    EXPECT_EQ(game::SavedLook::read(h.prefs(), 1).extras.size(), keys);
}

TEST_F(SavedLooks, AtTheHighestCountOrBelowNoneNoFurtherLookCanBeNumberedAndNothingIsSaved) {
    // A negative count, from a store edited by hand, would number the look 0 or below, where
    // the gallery (records 1 to the count) never shows it.
    for (const std::int32_t count : {2147483647, -1, -5}) {
        h.prefs().setInt("numOfHero", count);
        // The count in memory and the one in the store are set alike, so the refusal comes from
        // the number itself and not from a difference between the two.
        gd->numOfHero = count;
        dressLook(*gd, "body3", {});
        const auto before = contents(h.prefs());
        const engine::Status saved = gd->SaveData();
        EXPECT_FALSE(saved) << count;
        EXPECT_EQ(gd->numOfHero, count);
        EXPECT_EQ(contents(h.prefs()), before) << count;
        EXPECT_EQ(saved.error(), "Saved looks: the store counts " + std::to_string(count) +
                                     " looks; no further look can be numbered, nothing was saved");
    }
}

// "numOfHero" of another kind than a whole number, typed in by hand or left by another
// program, over records 1 and 2. Start-up never writes a lower count over it, so the looks
// stay in the gallery and the next save never lands on a record that is kept.
TEST(SavedLooksStore, ACountOfAnotherKindIsNeverWrittenOverByALowerOne) {
    // The first two cases hold a 2 in another form, which start-up rewrites as a whole number. The
    // last two hold no usable count, and there the value stays untouched and saving is refused.
    struct Case {
        const char* name;
        std::function<void(engine::Prefs&)> store;  // what "numOfHero" holds
        std::int32_t counted;                       // the looks the game counts
        const char* afterStart;                     // "numOfHero" after start-up, as contents() shows it
        const char* line;                           // said at start-up
    };
    const Case cases[] = {
        {"the text 2", [](engine::Prefs& p) { p.setString("numOfHero", "2"); }, 2, "i:2",
         "Saved looks: \"numOfHero\" holds the text \"2\"; it counts as 2 looks"},
        {"the decimal number 2", [](engine::Prefs& p) { p.setFloat("numOfHero", 2.0f); }, 2, "i:2",
         "it counts as 2 looks"},
        {"text that is no number", [](engine::Prefs& p) { p.setString("numOfHero", "2 looks"); }, 0, "s:2 looks",
         "no count of looks; it is kept as it is"},
        {"a decimal number that is not whole", [](engine::Prefs& p) { p.setFloat("numOfHero", 2.5f); }, 0, "f:2.500000",
         "no count of looks; it is kept as it is"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // c refers to an element of the array, so the subtraction gives its index and the
        // directories are count-0 to count-3. A copy in the loop would break this.
        const std::string dir = freshDir(std::string("count-") + std::to_string(&c - cases));
        {
            // The first game lives in a block of its own, so it is closed before the second one
            // opens the same directory.
            GameHarness first(GameHarness::Store::File, dir);
            ASSERT_TRUE(first.load("MainMenu"));
            dressLook(*GameData::Instance(), "body1", {{"e1", {1, 2, 0}}, {"e2", {3, 4, 0}}});
            ASSERT_TRUE(GameData::Instance()->SaveData());
            dressLook(*GameData::Instance(), "body2", {});
            ASSERT_TRUE(GameData::Instance()->SaveData());
            // Done after both saves, since each of them writes numOfHero itself and would replace
            // the odd value.
            c.store(first.prefs());
        }
        // The capture begins before the second game is made, so that what start-up says about the
        // count is not missed.
        engine::Log::Capture log;
        GameHarness h(GameHarness::Store::File, dir);
        // The store as the first game left it, read before the menu loads. The refused save is
        // compared with this, which covers start-up as well.
        const auto stored = contents(h.prefs());
        ASSERT_TRUE(h.load("MainMenu"));
        GameData* gd = GameData::Instance();
        EXPECT_EQ(gd->numOfHero, c.counted);
        EXPECT_EQ(contents(h.prefs())["numOfHero"], c.afterStart);
        EXPECT_TRUE(log.containsPart(c.line));
        // Record keys begin with a capital letter, and numOfHero and the other settings do not.
        // The cast is needed because isupper is undefined for negative char values.
        auto records = [&] {
            auto all = contents(h.prefs());
            std::erase_if(all, [](const auto& kv) { return !std::isupper(static_cast<unsigned char>(kv.first[0])); });
            return all;
        };
        const auto before = records();
        EXPECT_EQ(before.at("BODY1"), "s:body1");
        EXPECT_EQ(before.at("EXTRA_SP1_ID_1"), "s:e2");
        EXPECT_EQ(before.at("BODY2"), "s:body2");

        dressLook(*gd, "body5", {});
        log.clear();
        if (c.counted == 2) {
            ASSERT_TRUE(gd->SaveData());
            auto after = records();
            // Counted as 2, the next look is number 3. Had the count fallen to 0, this save would
            // have replaced record 1.
            EXPECT_EQ(after.at("BODY3"), "s:body5");
            // Look 3 has no stickers, so each of its keys ends in its number. Records 1 and 2 have
            // no key that ends in 3, so removing these leaves exactly the older records.
            std::erase_if(after, [](const auto& kv) { return kv.first.ends_with('3'); });
            EXPECT_EQ(after, before) << "records 1 and 2 as they were";
            EXPECT_EQ(h.prefs().getInt("numOfHero"), 3);
        } else {
            const engine::Status saved = gd->SaveData();
            EXPECT_FALSE(saved);
            EXPECT_EQ(contents(h.prefs()), stored) << "nothing written, the count as it was";
            // The message differs from the one for a count out of range, because here there is no
            // number to quote.
            EXPECT_EQ(saved.error(),
                      "Saved looks: the store's look count is no number; no look can be numbered, nothing was saved");
        }
    }
}

// Record 1's keys of an older look with more extras and other slots, under a count that an
// older version of the game lowered to 0. The next save is record 1, and it holds the new
// look's keys and nothing of the old one's.
TEST(SavedLooksStore, ASaveReplacesEveryKeyAnOlderLookLeftUnderItsNumber) {
    // regex_match has to cover the whole key, so BODY1 matches and BODY11 does not. Sticker keys
    // match with whatever index they have, which catches leftovers beyond the stored count.
    const std::regex recordKeys(
        R"((BODY|DRESS|PANT|SHOE|SHIRT|NECKLACE|BAG|HAIR|BG|EXTRA_CT)1|EXTRA_(SP|POSX|POSY|POSZ)1_ID_\d+)");
    // Both kinds of store are run, because finding and removing old keys depends on what each of
    // them lists.
    for (const auto store : {GameHarness::Store::Memory, GameHarness::Store::File}) {
        SCOPED_TRACE(store == GameHarness::Store::File ? "file store" : "memory store");
        GameHarness h(store);
        auto& p = h.prefs();
        p.setInt("numOfHero", 0);
        // PANT, SHIRT and BAG are the telling ones: the new look does not set them, so overwriting
        // alone would leave them and mix two looks.
        for (const char* word : {"BODY", "DRESS", "PANT", "SHIRT", "BAG", "BG"})
            p.setString(std::string(word) + "1", "old");
        // The old look counts six stickers and the new one has two, so the keys with index 2 to 5
        // have to be removed and not just overwritten.
        p.setInt("EXTRA_CT1", 6);
        for (int i = 0; i < 6; ++i)
            for (const char* word : {"EXTRA_SP", "EXTRA_POSX", "EXTRA_POSY", "EXTRA_POSZ"})
                p.setString(game::extraKey(word, 1, i), "old");
        p.setFloat("EXTRA_POSX1_ID_9", 9);   // beyond the count
        p.setString("BODY11", "record 11");  // another record's keys stay
        p.setString("EXTRA_SP11_ID_0", "record 11");
        ASSERT_TRUE(h.load("MainMenu"));
        GameData* gd = GameData::Instance();
        ASSERT_EQ(gd->numOfHero, 0);

        dressLook(*gd, "body3", {kExtras[0], kExtras[1]});
        ASSERT_TRUE(gd->SaveData());
        std::map<std::string, std::string> record;
        for (const auto& [k, v] : contents(p))
            if (std::regex_match(k, recordKeys)) record[k] = v;
        // Exactly the 15 keys of the new look, with no "old" among them. The positions are floats
        // again, although they were left as text.
        EXPECT_EQ(record, recordOne(2));
        EXPECT_EQ(p.getString("BODY11"), "record 11");
        EXPECT_EQ(p.getString("EXTRA_SP11_ID_0"), "record 11");
    }
}

namespace {

// Four looks of different shapes: look i has body "body<i>", i - 1 stickers (so look 1 has
// no EXTRA_CT at all), and looks 2 and 4 a bag, looks 1 and 3 pants.
void saveFourLooks(GameData& gd) {
    // Look 3, for example, gets e4 at (30, -1, 0) and e5 at (30, -2, 0). Each coordinate names its
    // look and sticker, so a key moved to the wrong place shows up in the comparison.
    for (int i = 1; i <= 4; ++i) {
        std::vector<std::pair<std::string, engine::Vec3>> extras;
        for (int e = 1; e < i; ++e) extras.push_back({"e" + std::to_string(e + i), {float(10 * i), float(-e), 0}});
        dressLook(gd, "body" + std::to_string(i), extras);
        if (i % 2 == 0) gd.tCharacter.BAG = named("b" + std::to_string(i));
        else gd.tCharacter.PANT = named("p" + std::to_string(i));
        ASSERT_TRUE(gd.SaveData());
    }
}


}  // namespace

TEST_F(SavedLooks, DeletingALookMovesEveryLookAboveItDownByOneAndLowersTheCount) {
    // Each number is deleted once, in a new game: the first, two in the middle, and the last,
    // where nothing has to move.
    for (int n : {1, 2, 3, 4}) {
        SCOPED_TRACE("look " + std::to_string(n));
        GameHarness fresh;
        ASSERT_TRUE(fresh.load("MainMenu"));
        // Fetched from the new game. The fixture's gd is not used in this loop.
        GameData* g = GameData::Instance();
        saveFourLooks(*g);
        const auto before = contents(fresh.prefs());
        // Read before the deletion and kept by old number: looks[0] is look 1.
        std::vector<game::SavedLook> looks;
        for (int m = 1; m <= 4; ++m) looks.push_back(game::SavedLook::read(fresh.prefs(), m));

        // DeleteData counts from 0 like LoadData, so look n is passed as n - 1.
        ASSERT_TRUE(g->DeleteData(n - 1));
        EXPECT_EQ(g->numOfHero, 3);
        // "i:4" loses its first two characters, the 4 is lowered, and the result is "i:3".
        // withoutLook applies this to build the expected store.
        auto lowered = [](const std::string& v) { return "i:" + std::to_string(std::stoi(v.substr(2)) - 1); };
        EXPECT_EQ(contents(fresh.prefs()), testing_fixtures::withoutLook(before, n, lowered));
        EXPECT_TRUE(game::storedKeysOf(fresh.prefs(), 4).empty()) << "nothing is left under the last number";
        // Looks below n keep their number and those above it move down. With n = 2, the new look 1
        // is looks[0], the new look 2 is looks[2], which was look 3, and the new look 3 is
        // looks[3].
        for (int m = 1; m <= 3; ++m) {
            const game::SavedLook now = game::SavedLook::read(fresh.prefs(), m), was = looks[m < n ? m - 1 : m];
            EXPECT_EQ(now.slots, was.slots) << "look " << m;
            // An assertion, since the loop below indexes both lists with one counter.
            ASSERT_EQ(now.extras.size(), was.extras.size()) << "look " << m;
            for (size_t e = 0; e < now.extras.size(); ++e) {
                EXPECT_EQ(now.extras[e].name, was.extras[e].name);
                EXPECT_EQ(now.extras[e].position, was.extras[e].position);
            }
        }
        // And the next save numbers the look after the last one left.
        dressLook(*g, "body6", {});
        ASSERT_TRUE(g->SaveData());
        // The freed number 4 is used again. A count left at 4 would have put this look under 5 and
        // left a gap.
        EXPECT_EQ(fresh.prefs().getString("BODY4"), "body6");
    }
}

// Another program left binary data in look 2's body. Deleting look 1 moves look 2 down
// without it: the game cannot copy it, and the deleted look's body is not left in its place.
TEST(SavedLooksStore, AnUnreadableValueDoesNotMoveDownAndKeepsNothingOfTheDeletedLook) {
    const std::string dir = freshDir("unreadable");
    GameHarness h(GameHarness::Store::File, dir);
    ASSERT_TRUE(h.load("MainMenu"));
    GameData* gd = GameData::Instance();
    saveFourLooks(*gd);
    // A blob where the game keeps text, written straight into the file the game is using, so it
    // does not pass through the game's own way of storing values.
    ASSERT_TRUE(OtherProgram(dir + "/prefs.sqlite3").exec("UPDATE prefs SET value = x'00ff' WHERE key = 'BODY2'"));
    // Read after the damage. The body is the first slot, and it is emptied to describe look 2 as
    // it should arrive at number 1.
    game::SavedLook second = game::SavedLook::read(h.prefs(), 2);
    second.slots[0].second.reset();  // moved down without a body
    engine::Log::Capture log;
    ASSERT_TRUE(gd->DeleteData(0));
    // An empty body is the right outcome. If the old key had been left where it was, look 2 would
    // wear body1, the body of the deleted look.
    EXPECT_EQ(game::SavedLook::read(h.prefs(), 1).slots, second.slots) << "look 2 moved down, no body in it";
    // Look 3 moves as usual, and its body takes the place of the unreadable value.
    EXPECT_EQ(h.prefs().getString("BODY2"), "body3");
    EXPECT_TRUE(
        log.contains("Saved looks: \"BODY2\" holds a value the game cannot read; it does not move down with its look"));
}

TEST(SavedLooksStore, ADeletionTheStoreRefusesOrCannotFinishKeepsEveryLook) {
    const struct {
        const char* name;
        std::function<void(StoreDouble&)> fault;
    } cases[] = {
        {"the store refuses every change", [](StoreDouble& s) { s.refuse = true; }},
        {"a change half-way fails", [](StoreDouble& s) { s.failSetAt = 5; }},
        {"the commit fails", [](StoreDouble& s) { s.failCommitAt = 1; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto prefs = std::make_unique<StoreDouble>();
        StoreDouble* store = prefs.get();
        GameHarness h(std::move(prefs));
        ASSERT_TRUE(h.load("MainMenu"));
        GameData* gd = GameData::Instance();
        saveFourLooks(*gd);
        const auto before = contents(*store);
        // The fault is set only once the four looks are stored, so it meets the deletion and not
        // the saves.
        c.fault(*store);
        // Cleared so that the "begin" counted at the end belongs to the deletion alone.
        store->journal.clear();
        const engine::Status deleted = gd->DeleteData(1);
        EXPECT_FALSE(deleted);
        // The count in memory stays at 4 as well, or the gallery would lose sight of the last
        // look.
        EXPECT_EQ(gd->numOfHero, 4);
        EXPECT_EQ(contents(*store), before);
        EXPECT_EQ(deleted.error(), "Saved looks: the store did not keep the deletion of look 2; nothing was deleted");
        // The whole move happens in a single transaction. Split over several, a failure in between
        // could leave a look twice or not at all.
        EXPECT_EQ(std::count(store->journal.begin(), store->journal.end(), "begin"), 1) << "one transaction";
    }
}

TEST_F(SavedLooks, ALookThatIsNotStoredIsNotDeletedAndNothingChanges) {
    saveFourLooks(*gd);
    const auto before = contents(h.prefs());
    // With four looks stored the valid ids are 0 to 3. -1 and 4 lie just outside at either end,
    // and the message names them as looks 0 and 5.
    for (int id : {-1, 4, 1000}) {
        const engine::Status deleted = gd->DeleteData(id);
        EXPECT_FALSE(deleted) << id;
        EXPECT_EQ(deleted.error(),
                  "Saved looks: there is no look " + std::to_string(id + 1) + " of 4 to delete; nothing was deleted");
    }
    // A count beyond what the store holds (edited by hand) numbers no list to close up.
    h.prefs().setInt("numOfHero", 2000000000);
    // Changed in memory as well as in the store, so that index 0 lies within the count and only
    // the missing records can be the reason to refuse.
    gd->numOfHero = 2000000000;
    EXPECT_FALSE(gd->DeleteData(0));
    EXPECT_EQ(h.prefs().getString("BODY1"), "body1");
    // The true count is put back, so that the last comparison covers every other key of the store.
    h.prefs().setInt("numOfHero", 4);
    gd->numOfHero = 4;
    EXPECT_EQ(contents(h.prefs()), before);
}

// The record number has to match as a whole, and only that number changes. In EXTRA_SP10_ID_4 the
// sticker index 4 stays, and BODY12 is not taken for record 1, which would give BODY02. A key with
// no record number comes back as it was.
TEST(SavedLooksKeys, AKeyOfOneRecordRenumberedIsTheSameKeyOfTheOther) {
    const struct {
        const char* key;
        int from, to;
        const char* renumbered;
    } cases[] = {
        {"BODY3", 3, 2, "BODY2"},
        {"EXTRA_SP10_ID_4", 10, 9, "EXTRA_SP9_ID_4"},
        {"EXTRA_POSZ100_ID_0", 100, 99, "EXTRA_POSZ99_ID_0"},
        {"BODY12", 1, 0, "BODY12"},  // record 12 is not record 1
        {"numOfHero", 1, 0, "numOfHero"},
    };
    for (const auto& c : cases) EXPECT_EQ(game::renumberedKey(c.key, c.from, c.to), c.renumbered) << c.key;
}
