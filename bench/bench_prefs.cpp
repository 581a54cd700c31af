// The preferences store against the way XML preference files work (Android's
// SharedPreferences): every change rewrites one whole file of all keys to a temporary
// file, syncs it and renames it over the old one. Both sides sync each change to disk
// (fdatasync, as SQLite does for its log).
//
// Figures: a durable single-key set and a 15-key transaction (one stored look), each with
// 0 and with 100,000 keys already in the store. The ratios the store is held to are
// printed after the table, from this same run.
//
// Also: how long a payment takes to be refused while another program holds the store's
// write lock, against the frame budget of a 60 Hz game.
//
// Temporary files go to prefs-bench/ beside this executable (inside build/, so on the
// same filesystem as the source tree), or to $GLIMMER_BENCH_DIR.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "core/Log.h"
#include "desktop/SqlitePrefs.h"
#include "ports/Prefs.h"

namespace fs = std::filesystem;

namespace {

constexpr int kLookKeys = 15;
const char* const kSlots[kLookKeys] = {"BODY", "HAIR", "EYES",    "MOUTH", "DRESS", "TOP", "BOTTOM", "SHOES",
                                       "BAG",  "HAT",  "GLASSES", "NECK",  "EAR",   "BG",  "EXTRA"};

fs::path benchDir() {
    if (const char* dir = std::getenv("GLIMMER_BENCH_DIR")) return dir;
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return (ec ? fs::temp_directory_path() : exe.parent_path()) / "prefs-bench";
}

fs::path freshDir(const std::string& name) {
    const fs::path dir = benchDir() / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// The keys a long-played game holds: stored looks, each a set of slots, ints and texts.
std::string lookKey(int look, int slot) {
    char key[64];
    std::snprintf(key, sizeof key, "look.%05d.%s", look, kSlots[slot]);
    return key;
}

template <class Visit> void forEachExistingKey(int count, Visit visit) {
    for (int i = 0; i < count; ++i) {
        const int look = i / kLookKeys, slot = i % kLookKeys;
        visit(lookKey(look, slot), slot % 3 == 0, i);
    }
}

std::unique_ptr<engine::Prefs> filledStore(const fs::path& dir, int existing) {
    auto prefs = engine::openSqlitePrefs(dir.string());
    engine::Prefs::Transaction t(*prefs);
    forEachExistingKey(existing, [&](const std::string& key, bool isInt, int i) {
        if (isInt) prefs->setInt(key, i);
        else prefs->setString(key, "Deco\\dresses\\d" + std::to_string(i % 40));
    });
    if (!t.commit()) std::abort();
    return prefs;
}

// ---------------------------------------------------------------------------------------
// The baseline: one XML file of every key, rewritten whole per change.

class XmlPrefsFile {
public:
    explicit XmlPrefsFile(fs::path file) : file_(std::move(file)), temp_(file_.string() + ".tmp") {}

    void setInt(const std::string& key, int value) { values_[key] = value; }
    void setString(const std::string& key, std::string value) { values_[key] = std::move(value); }

    // What an editor's commit() does: the whole map to a new file, synced, renamed over.
    bool write() {
        text_.clear();
        text_ += "<?xml version='1.0' encoding='utf-8' standalone='yes' ?>\n<map>\n";
        for (const auto& [key, value] : values_) {
            if (const int* i = std::get_if<int>(&value)) {
                text_ += "    <int name=\"";
                escape(key);
                text_ += "\" value=\"" + std::to_string(*i) + "\" />\n";
            } else {
                text_ += "    <string name=\"";
                escape(key);
                text_ += "\">";
                escape(std::get<std::string>(value));
                text_ += "</string>\n";
            }
        }
        text_ += "</map>\n";

        const int fd = ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0) return false;
        bool ok = ::write(fd, text_.data(), text_.size()) == static_cast<ssize_t>(text_.size());
        ok = ::fdatasync(fd) == 0 && ok;  // what SQLite calls for its log too
        ok = ::close(fd) == 0 && ok;
        return ok && std::rename(temp_.c_str(), file_.c_str()) == 0;
    }

private:
    void escape(const std::string& s) {
        for (char c : s) {
            switch (c) {
                case '&': text_ += "&amp;"; break;
                case '<': text_ += "&lt;"; break;
                case '>': text_ += "&gt;"; break;
                case '"': text_ += "&quot;"; break;
                default: text_ += c;
            }
        }
    }

    fs::path file_;
    std::string temp_;
    std::map<std::string, std::variant<int, std::string>> values_;
    std::string text_;
};

XmlPrefsFile filledXml(const fs::path& dir, int existing) {
    XmlPrefsFile xml(dir / "prefs.xml");
    forEachExistingKey(existing, [&](const std::string& key, bool isInt, int i) {
        if (isInt) xml.setInt(key, i);
        else xml.setString(key, "Deco\\dresses\\d" + std::to_string(i % 40));
    });
    xml.write();
    return xml;
}

// ---------------------------------------------------------------------------------------

void BM_PrefsSet(benchmark::State& state) {
    const int existing = static_cast<int>(state.range(0));
    auto prefs = filledStore(freshDir("set"), existing);
    int n = 0;
    for (auto _ : state) prefs->setInt("coin", ++n);
    if (prefs->getInt("coin") != n) state.SkipWithError("the last set was not kept");
}

void BM_PrefsTransaction15(benchmark::State& state) {
    const int existing = static_cast<int>(state.range(0));
    auto prefs = filledStore(freshDir("transaction"), existing);
    const int look = existing / kLookKeys + 1;  // a new look, after the stored ones
    int n = 0;
    for (auto _ : state) {
        ++n;
        engine::Prefs::Transaction t(*prefs);
        for (int slot = 0; slot < kLookKeys; ++slot) prefs->setInt(lookKey(look, slot), n);
        benchmark::DoNotOptimize(t.commit());
    }
    if (prefs->getInt(lookKey(look, kLookKeys - 1)) != n) state.SkipWithError("the last transaction was not kept");
}

void BM_XmlRewriteSet(benchmark::State& state) {
    const int existing = static_cast<int>(state.range(0));
    XmlPrefsFile xml = filledXml(freshDir("xml-set"), existing);
    int n = 0;
    for (auto _ : state) {
        xml.setInt("coin", ++n);
        if (!xml.write()) state.SkipWithError("could not write the file");
    }
}

void BM_XmlRewriteTransaction15(benchmark::State& state) {
    const int existing = static_cast<int>(state.range(0));
    XmlPrefsFile xml = filledXml(freshDir("xml-transaction"), existing);
    const int look = existing / kLookKeys + 1;
    int n = 0;
    for (auto _ : state) {
        ++n;
        // An editor collects the 15 changes and its commit() writes the file once.
        for (int slot = 0; slot < kLookKeys; ++slot) xml.setInt(lookKey(look, slot), n);
        if (!xml.write()) state.SkipWithError("could not write the file");
    }
}

// Not held to a ratio: what opening costs at start-up, check of every page included.
void BM_PrefsOpen(benchmark::State& state) {
    const fs::path dir = freshDir("open");
    filledStore(dir, static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(engine::openSqlitePrefs(dir.string()));
}

// A payment (the balance and an unlock in one transaction) while a second connection holds
// BEGIN EXCLUSIVE, as the sqlite3 tool does. first:1 is the first refusal after the store
// became busy, the one that waits a little for the lock; first:0 a later one.
void BM_PrefsPaymentWhileHeld(benchmark::State& state) {
    const bool first = state.range(0) != 0;
    const fs::path dir = freshDir("held");
    filledStore(dir, 0);
    sqlite3* other = nullptr;
    sqlite3_open((dir / "prefs.sqlite3").c_str(), &other);
    if (sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) != SQLITE_OK) state.SkipWithError("no lock");
    engine::Log::Capture quiet;
    auto prefs = engine::openSqlitePrefs(dir.string());
    for (auto _ : state) {
        if (first) {
            state.PauseTiming();
            prefs = engine::openSqlitePrefs(dir.string());
            quiet.clear();
            state.ResumeTiming();
        }
        engine::Prefs::Transaction t(*prefs);
        prefs->setInt("coin", 200);
        prefs->setInt("charUnLock3", 1);
        if (t.commit()) state.SkipWithError("a payment landed behind the lock");
    }
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
}

// The same payment on a free store: one durable commit. Each payment writes values the store
// does not hold yet (a new balance, the unlock flipped), as a real one does: an unchanged row
// is not written again, and a commit that wrote nothing never reaches the disk.
void BM_PrefsPayment(benchmark::State& state) {
    auto prefs = filledStore(freshDir("payment"), 0);
    int n = 0;
    for (auto _ : state) {
        ++n;
        engine::Prefs::Transaction t(*prefs);
        prefs->setInt("coin", 1000000 - n);
        prefs->setInt("charUnLock3", n % 2);
        if (!t.commit()) state.SkipWithError("the payment was not kept");
    }
}

void existingKeys(benchmark::internal::Benchmark* b) {
    b->ArgName("keys")->Arg(0)->Arg(100000)->UseRealTime()->Unit(benchmark::kMicrosecond);
}

BENCHMARK(BM_PrefsSet)->Apply(existingKeys);
BENCHMARK(BM_XmlRewriteSet)->Apply(existingKeys);
BENCHMARK(BM_PrefsTransaction15)->Apply(existingKeys);
BENCHMARK(BM_XmlRewriteTransaction15)->Apply(existingKeys);
BENCHMARK(BM_PrefsOpen)->Apply(existingKeys);
BENCHMARK(BM_PrefsPayment)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PrefsPaymentWhileHeld)->ArgName("first")->Arg(1)->Arg(0)->UseRealTime()->Unit(benchmark::kMicrosecond);

