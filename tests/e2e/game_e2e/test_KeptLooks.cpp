// Keeping looks: the finished look, the photo album, the gallery and the viewer.
#include "GameE2E.h"

using namespace gamee2e;

// ---- Keeping looks: the finished look, the photo album, the gallery and the viewer ----

namespace {

// The four screen buttons of the finished look, where they rest.
const Rect kLookButtons[] = {{40, 30, 140, 140}, {200, 30, 140, 140}, {1580, 920, 140, 140}, {1750, 920, 140, 140}};

// Where the save and share popups hold their buttons, over the right third of the look.
const Rect kPopupSheet = {1250, 180, 560, 720};

// The photo-album picture is the look and nothing else: the screen as it is drawn without the
// four buttons and the popups (`bare`), in every tile within what JPEG changes, and not the
// screen just before the capture (`before`, with the save popup open over the look).
void expectTheLookAlone(const Shot& jpeg, const Shot& bare, const Shot& before) {
    ASSERT_TRUE(jpeg.ok() && bare.ok() && before.ok());
    ASSERT_EQ(jpeg.width(), 1920);
    ASSERT_EQ(jpeg.height(), 1080);
    constexpr int kTile = 120;
    std::string apart;  // the tiles that differ by more than JPEG does
    for (int y = 0; y < 1080; y += kTile)
        for (int x = 0; x < 1920; x += kTile)
            if (const double d = jpeg.meanDifference(bare, {x, y, kTile, kTile}); d >= 6.0)
            // GCC 12 optimizing sees an overlap in std::string's inlined copy that cannot happen (-Wrestrict).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
                apart += " " + std::to_string(x) + "," + std::to_string(y) + " (" + std::to_string(int(d)) + ")";
#pragma GCC diagnostic pop
    EXPECT_EQ(apart, "") << "tiles of the picture that are not the look";
    EXPECT_LT(jpeg.meanDifference(bare, kPopupSheet), 3.0) << "the look where the popup stood";
    EXPECT_GT(before.meanDifference(bare, kPopupSheet), 40.0) << "the popup is there on the screen";
    for (const Rect& b : kLookButtons) EXPECT_GT(before.meanDifference(bare, b), 20.0) << "and so are the buttons";
}

}  // namespace

