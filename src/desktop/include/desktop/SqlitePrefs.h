#pragma once
// The preferences store on disk: one SQLite file with one table,
//   prefs(key TEXT PRIMARY KEY NOT NULL, value NOT NULL)
// where each value keeps its own storage class (INTEGER, REAL or TEXT), so the sqlite3
// command-line tool shows and edits it as a person would expect. The file is in WAL mode
// with synchronous=FULL: every set outside a transaction is on disk when it returns, and a
// transaction lands whole or not at all, even if the process is killed half-way.
//
// A file that is not a valid database, or a database that is not this game's store, is
// moved aside (never deleted, never changed first) and a fresh store starts. A file that
// cannot be opened for writing (its mode or its folder's, a full disk, another program's
// write lock held past the wait below, in WAL mode too) is opened read-only: the stored
// values are there and every change is refused, said once in the log. With no file that can be read, the store holds
// nothing (every read gives its default) and refuses every change, also said once: no
// change is ever reported kept that is not on disk. A failure while running (a full disk)
// is one log line; the call then does nothing.
//
// Another program may hold the file's write lock. Once the store is open no call waits for
// it longer than a few milliseconds, well inside a frame: the call fails, a transaction
// keeps nothing, and the log says once that the store is busy until a change lands again.
// Opening, before the first frame, waits up to two seconds for a short lock to pass.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/LogOnce.h"
#include "ports/Prefs.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SqlitePrefs final : public Prefs {
public:
    // With `onlyReadBecause` set, the file is opened as one that cannot be written would be,
    // and the log line gives that reason.
    explicit SqlitePrefs(std::filesystem::path file, const std::string& onlyReadBecause = "");
    ~SqlitePrefs() override;
    SqlitePrefs(const SqlitePrefs&) = delete;
    SqlitePrefs& operator=(const SqlitePrefs&) = delete;

    std::int32_t getInt(std::string_view key, std::int32_t def = 0) override;
    float getFloat(std::string_view key, float def = 0.0f) override;
    std::string getString(std::string_view key, std::string_view def = "") override;
    void setInt(std::string_view key, std::int32_t value) override;
    void setFloat(std::string_view key, float value) override;
    void setString(std::string_view key, std::string_view value) override;
    bool has(std::string_view key) override;
    Kind kindOf(std::string_view key) override;
    void remove(std::string_view key) override;
    std::vector<std::string> keys() override;
    std::vector<std::string> keysWithPrefix(std::string_view prefix) override;
    std::size_t keyCount() override;
    std::size_t keyCountUpTo(std::size_t limit) override;
    std::vector<Value> readMany(const std::vector<std::string>& keys) override;
    bool canKeepChanges() const override { return !readOnly_; }

    const std::filesystem::path& file() const { return file_; }
    // False when the file could not be opened at all: the store holds nothing (already
    // logged).
    bool onDisk() const { return onDisk_; }
    // True when every change is refused: the file could only be opened for reading, or not
    // at all (already logged).
    bool readOnly() const { return readOnly_; }

protected:
    void begin() override;
    bool commit() override;
    void rollback() override;

private:
    enum class Opened { Ready, NotADatabase, Failed };
    // How the file is opened: for writing, for reading, or for reading a file that nothing
    // can change (a read-only folder, where SQLite cannot make the files it reads a log with).
    enum class Access { ReadWrite, ReadOnly, Immutable };

    // The statements the store runs, prepared once.
    enum Stmt {
        Get,
        Put,
        Has,
        Delete,
        Keys,
        KeysFrom,
        KeysFromOn,  // a prefix whose range runs to the end of the keys
        KeyCount,
        KeyCountUpTo,
        Begin,
        BeginRead,
        Commit,
        Rollback,
        Savepoint,
        Release,
        RollbackTo,
        StmtCount
    };

    Opened open(const std::string& name, Access access = Access::ReadWrite);
    bool prepareStatements();
    void close();
    bool moveAside();
    // Runs a cached statement that returns no rows; false (and one log line) on failure.
    bool run(Stmt which, std::string_view what);
    // Ends the innermost scope, keeping its changes when keep is set; true when kept.
    bool endScope(bool keep);
    // Undoes what the scope at this depth wrote (ROLLBACK TO its savepoint, or ROLLBACK).
    void undoScope(int level);
    // True when a change may run now: the store is writable and no scope alive is doomed.
    bool mayChange() const { return !readOnly_ && doomedAt_ == 0; }
    // A change failed: the scope alive (if any) can no longer land whole.
    void changeFailed();
    // A change landed, so the file is no longer held by someone else.
    void changeLanded() { busy_ = false; }
    static int onBusy(void* self, int attempts);
    // The kind of the value in a row of the Get statement (Unreadable for a whole number
    // beyond 32 bits, binary data or NULL).
    static Kind kindIn(sqlite3_stmt* row);
    // Steps the cached Get statement for key; returns it positioned on the row, or null.
    sqlite3_stmt* findValue(std::string_view key);
    // The keys of a prepared listing statement, in its order.
    std::vector<std::string> listKeys(sqlite3_stmt* stmt);
    // Whether the row found holds a value of this SQLite kind. One of another kind (typed in
    // by hand, or by another program) reads as absent, and is said once per key.
    bool holds(sqlite3_stmt* row, std::string_view key, int kind);
    // Says once per key that its value counts as absent, and what it holds instead.
    void misread(std::string_view key, const std::string& holding);
    void put(std::string_view key, std::string_view what, void (*bind)(sqlite3_stmt*, const void*), const void* value);
    void logFailure(std::string_view what, int rc);

    std::filesystem::path file_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* stmts_[StmtCount] = {};
    int depth_ = 0;  // transaction scopes alive
    // The depth of the outermost scope that can no longer land (0: none). While one is
    // doomed nothing is written; it is undone when it ends. doomedOpen_ says whether its
    // own BEGIN or SAVEPOINT ran, so that there is something to undo.
    int doomedAt_ = 0;
    bool doomedOpen_ = false;
    bool onDisk_ = false;
    bool readOnly_ = false;
    // Another program holds the file; said once in the log, and calls fail without waiting
    // until a change lands again.
    bool busy_ = false;
    bool opening_ = false;     // the file is being opened: before the first frame, so it may wait longer
    int openError_ = 0;        // the SQLite result that made the last open fail
    engine::LogOnce misread_;  // keys said to hold another kind of value
};

// Opens the SQLite store "prefs.sqlite3" in dir. A file that is not a valid database is
// moved aside as "<name>.corrupt-<time>" with one log line and a fresh store starts. With
// `onlyReadBecause` set it is only read (see SqlitePrefs).
std::unique_ptr<Prefs> openSqlitePrefs(const std::string& dir, const std::string& onlyReadBecause = "");

}  // namespace engine
