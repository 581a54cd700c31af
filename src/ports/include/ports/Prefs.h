#pragma once
// The key-value preferences store: int, 32-bit float and text values. Every set is
// durable when it returns. A value keeps its type: reading an int key as text (or as a
// float) gives the default, as the usual game preference stores do (the SQLite store says
// so in the log, once per key).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class Prefs {
public:
    virtual ~Prefs() = default;

    virtual std::int32_t getInt(std::string_view key, std::int32_t def = 0) = 0;
    virtual float getFloat(std::string_view key, float def = 0.0f) = 0;
    virtual std::string getString(std::string_view key, std::string_view def = "") = 0;
    virtual void setInt(std::string_view key, std::int32_t value) = 0;
    virtual void setFloat(std::string_view key, float value) = 0;
    virtual void setString(std::string_view key, std::string_view value) = 0;
    virtual bool has(std::string_view key) = 0;
    virtual void remove(std::string_view key) = 0;
    // Every key, sorted (for the autoplay dump and tests).
    virtual std::vector<std::string> keys() = 0;
    // What a key holds, read without a word in the log: a value of the game's three kinds, or
    // one the game cannot read (written by another program: binary data, NULL, a whole
    // number beyond 32 bits).
    enum class Kind { Absent, Int, Float, Text, Unreadable };
    virtual Kind kindOf(std::string_view key) = 0;
    // One key's value as kindOf() and a read of that kind give it: `text` for Text, `number`
    // for Int, `real` for Float; nothing for Absent and Unreadable.
    struct Value {
        Value(Kind k = Kind::Absent, std::int32_t n = 0, float r = 0.0f, std::string t = {})
            : kind(k), number(n), real(r), text(std::move(t)) {}
        Kind kind = Kind::Absent;
        std::int32_t number = 0;
        float real = 0.0f;
        std::string text;
        bool operator==(const Value&) const = default;
    };
    // The values of many keys, in the order asked, read at once (the SQLite store reads them
    // in one read transaction, so one snapshot and one lock for them all). Like kindOf() it
    // says nothing in the log.
    virtual std::vector<Value> readMany(const std::vector<std::string>& keys) = 0;
    // Every key that begins with prefix, sorted.
    virtual std::vector<std::string> keysWithPrefix(std::string_view prefix) = 0;
    // How many keys the store holds.
    virtual std::size_t keyCount() = 0;
    // How many keys the store holds, counted no further than `limit`: the count when it is
    // below, else `limit` (the SQLite store walks no more than that many).
    virtual std::size_t keyCountUpTo(std::size_t limit) = 0;
    // False when the store refuses every change (its file could only be opened read-only, or
    // not at all): what is stored is shown, and a caller can leave out what would need a
    // change. A store that is only busy for a while answers true; its refusals show in
    // Transaction::commit().
    virtual bool canKeepChanges() const { return true; }

    // While a transaction scope is alive, sets are collected and land together when
    // commit() is called; a scope that ends without commit() drops them. Scopes nest:
    // only the outermost commit writes. commit() says whether the changes were kept: a
    // caller changes its own state only when they were. A scope that could not begin, or
    // in which a change failed, keeps nothing: its later sets do nothing and its commit()
    // is false.
    class Transaction {
    public:
        explicit Transaction(Prefs& prefs) : prefs_(&prefs) { prefs_->begin(); }
        ~Transaction() {
            if (prefs_) prefs_->rollback();
        }
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;
        [[nodiscard]] bool commit() {
            if (!prefs_) return false;
            return std::exchange(prefs_, nullptr)->commit();
        }
    private:
        Prefs* prefs_;
    };

protected:
    virtual void begin() = 0;
    // False when the changes of the scope were not kept.
    virtual bool commit() = 0;
    virtual void rollback() = 0;
};

}  // namespace engine