// Prints the table as usual and keeps each figure (the median when repeated) for the
// ratios at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const auto& run : runs) {
            if (run.error_occurred) continue;
            if (run.run_type == Run::RT_Iteration) iterations_[run.benchmark_name()] = run.GetAdjustedRealTime();
            else if (run.aggregate_name == "median") medians_[run.run_name.str()] = run.GetAdjustedRealTime();
        }
    }

    void printRatios() const {
        std::printf("\nRatios (this run):\n");
        ratio("set, 100,000 keys / 0 keys", "BM_PrefsSet/keys:100000", "BM_PrefsSet/keys:0", "<= 1.5", false, 1.5);
        ratio("15-key transaction, 100,000 keys / 0 keys", "BM_PrefsTransaction15/keys:100000",
              "BM_PrefsTransaction15/keys:0", "<= 1.5", false, 1.5);
        ratio("set at 100,000 keys, file rewrite / store", "BM_XmlRewriteSet/keys:100000", "BM_PrefsSet/keys:100000",
              ">= 10", true, 10);
        ratio("15-key transaction at 100,000 keys, file rewrite / store", "BM_XmlRewriteTransaction15/keys:100000",
              "BM_PrefsTransaction15/keys:100000", ">= 10", true, 10);
        ratio("set at 0 keys, file rewrite / store", "BM_XmlRewriteSet/keys:0", "BM_PrefsSet/keys:0", "(no goal)", true,
              0);
        ratio("15-key transaction at 0 keys, file rewrite / store", "BM_XmlRewriteTransaction15/keys:0",
              "BM_PrefsTransaction15/keys:0", "(no goal)", true, 0);
        // A frame of a 60 Hz game is 16.7 ms; a refusal must leave most of it to the frame.
        const double frame = 1e6 / 60;  // in the benchmarks' unit, microseconds
        if (const double t = figure("BM_PrefsPayment/real_time"); t > 0)
            std::printf("  %-58s %8.2f  (no goal)\n", "payment kept on disk / 60 Hz frame", t / frame);
        for (const char* run : {"BM_PrefsPaymentWhileHeld/first:1", "BM_PrefsPaymentWhileHeld/first:0"}) {
            const double t = figure(std::string(run) + "/real_time");
            if (t > 0)
                std::printf("  %-58s %8.2f  goal %-9s%s\n",
                            run[sizeof "BM_PrefsPaymentWhileHeld/first:" - 1] == '1'
                                ? "first refused payment while held / 60 Hz frame"
                                : "later refused payment while held / 60 Hz frame",
                            t / frame, "<= 0.5", t / frame <= 0.5 ? "  met" : "  NOT MET");
        }
    }

private:
    void ratio(const char* what, const std::string& top, const std::string& bottom, const char* goal, bool atLeast,
               double bound) const {
        const double t = figure(top + "/real_time"), b = figure(bottom + "/real_time");
        if (t <= 0 || b <= 0) return;
        const double r = t / b;
        const char* verdict = bound == 0 ? "" : (atLeast ? r >= bound : r <= bound) ? "  met" : "  NOT MET";
        std::printf("  %-58s %8.2f  goal %-9s%s\n", what, r, goal, verdict);
    }

    double figure(const std::string& name) const {
        if (const auto m = medians_.find(name); m != medians_.end()) return m->second;
        const auto i = iterations_.find(name);
        return i == iterations_.end() ? 0 : i->second;
    }

    std::map<std::string, double> iterations_;
    std::map<std::string, double> medians_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    std::printf("Temporary files in %s\n", benchDir().string().c_str());
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios();
    benchmark::Shutdown();
    std::error_code ec;
    fs::remove_all(benchDir(), ec);
    return 0;
}
