// The store after kills at random moments: no look counted without its keys, no payment
// without its unlock, and a deletion whole or not at all.
#include "GameE2E.h"

using namespace gamee2e;

namespace {

// What is torn in the store's looks 1 to count, each of them character 1's outfit with three
// stickers (gallery_saves.autoplay), and of the look after them: a key that is missing from a
// counted look, or one of a look that is not counted. Empty when every counted look is whole.
std::vector<std::string> tornLooks(const std::set<std::string>& keys, int count) {
    std::vector<std::string> torn;
    for (int rec = 1; rec <= count; ++rec) {
        const std::string r = std::to_string(rec);
        for (const char* word : {"BODY", "PANT", "SHOE", "SHIRT", "BAG", "HAIR", "BG", "EXTRA_CT"})
            if (!keys.count(word + r)) torn.push_back(word + r + " of a counted look is missing");
        for (int i = 0; i < 3; ++i)
            for (const char* word : {"EXTRA_SP", "EXTRA_POSX", "EXTRA_POSY", "EXTRA_POSZ"})
                if (!keys.count(word + r + "_ID_" + std::to_string(i)))
                    torn.push_back(word + r + "_ID_" + std::to_string(i) + " of a counted look is missing");
    }
    const std::string next = std::to_string(count + 1);
    for (const char* word : {"BODY", "BG", "EXTRA_CT", "EXTRA_SP"})
        if (keys.count(word + next) || keys.count(word + next + "_ID_0"))
            torn.push_back(word + next + " of an uncounted look");
    return torn;
}

}  // namespace

