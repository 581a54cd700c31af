#pragma once
// What the SQLite store's parts share: how a SQLite result is read, and how a file is named
// in the log.
#include <sqlite3.h>

#include <filesystem>
#include <string>

namespace engine::sqlite_results {

inline bool isBusy(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

inline std::string errorText(sqlite3* db, int rc) {
    if (db && sqlite3_errcode(db) != SQLITE_OK) return sqlite3_errmsg(db);
    return sqlite3_errstr(rc);
}

inline std::string quoted(const std::filesystem::path& p) {
    std::string out = p.string();
    out.insert(out.begin(), '"');
    out.push_back('"');
    return out;
}

}  // namespace engine::sqlite_results
