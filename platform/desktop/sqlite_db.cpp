// SQLite plumbing of the stores.
#include "platform/desktop/sqlite_db.h"

#include "platform/desktop/sqlite_store_codec.h"

namespace glintory::platform {

namespace {

// Bumped whenever the table layout or the value encoding changes.
constexpr int kSchemaVersion = 1;

}  // namespace

// The message belongs to the handle's latest call, so throw before making another call on it. It
// is copied into the exception, which can therefore outlive the handle; without a handle only the
// code's general text is available.
[[noreturn]] void throwSqlError(sqlite3* db, int code) {
    throw SqlError{code, db ? sqlite3_errmsg(db) : sqlite3_errstr(code)};
}

Statement prepare(sqlite3* db, std::string_view sql) {
    sqlite3_stmt* raw = nullptr;
    // The length is passed along, so the view needs no terminating zero.
    int rc = sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &raw, nullptr);
    Statement statement(raw);
    if (rc != SQLITE_OK) throwSqlError(db, rc);
    return statement;
}

bool step(sqlite3* db, sqlite3_stmt* statement) {
    int rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    throwSqlError(db, sqlite3_extended_errcode(db));
}

void run(sqlite3* db, sqlite3_stmt* statement) {
    // The destructor runs on the exception path too. Clearing the bindings matters because flush()
    // binds its buffers without copying them: the statement must not keep pointers to them after
    // this call.
    struct Reset {
        sqlite3_stmt* s;
        ~Reset() {
            sqlite3_reset(s);
            sqlite3_clear_bindings(s);
        }
    } reset{statement};
    while (step(db, statement)) {
    }
}

void run(sqlite3* db, std::string_view sql) {
    run(db, prepare(db, sql).get());
}

DbHandle openHandle(const std::filesystem::path& path, int flags) {
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &raw, flags, nullptr);
    // SQLite usually hands back a handle even when opening fails, and it must still be closed, so
    // it is owned before the result is checked. It is null only when no memory could be had for
    // it.
    DbHandle db(raw);
    if (rc != SQLITE_OK) throwSqlError(db.get(), db ? sqlite3_extended_errcode(db.get()) : rc);
    sqlite3_extended_result_codes(db.get(), 1);
    // A lock held by another connection is waited for up to 1000 ms before a call reports busy.
    sqlite3_busy_timeout(db.get(), 1000);
    return db;
}

void configureForDurability(sqlite3* db) {
    // WAL keeps the last committed transaction readable whatever happens to a later one;
    // synchronous=FULL makes a commit survive a power loss as well as a killed process.
    run(db, "PRAGMA journal_mode=WAL");
    run(db, "PRAGMA synchronous=FULL");
}

DbHandle createStoreFile(const std::filesystem::path& path) {
    DbHandle db = openHandle(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    // Must precede BEGIN: SQLite does not change the journal mode inside a transaction.
    configureForDurability(db.get());
    run(db.get(), "BEGIN IMMEDIATE");
    run(db.get(), "CREATE TABLE entries (key TEXT PRIMARY KEY NOT NULL, value BLOB NOT NULL)");
    // user_version is part of the transaction, so the table and its version appear together or not
    // at all.
    run(db.get(), "PRAGMA user_version = " + std::to_string(kSchemaVersion));
    run(db.get(), "COMMIT");
    return db;
}

StoreContents readStore(sqlite3* db) {
    Statement check = prepare(db, "PRAGMA quick_check");
    // A sound file gives the single row "ok"; otherwise the rows describe problems, and the first
    // one becomes the reason.
    if (!step(db, check.get())) throw NotAStore{"quick_check gave no answer"};
    auto verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
    if (!verdict || std::string_view(verdict) != "ok") {
        throw NotAStore{std::string("quick_check: ") + (verdict ? verdict : "?")};
    }
    check.reset();

    Statement version = prepare(db, "PRAGMA user_version");
    step(db, version.get());
    // SQLite reports 0 for a database whose version was never set, so a foreign database is
    // normally turned away here.
    if (int found = sqlite3_column_int(version.get(), 0); found != kSchemaVersion) {
        throw NotAStore{"schema version " + std::to_string(found)};
    }

    StoreContents contents;
    // Preparing compiles against the schema, so a missing table or column fails here and becomes
    // NotAStore. Errors while stepping stay SqlError, whose code the caller can sort with
    // meansDamagedFile().
    Statement select = [&] {
        try {
            return prepare(db, "SELECT key, value FROM entries");
        } catch (const SqlError& e) {
            throw NotAStore{"no entries table (" + e.message + ")"};
        }
    }();
    while (step(db, select.get())) {
        // SQLite column types do not bind the stored values, so each row is checked, and before
        // the reads below, which could convert a value.
        if (sqlite3_column_type(select.get(), 0) != SQLITE_TEXT ||
            sqlite3_column_type(select.get(), 1) != SQLITE_BLOB) {
            throw NotAStore{"a row of the wrong types"};
        }
        std::string key(reinterpret_cast<const char*>(sqlite3_column_text(select.get(), 0)),
                        sqlite3_column_bytes(select.get(), 0));
        // This view points into SQLite's own row memory and holds only until the next step, so it
        // is decoded at once.
        std::string_view bytes(static_cast<const char*>(sqlite3_column_blob(select.get(), 1)),
                               sqlite3_column_bytes(select.get(), 1));
        if (auto value = decodeStoreValue(bytes)) {
            contents.values.insert_or_assign(std::move(key), std::move(*value));
        } else {
            contents.undecodable.push_back(std::move(key));
        }
    }
    return contents;
}

bool meansDamagedFile(int code) {
    switch (code & 0xff) {
        // The low byte of an extended code is its primary code: SQLITE_CORRUPT_INDEX, 779, gives
        // 779 & 0xff = 11, which is SQLITE_CORRUPT.
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
        case SQLITE_FORMAT:
            return true;
        default:
            return false;
    }
}

bool meansCannotWrite(int code) {
    switch (code & 0xff) {
        case SQLITE_CANTOPEN:
        case SQLITE_READONLY:
        case SQLITE_PERM:
        case SQLITE_AUTH:
            return true;
        default:
            return false;
    }
}

bool copyDatabase(sqlite3* db, const std::filesystem::path& to) {
    try {
        DbHandle copy = openHandle(to, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        sqlite3_backup* backup = sqlite3_backup_init(copy.get(), "main", db, "main");
        if (!backup) return false;
        // -1 copies all remaining pages in one call; only SQLITE_DONE means the copy is complete.
        // The backup is finished whatever the result, before `copy` closes.
        int rc = sqlite3_backup_step(backup, -1);
        sqlite3_backup_finish(backup);
        return rc == SQLITE_DONE;
    } catch (const SqlError&) {
        return false;
    }
}

SqliteConnection::SqliteConnection(DbHandle handle) : db(std::move(handle)) {
    // The entries table must already exist, since the last two statements compile against it;
    // otherwise this throws SqlError. IMMEDIATE takes the write lock at BEGIN, so a busy file is
    // noticed before any key is written.
    begin = prepare(db.get(), "BEGIN IMMEDIATE");
    commit = prepare(db.get(), "COMMIT");
    rollback = prepare(db.get(), "ROLLBACK");
    upsert = prepare(db.get(), "INSERT OR REPLACE INTO entries (key, value) VALUES (?1, ?2)");
    erase = prepare(db.get(), "DELETE FROM entries WHERE key = ?1");
}

}  // namespace glintory::platform
