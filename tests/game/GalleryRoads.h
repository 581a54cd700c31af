#pragma once
// What the tests of the gallery and the look viewer share: three records as a player left
// them, the way into the gallery, the thumbnails as the dump shows them and a tap on one,
// the main music.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <utility>

#include "GameHarness.h"
#include "game/Automation.h"
#include "game/shell/Kel_MusicControl.h"

namespace gametest {

using nlohmann::json;

inline engine::SilentAudioSource& music() {
    return static_cast<engine::SilentAudioSource&>(*game::Kel_MusicControl::Instance()->source());
}

// Three records as a player who saved them left them: the second without a bag, with two
// stickers and the stage background; the third without a body.
inline void seedThreeRecords(engine::Prefs& p) {
    p.setInt("numOfHero", 3);
    for (auto [k, v] : {std::pair{"BODY1", "body1"},
                        {"DRESS1", "d1"},
                        {"SHOE1", "s1"},
                        {"HAIR1", "h1"},
                        {"BAG1", "b1"},
                        {"BG1", "bk2"},
                        {"BODY2", "body3"},
                        {"SHIRT2", "sh2"},
                        {"PANT2", "p3"},
                        {"SHOE2", "s2"},
                        {"NECKLACE2", "n2"},
                        {"HAIR2", "h5"},
                        {"BG2", "bk5"},
                        {"DRESS3", "d3"},
                        {"BG3", "bk1"}})
        p.setString(k, v);
    p.setInt("EXTRA_CT2", 2);
    p.setString("EXTRA_SP2_ID_0", "e2");
    p.setFloat("EXTRA_POSX2_ID_0", 100);
    p.setFloat("EXTRA_POSY2_ID_0", -50);
    p.setFloat("EXTRA_POSZ2_ID_0", 0);
    p.setString("EXTRA_SP2_ID_1", "e6");
    p.setFloat("EXTRA_POSX2_ID_1", -200);
    p.setFloat("EXTRA_POSY2_ID_1", 120);
    p.setFloat("EXTRA_POSZ2_ID_1", 0);
}

inline void openGallery(GameHarness& h) {
    ASSERT_TRUE(h.load("MainMenu"));
    h.wait(1.0);
    ASSERT_TRUE(h.press("OnButtonGallery"));
    h.frames(2);
    ASSERT_EQ(h.scene(), "Gallery");
    h.wait(0.5);
}

inline json thumbnails(GameHarness& h) { return game::dumpState(h.engine())["thumbnails"]; }

inline void tapLook(GameHarness& h, int id) {
    auto n = game::resolveTarget(h.engine(), "look:" + std::to_string(id));
    ASSERT_TRUE(n && *n) << "look:" << id;
    h.tap(*n);
    h.frames(1);
}

inline const json kRecord1 = json::parse(R"({"id": 0, "opens": true, "spBody": "body1", "spDress": "d1", "spPant": null,
    "spShoe": "s1", "spShirt": null, "spNecklace": null, "spBag": "b1", "spHair": "h1", "spBG": "bk2",
    "stickers": []})");
inline const json kRecord2 = json::parse(R"({"id": 1, "opens": true, "spBody": "body3", "spDress": null, "spPant": "p3",
    "spShoe": "s2", "spShirt": "sh2", "spNecklace": "n2", "spBag": null, "spHair": "h5", "spBG": "bk5",
    "stickers": ["e2", "e6"]})");

}  // namespace gametest
