// SQLite plumbing of the stores: handles, fixed statements, errors, and the store's own reading
// of a database file. Every statement is fixed text; keys and values are bound parameters.
#pragma once

#include <sqlite3.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/store_value.h"

namespace glintory::platform {

struct DbCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using DbHandle = std::unique_ptr<sqlite3, DbCloser>;
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

struct SqlError {
    int code;  ///< extended result code
    std::string message;
};

/// Raised while reading a file that holds something other than a store of ours.
struct NotAStore {
    std::string reason;
};

[[noreturn]] void throwSqlError(sqlite3* db, int code);
Statement prepare(sqlite3* db, std::string_view sql);
/// Steps once; returns true for a row, false when done.
bool step(sqlite3* db, sqlite3_stmt* statement);
/// Runs a statement to its end, resetting it for the next use even when it fails.
void run(sqlite3* db, sqlite3_stmt* statement);
void run(sqlite3* db, std::string_view sql);
DbHandle openHandle(const std::filesystem::path& path, int flags);
/// WAL with synchronous=FULL: a commit survives a killed process and a power loss.
void configureForDurability(sqlite3* db);
/// Makes an empty store of the current schema in a new file.
DbHandle createStoreFile(const std::filesystem::path& path);

/// What a store file holds: the values that decode, and the keys whose values do not.
struct StoreContents {
    std::map<std::string, StoreValue> values;
    std::vector<std::string> undecodable;
};
/// Throws NotAStore when the file fails its check or is not laid out as a store.
StoreContents readStore(sqlite3* db);

/// Damage of the file shows as these codes; others (cannot open, read-only, busy, out of memory,
/// I/O, full) say nothing about what the file holds.
bool meansDamagedFile(int code);
/// The file (or its folder or medium) refuses to be written.
bool meansCannotWrite(int code);

/// Writes a complete copy of the database behind `db` to a new file `to`; false when it fails.
bool copyDatabase(sqlite3* db, const std::filesystem::path& to);

/// The statements of a store kept open for its flushes.
struct SqliteConnection {
    DbHandle db;  // declared first: destroyed after the statements
    Statement begin, commit, rollback, upsert, erase;
    explicit SqliteConnection(DbHandle handle);
};

}  // namespace glintory::platform