TEST_F(GameE2E, KilledDuringRepeatedGallerySavesTheStoreNeverCountsALookWithoutItsKeys) {
    // The dressing road once, then the save block over and over.
    std::ifstream in(std::string(GLIMMER_GAME_SCRIPTS) + "/gallery_saves.autoplay");
    std::stringstream text;
    text << in.rdbuf();
    std::string script = text.str();
    const std::string block = script.substr(script.find("click field:btnSave"));
    for (int i = 0; i < 300; ++i) script += block;
    std::ofstream(dir_ / "saves.autoplay") << script;
    fs::create_directories(dir_ / "game");
    seed({});  // the table, so the store can be read from the start

    auto count = [&] {
        std::string v = pref("numOfHero");
        return v.empty() ? 0 : std::atoi(v.c_str());
    };
    std::srand(static_cast<unsigned>(getpid()));
    int stored = 0;
    for (int run = 0; run < 4; ++run) {
        const e2e::Started game = e2e::start(GLIMMER_BINARY, dir_ / "game",
                                             {"--headless", "--data-dir", (dir_ / "data").string(), "--scene",
                                              "CharSelect", "--autoplay", (dir_ / "saves.autoplay").string()});
        // Kill it a random moment after it has kept a look of this run, anywhere in a save's cycle.
        for (int i = 0; i < 1200 && count() <= stored; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
        std::this_thread::sleep_for(std::chrono::milliseconds(std::rand() % 900));
        kill(game.pid, SIGKILL);
        e2e::RunResult r = e2e::finish(game);
        ASSERT_EQ(r.exitCode, -1) << "the game ended before it was killed\n" << r.err;

        const int n = count();
        EXPECT_GT(n, stored) << "run " << run << " kept no look";
        stored = n;
        std::set<std::string> keys;
        std::istringstream rows(sql("select key from prefs"));
        for (std::string k; std::getline(rows, k);) keys.insert(k);
        EXPECT_EQ(tornLooks(keys, n), std::vector<std::string>{});
    }
}

namespace {

// A component of that type anywhere in a scene or prefab file.
const json* findComponent(const json& node, const std::string& type) {
    if (node.is_object()) {
        if (node.value("type", "") == type) return &node;
        for (const auto& [k, v] : node.items())
            if (const json* c = findComponent(v, type)) return c;
    } else if (node.is_array()) {
        for (const auto& v : node)
            if (const json* c = findComponent(v, type)) return c;
    }
    return nullptr;
}

// A lockable category as the session script opens it: its panel's button, its panel, the first item
// that the catalogue keeps locked, its key and its price.
struct Lockable {
    const char* type;
    const char* button;
    const char* panel;
    const char* key;
    const char* price;
    int firstLocked = -1;
};

// The local date-time text one day after `text` ("YYYY-MM-DD HH:MM:SS").
std::string dayAfter(const std::string& text) {
    std::tm t{};
    std::istringstream in(text);
    in >> std::get_time(&t, "%Y-%m-%d %H:%M:%S");
    std::time_t secs = timegm(&t) + 24 * 60 * 60;
    std::tm next{};
    gmtime_r(&secs, &next);
    char out[32];
    std::strftime(out, sizeof out, "%Y-%m-%d %H:%M:%S", &next);
    return out;
}

}  // namespace

// Sessions of payments, unlocks, daily claims and gallery saves, each run killed with SIGKILL
// at a random moment: after every kill, each payment stands with its unlock and each unlock
// with its payment (the balance is the start plus the claims that landed minus the price of
// every unlock in the store), a claim moved the date, the step and the coins together, and no
// counted look is torn. GLIMMER_KILL_RUNS sets the runs per session (docs/durability.md).
class DurabilityE2E : public GameE2E, public ::testing::WithParamInterface<int> {};

TEST_P(DurabilityE2E, KilledAtRandomMomentsTheStoreHoldsNoPaymentWithoutItsUnlockAndNoTornLook) {
    const int session = GetParam();
    const char* runsWanted = std::getenv("GLIMMER_KILL_RUNS");
    const int runs = runsWanted && std::atoi(runsWanted) > 0 ? std::atoi(runsWanted) : 6;
    const json prices = *findComponent(assetFile("prefabs/Bootstrap.json"), "GameDataObj");
    const std::vector<int> rewards = (*findComponent(assetFile("scenes/MainMenu.json"), "Kel_DailyReward"))["Reward"];
    const json catalog = assetFile("catalog.json");
    std::vector<Lockable> garments = {{"DRESS", "btnDress", "svDress", "unlockDress", "price_Dress"},
                                      {"SHIRT", "btnShirt", "svShirt", "unlockShirt", "price_Shirt"},
                                      {"PANT", "btnPant", "svPant", "unlockPant", "price_Pant"},
                                      {"SHOE", "btnShoe", "svShoe", "unlockShoe", "price_Shoe"}};
    std::vector<Lockable> accessories = {{"HAIR", "btnHair", "svHair", "unlockHair", "price_Hair"},
                                         {"BAG", "btnBag", "svBag", "unlockBag", "price_Bag"},
                                         {"NECKLACE", "btnNecklace", "svNecklace", "unlockNecklace", "price_Necklace"},
                                         {"EXTRA", "btnExtra", "svExtra", "unlockExtra", "price_Extra"}};
    for (auto* list : {&garments, &accessories})
        for (Lockable& l : *list) {
            const json& items = catalog["categories"][l.type]["items"];
            for (size_t i = 0; i < items.size() && l.firstLocked < 0; ++i)
                if (!items[i]["free"].get<bool>()) l.firstLocked = int(i);
        }
    const int characters = int(catalog["characters"].size());

    // Each session starts with its own balance, so that payments land in its first runs and
    // are refused for want of coins in others.
    const int start = 1000 + 350 * session;
    seed({{"coin", start}});
    fs::create_directories(dir_ / "game");
    const std::string firstDay = "2026-03-02 10:00:00";
    std::mt19937 random(std::random_device{}());
    const unsigned seedUsed = random();
    random.seed(seedUsed);
    SCOPED_TRACE("kill moments from seed " + std::to_string(seedUsed));

    int claimed = 0, claims = 0, kills = 0, paymentChecks = 0, lookChecks = 0, torn = 0, paid = 0, counted = 0;
    double longest = 3.0;  // seconds a whole run takes, as far as seen
    for (int run = 0; run < runs; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        std::map<std::string, std::string> before;
        {
            std::istringstream rows(sql("select key, value from prefs"));
            for (std::string line; std::getline(rows, line);)
                before[line.substr(0, line.find('|'))] = line.substr(line.find('|') + 1);
        }
        auto stored = [&](const std::map<std::string, std::string>& m, const std::string& k) {
            auto it = m.find(k);
            return it == m.end() ? 0 : std::atoi(it->second.c_str());
        };
        // A day after the last claim, so the reward is on offer (none on the first start).
        const bool offer = before.count("PlayDate") > 0;
        const std::string now = offer ? dayAfter(before["PlayDate"]) : firstDay;
        std::string script = "wait 1\n";
        if (offer) script += "click handler:GiveReward\nwait 0.3\n";
        // The balance as the run goes: an Unlock it cannot pay leaves its popup open, to be closed.
        int balance = stored(before, "coin") + (offer ? rewards[size_t(stored(before, "RewardCount"))] : 0);
        auto unlock = [&](int price) {
            std::string s = "click handler:OnButtonUnlock\nwait 0.5\n";
            if (balance < price) return s + "click handler:OnButtonClosePopup\nwait 0.5\n";
            balance -= price;
            return s;
        };
        script += "click field:btnPlay\nwait 1.2\nexpect-scene CharSelect\n";
        for (int c = 2; c < characters; ++c)
            if (!stored(before, "charUnLock" + std::to_string(c)))
                script += "click char:" + std::to_string(c) + "\nwait 0.5\n" + unlock(prices["price_Hero"].get<int>());
        script += "click char:1\nwait 1\nexpect-scene GarbSelect\n";
        auto tryUnlocks = [&](const std::vector<Lockable>& list) {
            for (const Lockable& l : list) {
                if (stored(before, l.key)) continue;
                script += std::string("click field:") + l.button + "\nwait 0.8\n";
                // An item below the panel's first rows: the panel dragged up to reach it.
                if (l.firstLocked >= 5) script += std::string("drag field:") + l.panel + " 0 -500\nwait 0.3\n";
                script += std::string("click item:") + l.type + ":" + std::to_string(l.firstLocked) + "\nwait 0.5\n" +
                          unlock(prices[l.price].get<int>()) + "click field:" + l.button + "\nwait 0.8\n";
            }
        };
        tryUnlocks(garments);
        script += "click field:btnNext\nwait 1\nexpect-scene AcceSelect\n";
        tryUnlocks(accessories);
        // Three stickers from the top of their panel (where an unlock above may have left it dragged).
        script +=
            "click field:btnExtra\nwait 0.8\ndrag field:svExtra 0 500\nwait 0.3\n"
            "click item:EXTRA:0\nclick item:EXTRA:1\nclick item:EXTRA:2\n"
            "click field:btnNext\nwait 0.6\nexpect-scene Completed\n";
        for (int i = 0; i < 6; ++i)
            script +=
                "click field:btnSave\nwait 0.3\nclick handler:OnButtonSaveGallery\nwait 0.2\n"
                "click handler:OnButtonOK\nwait 0.35\n";
        std::ofstream(dir_ / "session.autoplay") << script;

        const auto began = std::chrono::steady_clock::now();
        const e2e::Started game = e2e::start(GLIMMER_BINARY, dir_ / "game",
                                             {"--headless", "--data-dir", (dir_ / "data").string(), "--pictures-dir",
                                              (dir_ / "pictures").string(), "--now", now, "--ads", "empty",
                                              "--autoplay", (dir_ / "session.autoplay").string()});
        e2e::Child child(game.pid);
        // Where the kill lands: anywhere in the run, or a moment after the first payment (or
        // the first look) of this run has landed, amid the ones that follow it. Payments get
        // half of the kills while some are still to be made.
        enum class Aim { Anywhere, Payment, Look };
        const bool toPay = script.find("OnButtonUnlock") != std::string::npos;
        const int roll = std::uniform_int_distribution<int>(0, 3)(random);
        const Aim aim = toPay && roll < 2 ? Aim::Payment : roll % 2 == 0 ? Aim::Look : Aim::Anywhere;
        int code = -2;
        if (aim != Aim::Anywhere) {
            const std::string landed =
                aim == Aim::Payment
                    ? "select count(*) from prefs where value = 1 and (key like 'unlock%' or (key like 'charUnLock%' "
                      "and key not in ('charUnLock0', 'charUnLock1')))"
                    : "select coalesce((select value from prefs where key = 'numOfHero'), 0)";
            const std::string was = sql(landed);
            for (int i = 0; i < int(longest * 40) && code == -2 && sql(landed) == was; ++i) code = child.wait(0);
        }
        if (code == -2)
            code = child.wait(
                std::uniform_real_distribution<double>(0.0, aim != Aim::Anywhere ? 0.8 : longest)(random));
        if (code == -2) {
            kill(game.pid, SIGKILL);
            code = child.wait(10);
            ++kills;
        } else {
            longest = std::max(longest,
                               std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count());
            ASSERT_EQ(code, 0) << "the session's script failed\n" << e2e::readText(game.errFile);
        }

        ASSERT_EQ(sql("pragma integrity_check"), "ok\n");
        std::map<std::string, std::string> after;
        std::set<std::string> keys;
        {
            std::istringstream rows(sql("select key, value from prefs"));
            for (std::string line; std::getline(rows, line);) {
                after[line.substr(0, line.find('|'))] = line.substr(line.find('|') + 1);
                keys.insert(line.substr(0, line.find('|')));
            }
        }
        // The claim: the date, the next step and the coins, all or none.
        const int step = stored(before, "RewardCount");
        if (offer && after["PlayDate"] != before["PlayDate"]) {
            EXPECT_EQ(after["PlayDate"].substr(0, 10), now.substr(0, 10));
            EXPECT_EQ(stored(after, "RewardCount"), (step + 1) % 5) << "a claim without its next step";
            claimed += rewards[size_t(step)];
            ++claims;
        } else {
            EXPECT_EQ(stored(after, "RewardCount"), step) << "a step without its claim";
        }
        // Every unlock in the store was paid for, and nothing else was.
        int spent = 0;
        paid = 0;
        for (int c = 2; c < characters; ++c)
            if (stored(after, "charUnLock" + std::to_string(c))) spent += prices["price_Hero"].get<int>(), ++paid;
        for (auto* list : {&garments, &accessories})
            for (const Lockable& l : *list)
                if (stored(after, l.key)) spent += prices[l.price].get<int>(), ++paid;
        const int coins = stored(after, "coin");
        EXPECT_EQ(coins, start + claimed - spent)
            << "start " << start << ", claims " << claimed << ", unlocks " << spent;
        torn += coins != start + claimed - spent;
        paymentChecks += paid;
        // Every counted look whole.
        counted = stored(after, "numOfHero");
        const std::vector<std::string> tornNow = tornLooks(keys, counted);
        EXPECT_EQ(tornNow, std::vector<std::string>{});
        torn += int(tornNow.size());
        lookChecks += counted;
    }
    EXPECT_GT(kills, 0) << "no run was killed";
    EXPECT_EQ(torn, 0);
    // The figure of docs/durability.md, summed over the sessions.
    std::cout << "durability: session " << session << ": " << runs << " runs, " << kills << " killed; " << claims
              << " claims (" << claimed << " coins), " << paid << " paid unlocks and " << counted
              << " counted looks at the end; " << paymentChecks << " payment and " << lookChecks
              << " look checks after the runs; " << torn << " torn\n";
}

INSTANTIATE_TEST_SUITE_P(Sessions, DurabilityE2E, ::testing::Range(0, 4));

namespace {

// Every key of the store with its value, as the sqlite3 tool prints them.
std::map<std::string, std::string> storeRows(const std::string& rows) {
    std::map<std::string, std::string> out;
    std::istringstream in(rows);
    for (std::string line; std::getline(in, line);)
        out[line.substr(0, line.find('|'))] = line.substr(line.find('|') + 1);
    return out;
}


}  // namespace

// A gallery of 4,000 looks (one to three stickers each, so the records above a deleted one
// change shape as they move down), a look near its start deleted in the viewer in each run,
// the run killed with SIGKILL at a random moment: after every kill the store is the list of
// before the delete or the list after it, each whole, never a mix (docs/durability.md).
TEST_F(DurabilityE2E, KilledWhileALookIsDeletedTheStoreHoldsTheOldListOrTheNewOneWhole) {
    const char* runsWanted = std::getenv("GLIMMER_KILL_RUNS");
    const int runs = runsWanted && std::atoi(runsWanted) > 0 ? std::atoi(runsWanted) : 5;
    constexpr int kLooks = 4000;
    const std::string looks = "with recursive n(i) as (select 1 union all select i + 1 from n where i < " +
                              std::to_string(kLooks) + "), x(e) as (select 0 union all select 1 union all select 2) ";
    sql("create table if not exists prefs(key TEXT PRIMARY KEY NOT NULL, value NOT NULL);" + looks +
        "insert into prefs select 'BODY' || i, 'body' || (1 + i % 6) from n"
        " union all select 'SHIRT' || i, 'sh' || (1 + i % 8) from n"
        " union all select 'PANT' || i, 'p' || (1 + i % 8) from n"
        " union all select 'HAIR' || i, 'h' || (1 + i % 10) from n"
        " union all select 'BG' || i, 'bk' || (1 + i % 6) from n"
        " union all select 'EXTRA_CT' || i, 1 + i % 3 from n"
        " union all select 'EXTRA_SP' || i || '_ID_' || e, 'e' || (1 + (i + e) % 12) from n, x where e <= i % 3"
        // The look's own number, so that a look moved to another number is told apart.
        " union all select 'EXTRA_POSX' || i || '_ID_' || e, i + 0.5 from n, x where e <= i % 3"
        " union all select 'EXTRA_POSY' || i || '_ID_' || e, -1.0 * e from n, x where e <= i % 3"
        " union all select 'EXTRA_POSZ' || i || '_ID_' || e, 0.0 from n, x where e <= i % 3;"
        "insert into prefs values('numOfHero', " +
        std::to_string(kLooks) + ");");
    fs::create_directories(dir_ / "game");
    std::mt19937 random(std::random_device{}());
    const unsigned seedUsed = random();
    random.seed(seedUsed);
    SCOPED_TRACE("kill moments from seed " + std::to_string(seedUsed));

    int kills = 0, oldWhole = 0, newWhole = 0, torn = 0;
    double whole = 0;  // seconds the first run took
    // Until a run has been killed, at most twice as many runs as were asked for.
    for (int run = 0; run < runs || (kills == 0 && run < 2 * runs); ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        const std::map<std::string, std::string> before = storeRows(sql("select key, value from prefs"));
        const int look = std::uniform_int_distribution<int>(1, 10)(random);
        std::ofstream(dir_ / "delete.autoplay") << "wait 1\nclick field:btnGallery\nwait 1\nclick look:" << look - 1
                                                << "\nwait 1\nexpect-scene ShowHero\nclick field:btnDelete\nwait 0.6\n"
                                                   "click handler:OnButtonDeleteYes\nwait 1\nexpect-scene Gallery\n";
        const auto began = std::chrono::steady_clock::now();
        const e2e::Started game = e2e::start(GLIMMER_BINARY, dir_ / "game",
                                             {"--headless", "--data-dir", (dir_ / "data").string(), "--pictures-dir",
                                              (dir_ / "pictures").string(), "--ads", "empty", "--autoplay",
                                              (dir_ / "delete.autoplay").string()});
        e2e::Child child(game.pid);
        // The first run plays to its end, to time it; the later ones are killed late in theirs,
        // where most of the time goes on the delete, or a little after their end.
        const int code0 = run == 0 ? child.wait(60) : -2;
        int code = code0 != -2 ? code0 : child.wait(std::uniform_real_distribution<double>(0.3, 1.1)(random) * whole);
        if (run == 0) whole = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
        if (code == -2) {
            kill(game.pid, SIGKILL);
            code = child.wait(10);
            ++kills;
        } else {
            ASSERT_EQ(code, 0) << "the script failed\n" << e2e::readText(game.errFile);
            // The first run made the pictures too, and a loaded machine stretches any run: a
            // run that ended before its kill times the later ones, so they are killed in time.
            if (run > 0) whole = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
        }
        ASSERT_EQ(sql("pragma integrity_check"), "ok\n");
        const std::map<std::string, std::string> after = storeRows(sql("select key, value from prefs"));
        // The list: the count and the records (the start-up state the game writes as it opens is not in it).
        auto list = [](std::map<std::string, std::string> m) {
            static const std::regex numbered("[A-Z_]+[0-9]+(_ID_[0-9]+)?");
            std::erase_if(
                m, [](const auto& kv) { return kv.first != "numOfHero" && !std::regex_match(kv.first, numbered); });
            return m;
        };
        auto lowered = [](const std::string& v) { return std::to_string(std::stoi(v) - 1); };
        const bool isOld = list(after) == list(before);
        const bool isNew = list(after) == list(testing_fixtures::withoutLook(before, look, lowered));
        EXPECT_TRUE(isOld || isNew) << "look " << look << " half deleted";
        if (code == 0) {
            EXPECT_TRUE(isNew) << "a run that ended deleted its look";
        }
        oldWhole += isOld;
        newWhole += isNew;
        torn += !isOld && !isNew;
        if (!isOld && !isNew) break;
    }
    EXPECT_GT(kills, 0) << "no run was killed";
    std::cout << "durability: delete: " << oldWhole + newWhole + torn << " runs, " << kills << " killed; " << oldWhole
              << " old lists and " << newWhole << " new lists whole; " << torn << " torn\n";
}
