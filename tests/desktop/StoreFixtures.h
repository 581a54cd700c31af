#pragma once
// What the store's tests share: a fresh folder per test, files read and written whole, the
// table of typed values both stores must keep, a read of keys one by one, and the progress
// the game leaves in a store.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "desktop/SqlitePrefs.h"
#include "ports/Prefs.h"

namespace storetest {

namespace fs = std::filesystem;
using engine::Prefs;

// A fresh directory per test, removed afterwards.
class TempDir {
public:
    TempDir() {
        std::string pattern = (fs::temp_directory_path() / "glimmer-prefs-XXXXXX").string();
        path_ = mkdtemp(pattern.data());
    }
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }
    std::string str() const { return path_.string(); }

private:
    fs::path path_;
};

inline std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeFile(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Typed values: one table, run against both stores and across a restart.

constexpr std::int32_t kIntDef = -77;
constexpr float kFloatDef = -7.5f;
const char* const kTextDef = "<default>";

struct TypedCase {
    const char* name;
    std::function<void(Prefs&)> set;
    std::int32_t asInt;  // what each typed read of "k" gives afterwards
    float asFloat;
    std::string asText;
    bool present;
};

inline const std::vector<TypedCase>& typedCases() {
    static const std::vector<TypedCase> cases = {
        {"int", [](Prefs& p) { p.setInt("k", 42); }, 42, kFloatDef, kTextDef, true},
        {"int zero", [](Prefs& p) { p.setInt("k", 0); }, 0, kFloatDef, kTextDef, true},
        {"int min", [](Prefs& p) { p.setInt("k", INT32_MIN); }, INT32_MIN, kFloatDef, kTextDef, true},
        {"int max", [](Prefs& p) { p.setInt("k", INT32_MAX); }, INT32_MAX, kFloatDef, kTextDef, true},
        {"float", [](Prefs& p) { p.setFloat("k", 0.1f); }, kIntDef, 0.1f, kTextDef, true},
        {"whole float stays a float", [](Prefs& p) { p.setFloat("k", 3.0f); }, kIntDef, 3.0f, kTextDef, true},
        {"float max", [](Prefs& p) { p.setFloat("k", 3.4028235e38f); }, kIntDef, 3.4028235e38f, kTextDef, true},
        {"float tiny", [](Prefs& p) { p.setFloat("k", 1.17549435e-38f); }, kIntDef, 1.17549435e-38f, kTextDef, true},
        {"float odd digits", [](Prefs& p) { p.setFloat("k", 16777215.0f / 3.0f); }, kIntDef, 16777215.0f / 3.0f,
         kTextDef, true},
        {"float infinity", [](Prefs& p) { p.setFloat("k", INFINITY); }, kIntDef, INFINITY, kTextDef, true},
        {"NaN is refused", [](Prefs& p) { p.setFloat("k", NAN); }, kIntDef, kFloatDef, kTextDef, false},
        {"text", [](Prefs& p) { p.setString("k", "Deco\\dresses\\d4"); }, kIntDef, kFloatDef, "Deco\\dresses\\d4",
         true},
        {"text that looks like a number", [](Prefs& p) { p.setString("k", "12"); }, kIntDef, kFloatDef, "12", true},
        {"empty text is a value", [](Prefs& p) { p.setString("k", ""); }, kIntDef, kFloatDef, "", true},
        {"text with quotes and non-ASCII", [](Prefs& p) { p.setString("k", "it's \"Ünïcødé\" ✨"); }, kIntDef, kFloatDef,
         "it's \"Ünïcødé\" ✨", true},
        {"text with a zero byte", [](Prefs& p) { p.setString("k", std::string("a\0b", 3)); }, kIntDef, kFloatDef,
         std::string("a\0b", 3), true},
        {"later set of another type wins",
         [](Prefs& p) {
             p.setInt("k", 5);
             p.setString("k", "five");
         },
         kIntDef, kFloatDef, "five", true},
        {"removed",
         [](Prefs& p) {
             p.setInt("k", 5);
             p.remove("k");
         },
         kIntDef, kFloatDef, kTextDef, false},
        {"never set", [](Prefs&) {}, kIntDef, kFloatDef, kTextDef, false},
    };
    return cases;
}

inline void expectTyped(Prefs& p, const TypedCase& c) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(p.getInt("k", kIntDef), c.asInt);
    EXPECT_EQ(p.getFloat("k", kFloatDef), c.asFloat);  // exact: floats come back bit for bit
    EXPECT_EQ(p.getString("k", kTextDef), c.asText);
    EXPECT_EQ(p.has("k"), c.present);
    const Prefs::Kind kind = !c.present                  ? Prefs::Kind::Absent
                             : c.asInt != kIntDef        ? Prefs::Kind::Int
                             : !(c.asFloat == kFloatDef) ? Prefs::Kind::Float
                                                         : Prefs::Kind::Text;
    EXPECT_EQ(p.kindOf("k"), kind);
    EXPECT_EQ(p.keys(), c.present ? std::vector<std::string>{"k"} : std::vector<std::string>{});
}

// What a read of each key on its own gives: its kind, then a read of that kind.
inline std::vector<Prefs::Value> readKeyByKey(Prefs& p, const std::vector<std::string>& keys) {
    std::vector<Prefs::Value> out;
    for (const std::string& k : keys) {
        Prefs::Value v(p.kindOf(k));
        if (v.kind == Prefs::Kind::Int) v.number = p.getInt(k, kIntDef);
        if (v.kind == Prefs::Kind::Float) v.real = p.getFloat(k, kFloatDef);
        if (v.kind == Prefs::Kind::Text) v.text = p.getString(k, kTextDef);
        out.push_back(v);
    }
    return out;
}

// The store as the game leaves it: 700 coins, character 3 locked.
inline void writeProgress(const std::string& dir) {
    auto p = engine::openSqlitePrefs(dir);
    p->setInt("coin", 700);
    p->setInt("charUnLock3", 0);
}

}  // namespace storetest
