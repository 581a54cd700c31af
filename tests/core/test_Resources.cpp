// Resources: paths stay inside assets/, one path gives one shared image, framed views.
#include <gmock/gmock.h>

#include <map>

#include "EngineFixture.h"
#include "core/Log.h"
#include "core/SvgRootTag.h"

using namespace enginetest;

TEST_F(EngineTest, UnsafeResourcePathsLoadNothing) {
    writeAsset("Deco/dresses/d4.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 600 1200"/>)");
    // The file exists beside Deco, so "Deco\dresses\..\..\secret" would reach it if ".." were
    // followed. A null result there comes from the path being refused, not from a missing file.
    writeAsset("secret.svg", R"(<svg viewBox="0 0 1 1"/>)");
    struct Case {
        const char* path;
        bool loads;
    };
    // Picture paths use single backslashes and carry no extension. The forward-slash spelling is
    // refused even though it matches the file as written above. The last row is well formed but
    // has no file behind it.
    const Case cases[] = {
        {"Deco\\dresses\\d4", true},
        {"Deco\\dresses\\..\\..\\secret", false},
        {"..\\secret", false},
        {"Deco/dresses/d4", false},
        {"\\secret", false},
        {"C:\\secret", false},
        {"Deco\\\\dresses\\d4", false},
        {"Deco\\dresses\\d4\n", false},
        {"Deco\\dresses\\nothere", false},
    };
    for (const Case& c : cases) {
        engine::Log::Capture log;
        auto img = resources->load(c.path);
        EXPECT_EQ(img != nullptr, c.loads) << c.path;
        // A refused path and a missing picture both cost exactly one log line. The fresh Capture
        // in each round keeps the counts apart.
        EXPECT_EQ(log.lines().size(), c.loads ? 0u : 1u) << c.path;
    }
    // The empty item name names no picture, quietly.
    engine::Log::Capture log;
    EXPECT_EQ(resources->load(""), nullptr);
    // A path that ends in its separator has an empty last part, so it is silent like "", while the
    // missing "nothere" above logs a line.
    EXPECT_EQ(resources->load("Deco\\dresses\\"), nullptr);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(EngineTest, OnePathGivesOneSharedNamedImage) {
    writeAsset(
        "Deco/dresses/d4.svg",
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="600" height="1200" viewBox="0 0 600 1200"><rect x="1" y="2" width="3" height="4"/></svg>)");
    auto a = resources->load("Deco\\dresses\\d4");
    auto b = resources->load("Deco\\dresses\\d4");
    ASSERT_TRUE(a);
    // This compares the two pointers, not the contents, so two equal images loaded separately
    // would fail here.
    EXPECT_EQ(a, b);
    EXPECT_EQ(a->name, "d4");
    EXPECT_EQ(a->width, 600);
    EXPECT_EQ(a->height, 1200);

    // No file is written for the Thumb path, so it resolves through this registration alone. The
    // rect is x, y, width, height, which is why the view reports a width of 300 while the source
    // stays 600 wide.
    resources->addFramedView("Thumb\\dresses\\td4", "Deco\\dresses\\d4", {100, 200, 300, 400});
    auto t = resources->load("Thumb\\dresses\\td4");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->name, "td4");
    EXPECT_EQ(t->width, 300);
    std::string text(t->bytes.begin(), t->bytes.end());
    // The view's bytes are the source drawing with the root viewBox replaced: the new box is
    // there, the old one is gone and the shapes inside are untouched.
    EXPECT_THAT(text, ::testing::HasSubstr(R"(viewBox="100 200 300 400")"));
    EXPECT_THAT(text, ::testing::Not(::testing::HasSubstr(R"(viewBox="0 0 600 1200")")));
    EXPECT_THAT(text, ::testing::HasSubstr(R"(<rect x="1" y="2")"));
}

