// Undo on the garment and accessory screens, and stickers dragged and kept where they were
// dropped.
#include "GameE2E.h"

using namespace gamee2e;

// ---- Undo on the garment and accessory screens ----

TEST_F(GameE2E, GarmentUndoTakesBackThePantsThenTheShirt) {
    e2e::RunResult r = play("garb_undo");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // The shirt must stay sh3 in both dumps while the pants go from p2 back to p1, so an undo that
    // took back both garments at once would fail here. The first element spells out std::pair
    // because the element type is deduced from it; the plain braces after it then convert.
    for (auto [file, pants] : {std::pair{"picked.json", "p2"}, {"undo1.json", "p1"}}) {
        json d = dump(file);
        EXPECT_EQ(d["shown"]["spShirt"], "sh3") << file;
        EXPECT_EQ(d["shown"]["spPant"], pants) << file;
        EXPECT_EQ(d["state"]["tCharacter"]["SHIRT"], "sh3") << file;
        EXPECT_EQ(d["state"]["tCharacter"]["PANT"], pants) << file;
    }
    json base = dump("undo2.json");
    const json& org = base["state"]["tCharacterOrg"];
    EXPECT_EQ(org["SHIRT"], "sh1");
    // Compares the whole outfit, so a slot other than the shirt that the undos left changed fails
    // too.
    EXPECT_EQ(base["state"]["tCharacter"], org);
    const std::pair<const char*, const char*> layers[] = {
        {"BODY", "spBody"},   {"SHIRT", "spShirt"}, {"PANT", "spPant"}, {"SHOE", "spShoe"},
        {"DRESS", "spDress"}, {"HAIR", "spHair"},   {"BAG", "spBag"},   {"NECKLACE", "spNecklace"}};
    // State and picture are checked apart, since an undo could restore one and leave the other
    // stale. org is const, and nlohmann's const operator[] needs the key to be there, so an empty
    // slot has to be a null entry rather than a missing one.
    for (const auto& [slot, holder] : layers) EXPECT_EQ(base["shown"][holder], org[slot]) << holder;
}

