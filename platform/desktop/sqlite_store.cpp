// Key-value stores as SQLite databases, one file per store name; a flush is one transaction.
#include "platform/desktop/sqlite_store.h"

#include "platform/desktop/sqlite_store_codec.h"

#include <pwd.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <iostream>
#include <stdexcept>
#include <string_view>
#include <system_error>

namespace glintory::platform {

namespace {

// Bumped whenever the table layout or the value encoding changes.
constexpr int kSchemaVersion = 1;

// ---- SQLite plumbing. Every statement is fixed text; keys and values are bound parameters.

struct DbCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using DbHandle = std::unique_ptr<sqlite3, DbCloser>;
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

struct SqlError {
    int code;
    std::string message;
};

/// Raised while reading a file that holds something other than a store of ours.
struct NotAStore {
    std::string reason;
};

[[noreturn]] void throwSqlError(sqlite3* db, int code) {
    throw SqlError{code, db ? sqlite3_errmsg(db) : sqlite3_errstr(code)};
}

Statement prepare(sqlite3* db, std::string_view sql) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &raw, nullptr);
    Statement statement(raw);
    if (rc != SQLITE_OK) throwSqlError(db, rc);
    return statement;
}

/// Steps once; returns true for a row, false when done.
bool step(sqlite3* db, sqlite3_stmt* statement) {
    int rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    throwSqlError(db, rc);
}

/// Runs a statement to its end, resetting it for the next use even when it fails.
void run(sqlite3* db, sqlite3_stmt* statement) {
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

void configureForDurability(sqlite3* db) {
    sqlite3_busy_timeout(db, 1000);
    // WAL keeps the last committed transaction readable whatever happens to a later one;
    // synchronous=FULL makes a commit survive a power loss as well as a killed process.
    run(db, "PRAGMA journal_mode=WAL");
    run(db, "PRAGMA synchronous=FULL");
}

DbHandle openHandle(const std::filesystem::path& path, int flags) {
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &raw, flags, nullptr);
    DbHandle db(raw);
    if (rc != SQLITE_OK) throwSqlError(db.get(), rc);
    sqlite3_extended_result_codes(db.get(), 1);
    return db;
}

std::map<std::string, StoreValue> readAll(sqlite3* db) {
    Statement check = prepare(db, "PRAGMA quick_check");
    if (!step(db, check.get())) throw NotAStore{"quick_check gave no answer"};
    auto verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
    if (!verdict || std::string_view(verdict) != "ok") {
        throw NotAStore{std::string("quick_check: ") + (verdict ? verdict : "?")};
    }
    check.reset();

    Statement version = prepare(db, "PRAGMA user_version");
    step(db, version.get());
    if (int found = sqlite3_column_int(version.get(), 0); found != kSchemaVersion) {
        throw NotAStore{"schema version " + std::to_string(found)};
    }

    std::map<std::string, StoreValue> values;
    Statement select = [&] {
        try {
            return prepare(db, "SELECT key, value FROM entries");
        } catch (const SqlError& e) {
            throw NotAStore{"no entries table (" + e.message + ")"};
        }
    }();
    while (step(db, select.get())) {
        if (sqlite3_column_type(select.get(), 0) != SQLITE_TEXT ||
            sqlite3_column_type(select.get(), 1) != SQLITE_BLOB) {
            throw NotAStore{"a row of the wrong types"};
        }
        std::string key(reinterpret_cast<const char*>(sqlite3_column_text(select.get(), 0)),
                        sqlite3_column_bytes(select.get(), 0));
        std::string_view bytes(static_cast<const char*>(sqlite3_column_blob(select.get(), 1)),
                               sqlite3_column_bytes(select.get(), 1));
        auto value = decodeStoreValue(bytes);
        if (!value) throw NotAStore{"undecodable value of key \"" + key + "\""};
        values.insert_or_assign(std::move(key), std::move(*value));
    }
    return values;
}

/// Damage shows as these codes; others (busy, out of memory, I/O) say nothing about the file.
bool meansDamagedFile(int code) {
    switch (code & 0xff) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
        case SQLITE_CANTOPEN:
        case SQLITE_FORMAT:
            return true;
        default:
            return false;
    }
}

std::string utcStamp() {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

/// Renames the file (and the journal files SQLite keeps beside it) to an unused
/// `<file>.damaged-<time>` name; returns that name, or nullopt when the rename failed.
std::optional<std::filesystem::path> moveAside(const std::filesystem::path& path) {
    std::string base = path.string() + ".damaged-" + utcStamp();
    std::filesystem::path target = base;
    std::error_code ec;
    for (int n = 2; std::filesystem::exists(target, ec) ||
                    std::filesystem::exists(target.string() + "-wal", ec);
         ++n) {
        target = base + "-" + std::to_string(n);
    }
    std::filesystem::rename(path, target, ec);
    if (ec) return std::nullopt;
    // A journal left beside the fresh file would be replayed into it, so it moves along.
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        std::filesystem::path side = path.string() + suffix;
        if (std::filesystem::exists(side, ec)) {
            std::filesystem::rename(side, target.string() + suffix, ec);
        }
    }
    return target;
}

}  // namespace

struct SqliteStore::Connection {
    DbHandle db;  // declared first: destroyed after the statements
    Statement begin, commit, rollback, upsert, erase;

    explicit Connection(DbHandle handle) : db(std::move(handle)) {
        begin = prepare(db.get(), "BEGIN IMMEDIATE");
        commit = prepare(db.get(), "COMMIT");
        rollback = prepare(db.get(), "ROLLBACK");
        upsert = prepare(db.get(), "INSERT OR REPLACE INTO entries (key, value) VALUES (?1, ?2)");
        erase = prepare(db.get(), "DELETE FROM entries WHERE key = ?1");
    }