// An SVG that is not whole (empty, no root tag, cut short) loads nothing, with one line the
// first time, as a missing picture does; a whole one loads, trailing blanks and all.
TEST_F(EngineTest, AnSvgThatIsNotWholeLoadsNothingWithOneLine) {
    const std::string whole =
        R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10"><rect width="4" height="4"/></svg>)";
    struct Case {
        const char* name;
        std::string text;
        const char* why;  // null: it loads
    };
    // The first 60 characters of the whole text are exactly its opening tag, up to and including
    // the ">", so that cut leaves a finished tag with nothing after it. Dropping the last two
    // characters leaves "</sv" at the end. A self-closing root needs no closing tag.
    const Case cases[] = {
        {"empty", "", "the file is empty"},
        {"blank", " \n\t\n", "the file is empty"},
        {"no svg tag", "<html><body>hello</body></html>", "it has no <svg> tag"},
        {"cut short", whole.substr(0, 60), "it is cut short before its closing </svg>"},
        {"cut inside the closing tag", whole.substr(0, whole.size() - 2), "it is cut short before its closing </svg>"},
        {"whole", whole + "\n\n", nullptr},
        {"whole and blank", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10"/>)", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = std::string("ui\\") + c.name;
        writeAsset("ui/" + std::string(c.name) + ".svg", c.text);
        engine::Log::Capture log;
        EXPECT_EQ(resources->load(path) != nullptr, c.why == nullptr);
        // The second load is deliberate: the single line expected below covers both calls, so a
        // repeated failure must stay quiet.
        EXPECT_EQ(resources->load(path) != nullptr, c.why == nullptr);
        if (!c.why) {
            EXPECT_TRUE(log.lines().empty());
            continue;
        }
        EXPECT_THAT(log.lines(),
                    ::testing::ElementsAre("Resources: picture \"" + path + "\" cannot be drawn: " + c.why));
    }
}

TEST(SvgRootTag, ReadsTheRootViewBoxAndRewritesTheRootsView) {
    struct Case {
        const char* text;
        std::optional<engine::Rect> box;
    };
    // Commas, runs of blanks, either kind of quote and exponents are accepted: " -10.5, 2e1  100
    // 50 " gives -10.5, 20, 100, 50. There must be exactly four numbers, the attribute name must
    // match as a whole, and a viewBox on an inner element does not count.
    const Case cases[] = {
        {R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 600 1200"/>)", engine::Rect{0, 0, 600, 1200}},
        {R"(<svg viewBox='0,0,200,200'>)", engine::Rect{0, 0, 200, 200}},
        {R"(<svg viewBox = " -10.5, 2e1  100 50 " >)", engine::Rect{-10.5f, 20, 100, 50}},
        {R"(<?xml version="1.0"?><svg
            width="10" viewBox="1 2 3 4">)",
         engine::Rect{1, 2, 3, 4}},
        {R"(<svg data-viewBox="1 2 3 4" viewBox="5 6 7 8">)", engine::Rect{5, 6, 7, 8}},
        {R"(<svg viewBox="0 0 600">)", std::nullopt},
        {R"(<svg viewBox="0 0 a b">)", std::nullopt},
        {R"(<svg viewBox="0 0 600 1200 7">)", std::nullopt},
        {R"(<svg width="5"><g viewBox="0 0 1 1"/></svg>)", std::nullopt},
        {R"(<svgx viewBox="0 0 1 1">)", std::nullopt},
        // A '>' inside a value does not end the tag; a value left open never ends it.
        {R"(<svg data-x="a>b" viewBox="1 2 3 4">)", engine::Rect{1, 2, 3, 4}},
        {R"(<svg viewBox="1 2 3 4" data-x="a>)", std::nullopt},
        // Not numbers of a drawing, or a size below nothing: no view box.
        {R"(<svg viewBox="0 0 inf 10">)", std::nullopt},
        {R"(<svg viewBox="0 nan 10 10">)", std::nullopt},
        {R"(<svg viewBox="0 0 -10 10">)", std::nullopt},
        {"no drawing", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(engine::SvgRootTag::viewBox(c.text), c.box) << c.text;

    using engine::SvgRootTag;
    const std::string drawing =
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="600" viewBox="0 0 600 1200" preserveAspectRatio="xMidYMid"><rect width="3"/></svg>)";
    // The old viewBox, width and preserveAspectRatio are dropped before the new ones go in at the
    // end of the tag, because XML forbids an attribute given twice. The inner rect keeps its own
    // width. The size 91 by 92 differs from the view's 300 by 400, so mixing them up would show.
    EXPECT_EQ(
        SvgRootTag::withView(drawing, {10, 20, 300, 400}, 91, 92, SvgRootTag::Aspect::Stretch),
        R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="10 20 300 400" width="91" height="92" preserveAspectRatio="none"><rect width="3"/></svg>)");
    EXPECT_EQ(SvgRootTag::withView(R"(<svg viewBox="0 0 1 1"/>)", {0, 0, 2.5f, 1}, 2.5f, 1, SvgRootTag::Aspect::Keep),
              R"(<svg viewBox="0 0 2.5 1" width="2.5" height="1"/>)");
    EXPECT_EQ(SvgRootTag::withView("no drawing", {0, 0, 1, 1}, 1, 1, SvgRootTag::Aspect::Keep), "no drawing");
    // The whole tag is rewritten, past a '>' inside a value.
    EXPECT_EQ(
        SvgRootTag::withView(R"(<svg fill="a>b" width="9"><g/></svg>)", {0, 0, 2, 1}, 2, 1, SvgRootTag::Aspect::Keep),
        R"(<svg fill="a>b" viewBox="0 0 2 1" width="2" height="1"><g/></svg>)");
}

namespace {

// Assets held in memory, with every path the engine asks for written down.
class RecordingReader final : public engine::AssetReader {
public:
    std::map<std::string, std::string> files;
    mutable std::vector<std::string> asked;
    std::optional<std::vector<unsigned char>> read(std::string_view path) const override {
        // Noted before the lookup, so that requests for files that are not there are recorded too.
        asked.emplace_back(path);
        auto it = files.find(std::string(path));
        if (it == files.end()) return std::nullopt;
        return std::vector<unsigned char>(it->second.begin(), it->second.end());
    }
    const std::string& root() const override { return root_; }

private:
    std::string root_ = "memory";
};

}  // namespace

TEST(Resources, ReadsEveryAssetThroughItsReaderByRelativePath) {
    auto owned = std::make_unique<RecordingReader>();
    // Taken before the move below, which leaves the owning pointer empty; the reader itself lives
    // on inside resources.
    RecordingReader& reader = *owned;
    // The length is given because the text holds zero bytes, and a plain C string would end at the
    // first one. These 24 bytes are the whole file, so format and size must be found without any
    // pixel data.
    reader.files["Deco/bg/bk1.png"] = std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x10\0\0\0\x08", 24);
    reader.files["scenes/Menu.json"] = "{}";
    engine::Resources resources(std::move(owned));
    EXPECT_EQ(resources.assetsDir(), "memory");

    auto bg = resources.load("Deco\\bg\\bk1");
    ASSERT_NE(bg, nullptr);
    EXPECT_EQ(bg->format, engine::ImageFormat::Png);
    EXPECT_EQ(bg->width, 16);
    EXPECT_EQ(bg->height, 8);
    // One backslash path turns into two forward-slash requests, the .svg first and the .png once
    // that is not found. This is checked before the readText calls, which would add to the list.
    EXPECT_THAT(reader.asked, ::testing::ElementsAre("Deco/bg/bk1.svg", "Deco/bg/bk1.png"));
    EXPECT_EQ(resources.readText("scenes/Menu.json"), "{}");
    EXPECT_EQ(resources.readText("scenes/Gone.json"), std::nullopt);
}
