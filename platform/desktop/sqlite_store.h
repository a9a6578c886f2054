// Key-value stores as SQLite databases, one file per store name; a flush is one transaction.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/key_value_store.h"

namespace glintory::platform {

struct SqliteConnection;

/// `$XDG_DATA_HOME/glintory`, or `~/.local/share/glintory` when XDG_DATA_HOME is unset, empty or
/// not an absolute path.
std::filesystem::path defaultStoreDirectory();

/// How much of what a store is given reaches its file.
enum class StoreSaving {
    Saved,     ///< flushes write the file
    Waiting,   ///< the file was read, but opening it for writing failed for a passing reason (a
               ///< full disk, a busy file): every flush tries to open it again
    ReadOnly,  ///< the file was read but cannot be written: flushes are refused
    Unsaved,   ///< no file could be read or made: the store lives in memory, flushes are refused
};

/// A store read whole into memory when opened; flush() writes the changed keys in one
/// transaction. A flush the medium refuses (a full disk) keeps the changes pending for the next
/// flush to retry; so does a store that could not be opened for writing for a passing reason.
/// A read-only or unsaved store refuses every flush. Failures are logged once until a flush works.
class SqliteStore : public KeyValueStore {
public:
    /// Opens the file for writing again (for a Waiting store); nullptr while it still cannot.
    using Reconnect = std::function<std::unique_ptr<SqliteConnection>()>;

    SqliteStore(std::string name, std::unique_ptr<SqliteConnection> connection,
                std::map<std::string, StoreValue> values, StoreSaving saving,
                Reconnect reconnect = {});
    ~SqliteStore() override;

    const std::string& name() const override { return name_; }
    std::optional<StoreValue> get(const std::string& key) const override;
    void set(const std::string& key, StoreValue value) override;
    void remove(const std::string& key) override;
    std::vector<std::string> keys() const override;
    bool flush() override;
    bool hasPendingChanges() const override { return !pendingKeys_.empty(); }

    StoreSaving saving() const { return saving_; }
    /// False when the store's changes cannot reach its file (read-only or unsaved).
    bool isPersistent() const { return saving_ == StoreSaving::Saved; }

private:
    std::string name_;
    std::unique_ptr<SqliteConnection> connection_;
    std::map<std::string, StoreValue> values_;
    StoreSaving saving_;
    Reconnect reconnect_;
    /// Keys set or removed since the last successful flush.
    std::set<std::string> pendingKeys_;
    bool failing_ = false;  ///< the last flush failed (logged once until one succeeds)
};

/// Opens `<directory>/<name>.sqlite`, creating the directory and the file when needed. Names must
/// be [A-Za-z0-9_-]+ so that a name never changes the path; others throw std::invalid_argument.
///
/// Only a file that was read and found not to be a store (not a database, failing its check,
/// another schema) is renamed to `<name>.sqlite.damaged-<UTC time>`, kept, and replaced by an
/// empty store. A value that does not decode costs only its key: the file is first copied to
/// such a name, then the key is dropped. A file that cannot be opened for writing (permissions,
/// a read-only medium, its folder closed) is never set aside: what can be read of it is played
/// with flushes refused, and the file stays as it was; one that cannot be opened for writing for
/// a passing reason (a full disk) is played likewise, and each flush tries to open it again. A
/// file that cannot be read at all is left alone and the store lives in memory. Each event goes
/// to stderr.
class SqliteStoreProvider : public StoreProvider {
public:
    /// Told once per store whose changes will not be saved this session (ReadOnly, Unsaved).
    using TroubleHandler = std::function<void(const std::string& name, StoreSaving saving)>;

    explicit SqliteStoreProvider(std::filesystem::path directory);
    std::shared_ptr<KeyValueStore> open(const std::string& name) override;
    const std::filesystem::path& directory() const { return directory_; }
    void setTroubleHandler(TroubleHandler handler) { trouble_ = std::move(handler); }

private:
    std::filesystem::path directory_;
    std::map<std::string, std::weak_ptr<KeyValueStore>> openStores_;
    TroubleHandler trouble_;
};

}  // namespace glintory::platform