    static std::unique_ptr<Connection> openExisting(const std::filesystem::path& path,
                                                    std::map<std::string, StoreValue>& values) {
        DbHandle db = openHandle(path, SQLITE_OPEN_READWRITE);
        sqlite3_busy_timeout(db.get(), 1000);
        values = readAll(db.get());
        configureForDurability(db.get());
        return std::make_unique<Connection>(std::move(db));
    }

    static std::unique_ptr<Connection> create(const std::filesystem::path& path) {
        DbHandle db = openHandle(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        configureForDurability(db.get());
        run(db.get(), "BEGIN IMMEDIATE");
        run(db.get(), "CREATE TABLE entries (key TEXT PRIMARY KEY NOT NULL, value BLOB NOT NULL)");
        run(db.get(), "PRAGMA user_version = " + std::to_string(kSchemaVersion));
        run(db.get(), "COMMIT");
        return std::make_unique<Connection>(std::move(db));
    }
};

SqliteStore::SqliteStore(std::string name, std::unique_ptr<Connection> connection,
                         std::map<std::string, StoreValue> values)
    : name_(std::move(name)), connection_(std::move(connection)), values_(std::move(values)) {
}

SqliteStore::~SqliteStore() = default;

std::optional<StoreValue> SqliteStore::get(const std::string& key) const {
    if (auto found = values_.find(key); found != values_.end()) return found->second;
    return std::nullopt;
}

void SqliteStore::set(const std::string& key, StoreValue value) {
    values_.insert_or_assign(key, std::move(value));
    pendingKeys_.insert(key);
}

void SqliteStore::remove(const std::string& key) {
    values_.erase(key);
    pendingKeys_.insert(key);
}

std::vector<std::string> SqliteStore::keys() const {
    std::vector<std::string> result;
    result.reserve(values_.size());
    for (const auto& [key, value] : values_) {
        result.push_back(key);
    }
    return result;
}

bool SqliteStore::flush() {
    if (!connection_) return false;
    if (pendingKeys_.empty()) return true;
    sqlite3* db = connection_->db.get();
    try {
        run(db, connection_->begin.get());
        std::string encoded;
        for (const auto& key : pendingKeys_) {
            auto found = values_.find(key);
            sqlite3_stmt* statement =
                found == values_.end() ? connection_->erase.get() : connection_->upsert.get();
            sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()),
                              SQLITE_STATIC);
            if (found != values_.end()) {
                encoded.clear();
                encodeStoreValue(found->second, encoded);
                sqlite3_bind_blob64(statement, 2, encoded.data(), encoded.size(), SQLITE_STATIC);
            }
            run(db, statement);
        }
        run(db, connection_->commit.get());
    } catch (const SqlError& e) {
        if (!sqlite3_get_autocommit(db)) {
            try {
                run(db, connection_->rollback.get());
            } catch (const SqlError&) {
                // The transaction ends with the connection at worst; nothing was committed.
            }
        }
        std::cerr << "glintory: store \"" << name_ << "\": flush failed (" << e.message
                  << "); the changes stay pending\n";
        return false;
    }
    pendingKeys_.clear();
    return true;
}

std::filesystem::path defaultStoreDirectory() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome && std::filesystem::path(dataHome).is_absolute()) {
        return std::filesystem::path(dataHome) / "glintory";
    }
    std::filesystem::path home;
    if (const char* env = std::getenv("HOME"); env && *env) {
        home = env;
    } else if (const passwd* user = getpwuid(getuid()); user && user->pw_dir) {
        home = user->pw_dir;
    }
    return home / ".local" / "share" / "glintory";
}

SqliteStoreProvider::SqliteStoreProvider(std::filesystem::path directory)
    : directory_(std::move(directory)) {
}

std::shared_ptr<KeyValueStore> SqliteStoreProvider::open(const std::string& name) {
    if (!isValidStoreName(name)) {
        throw std::invalid_argument("store name must be letters, digits, '_' or '-': \"" + name +
                                    "\"");
    }
    if (auto alive = openStores_[name].lock()) return alive;

    const std::filesystem::path path = directory_ / (name + ".sqlite");
    std::map<std::string, StoreValue> values;
    std::unique_ptr<SqliteStore::Connection> connection;
    auto unsaved = [&](const std::string& why) {
        std::cerr << "glintory: store \"" << name << "\": cannot open " << path << " (" << why
                  << "); its changes will not be saved\n";
    };
    try {
        std::error_code ec;
        std::filesystem::create_directories(directory_, ec);
        if (std::filesystem::exists(path, ec)) {
            std::string damage;
            try {
                connection = SqliteStore::Connection::openExisting(path, values);
            } catch (const NotAStore& e) {
                damage = e.reason;
            } catch (const SqlError& e) {
                if (!meansDamagedFile(e.code)) throw;
                damage = e.message;
            }
            if (!damage.empty()) {
                values.clear();
                auto keptAs = moveAside(path);
                if (!keptAs) {
                    unsaved("damaged (" + damage + ") and cannot be moved aside");
                } else {
                    std::cerr << "glintory: store \"" << name << "\": " << path << " is damaged ("
                              << damage << "); kept it as " << *keptAs
                              << " and started an empty store\n";
                    connection = SqliteStore::Connection::create(path);
                }
            }
        } else {
            connection = SqliteStore::Connection::create(path);
        }
    } catch (const SqlError& e) {
        values.clear();
        connection.reset();
        unsaved(e.message);
    }
    auto store = std::make_shared<SqliteStore>(name, std::move(connection), std::move(values));
    openStores_[name] = store;
    return store;
}

}  // namespace glintory::platform
