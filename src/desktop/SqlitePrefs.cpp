// The store's reads, writes and transaction scopes on the open file (SqlitePrefsFile.cpp
// opens it).
#include "desktop/SqlitePrefs.h"

#include <sqlite3.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <system_error>

#include "SqliteResults.h"
#include "core/Log.h"

namespace engine {

using namespace sqlite_results;

namespace {

const char* const kStatements[] = {
    "SELECT value FROM prefs WHERE key = ?1",
    "INSERT INTO prefs(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value",
    "SELECT 1 FROM prefs WHERE key = ?1",
    "DELETE FROM prefs WHERE key = ?1",
    "SELECT key FROM prefs ORDER BY key",
    // A prefix's keys are a range of the key index: from the prefix up to the first text
    // after every key that begins with it, or to the end when no such text exists. Two
    // statements: with the end optional in one, SQLite would walk every key after the prefix.
    "SELECT key FROM prefs WHERE key >= ?1 AND key < ?2 ORDER BY key",
    "SELECT key FROM prefs WHERE key >= ?1 ORDER BY key",
    "SELECT count(*) FROM prefs",
    "SELECT count(*) FROM (SELECT 1 FROM prefs LIMIT ?1)",
    // IMMEDIATE takes the write lock up front, so a transaction never fails half-way
    // because another connection started writing first.
    "BEGIN IMMEDIATE",
    // A read transaction: its first read takes one snapshot, and one lock, for every read in it.
    "BEGIN",
    "COMMIT",
    "ROLLBACK",
    // Inner scopes are savepoints of one name: ROLLBACK TO and RELEASE act on the most
    // recent one, which is the innermost scope still alive.
    "SAVEPOINT nested",
    "RELEASE nested",
    "ROLLBACK TO nested",
};

// How many times a statement waits a millisecond for a file another program holds: a
// small part of a 60 Hz frame.
constexpr int kBusyTries = 4;
// Opening comes before the first frame, and another program's lock is most often a short
// one then (its own open, or its checkpoint as it closes): it may take up to two seconds.
constexpr int kOpenBusyTries = 2000;

// Resets a statement when the read is done, so no read transaction stays open between
// calls (an open one would pin an old snapshot and hold back WAL checkpoints).
struct ResetOnExit {
    sqlite3_stmt* stmt;
    ~ResetOnExit() {
        if (stmt) sqlite3_reset(stmt);
    }
};

// The REAL stored for a float: the shortest decimal that reads back as the same float,
// so the command-line tool shows 0.1 rather than 0.100000001490116.
double storedReal(float value) {
    char text[64];
    const auto written = std::to_chars(text, text + sizeof text, value);
    double d = value;
    double shortest = 0;
    const auto parsed = std::from_chars(text, written.ptr, shortest);
    if (written.ec == std::errc() && parsed.ec == std::errc() && static_cast<float>(shortest) == value) d = shortest;
    return d;
}

bool fitsInt32(sqlite3_int64 v) {
    return v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max();
}

const char* kindName(int sqliteType) {
    switch (sqliteType) {
        case SQLITE_INTEGER: return "a whole number";
        case SQLITE_FLOAT: return "a decimal number";
        case SQLITE_TEXT: return "text";
        case SQLITE_BLOB: return "binary data";
        default: return "NULL";
    }
}

}  // namespace

int SqlitePrefs::onBusy(void* self, int attempts) {
    // A few milliseconds at most, and none once the store is known to be held: the game's
    // frame does not wait for another program.
    const auto* store = static_cast<SqlitePrefs*>(self);
    if (store->busy_ || attempts >= (store->opening_ ? kOpenBusyTries : kBusyTries)) return 0;
    sqlite3_sleep(1);
    return 1;
}

bool SqlitePrefs::prepareStatements() {
    for (int i = 0; i < StmtCount; ++i)
        if (sqlite3_prepare_v3(db_, kStatements[i], -1, SQLITE_PREPARE_PERSISTENT, &stmts_[i], nullptr) != SQLITE_OK)
            return false;
    return true;
}

void SqlitePrefs::logFailure(std::string_view what, int rc) {
    if (isBusy(rc)) {
        // Said once: until a change lands again every call fails at once and silently.
        if (busy_) return;
        busy_ = true;
        Log::line("Preferences: could not " + std::string(what) + " (" + errorText(db_, rc) + "): " + quoted(file_) +
                  " is held by another program; no change is kept until it is free");
        return;
    }
    Log::line("Preferences: could not " + std::string(what) + " (" + errorText(db_, rc) + ")");
}

void SqlitePrefs::changeFailed() {
    if (depth_ > 0 && doomedAt_ == 0) {
        doomedAt_ = depth_;
        doomedOpen_ = true;
    }
}

bool SqlitePrefs::run(Stmt which, std::string_view what) {
    sqlite3_stmt* stmt = stmts_[which];
    if (!stmt) return false;
    const int rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    if (rc == SQLITE_DONE || rc == SQLITE_ROW) return true;
    logFailure(what, rc);
    return false;
}

sqlite3_stmt* SqlitePrefs::findValue(std::string_view key) {
    sqlite3_stmt* stmt = stmts_[Get];
    if (!stmt) return nullptr;
    sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    const int rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) return stmt;
    if (rc != SQLITE_DONE) logFailure("read \"" + std::string(key) + "\"", rc);
    return nullptr;
}

