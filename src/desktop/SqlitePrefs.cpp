#include "desktop/SqlitePrefs.h"

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <limits>
#include <system_error>

#include "core/Log.h"

namespace engine {

namespace {

const char* const kStatements[] = {
    "SELECT value FROM prefs WHERE key = ?1",
    "INSERT INTO prefs(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value",
    "SELECT 1 FROM prefs WHERE key = ?1",
    "DELETE FROM prefs WHERE key = ?1",
    "SELECT key FROM prefs ORDER BY key",
    // A prefix's keys are a range of the key index: from the prefix up to the first text
    // after every key that begins with it (none when no such text exists).
    "SELECT key FROM prefs WHERE key >= ?1 AND (?2 IS NULL OR key < ?2) ORDER BY key",
    "SELECT count(*) FROM prefs",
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

bool isNotADatabase(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// The file or its folder may not be written: it can still be read.
bool cannotWrite(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_READONLY || primary == SQLITE_CANTOPEN || primary == SQLITE_PERM;
}

bool isBusy(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// "file:/a/b%3Fc" for the path /a/b?c: the URI form SQLite takes its open parameters in.
std::string fileUri(const std::string& path) {
    std::error_code ec;
    std::filesystem::path absolute = std::filesystem::absolute(path, ec);
    const std::string plain = ec ? path : absolute.string();
    std::string out = "file:";
    for (char c : plain) {
        if (c == '%' || c == '?' || c == '#') {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", static_cast<unsigned char>(c));
            out += hex;
        } else {
            out += c;
        }
    }
    return out;
}

// Runs sql and collects the first column of its rows.
int execRows(sqlite3* db, const char* sql, std::vector<std::string>* rows) {
    auto collect = [](void* out, int columns, char** values, char**) -> int {
        if (out && columns > 0) static_cast<std::vector<std::string>*>(out)->emplace_back(values[0] ? values[0] : "");
        return 0;
    };
    return sqlite3_exec(db, sql, collect, rows, nullptr);
}

std::string errorText(sqlite3* db, int rc) {
    if (db && sqlite3_errcode(db) != SQLITE_OK) return sqlite3_errmsg(db);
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

SqlitePrefs::SqlitePrefs(std::filesystem::path file) : file_(std::move(file)) {
    std::error_code ec;
    if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);

    // A file this process may not write is only read: opening it for writing would leave
    // a log and an index beside it that SQLite makes with the file's own read-only mode.
    bool stored = std::filesystem::exists(file_, ec);  // there is progress to show
    opening_ = true;
    Opened opened = Opened::Failed;
    bool logged = false;
    if (stored && ::access(file_.c_str(), W_OK) != 0) {
        openError_ = SQLITE_READONLY;
    } else {
        opened = open(file_.string());
        if (opened == Opened::NotADatabase) {
            close();
            stored = false;  // moved aside, or not a store to read
            if (moveAside()) opened = open(file_.string());
            else logged = true;  // moveAside said why
        }
    }
    // Why the file could not be written, said with the outcome below.
    const std::string notWritable = opened == Opened::Ready ? "" : errorText(db_, openError_);
    // Opened, but SQLite found the file write-protected; or the system said no.
    const bool forbidden = opened == Opened::Ready || cannotWrite(openError_);
    if (opened == Opened::Failed && stored) {
        // The stored progress is still there to be read, and shown; only changes are refused.
        // Without a log beside it the file is all there is, and it is read as it stands;
        // with one, SQLite reads the log too where it can. A file another program holds so
        // that it cannot even be read is read as it stands, without waiting again.
        const bool hasLog = std::filesystem::exists(file_.string() + "-wal", ec);
        std::vector<Access> tries = {Access::Immutable};
        if (!isBusy(openError_)) tries.insert(hasLog ? tries.begin() : tries.end(), Access::ReadOnly);
        for (Access access : tries) {
            close();
            if ((opened = open(file_.string(), access)) == Opened::Ready) break;
        }
        if (opened != Opened::Ready) opened = Opened::Failed;
    }
    opening_ = false;
    onDisk_ = opened == Opened::Ready;
    if (!onDisk_) {
        // Nothing stored can be shown: the game runs on its defaults, and a store that lived
        // in memory would claim changes it cannot keep, so it refuses every one.
        if (!logged)
            Log::line("Preferences: could not open " + quoted(file_) + " (" + notWritable +
                      "); the game runs on its defaults and no change will be kept this session");
        close();
        open(":memory:");
        readOnly_ = true;
    } else if (readOnly_) {
        Log::line("Preferences: " + quoted(file_) +
                  (forbidden ? " can only be read" : " could not be opened for writing (" + notWritable + ")") +
                  "; the stored values are used and no change will be kept");
    }
}

SqlitePrefs::~SqlitePrefs() {
    if (depth_ > 0 && db_ && !sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    close();
}

int SqlitePrefs::onBusy(void* self, int attempts) {
    // A few milliseconds at most, and none once the store is known to be held: the game's
    // frame does not wait for another program.
    const auto* store = static_cast<SqlitePrefs*>(self);
    if (store->busy_ || attempts >= (store->opening_ ? kOpenBusyTries : kBusyTries)) return 0;
    sqlite3_sleep(1);
    return 1;
}

SqlitePrefs::Opened SqlitePrefs::open(const std::string& name, Access access) {
    readOnly_ = false;
    auto fail = [&](int rc) {
        openError_ = rc;
        return isNotADatabase(rc) ? Opened::NotADatabase : Opened::Failed;
    };
    int flags = SQLITE_OPEN_NOMUTEX;
    std::string target = name;
    if (access == Access::ReadWrite) {
        flags |= SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    } else {
        flags |= SQLITE_OPEN_READONLY;
        if (access == Access::Immutable) {
            flags |= SQLITE_OPEN_URI;
            target = fileUri(name) + "?immutable=1";
        }
    }
    int rc = sqlite3_open_v2(target.c_str(), &db_, flags, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_handler(db_, &SqlitePrefs::onBusy, this);
    // Until the file is known to be good, closing must not fold a leftover log into it
    // or delete that log: both belong with the file if it has to be moved aside.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    // A file that is not a database fails on its first read; quick_check also reads every
    // page, so a truncated or scribbled-over file is caught here and not half-way through
    // a game.
    std::vector<std::string> check;
    rc = execRows(db_, "PRAGMA quick_check(1)", &check);
    if (rc != SQLITE_OK) return fail(rc);
    if (check.size() != 1 || check[0] != "ok") return fail(SQLITE_NOTADB);

    // Whether this is the game's store is decided before anything in it changes: a
    // database of some other program goes aside as it was, in its own journal mode.
    std::vector<std::string> tables;
    rc = execRows(db_, "SELECT name FROM sqlite_schema WHERE type = 'table' AND name NOT LIKE 'sqlite_%'", &tables);
    if (rc != SQLITE_OK) return fail(rc);
    const bool hasPrefs = std::find(tables.begin(), tables.end(), "prefs") != tables.end();
    if (!tables.empty() && !hasPrefs) return fail(SQLITE_NOTADB);
    // A prefs table of some other shape is not this game's store either.
    if (hasPrefs && !prepareStatements()) return fail(SQLITE_NOTADB);

    readOnly_ = access != Access::ReadWrite || sqlite3_db_readonly(db_, "main") == 1;
    if (!readOnly_) {
        // In WAL mode synchronous=FULL syncs the log on every commit: a set is on disk when
        // it returns.
        const char* setup =
            "PRAGMA journal_mode = WAL;"
            "PRAGMA synchronous = FULL;"
            "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID;";
        rc = execRows(db_, setup, nullptr);
        if (rc != SQLITE_OK) return fail(rc);
        if (!hasPrefs && !prepareStatements()) return fail(sqlite3_errcode(db_));
    }
    // A read-only file without the table holds no values: every read gives its default.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return Opened::Ready;
}

bool SqlitePrefs::prepareStatements() {
    for (int i = 0; i < StmtCount; ++i)
        if (sqlite3_prepare_v3(db_, kStatements[i], -1, SQLITE_PREPARE_PERSISTENT, &stmts_[i], nullptr) != SQLITE_OK)
            return false;
    return true;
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
    sqlite3_stmt* stmt = stmts_[KeysFrom];
    if (!stmt) return {};
    // The first text after the prefix's range: its last byte below 0xFF raised by one.
    std::string end(prefix);
    while (!end.empty() && static_cast<unsigned char>(end.back()) == 0xFF) end.pop_back();
    if (!end.empty()) end.back() = static_cast<char>(static_cast<unsigned char>(end.back()) + 1);
    sqlite3_bind_text(stmt, 1, prefix.data(), static_cast<int>(prefix.size()), SQLITE_STATIC);
    if (end.empty()) sqlite3_bind_null(stmt, 2);
    else sqlite3_bind_text(stmt, 2, end.data(), static_cast<int>(end.size()), SQLITE_STATIC);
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

std::unique_ptr<Prefs> openSqlitePrefs(const std::string& dir, const std::string& fileName) {
    return std::make_unique<SqlitePrefs>(std::filesystem::path(dir) / fileName);
}

}  // namespace engine