TEST_F(GameE2E, TheRoadFromTheMenuEndsInALookKeptInTheGalleryAndThePhotoAlbum) {
    e2e::RunResult r = playWith("looks_road", {"--now", "2025-02-03 14:05:09"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    json completed = dump("completed.json");
    EXPECT_EQ(completed["scene"], "Completed");
    EXPECT_EQ(completed["state"]["tOther"]["BG"], "bk5");
    EXPECT_EQ(completed["shown"]["spBG"], "bk5");
    EXPECT_EQ(positions(completed), (Positions{{-450, -200, 0}, {450, -250, 0}}));

    // The gallery save: record 1 is the look as shown, and the store has it too.
    json saved = dump("saved.json");
    EXPECT_EQ(saved["state"]["numOfHero"], 1);
    ASSERT_EQ(saved["records"].size(), 1u);
    const json& rec = saved["records"][0];
    for (const char* slot : {"BODY", "DRESS", "PANT", "SHOE", "SHIRT", "NECKLACE", "BAG", "HAIR"})
        EXPECT_EQ(rec[slot], completed["state"]["tCharacter"][slot]) << slot;
    EXPECT_EQ(rec["BG"], "bk5");
    EXPECT_EQ(rec["extras"], json::parse(R"([{"name": "e1", "pos": [-450.0, -200.0, 0.0]},
                                              {"name": "e4", "pos": [450.0, -250.0, 0.0]}])"));
    EXPECT_EQ(pref("numOfHero"), "1");
    EXPECT_EQ(pref("EXTRA_SP1_ID_1"), "e4");
    EXPECT_EQ(pref("EXTRA_POSX1_ID_1"), "450.0");
    EXPECT_EQ(dump("photos.json")["state"]["numOfHero"], 1) << "the photo album is not the gallery";

    // The photo album holds one real JPEG named from the clock, and the log says where.
    const auto album = filesIn(dir_ / "pictures" / "MyScreenshotFolder");
    ASSERT_EQ(album.size(), 1u);
    const std::string name = album[0].filename().string();
    EXPECT_TRUE(std::regex_match(name, std::regex(R"(MyScreenshot_02-05-\d\d_03-02-25\.jpg)"))) << name;
    EXPECT_NE(r.err.find("\nScreenshot saved to: " + (dir_ / "pictures" / "MyScreenshotFolder" / name).string()),
              std::string::npos)
        << r.err;
    EXPECT_NE(r.err.find("Headless, not started: [\"xdg-email\",\"--subject\",\"Check out my Glimmer Squad!\""),
              std::string::npos)
        << "the e-mail would have opened the composer";

    // The picture is the look alone: one frame into the screen, before the four buttons
    // moved in, it was drawn with nothing over it. The sticker e4 stands under the popup.
    Shot bare = shot("nobuttons.png");
    expectTheLookAlone(shot(album[0].filename().string(), dir_ / "pictures" / "MyScreenshotFolder"), bare,
                       shot("beforephoto.png"));

    // The confirmations came up with the buttons back, and the gallery lists the look.
    Shot confirm = shot("confirm_photos.png");
    for (const Rect& b : {kLookButtons[0], kLookButtons[1]})
        EXPECT_GT(confirm.meanDifference(bare, b), 10.0) << "the button is back behind the dimmed popup";
    json gallery = dump("gallery.json");
    ASSERT_EQ(gallery["thumbnails"].size(), 1u);
    EXPECT_EQ(gallery["thumbnails"][0]["spBody"], rec["BODY"]);
    EXPECT_EQ(gallery["thumbnails"][0]["id"], 0);
}

TEST_F(GameE2E, ThePhotoAlbumPictureOfAReopenedLookHoldsTheLookAlone) {
    seedOneLookWithStickers();
    e2e::RunResult r = play("photo_viewer");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto album = filesIn(dir_ / "pictures" / "MyScreenshotFolder");
    ASSERT_EQ(album.size(), 1u);
    expectTheLookAlone(shot(album[0].filename().string(), dir_ / "pictures" / "MyScreenshotFolder"),
                       shot("nobuttons.png"), shot("beforephoto.png"));
}

TEST_F(GameE2E, APhotoAlbumPictureIsNamedFromTheClockAndNeverReplacesAnEarlierOne) {
    for (int run = 0; run < 2; ++run) {
        e2e::RunResult r = playWith("photo_now", {"--scene", "Completed", "--now", "2025-02-03 14:05:09"});
        ASSERT_EQ(r.exitCode, 0) << r.err;
    }
    const auto album = filesIn(dir_ / "pictures" / "MyScreenshotFolder");
    ASSERT_EQ(album.size(), 2u);
    EXPECT_EQ(album[0].filename(), "MyScreenshot_02-05-09_03-02-25-2.jpg");
    EXPECT_EQ(album[1].filename(), "MyScreenshot_02-05-09_03-02-25.jpg");
    EXPECT_NE(fs::file_size(album[0]), 0u);
}

TEST_F(GameE2E, AGalleryOfThreeLooksReopensTheSecondAndKeepsItsCopyAsTheNewest) {
    sql("create table if not exists prefs(key TEXT PRIMARY KEY NOT NULL, value NOT NULL);"
        "insert into prefs values('numOfHero', 3);"
        "insert into prefs values('BODY1', 'body1'), ('DRESS1', 'd1'), ('SHOE1', 's1'), ('HAIR1', 'h1'), ('BAG1', 'b1'),"
        "('BG1', 'bk2'), ('BODY2', 'body3'), ('SHIRT2', 'sh2'), ('PANT2', 'p3'), ('SHOE2', 's2'), ('NECKLACE2', 'n2'),"
        "('HAIR2', 'h5'), ('BG2', 'bk5'), ('EXTRA_CT2', 2), ('EXTRA_SP2_ID_0', 'e2'), ('EXTRA_POSX2_ID_0', 100.0),"
        "('EXTRA_POSY2_ID_0', -50.0), ('EXTRA_POSZ2_ID_0', 0.0), ('EXTRA_SP2_ID_1', 'e6'), ('EXTRA_POSX2_ID_1', -200.0),"
        "('EXTRA_POSY2_ID_1', 120.0), ('EXTRA_POSZ2_ID_1', 0.0), ('DRESS3', 'd3'), ('BG3', 'bk3');");
    e2e::RunResult r = play("gallery_three");
    ASSERT_EQ(r.exitCode, 0) << r.err;

    json gallery = dump("gallery.json");
    ASSERT_EQ(gallery["thumbnails"].size(), 3u);
    std::vector<json> ids;
    for (const auto& t : gallery["thumbnails"]) ids.push_back(t["opens"].get<bool>() ? t["id"] : json(nullptr));
    EXPECT_EQ(ids, (std::vector<json>{0, 1, nullptr})) << "records 1, 2 and 3 in order; 3 has no body";
    EXPECT_EQ(gallery["thumbnails"][1]["spBag"], nullptr);

    json viewer = dump("viewer.json");
    EXPECT_EQ(viewer["state"]["tCharacter"], json::parse(R"({"BODY": "body3", "DRESS": null, "PANT": "p3",
        "SHOE": "s2", "SHIRT": "sh2", "NECKLACE": "n2", "BAG": null, "HAIR": "h5"})"));
    EXPECT_EQ(viewer["state"]["tCharacterOrg"], viewer["state"]["tCharacter"]);
    EXPECT_EQ(viewer["state"]["tOther"]["BG"], "bk5");
    EXPECT_EQ(viewer["shown"]["spBG"], "bk5");
    EXPECT_EQ(names(viewer["state"]["tOther"]["EXTRA_SP"]), (std::vector<std::string>{"e2", "e6"}));
    EXPECT_EQ(positions(viewer), (Positions{{100, -50, 0}, {-200, 120, 0}}));

    // The copy: record 4 holds exactly record 2's values.
    auto record = [&](int n) {
        std::map<std::string, std::string> out;
        std::istringstream rows(sql("select key, value from prefs"));
        const std::regex key(R"(([A-Z_]+?)(\d+)(_ID_\d+)?\|(.*))");
        for (std::string line; std::getline(rows, line);) {
            std::smatch m;
            if (std::regex_match(line, m, key) && std::stoi(m[2]) == n) out[m[1].str() + m[3].str()] = m[4];
        }
        return out;
    };
    EXPECT_EQ(pref("numOfHero"), "4");
    EXPECT_EQ(record(4), record(2));
    EXPECT_EQ(record(4).size(), 16u);
    EXPECT_EQ(record(4)["EXTRA_POSX_ID_1"], "-200.0");

    json gallery4 = dump("gallery4.json");
    ASSERT_EQ(gallery4["thumbnails"].size(), 4u);
    json copy = gallery4["thumbnails"][3];
    EXPECT_EQ(copy["id"], 3);
    copy["id"] = 1;
    EXPECT_EQ(copy, gallery4["thumbnails"][1]) << "the newest thumbnail looks like the second";
    Shot before = shot("gallery.png"), after = shot("gallery4.png");
    ASSERT_TRUE(before.ok() && after.ok());
    EXPECT_EQ(after.differingPixels(before, {0, 0, 1920, 1080}) > 0, true) << "a fourth thumbnail is drawn";
}

// The mean colour of r in a screenshot, channel by channel.
std::array<double, 3> meanColour(const Shot& s, Rect r) {
    std::array<double, 3> sum{};
    for (int y = r.y; y < r.y + r.h; ++y)
        for (int x = r.x; x < r.x + r.w; ++x) {
            const SDL_Color c = s.at(x, y);
            sum[0] += c.r, sum[1] += c.g, sum[2] += c.b;
        }
    for (double& v : sum) v /= double(r.w) * r.h;
    return sum;
}

TEST_F(GameE2E, AGalleryThumbnailIsTheViewersLookScaledIntoItsCard) {
    seedOneLookWithStickers();
    e2e::RunResult r = play("gallery_look");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const json at = dump("gallery.json")["lookPictures"];
    ASSERT_EQ(at.size(), 1u) << at;
    const std::vector<double> picture = at[0]["at"].get<std::vector<double>>();
    const double scale = picture[2] / 1920;
    EXPECT_NEAR(picture[3] / 1080, scale, 1e-3) << "the screen's shape";
    Shot gallery = shot("gallery.png"), viewer = shot("viewer.png");
    ASSERT_TRUE(gallery.ok() && viewer.ok());
    // Points of the viewer's screen away from its buttons: the two stickers' middles, the
    // figure's dress and face, and the background on both sides. Each one, averaged over a
    // square of the viewer, is the colour the thumbnail shows at the same place of its picture.
    const struct {
        const char* what;
        int x, y;
    } probes[] = {{"sticker e2", 460, 690}, {"sticker e5", 1410, 340},  {"dress", 960, 600},
                  {"face", 960, 200},       {"street, left", 250, 500}, {"street, right", 1650, 700}};
    const int side = 60, small = int(side * scale + 0.5);
    for (const auto& p : probes) {
        const auto want = meanColour(viewer, {p.x - side / 2, p.y - side / 2, side, side});
        const int tx = int(picture[0] + p.x * scale + 0.5), ty = int(picture[1] + p.y * scale + 0.5);
        const auto got = meanColour(gallery, {tx - small / 2, ty - small / 2, small, small});
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(got[c], want[c], 24) << p.what << ", channel " << c << " at " << tx << "," << ty;
    }
}