bool SqlitePrefs::holds(sqlite3_stmt* row, std::string_view key, int kind) {
    if (!row) return false;
    const int found = sqlite3_column_type(row, 0);
    if (found == kind) return true;
    misread(key, std::string(kindName(found)) + " where " + kindName(kind) + " is read");
    return false;
}

void SqlitePrefs::misread(std::string_view key, const std::string& holding) {
    misread_.line(key, "Preferences: \"" + std::string(key) + "\" holds " + holding + "; it counts as absent");
}

Prefs::Kind SqlitePrefs::kindOf(std::string_view key) {
    ResetOnExit reset{stmts_[Get]};
    sqlite3_stmt* row = findValue(key);
    return row ? kindIn(row) : Kind::Absent;
}

Prefs::Kind SqlitePrefs::kindIn(sqlite3_stmt* row) {
    switch (sqlite3_column_type(row, 0)) {
        case SQLITE_INTEGER: return fitsInt32(sqlite3_column_int64(row, 0)) ? Kind::Int : Kind::Unreadable;
        case SQLITE_FLOAT: return Kind::Float;
        case SQLITE_TEXT: return Kind::Text;
        default: return Kind::Unreadable;
    }
}

std::int32_t SqlitePrefs::getInt(std::string_view key, std::int32_t def) {
    ResetOnExit reset{stmts_[Get]};
    sqlite3_stmt* row = findValue(key);
    if (!holds(row, key, SQLITE_INTEGER)) return def;
    // A number typed in by hand may not fit; it is not an int of this store then.
    const sqlite3_int64 v = sqlite3_column_int64(row, 0);
    if (!fitsInt32(v)) {
        misread(key, std::to_string(v) + ", too big for a whole number of the game");
        return def;
    }
    return static_cast<std::int32_t>(v);
}

float SqlitePrefs::getFloat(std::string_view key, float def) {
    ResetOnExit reset{stmts_[Get]};
    sqlite3_stmt* row = findValue(key);
    if (!holds(row, key, SQLITE_FLOAT)) return def;
    return static_cast<float>(sqlite3_column_double(row, 0));
}

std::string SqlitePrefs::getString(std::string_view key, std::string_view def) {
    ResetOnExit reset{stmts_[Get]};
    sqlite3_stmt* row = findValue(key);
    if (!holds(row, key, SQLITE_TEXT)) return std::string(def);
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
    return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(row, 0)));
}

void SqlitePrefs::put(std::string_view key, std::string_view what, void (*bind)(sqlite3_stmt*, const void*),
                      const void* value) {
    sqlite3_stmt* stmt = stmts_[Put];
    if (!stmt || !mayChange()) return;
    sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    bind(stmt, value);
    const int rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    if (rc == SQLITE_DONE) return changeLanded();
    logFailure(std::string(what) + " \"" + std::string(key) + "\"", rc);
    changeFailed();
}

void SqlitePrefs::setInt(std::string_view key, std::int32_t value) {
    put(
        key, "save",
        [](sqlite3_stmt* s, const void* v) { sqlite3_bind_int(s, 2, *static_cast<const std::int32_t*>(v)); }, &value);
}

void SqlitePrefs::setFloat(std::string_view key, float value) {
    if (std::isnan(value)) {
        // SQLite keeps NaN as NULL, which the table refuses; no float store has a use for it.
        Log::line("Preferences: could not save \"" + std::string(key) + "\" (not a number)");
        return;
    }
    const double real = storedReal(value);
    put(
        key, "save", [](sqlite3_stmt* s, const void* v) { sqlite3_bind_double(s, 2, *static_cast<const double*>(v)); },
        &real);
}

void SqlitePrefs::setString(std::string_view key, std::string_view value) {
    put(
        key, "save",
        [](sqlite3_stmt* s, const void* v) {
            const auto* text = static_cast<const std::string_view*>(v);
            sqlite3_bind_text(s, 2, text->data(), static_cast<int>(text->size()), SQLITE_STATIC);
        },
        &value);
}

bool SqlitePrefs::has(std::string_view key) {
    sqlite3_stmt* stmt = stmts_[Has];
    if (!stmt) return false;
    ResetOnExit reset{stmt};
    sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    const int rc = sqlite3_step(stmt);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) logFailure("read \"" + std::string(key) + "\"", rc);
    return rc == SQLITE_ROW;
}

void SqlitePrefs::remove(std::string_view key) {
    sqlite3_stmt* stmt = stmts_[Delete];
    if (!stmt || !mayChange()) return;
    sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    const int rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    if (rc == SQLITE_DONE) return changeLanded();
    logFailure("remove \"" + std::string(key) + "\"", rc);
    changeFailed();
}

