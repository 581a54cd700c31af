// The store as the game finds it at start-up, with any table contents a person or another
// program could have left: values of every storage class, huge or hostile keys, infinite
// floats, huge counts. The input is one row a line, "KEY<tab>KIND<tab>VALUE", KIND being
// i (an INTEGER), r (a REAL), t (TEXT) or b (a BLOB), in upper case for a key kept as a BLOB;
// other lines are left out. The game then starts on that store, claims the daily reward when
// it is offered, opens the gallery and its first look, saves that look again, and writes its
// dump as the autoplay driver does, text included.
#include <sqlite3.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "FuzzGame.h"
#include "app/StateDump.h"
#include "desktop/SqlitePrefs.h"
#include "game/Automation.h"

namespace {

namespace fs = std::filesystem;

// A folder of this process's own in memory-backed storage where there is one: the store
// syncs every change, which costs nothing there. Each input removes it when it ends (an
// input that crashes leaves its store there to be looked at).
const fs::path& storeDir() {
    static const fs::path dir = (fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path()) /
                                ("glimmer-fuzz-store-" + std::to_string(::getpid()));
    return dir;
}

void bindAs(sqlite3_stmt* stmt, int column, char kind, std::string_view text) {
    switch (kind) {
        case 'i': sqlite3_bind_int64(stmt, column, std::strtoll(std::string(text).c_str(), nullptr, 0)); break;
        case 'r': sqlite3_bind_double(stmt, column, std::strtod(std::string(text).c_str(), nullptr)); break;
        case 'b': sqlite3_bind_blob(stmt, column, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT); break;
        default: sqlite3_bind_text(stmt, column, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT); break;
    }
}

// Writes the rows of the input into a store file shaped as the game makes it.
void writeTable(const fs::path& file, std::string_view input) {
    sqlite3* db = nullptr;
    if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) {
        sqlite3_close(db);
        return;
    }
    sqlite3_exec(db, "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID; BEGIN", nullptr,
                 nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs(key, value) VALUES(?1, ?2)", -1, &insert, nullptr);
    while (!input.empty() && insert) {
        const size_t end = std::min(input.find('\n'), input.size());
        std::string_view line = input.substr(0, end);
        input.remove_prefix(std::min(end + 1, input.size()));
        const size_t tab = line.find('\t');
        if (tab == std::string_view::npos || tab + 2 >= line.size() || line[tab + 2] != '\t') continue;
        const char kind = line[tab + 1];
        const bool blobKey = kind >= 'A' && kind <= 'Z';
        bindAs(insert, 1, blobKey ? 'b' : 't', line.substr(0, tab));
        bindAs(insert, 2, static_cast<char>(blobKey ? kind - 'A' + 'a' : kind), line.substr(tab + 3));
        sqlite3_step(insert);  // a NaN is NULL, which the table refuses
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::error_code ec;
    fs::remove_all(storeDir(), ec);
    fs::create_directories(storeDir(), ec);
    const fs::path file = storeDir() / "prefs.sqlite3";
    writeTable(file, std::string_view(reinterpret_cast<const char*>(data), size));
    {
        fuzz::FuzzGame game(std::make_unique<engine::SqlitePrefs>(file));
        if (game.load("MainMenu")) {
            game.frames(30);
            game.press("GiveReward");
            if (game.load("Gallery")) {
                game.frames(30);
                auto look = game::resolveTarget(game.engine(), "look:0");
                if (look && *look) game.tap(**look);
                game.frames(40);
                if (game.press("OnButtonSave")) {
                    game.frames(40);
                    if (game.press("OnButtonSaveGallery")) game.frames(40);
                }
                (void)app::StateDump::text(game.engine());
            }
        }
    }
    fs::remove_all(storeDir(), ec);
    return 0;
}
