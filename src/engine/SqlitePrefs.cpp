#include "engine/SqlitePrefs.h"

#include <sqlite3.h>

#include <charconv>
#include <cmath>
#include <ctime>
#include <limits>
#include <system_error>

#include "engine/Log.h"

namespace engine {

namespace {

const char* const kStatements[] = {
    "SELECT value FROM prefs WHERE key = ?1",
    "INSERT INTO prefs(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value",
    "SELECT 1 FROM prefs WHERE key = ?1",
    "DELETE FROM prefs WHERE key = ?1",
    "SELECT key FROM prefs ORDER BY key",
    // IMMEDIATE takes the write lock up front, so a transaction never fails half-way
    // because another connection started writing first.
    "BEGIN IMMEDIATE",
    "COMMIT",
    "ROLLBACK",
    // Inner scopes are savepoints of one name: ROLLBACK TO and RELEASE act on the most
    // recent one, which is the innermost scope still alive.
    "SAVEPOINT nested",
    "RELEASE nested",
    "ROLLBACK TO nested",
};

// Resets a statement when the read is done, so no read transaction stays open between
// calls (an open one would pin an old snapshot and hold back WAL checkpoints).
struct ResetOnExit {
    sqlite3_stmt* stmt;
    ~ResetOnExit() {
        if (stmt) sqlite3_reset(stmt);
    }
};

bool isNotADatabase(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Runs sql and collects the first column of its rows.
int execRows(sqlite3* db, const char* sql, std::vector<std::string>* rows) {
    auto collect = [](void* out, int columns, char** values, char**) -> int {
        if (out && columns > 0)
            static_cast<std::vector<std::string>*>(out)->emplace_back(values[0] ? values[0] : "");
        return 0;
    };
    return sqlite3_exec(db, sql, collect, rows, nullptr);
}

std::string errorText(sqlite3* db, int rc) {
    if (db) return sqlite3_errmsg(db);
    return sqlite3_errstr(rc);
}

std::string quoted(const std::filesystem::path& p) {
    std::string out = p.string();
    out.insert(out.begin(), '"');
    out.push_back('"');
    return out;
}

// "20261223-083000" from the local system time.
std::string fileTimeStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// The REAL stored for a float: the shortest decimal that reads back as the same float,
// so the command-line tool shows 0.1 rather than 0.100000001490116.
double storedReal(float value) {
    char text[64];
    const auto written = std::to_chars(text, text + sizeof text, value);
    double d = value;
    double shortest = 0;
    const auto parsed = std::from_chars(text, written.ptr, shortest);
    if (written.ec == std::errc() && parsed.ec == std::errc() && static_cast<float>(shortest) == value)
        d = shortest;
    return d;
}

}  // namespace

SqlitePrefs::SqlitePrefs(std::filesystem::path file) : file_(std::move(file)) {
    std::error_code ec;
    if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);

