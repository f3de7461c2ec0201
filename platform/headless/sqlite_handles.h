// Owned SQLite handles: a database connection, a prepared statement and a
// write transaction, each released when it goes out of scope.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace orlo::platform::headless {

struct SqliteCloser {
    void operator()(sqlite3* database) const { sqlite3_close_v2(database); }
};
using SqliteDatabase = std::unique_ptr<sqlite3, SqliteCloser>;

// Parameters count from 1, columns from 0. A statement that failed to prepare
// answers every Step with the reason it failed.
class SqliteStatement {
public:
    SqliteStatement(sqlite3* database, std::string_view sql) {
        result_ = sqlite3_prepare_v2(database, sql.data(), int(sql.size()), &statement_, nullptr);
    }
    ~SqliteStatement() { sqlite3_finalize(statement_); }
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    SqliteStatement& Bind(int index, std::string_view text) {
        if (statement_) sqlite3_bind_text(statement_, index, text.data(), int(text.size()), SQLITE_TRANSIENT);
        return *this;
    }
    // An empty blob stays a blob: SQLite would store a null pointer as NULL.
    SqliteStatement& Bind(int index, std::span<const uint8_t> blob) {
        if (!statement_) return *this;
        if (blob.empty()) {
            sqlite3_bind_zeroblob(statement_, index, 0);
        } else {
            sqlite3_bind_blob(statement_, index, blob.data(), int(blob.size()), SQLITE_TRANSIENT);
        }
        return *this;
    }
    SqliteStatement& Bind(int index, int64_t number) {
        if (statement_) sqlite3_bind_int64(statement_, index, number);
        return *this;
    }

    int Step() { return statement_ ? sqlite3_step(statement_) : result_; }

    int64_t Integer(int column) const { return sqlite3_column_int64(statement_, column); }
    std::string Text(int column) const {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
        return text ? std::string(text, size_t(sqlite3_column_bytes(statement_, column))) : std::string();
    }
    std::span<const uint8_t> Blob(int column) const {
        const auto* data = static_cast<const uint8_t*>(sqlite3_column_blob(statement_, column));
        return data ? std::span<const uint8_t>(data, size_t(sqlite3_column_bytes(statement_, column)))
                    : std::span<const uint8_t>();
    }

private:
    sqlite3_stmt* statement_ = nullptr;
    int result_ = SQLITE_OK;
};

// Runs one statement that returns no rows; SQLITE_OK or the error.
inline int SqliteExecute(sqlite3* database, std::string_view sql) {
    SqliteStatement statement(database, sql);
    const int result = statement.Step();
    return result == SQLITE_DONE || result == SQLITE_ROW ? SQLITE_OK : result;
}

// BEGIN IMMEDIATE: the write lock is taken (or waited for) at once, so that a
// transaction never fails half-way for a lock. Rolled back unless committed.
class SqliteWriteTransaction {
public:
    explicit SqliteWriteTransaction(sqlite3* database)
        : database_(database), result_(SqliteExecute(database, "BEGIN IMMEDIATE")) {}
    ~SqliteWriteTransaction() {
        if (result_ == SQLITE_OK && !committed_) SqliteExecute(database_, "ROLLBACK");
    }
    SqliteWriteTransaction(const SqliteWriteTransaction&) = delete;
    SqliteWriteTransaction& operator=(const SqliteWriteTransaction&) = delete;

    int Began() const { return result_; }  // SQLITE_OK when the lock is held
    int Commit() {
        const int result = SqliteExecute(database_, "COMMIT");
        committed_ = result == SQLITE_OK;
        return result;
    }

private:
    sqlite3* database_;
    int result_;
    bool committed_ = false;
};

}  // namespace orlo::platform::headless
