// Key-value stores as SQLite databases: the store in memory and its flushes.
#include "platform/desktop/sqlite_store.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <iostream>

#include "platform/desktop/sqlite_db.h"
#include "platform/desktop/sqlite_store_codec.h"

namespace glintory::platform {

// The initializers read members, not parameters, and so depend on the declaration order
// connection_, saving_, reconnect_. A connection always means Saved; without one, a claimed Saved
// becomes Unsaved and other states stand. The reconnect function is kept only for a Waiting store.
SqliteStore::SqliteStore(std::string name, std::unique_ptr<SqliteConnection> connection,
                         std::map<std::string, StoreValue> values, StoreSaving saving,
                         Reconnect reconnect)
    : name_(std::move(name)),
      connection_(std::move(connection)),
      values_(std::move(values)),
      saving_(connection_ ? StoreSaving::Saved
                          : (saving == StoreSaving::Saved ? StoreSaving::Unsaved : saving)),
      reconnect_(saving_ == StoreSaving::Waiting ? std::move(reconnect) : Reconnect{}) {
}

// Defined here because the header only declares SqliteConnection, which unique_ptr needs complete
// to destroy. Pending changes are not flushed on destruction.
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
    // Noted even if the key was absent from memory; the flush then deletes a row that may not
    // exist, which SQLite accepts.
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
    // Reopening is tried only when there is something to write. Success drops the function, and
    // the flush goes on to write below.
    if (!connection_ && reconnect_ && !pendingKeys_.empty()) {
        connection_ = reconnect_();
        if (connection_) saving_ = StoreSaving::Saved, reconnect_ = {};
    }
    if (!connection_) {
        if (!failing_ && !pendingKeys_.empty()) {
            std::cerr << "glintory: store \"" << name_ << "\": "
                      << (saving_ == StoreSaving::Waiting
                              ? "its file cannot be opened for writing yet; the changes stay "
                                "pending and the next flush tries again\n"
                              : std::string("flushes are refused (") +
                                    (saving_ == StoreSaving::ReadOnly ? "its file cannot be written"
                                                                      : "it has no file") +
                                    "); this session's changes stay in memory\n");
            failing_ = true;
        }
        // With no connection, only a Waiting store with nothing pending reports success; ReadOnly
        // and Unsaved return false even then.
        return pendingKeys_.empty() && saving_ == StoreSaving::Waiting;
    }
    if (pendingKeys_.empty()) return true;
    sqlite3* db = connection_->db.get();
    try {
        run(db, connection_->begin.get());
        std::string encoded;
        // Only keys are recorded, and the value is looked up now: setting a key twice and then
        // removing it costs one DELETE, not three writes.
        for (const auto& key : pendingKeys_) {
            auto found = values_.find(key);
            sqlite3_stmt* statement =
                found == values_.end() ? connection_->erase.get() : connection_->upsert.get();
            // SQLITE_STATIC makes no copy: the key stays put in pendingKeys_ and `encoded`
            // outlives the loop body. run() clears the bindings before the buffer is reused for
            // the next key.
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
        // Autocommit is off only while a transaction is open. A failed BEGIN never opened one, and
        // SQLite ends it by itself after some errors, such as a full disk; ROLLBACK would then
        // fail.
        if (!sqlite3_get_autocommit(db)) {
            try {
                run(db, connection_->rollback.get());
            } catch (const SqlError&) {
                // The transaction ends with the connection at worst; nothing was committed.
            }
        }
        // A full disk or a busy file may clear: every later flush tries again. Logged once.
        if (!failing_) {
            std::cerr << "glintory: store \"" << name_ << "\": flush failed (" << e.message
                      << "); the changes stay pending and the next flush tries again\n";
        }
        failing_ = true;
        // pendingKeys_ is untouched, so the next flush writes the whole set again, including keys
        // that went through before the failure.
        return false;
    }
    if (failing_) std::cerr << "glintory: store \"" << name_ << "\": flushes work again\n";
    failing_ = false;
    // Cleared only after COMMIT has succeeded; doing it earlier would lose track of changes when a
    // commit fails.
    pendingKeys_.clear();
    return true;
}

std::filesystem::path defaultStoreDirectory() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    // An empty value gives an empty path, which is not absolute, so this one test covers empty and
    // relative settings.
    if (dataHome && std::filesystem::path(dataHome).is_absolute()) {
        return std::filesystem::path(dataHome) / "glintory";
    }
    std::filesystem::path home;
    // HOME wins when set and not empty; the user database is asked only otherwise.
    if (const char* env = std::getenv("HOME"); env && *env) {
        home = env;
    } else if (const passwd* user = getpwuid(getuid()); user && user->pw_dir) {
        home = user->pw_dir;
    }
    return home / ".local" / "share" / "glintory";
}

}  // namespace glintory::platform
