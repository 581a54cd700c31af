#pragma once
// The preferences store on disk: one SQLite file with one table,
//   prefs(key TEXT PRIMARY KEY NOT NULL, value NOT NULL)
// where each value keeps its own storage class (INTEGER, REAL or TEXT), so the sqlite3
// command-line tool shows and edits it as a person would expect. The file is in WAL mode
// with synchronous=FULL: every set outside a transaction is on disk when it returns, and a
// transaction lands whole or not at all, even if the process is killed half-way.
//
// A file that is not a valid database is moved aside (never deleted) and a fresh store
// starts. A failure while running (a full disk) is one log line; the call then does nothing.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Prefs.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SqlitePrefs final : public Prefs {
public:
    explicit SqlitePrefs(std::filesystem::path file);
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
    void remove(std::string_view key) override;
    std::vector<std::string> keys() override;

    const std::filesystem::path& file() const { return file_; }
    // False when the file could not be opened at all and the store lives in memory for
    // this session (already logged).
    bool onDisk() const { return onDisk_; }

protected:
    void begin() override;
    bool commit() override;
    void rollback() override;

private:
    enum class Opened { Ready, NotADatabase, Failed };

    // The statements the store runs, prepared once.
    enum Stmt { Get, Put, Has, Delete, Keys, Begin, Commit, Rollback, Savepoint, Release, RollbackTo, StmtCount };

    Opened open(const std::string& name);
    void close();
    bool moveAside();
    // Runs a cached statement that returns no rows; false (and one log line) on failure.
    bool run(Stmt which, std::string_view what);
    // Steps the cached Get statement for key; returns it positioned on the row, or null.
    sqlite3_stmt* findValue(std::string_view key);
    void put(std::string_view key, std::string_view what, void (*bind)(sqlite3_stmt*, const void*), const void* value);
    void logFailure(std::string_view what, int rc);

    std::filesystem::path file_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* stmts_[StmtCount] = {};
    int depth_ = 0;  // transaction scopes alive
    bool onDisk_ = false;
};

}  // namespace engine