std::vector<Prefs::Value> SqlitePrefs::readMany(const std::vector<std::string>& keys) {
    std::vector<Value> out(keys.size());
    // Inside a scope the reads already share its transaction. Without one of their own they
    // still read, each on its own, as a store that cannot begin one would read them anyway.
    const bool own = depth_ == 0 && db_ && sqlite3_get_autocommit(db_) && run(BeginRead, "start a read");
    for (std::size_t i = 0; i < keys.size(); ++i) {
        ResetOnExit reset{stmts_[Get]};
        sqlite3_stmt* row = findValue(keys[i]);
        if (!row) continue;
        Value& v = out[i];
        v.kind = kindIn(row);
        if (v.kind == Kind::Int) v.number = static_cast<std::int32_t>(sqlite3_column_int64(row, 0));
        else if (v.kind == Kind::Float) v.real = static_cast<float>(sqlite3_column_double(row, 0));
        else if (v.kind == Kind::Text)
            v.text.assign(reinterpret_cast<const char*>(sqlite3_column_text(row, 0)),
                          static_cast<std::size_t>(sqlite3_column_bytes(row, 0)));
    }
    if (own && !sqlite3_get_autocommit(db_)) run(Commit, "finish a read");
    return out;
}

std::vector<std::string> SqlitePrefs::keys() { return listKeys(stmts_[Keys]); }

std::vector<std::string> SqlitePrefs::keysWithPrefix(std::string_view prefix) {
    // The first text after the prefix's range: its last byte below 0xFF raised by one.
    std::string end(prefix);
    while (!end.empty() && static_cast<unsigned char>(end.back()) == 0xFF) end.pop_back();
    if (!end.empty()) end.back() = static_cast<char>(static_cast<unsigned char>(end.back()) + 1);
    sqlite3_stmt* stmt = stmts_[end.empty() ? KeysFromOn : KeysFrom];
    if (!stmt) return {};
    sqlite3_bind_text(stmt, 1, prefix.data(), static_cast<int>(prefix.size()), SQLITE_STATIC);
    if (!end.empty()) sqlite3_bind_text(stmt, 2, end.data(), static_cast<int>(end.size()), SQLITE_STATIC);
    return listKeys(stmt);
}

std::vector<std::string> SqlitePrefs::listKeys(sqlite3_stmt* stmt) {
    std::vector<std::string> out;
    if (!stmt) return out;
    ResetOnExit reset{stmt};
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        out.emplace_back(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(stmt, 0)));
    }
    if (rc != SQLITE_DONE) logFailure("list the keys", rc);
    return out;
}

std::size_t SqlitePrefs::keyCount() {
    sqlite3_stmt* stmt = stmts_[KeyCount];
    if (!stmt) return 0;
    ResetOnExit reset{stmt};
    const int rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) return static_cast<std::size_t>(sqlite3_column_int64(stmt, 0));
    logFailure("count the keys", rc);
    return 0;
}

std::size_t SqlitePrefs::keyCountUpTo(std::size_t limit) {
    sqlite3_stmt* stmt = stmts_[KeyCountUpTo];
    if (!stmt) return 0;
    ResetOnExit reset{stmt};
    const auto bound = static_cast<sqlite3_int64>(std::min<std::size_t>(limit, INT64_MAX));
    sqlite3_bind_int64(stmt, 1, bound);
    const int rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) return static_cast<std::size_t>(sqlite3_column_int64(stmt, 0));
    logFailure("count the keys", rc);
    return 0;
}

void SqlitePrefs::begin() {
    ++depth_;
    // Inside a doomed scope nothing runs: a SAVEPOINT there would start a transaction of
    // its own, and its sets would land without the rest.
    if (!mayChange()) return;
    const bool outermost = depth_ == 1;
    if (run(outermost ? Begin : Savepoint, outermost ? "start a transaction" : "start a nested transaction")) {
        if (outermost) changeLanded();  // the write lock is ours
        return;
    }
    doomedAt_ = depth_;
    doomedOpen_ = false;
}

bool SqlitePrefs::commit() { return endScope(true); }

void SqlitePrefs::rollback() { endScope(false); }

bool SqlitePrefs::endScope(bool keep) {
    if (depth_ == 0) return false;
    const int level = depth_--;
    if (readOnly_) return false;
    // Opened inside a doomed scope, it ran nothing; the doomed one drops it all.
    if (doomedAt_ != 0 && doomedAt_ < level) return false;
    if (doomedAt_ == level) {
        doomedAt_ = 0;
        if (doomedOpen_) undoScope(level);
        return false;
    }
    if (keep) {
        if (level > 1 ? run(Release, "finish a nested transaction") : run(Commit, "save a transaction")) {
            if (level == 1) changeLanded();
            return true;
        }
        // What it held is lost, and the line above says so.
    }
    undoScope(level);
    return false;
}

void SqlitePrefs::undoScope(int level) {
    if (level > 1) {
        run(RollbackTo, "drop a nested transaction");
        run(Release, "drop a nested transaction");
        return;
    }
    // SQLite may already have ended it (after an I/O error, or a failed COMMIT).
    if (!sqlite3_get_autocommit(db_)) run(Rollback, "drop a transaction");
}

}  // namespace engine
