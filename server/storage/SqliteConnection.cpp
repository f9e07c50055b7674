/*
 * Runs SQL on one SQLite handle and returns the rows as optional text. A query goes through a
 * cache of prepared statements, has its parameters bound by position and is stepped to the end,
 * while scripts and transaction commands go straight to the handle. The cache and the handle are
 * shared by all calls without a lock, so one thread at a time may use a connection.
 */
#include "server/storage/SqliteConnection.h"

#include <sqlite3.h>

#include <cctype>

namespace server {

namespace {

// Our statements are written with PostgreSQL's $N; SQLite reads the same number as ?N.
std::string toSqlitePlaceholders(const std::string& sql) {
    std::string out = sql;
    // Only the dollar sign changes, so "$12" becomes "?12" and the length stays the same. The i +
    // 1 bound keeps the look-ahead inside the string, even an empty one.
    for (std::size_t i = 0; i + 1 < out.size(); ++i)
        if (out[i] == '$' && std::isdigit(static_cast<unsigned char>(out[i + 1]))) out[i] = '?';
    return out;
}

}  // namespace

SqliteConnection::SqliteConnection(const std::string& path) {
    // NOMUTEX turns off SQLite's own locking of the handle; callers must not share a connection
    // between threads at the same moment.
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
        // The message belongs to the handle, so it is copied before the close. The destructor does
        // not run when a constructor throws, hence the close by hand; closing null is harmless.
        const std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        db_ = nullptr;
        throw StorageError("cannot open the SQLite database: " + message);
    }
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    // WAL mode stays with the file, but synchronous and foreign_keys belong to the connection and
    // must be set on every open.
    script("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA foreign_keys=ON;");
}

SqliteConnection::~SqliteConnection() {
    // Statements go first: sqlite3_close refuses to close a handle that still has unfinalized
    // ones.
    for (auto& [sql, stmt] : statements_) sqlite3_finalize(stmt);
    sqlite3_close(db_);
}

// Reads the handle's latest error, so call it before any other SQLite call on this connection.
void SqliteConnection::fail(const std::string& what) const {
    throw StorageError("sqlite: " + what + ": " + sqlite3_errmsg(db_));
}

sqlite3_stmt* SqliteConnection::prepared(const std::string& sql) {
    if (auto it = statements_.find(sql); it != statements_.end()) return it->second;
    sqlite3_stmt* stmt = nullptr;
    const std::string text = toSqlitePlaceholders(sql);
    if (sqlite3_prepare_v2(db_, text.c_str(), static_cast<int>(text.size()), &stmt, nullptr) !=
        SQLITE_OK)
        fail("prepare");
    // The key is the caller's text, not the rewritten one, so a repeated query skips both the
    // rewrite and the prepare. The cache owns the statement until the destructor.
    statements_.emplace(sql, stmt);
    return stmt;
}

std::vector<SqlRow> SqliteConnection::query(const std::string& sql,
                                            const std::vector<SqlValue>& params) {
    sqlite3_stmt* stmt = prepared(sql);
    // The statement is reset whatever happens, so the next use starts clean.
    struct Reset {
        sqlite3_stmt* s;
        ~Reset() {
            sqlite3_reset(s);
            sqlite3_clear_bindings(s);
        }
    } reset{stmt};

    for (std::size_t i = 0; i < params.size(); ++i) {
        // SQLite numbers parameters from 1, so params[0] fills $1.
        const int index = static_cast<int>(i + 1);
        int rc = SQLITE_OK;
        if (const auto* n = std::get_if<std::int64_t>(&params[i]))
            rc = sqlite3_bind_int64(stmt, index, *n);
        else if (const auto* s = std::get_if<std::string>(&params[i]))
            rc = sqlite3_bind_text(stmt, index, s->data(), static_cast<int>(s->size()),
                                   SQLITE_TRANSIENT);
        else
            rc = sqlite3_bind_null(stmt, index);
        if (rc != SQLITE_OK) fail("bind");
    }

    std::vector<SqlRow> rows;
    while (true) {
        const int rc = sqlite3_step(stmt);
        if (rc == SQLITE_DONE) break;
        // fail builds its message before unwinding runs the reset, so the step's own error is
        // reported.
        if (rc != SQLITE_ROW) fail("step");
        const int columns = sqlite3_column_count(stmt);
        SqlRow row;
        row.reserve(static_cast<std::size_t>(columns));
        for (int c = 0; c < columns; ++c) {
            // The type is checked before the text is read, because reading may convert the value.
            // Numbers come back as text too: an integer 42 yields "42", and the byte count, taken
            // after the conversion, is 2.
            if (sqlite3_column_type(stmt, c) == SQLITE_NULL) {
                row.emplace_back(std::nullopt);
                continue;
            }
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, c));
            row.emplace_back(
                std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt, c))));
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

void SqliteConnection::script(const std::string& sql) {
    char* error = nullptr;
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string message = error ? error : "unknown error";
        sqlite3_free(error);
        throw StorageError("sqlite: " + message);
    }
}

void SqliteConnection::begin() {
    // IMMEDIATE takes the write lock at the start, so a transaction that reads and then writes
    // waits here rather than failing halfway.
    script("BEGIN IMMEDIATE");
}
void SqliteConnection::commit() {
    script("COMMIT");
}
void SqliteConnection::rollback() noexcept {
    // SQLite may already have rolled back by itself after some errors; autocommit is then on again
    // and there is nothing to undo. It avoids script, whose exception would end the program in a
    // noexcept function.
    if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
}

}  // namespace server