    Opened opened = open(file_.string());
    bool logged = false;
    if (opened == Opened::NotADatabase) {
        close();
        if (moveAside())
            opened = open(file_.string());
        else
            logged = true;  // moveAside said why
    }
    if (opened != Opened::Ready && !logged) {
        Log::line("Preferences: could not open " + quoted(file_) + " (" + errorText(db_, SQLITE_CANTOPEN) +
                  "); changes will not be kept this session");
    }
    onDisk_ = opened == Opened::Ready;
    if (!onDisk_) {
        // The game goes on with a store that lasts for this session only.
        close();
        open(":memory:");
    }
}

SqlitePrefs::~SqlitePrefs() {
    if (depth_ > 0 && db_ && !sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    close();
}

SqlitePrefs::Opened SqlitePrefs::open(const std::string& name) {
    int rc = sqlite3_open_v2(name.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                             nullptr);
    if (rc != SQLITE_OK) return isNotADatabase(rc) ? Opened::NotADatabase : Opened::Failed;
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, 2000);
    // Until the file is known to be good, closing must not fold a leftover log into it
    // or delete that log: both belong with the file if it has to be moved aside.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    // A file that is not a database fails on its first read; quick_check also reads every
    // page, so a truncated or scribbled-over file is caught here and not half-way through
    // a game.
    std::vector<std::string> check;
    rc = execRows(db_, "PRAGMA quick_check(1)", &check);
    if (rc != SQLITE_OK) return isNotADatabase(rc) ? Opened::NotADatabase : Opened::Failed;
    if (check.size() != 1 || check[0] != "ok") return Opened::NotADatabase;

    // In WAL mode synchronous=FULL syncs the log on every commit: a set is on disk when
    // it returns.
    const char* setup =
        "PRAGMA journal_mode = WAL;"
        "PRAGMA synchronous = FULL;"
        "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID;";
    rc = execRows(db_, setup, nullptr);
    if (rc != SQLITE_OK) return isNotADatabase(rc) ? Opened::NotADatabase : Opened::Failed;

    for (int i = 0; i < StmtCount; ++i) {
        rc = sqlite3_prepare_v3(db_, kStatements[i], -1, SQLITE_PREPARE_PERSISTENT, &stmts_[i], nullptr);
        if (rc != SQLITE_OK) {
            // A prefs table of some other shape is not this game's store either.
            return isNotADatabase(rc) || (rc & 0xff) == SQLITE_ERROR ? Opened::NotADatabase : Opened::Failed;
        }
    }
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return Opened::Ready;
}

void SqlitePrefs::close() {
    for (auto& stmt : stmts_) {
        sqlite3_finalize(stmt);
        stmt = nullptr;
    }
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
    depth_ = 0;
}

bool SqlitePrefs::moveAside() {
    namespace fs = std::filesystem;
    const std::string stamp = fileTimeStamp();
    fs::path aside;
    for (int n = 1;; ++n) {
        std::string name = file_.string() + ".corrupt-" + stamp;
        if (n > 1) name.append("-").append(std::to_string(n));  // a second broken file within the same second
        aside = name;
        std::error_code ec;
        if (!fs::exists(fs::symlink_status(aside, ec)) || n == 1000) break;
    }
    std::error_code ec;
    fs::rename(file_, aside, ec);
    // The log and index of the broken file go with it: left here, they would be replayed
    // into the fresh store. Named the way SQLite names them, the moved file opens whole.
    for (const char* suffix : {"-wal", "-shm"}) {
        const fs::path leftover = file_.string() + suffix;
        std::error_code missing;
        if (!ec && fs::exists(fs::symlink_status(leftover, missing))) fs::rename(leftover, aside.string() + suffix, ec);
    }
    if (ec) {
        Log::line("Preferences: " + quoted(file_) + " is not a valid database and could not be moved aside to " +
                  quoted(aside) + " (" + ec.message() + "); changes will not be kept this session");
        return false;
    }
    Log::line("Preferences: " + quoted(file_) + " is not a valid database; moved it to " + quoted(aside) +
              " and started a fresh store");
    return true;
}

void SqlitePrefs::logFailure(std::string_view what, int rc) {
    Log::line("Preferences: could not " + std::string(what) + " (" + errorText(db_, rc) + ")");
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

std::int32_t SqlitePrefs::getInt(std::string_view key, std::int32_t def) {
    ResetOnExit reset{stmts_[Get]};
    sqlite3_stmt* row = findValue(key);
    if (!row || sqlite3_column_type(row, 0) != SQLITE_INTEGER) return def;
    // A number typed in by hand may not fit; it is not an int of this store then.
    const sqlite3_int64 v = sqlite3_column_int64(row, 0);
    if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max()) return def;
    return static_cast<std::int32_t>(v);
}

float SqlitePrefs::getFloat(std::string_view key, float def) {
    ResetOnExit reset{stmts_[Get]};
    sqlite3_stmt* row = findValue(key);
    if (!row || sqlite3_column_type(row, 0) != SQLITE_FLOAT) return def;
    return static_cast<float>(sqlite3_column_double(row, 0));
}

std::string SqlitePrefs::getString(std::string_view key, std::string_view def) {
    ResetOnExit reset{stmts_[Get]};
    sqlite3_stmt* row = findValue(key);
    if (!row || sqlite3_column_type(row, 0) != SQLITE_TEXT) return std::string(def);
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
    return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(row, 0)));
}

void SqlitePrefs::put(std::string_view key, std::string_view what, void (*bind)(sqlite3_stmt*, const void*),
                      const void* value) {
    sqlite3_stmt* stmt = stmts_[Put];
    if (!stmt) return;
    sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    bind(stmt, value);
    const int rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    if (rc != SQLITE_DONE) logFailure(std::string(what) + " \"" + std::string(key) + "\"", rc);
}

void SqlitePrefs::setInt(std::string_view key, std::int32_t value) {
    put(key, "save", [](sqlite3_stmt* s, const void* v) { sqlite3_bind_int(s, 2, *static_cast<const std::int32_t*>(v)); },
        &value);
}

void SqlitePrefs::setFloat(std::string_view key, float value) {
    if (std::isnan(value)) {
        // SQLite keeps NaN as NULL, which the table refuses; no float store has a use for it.
        Log::line("Preferences: could not save \"" + std::string(key) + "\" (not a number)");
        return;
    }
    const double real = storedReal(value);
    put(key, "save", [](sqlite3_stmt* s, const void* v) { sqlite3_bind_double(s, 2, *static_cast<const double*>(v)); },
        &real);
}

void SqlitePrefs::setString(std::string_view key, std::string_view value) {
    put(key, "save",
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
    if (!stmt) return;
    sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    const int rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    if (rc != SQLITE_DONE) logFailure("remove \"" + std::string(key) + "\"", rc);
}

std::vector<std::string> SqlitePrefs::keys() {
    std::vector<std::string> out;
    sqlite3_stmt* stmt = stmts_[Keys];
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

void SqlitePrefs::begin() {
    if (depth_++ == 0)
        run(Begin, "start a transaction");
    else
        run(Savepoint, "start a nested transaction");
}

bool SqlitePrefs::commit() {
    if (depth_ == 0) return false;
    if (--depth_ > 0) return run(Release, "finish a nested transaction");
    if (run(Commit, "save a transaction")) return true;
    // A failed COMMIT can leave the transaction open (a busy file); end it so the store
    // is not stuck in it. What it held is lost, and the line above says so.
    if (!sqlite3_get_autocommit(db_)) run(Rollback, "drop a transaction");
    return false;
}

void SqlitePrefs::rollback() {
    if (depth_ == 0) return;
    if (--depth_ > 0) {
        run(RollbackTo, "drop a nested transaction");
        run(Release, "drop a nested transaction");
        return;
    }
    // SQLite may already have ended it after an I/O error.
    if (!sqlite3_get_autocommit(db_)) run(Rollback, "drop a transaction");
}

std::unique_ptr<Prefs> openSqlitePrefs(const std::string& dir, const std::string& fileName) {
    return std::make_unique<SqlitePrefs>(std::filesystem::path(dir) / fileName);
}

}  // namespace engine
