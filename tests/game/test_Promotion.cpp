// The promotion descriptor fetched over loopback from a server of the test's own, its boolean
// rule, the retry after a failed download, and the review button it switches on.
#include <gmock/gmock.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "GameHarness.h"
#include "LoopbackHttpServer.h"
#include "desktop/CurlWebClient.h"
#include "game/Automation.h"
#include "game/rewards/Kel_ConfigJson.h"
#include "game/state/GameData.h"

using namespace gametest;
using game::Kel_ConfigJson;
using testhttp::LoopbackHttpServer;

namespace {

// Runs frames, as the game does, until done() or a few seconds of real time have passed.
bool runUntil(GameHarness& h, const std::function<bool()>& done, double seconds = 5) {
    // The deadline uses real time because the download runs over a real socket, while the frames
    // advance the game. done() is asked before the clock, so a condition that already holds
    // succeeds even with no time left.
    auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        h.frames(1);
        // The short sleep leaves the server time to answer and keeps the loop from spinning.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// The main menu, with the descriptor's request timing out after `timeout` seconds.
std::string menuWithTimeout(double timeout) {
    std::ifstream in(std::string(GLIMMER_ASSETS_DIR) + "/scenes/MainMenu.json");
    std::stringstream text;
    text << in.rdbuf();
    std::string scene = text.str();
    // The scene must contain this text exactly, spacing and comma included. The new member goes in
    // right behind the comma and brings its own, so a timeout of 0.4 gives "type":
    // "Kel_ConfigJson", "timeoutSeconds": 0.400000, and the JSON stays valid.
    const std::string key = "\"type\": \"Kel_ConfigJson\",";
    scene.insert(scene.find(key) + key.size(), " \"timeoutSeconds\": " + std::to_string(timeout) + ",");
    return scene;
}

// A server, a game and a log capture for one test. Members are destroyed in reverse order, so the
// game and its web client are gone before the server they talk to. Keep server declared ahead of
// h.
struct Promo {
    explicit Promo(LoopbackHttpServer::Answer answer) : server(std::move(answer)) {
        // A real curl client is put into the harness's services, so that status codes, timeouts
        // and the size limit come from actual transfers.
        h.services().web = std::make_unique<platform::CurlWebClient>();
        Kel_ConfigJson::run().urlOverride = server.url();  // in the harness's context, for its run only
    }
    // Loads the main menu and plays until its download has ended.
    void loadMenu(double timeout = 10) {
        // Lines of an earlier download would satisfy the wait below at once, which matters to
        // tests that call this twice.
        log.clear();
        ASSERT_TRUE(h.engine().loadSceneFromText("MainMenu", menuWithTimeout(timeout), "MainMenu.json"));
        ASSERT_TRUE(runUntil(
            h,
            [&] {
                // A download ends in one of three ways: the transfer failed, the body gave a
                // value, or the body could not be read. A load that logs none of them fails here
                // after timeout + 5 seconds, later than the download's own timeout.
                return log.containsPart("CrossPromo: WWW error: ") || log.containsPart("EnableReviewReward is ") ||
                       log.containsPart("CrossPromo: the descriptor could not be read");
            },
            timeout + 5))
            << "no end of the download in the log";
    }
    LoopbackHttpServer server;
    GameHarness h;
    engine::Log::Capture log;
};

// deep(2) gives {"EnableReviewReward": [[]]}. With 30,000 levels the text is 60,024 bytes, still
// below the limit of 65,536, so the nesting is tested and not the size.
std::string deep(size_t levels) {
    return "{\"EnableReviewReward\": " + std::string(levels, '[') + std::string(levels, ']') + "}";
}

// The body is valid JSON that says true, so only its length can keep the reward off. The padding
// of 70,000 bytes is over the limit by itself.
std::string big(size_t bytes) { return "{\"EnableReviewReward\": true, \"pad\": \"" + std::string(bytes, 'x') + "\"}"; }

}  // namespace

// One row of the table below. The answer is a status, a body and an optional flag that leaves the
// request unanswered, and timeout is the number of seconds given to the menu's request.
struct DescriptorCase {
    const char* name;
    LoopbackHttpServer::Answer answer;
    double timeout;
    bool on;           // the review reward is on afterwards
    std::string line;  // the log line that ends the download
    bool triesAgain;   // a later object of this run downloads again
};

// gtest finds this overload by the argument's type and prints the case's name where it would
// otherwise print the bytes of the struct.
void PrintTo(const DescriptorCase& c, std::ostream* os) { *os << c.name; }

class Descriptor : public ::testing::TestWithParam<DescriptorCase> {};

TEST_P(Descriptor, BodyOrFailureDecidesTheReviewReward) {
    const DescriptorCase& c = GetParam();
    Promo p(c.answer);
    p.loadMenu(c.timeout);
    EXPECT_TRUE(p.log.containsPart(c.line)) << c.line;
    EXPECT_EQ(Kel_ConfigJson::run().bCanGotoLink, c.on);
    // AdShown marks the download as done for this run. It must stay false after a failed transfer,
    // or a later menu would not try again.
    EXPECT_EQ(Kel_ConfigJson::run().AdShown, !c.triesAgain);
    // rfind from position 0 tests for a prefix. Only a failed transfer starts this way: a body
    // that is not valid JSON still counts as downloaded, and so is not fetched again.
    const bool downloaded = c.line.rfind("CrossPromo: WWW error: ", 0) != 0;
    EXPECT_EQ(p.log.contains("CrossPromo: Descriptor downloaded"), downloaded);
    // One menu makes one request, even when it fails: the retry belongs to the next load.
    EXPECT_EQ(p.server.requests(), 1);
}

// kUnreadable is only the beginning of a line, and the cases that use it add the reason.
const std::string kTrue = "EnableReviewReward is True", kFalse = "EnableReviewReward is False",
                  kUnreadable = "CrossPromo: the descriptor could not be read: ";

// GCC 12 optimizing takes the cases' texts, copied into the name generator that gtest makes of this
// table, for possibly uninitialized (-Wmaybe-uninitialized): they are all initialized.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
INSTANTIATE_TEST_SUITE_P(
    Game, Descriptor,
    ::testing::Values(
        DescriptorCase{"BareTrue", {200, R"({"EnableReviewReward": true})"}, 10, true, kTrue, false},
        DescriptorCase{"UpperCaseText", {200, R"({"EnableReviewReward": "TRUE"})"}, 10, true, kTrue, false},
        DescriptorCase{"NumberOne", {200, R"({"EnableReviewReward": 1})"}, 10, true, kTrue, false},
        DescriptorCase{"NumberZeroIsAnyOtherText", {200, R"({"EnableReviewReward": 0})"}, 10, true, kTrue, false},
        DescriptorCase{"NullIsAnyOtherText", {200, R"({"EnableReviewReward": null})"}, 10, true, kTrue, false},
        DescriptorCase{"BareFalse", {200, R"({"EnableReviewReward": false})"}, 10, false, kFalse, false},
        DescriptorCase{"FalseWithSpaces", {200, R"({"EnableReviewReward": "  False "})"}, 10, false, kFalse, false},
        DescriptorCase{"EmptyText", {200, R"({"EnableReviewReward": ""})"}, 10, false, kFalse, false},
        DescriptorCase{"SpacesOnlyAreAnyOtherText", {200, R"({"EnableReviewReward": "   "})"}, 10, true, kTrue, false},
        DescriptorCase{"EmptyObject", {200, "{}"}, 10, false, kFalse, false},
        // Written out, a value nested this deep would go down its 30,000 levels on the stack.
        DescriptorCase{"DeeplyNestedValueIsAnyOtherText", {200, deep(30000)}, 10, true, kTrue, false},
        DescriptorCase{
            "Malformed", {200, R"({"EnableReviewReward": tru)"}, 10, false, kUnreadable + "not valid JSON", false},
        DescriptorCase{"AnArray",
                       {200, R"([{"EnableReviewReward": true}])"},
                       10,
                       false,
                       kUnreadable + "a JSON array, not an object",
                       false},
        DescriptorCase{"NotFound", {404, "{}"}, 10, false, "CrossPromo: WWW error: HTTP 404", true},
        // Only a success answer is the document, whatever body another answer carries.
        DescriptorCase{"SwitchingProtocols",
                       {101, R"({"EnableReviewReward": true})"},
                       10,
                       false,
                       "CrossPromo: WWW error: HTTP 101",
                       true},
        DescriptorCase{"MultipleChoices",
                       {300, R"({"EnableReviewReward": true})"},
                       10,
                       false,
                       "CrossPromo: WWW error: HTTP 300",
                       true},
        DescriptorCase{"LastOfTheRedirections",
                       {399, R"({"EnableReviewReward": true})"},
                       10,
                       false,
                       "CrossPromo: WWW error: HTTP 399",
                       true},
        DescriptorCase{"Created", {201, R"({"EnableReviewReward": true})"}, 10, true, kTrue, false},
        DescriptorCase{"NoAnswer", {200, "", true}, 0.4, false, "CrossPromo: WWW error: Operation timed out", true},
        DescriptorCase{"OverSixtyFourKiB",
                       {200, big(70000)},
                       10,
                       false,
                       "CrossPromo: WWW error: the document is longer than 65536 bytes",
                       true}),
    [](const ::testing::TestParamInfo<DescriptorCase>& i) { return std::string(i.param.name); });
#pragma GCC diagnostic pop

TEST(Promotion, ASuccessfulDownloadIsNotRepeatedInTheRun) {
    Promo p({200, R"({"EnableReviewReward": true})"});
    p.loadMenu();
    // Leaving and loading the menu again makes a new object, which has to learn from the state of
    // the run that the descriptor is already there.
    ASSERT_TRUE(p.h.load("CharSelect"));
    ASSERT_TRUE(p.h.load("MainMenu"));
    p.h.wait(0.5);
    EXPECT_EQ(p.server.requests(), 1);
    EXPECT_TRUE(Kel_ConfigJson::run().bCanGotoLink);
}

TEST(Promotion, AFailedDownloadIsTriedAgainWhenTheMenuLoadsAgain) {
    Promo p({500, "{}"});
    p.loadMenu();
    EXPECT_TRUE(p.log.contains("CrossPromo: WWW error: HTTP 500"));
    // loadMenu cleared the log first, so its return shows that a second failure was logged, and
    // the server's count confirms the second request.
    p.loadMenu();
    EXPECT_EQ(p.server.requests(), 2);
}

TEST(Promotion, ADownloadCutShortByLeavingTheMenuIsTriedAgain) {
    Promo p({200, "", true});
    // A plain load and not loadMenu, since this request gets no answer and no end of it would be
    // logged.
    ASSERT_TRUE(p.h.load("MainMenu"));
    // Leaving before the server has the request would test nothing, and the second load would then
    // bring the count to 1, not 2.
    ASSERT_TRUE(runUntil(p.h, [&] { return p.server.requests() == 1; }));
    ASSERT_TRUE(p.h.load("CharSelect"));  // the download goes with the menu, unanswered
    EXPECT_FALSE(Kel_ConfigJson::run().AdShown);
    ASSERT_TRUE(p.h.load("MainMenu"));
    EXPECT_TRUE(runUntil(p.h, [&] { return p.server.requests() == 2; }));
}

TEST(Promotion, TheReviewButtonShowsOnlyWhileTheRewardIsOnAndUnlocksThePickedCharacter) {
    Promo p({200, R"({"EnableReviewReward": "true"})"});
    ASSERT_TRUE(p.h.load("CharSelect"));  // before the descriptor: no review button
    // Characters count from 0, so this badge belongs to the fourth, the one whose entry turns true
    // further down.
    auto badge = game::resolveTarget(p.h.engine(), "freebadge:3");
    ASSERT_TRUE(badge && *badge);
    p.h.tap(*badge);
    engine::Node* review = p.h.engine().sceneRoot()->find("popupFreeUnlock/panel/btnReview");
    ASSERT_NE(review, nullptr);
    EXPECT_FALSE(review->activeInHierarchy());
    // The handler cannot be reached while its button is hidden, so no link is opened here either.
    // The list of links below would show a second one.
    EXPECT_FALSE(p.h.press("GotoLink"));
    p.h.wait(1);
    // With the popup at rest and the reward off, nothing asks for another frame.
    EXPECT_EQ(p.h.engine().nextDueIn(), engine::Component::kNever) << "the open popup keeps the game awake";
    Kel_ConfigJson::run().bCanGotoLink = true;  // as a download finishing meanwhile leaves it
    // The wait changes from never to 0 although no input came. Without this the button would
    // appear only at the next frame drawn for some other reason.
    EXPECT_EQ(p.h.engine().nextDueIn(), 0) << "the button is due to show";
    p.h.frames(1);
    EXPECT_TRUE(review->activeInHierarchy());
    // The flag is put back, so that the second half depends on the real download alone.
    Kel_ConfigJson::run().bCanGotoLink = false;
    p.h.frames(1);

    p.loadMenu();
    ASSERT_TRUE(p.h.load("CharSelect"));
    p.h.wait(0.5);
    p.h.tap(*game::resolveTarget(p.h.engine(), "freebadge:3"));
    ASSERT_TRUE(p.h.press("GotoLink"));
    EXPECT_THAT(p.h.services().urls, ::testing::ElementsAre("market://details?id=com.glimmersquad.game"));
    EXPECT_TRUE(p.log.contains("market://details?id=com.glimmersquad.game"));
    game::GameData* gd = game::GameData::Instance();
    // The first two characters were open before, and the picked one at index 3 is added. The
    // stored key carries the same index.
    EXPECT_THAT(gd->charUnLock, ::testing::ElementsAre(true, true, false, true, false, false));
    EXPECT_TRUE(gd->useFreeLock);
    EXPECT_EQ(p.h.prefs().getInt("charUnLock3"), 1);
    EXPECT_FALSE(p.h.field("popupFreeUnlock")->activeSelf());
}

TEST(Promotion, TheReviewLinkWithNoCharacterPickedOpensTheStoreAndUnlocksNothing) {
    Promo p({200, R"({"EnableReviewReward": true})"});
    p.loadMenu();
    ASSERT_TRUE(p.h.load("CharSelect"));
    // Called directly, with no badge tapped before it, so no character is waiting to be unlocked.
    // The link still opens, and the free unlock is not used up.
    Kel_ConfigJson::GotoLink(p.h.engine());
    EXPECT_EQ(p.h.services().urls.size(), 1u);
    EXPECT_THAT(game::GameData::Instance()->charUnLock, ::testing::ElementsAre(true, true, false, false, false, false));
    EXPECT_FALSE(game::GameData::Instance()->useFreeLock);
}