// The look expected in one dump of a script.
struct UndoStep {
    const char* dump;
    const char* hair;  // "" for the base outfit's
    // Same rule as hair. Neither may be a null pointer, because the test reads the first character
    // to choose.
    const char* bag;
    // Oldest first and compared in order; empty means that no extra may be left.
    std::vector<std::string> extras;
};
struct UndoCase {
    // Becomes the end of the test's name, so it must be unique and hold only characters GoogleTest
    // accepts there.
    const char* name;
    const char* script;
    std::vector<UndoStep> steps;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of the
// struct's raw bytes.
void PrintTo(const UndoCase& c, std::ostream* os) { *os << c.name; }

class AccessoryE2E : public GameE2E, public ::testing::WithParamInterface<UndoCase> {};

TEST_P(AccessoryE2E, EachDumpShowsTheExpectedLook) {
    const UndoCase& c = GetParam();
    e2e::RunResult r = play(c.script);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    for (const UndoStep& s : c.steps) {
        SCOPED_TRACE(s.dump);
        json d = dump(s.dump);
        const json& org = d["state"]["tCharacterOrg"];
        // With "h3" the dump must show h3; with "" the expected value is read from the same dump's
        // tCharacterOrg, which is h2 for character 1.
        json hair = *s.hair ? json(s.hair) : org["HAIR"];
        json bag = *s.bag ? json(s.bag) : org["BAG"];
        EXPECT_EQ(d["state"]["tCharacter"]["HAIR"], hair);
        EXPECT_EQ(d["shown"]["spHair"], hair);
        EXPECT_EQ(d["state"]["tCharacter"]["BAG"], bag);
        EXPECT_EQ(d["shown"]["spBag"], bag);
        EXPECT_EQ(names(d["state"]["tOther"]["EXTRA_SP"]), s.extras);
        // The first new extra appears at the zero position and each later one beside the
        // others (180 px stickers); nothing here moves them.
        const Positions at = positions(d);
        if (!at.empty()) {
            EXPECT_EQ(at[0], (std::vector<double>{0, 0, 0}));
        }
        // Takes each pair once. A gap of 180 on one axis is enough: stickers at (0, 0) and (-180,
        // 0) pass because they only touch.
        for (size_t i = 0; i < at.size(); ++i)
            for (size_t j = 0; j < i; ++j)
                EXPECT_TRUE(std::abs(at[i][0] - at[j][0]) >= 180 || std::abs(at[i][1] - at[j][1]) >= 180)
                    << i << " " << j;
    }
}

// Character 1 wears hair h2 and bag b1.
INSTANTIATE_TEST_SUITE_P(
    GameE2E, AccessoryE2E,
    ::testing::Values(
        UndoCase{"HairThenHairUndoShowsTheFirst",
                 "acce_undo_hair",
                 {{"picked.json", "h3", "", {}}, {"undo1.json", "h1", "", {}}}},
        UndoCase{"HairThenBagUndoTakesBackTheBagThenTheHair",
                 "acce_undo_hair_bag",
                 {{"picked.json", "h1", "b2", {}}, {"undo1.json", "h1", "", {}}, {"undo2.json", "", "", {}}}},
        UndoCase{"TwoExtrasTwoUndosRemoveBoth",
                 "acce_undo_extras",
                 {{"picked.json", "", "", {"e1", "e2"}}, {"undo1.json", "", "", {"e1"}}, {"undo2.json", "", "", {}}}},
        UndoCase{"ThreePressesGiveThreeExtrasCancelRemovesTheNewest",
                 "acce_extras_cancel",
                 {{"four.json", "", "", {"e3", "e3", "e3", "e5"}}, {"cancel1.json", "", "", {"e3", "e3", "e3"}}}}),
    [](const ::testing::TestParamInfo<UndoCase>& i) { return std::string(i.param.name); });

// ---- Stickers ----

TEST_F(GameE2E, NextStoresTheDraggedStickersWorldPositions) {
    e2e::RunResult r = play("acce_drag_next");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    json dragged = dump("dragged.json");
    // Both stickers have been dragged by now, yet the state still holds the places where they
    // appeared. The extra parentheses keep the macro from splitting the braces at their commas.
    EXPECT_EQ(positions(dragged), (Positions{{0, 0, 0}, {-180, 0, 0}})) << "only Next captures positions";
    json next = dump("next.json");
    // Names and positions are parallel lists, so this order ties the first position below to e1
    // and the second to e2.
    EXPECT_EQ(names(next["state"]["tOther"]["EXTRA_SP"]), (std::vector<std::string>{"e1", "e2"}));
    // Measured from the point where new extras appear, the centre of the screen.
    EXPECT_EQ(positions(next), (Positions{{-500, -250, 0}, {400, -200, 0}}));
    EXPECT_EQ(next["state"]["tOther"]["BG"], "bk4");
    EXPECT_EQ(next["shown"]["spBG"], "bk4");

    Shot s = shot("stickers.png");
    ASSERT_TRUE(s.ok());
    SDL_Color star = s.at(460, 290);  // e1, the yellow star, dropped at (960 - 500, 540 - 250)
    // Loose bounds leave room for shading; the green limit of 170 is what separates the yellow
    // star from the pink heart.
    EXPECT_TRUE(star.r > 200 && star.g > 170 && star.b < 140) << rgb(star);
    SDL_Color heart = s.at(1360, 340);  // e2, the pink heart, at (960 + 400, 540 - 200)
    EXPECT_TRUE(heart.r > 200 && heart.g < 170 && heart.b > 130) << rgb(heart);
}

TEST_F(GameE2E, AStickerDraggedAfterAReturnComesBackFromTheCoinScreenWhereItWasLeft) {
    e2e::RunResult r = play("acce_coin_return");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(positions(dump("stored.json")), (Positions{{500, 100, 0}}));
    EXPECT_EQ(positions(dump("returned.json")), (Positions{{500, 100, 0}}));
    // The new sticker e4 is listed at its starting point, while e1 keeps its stored place.
    EXPECT_EQ(positions(dump("added.json")), (Positions{{500, 100, 0}, {0, 0, 0}})) << "only leaving stores places";
    json back = dump("back.json");
    EXPECT_EQ(names(back["state"]["tOther"]["EXTRA_SP"]), (std::vector<std::string>{"e1", "e4"}));
    // The trip to the coin screen stored e4's dragged place and left e1's as it was.
    EXPECT_EQ(positions(back), (Positions{{500, 100, 0}, {-400, -300, 0}}));
    // Next reads the rebuilt stickers themselves, each where the player left it.
    EXPECT_EQ(positions(dump("next.json")), (Positions{{500, 100, 0}, {-400, -300, 0}}));
    Shot s = shot("back.png");
    ASSERT_TRUE(s.ok());
    // Samples the screen itself, since the state could be right while the rebuilt sticker is drawn
    // elsewhere.
    SDL_Color star = s.at(1460, 640);  // e1 at (960 + 500, 540 + 100)
    EXPECT_TRUE(star.r > 200 && star.g > 170 && star.b < 140) << rgb(star);
}
