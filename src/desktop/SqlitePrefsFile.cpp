// Opening the store's file: for writing, else for reading (its stored values shown, every
// change refused), else no file at all (the defaults); a file that is not this game's store
// checked for and moved aside before anything in it changes.
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <system_error>

#include "SqliteResults.h"
#include "core/Log.h"
#include "desktop/SqlitePrefs.h"

namespace engine {

using namespace sqlite_results;

namespace {

bool isNotADatabase(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// The file or its folder may not be written: it can still be read.
bool cannotWrite(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_READONLY || primary == SQLITE_CANTOPEN || primary == SQLITE_PERM;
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

// "20261223-083000" from the local system time.
std::string fileTimeStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

}  // namespace

SqlitePrefs::SqlitePrefs(std::filesystem::path file, const std::string& onlyReadBecause) : file_(std::move(file)) {
    std::error_code ec;
    if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);

    // A file this process may not write is only read: opening it for writing would leave
    // a log and an index beside it that SQLite makes with the file's own read-only mode.
    bool stored = std::filesystem::exists(file_, ec);  // there is progress to show
    opening_ = true;
    Opened opened = Opened::Failed;
    bool logged = false;
    if (!onlyReadBecause.empty()) {
        // Read below, as a file that cannot be written is.
    } else if (stored && ::access(file_.c_str(), W_OK) != 0) {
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
    const std::string notWritable = !onlyReadBecause.empty()  ? onlyReadBecause
                                    : opened == Opened::Ready ? ""
                                                              : errorText(db_, openError_);
    // Opened, but SQLite found the file write-protected; or the system said no.
    const bool forbidden = onlyReadBecause.empty() && (opened == Opened::Ready || cannotWrite(openError_));
    if (opened == Opened::Failed && stored) {
        // The stored progress is still there to be read, and shown; only changes are refused.
        // Without a log beside it the file is all there is, and it is read as it stands;
        // with one, SQLite reads the log too where it can. A file another program holds so
        // that it cannot even be read is read as it stands, without waiting again; one in WAL
        // mode (it has a log) is only held against writing, and is read with its log.
        const bool hasLog = std::filesystem::exists(file_.string() + "-wal", ec);
        std::vector<Access> tries = {Access::Immutable};
        if (!isBusy(openError_) || hasLog) tries.insert(hasLog ? tries.begin() : tries.end(), Access::ReadOnly);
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
        // it returns. The table is made under the write lock, taken even when it is there: in
        // WAL mode another program's write lock keeps no reader out, and a store that opened
        // without it would refuse every change of the session as it came.
        const char* setup =
            "PRAGMA journal_mode = WAL;"
            "PRAGMA synchronous = FULL;"
            "BEGIN IMMEDIATE;"
            "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID;"
            "COMMIT;";
        rc = execRows(db_, setup, nullptr);
        if (rc != SQLITE_OK) return fail(rc);
        if (!hasPrefs && !prepareStatements()) return fail(sqlite3_errcode(db_));
    }
    // A read-only file without the table holds no values: every read gives its default.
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

std::unique_ptr<Prefs> openSqlitePrefs(const std::string& dir, const std::string& onlyReadBecause) {
    return std::make_unique<SqlitePrefs>(std::filesystem::path(dir) / "prefs.sqlite3", onlyReadBecause);
}

}  // namespace engine
