// Key-value stores as SQLite databases, one file per store name; a flush is one transaction.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/key_value_store.h"

namespace glintory::platform {

/// `$XDG_DATA_HOME/glintory`, or `~/.local/share/glintory` when XDG_DATA_HOME is unset, empty or
/// not an absolute path.
std::filesystem::path defaultStoreDirectory();

/// A store read whole into memory when opened; flush() writes the changed keys in one
/// transaction. Without a database (it could not be opened) it keeps its values in memory only
/// and every flush() fails.
class SqliteStore : public KeyValueStore {
  public:
    struct Connection;

    SqliteStore(std::string name, std::unique_ptr<Connection> connection,
                std::map<std::string, StoreValue> values);
    ~SqliteStore() override;

    const std::string& name() const override { return name_; }
    std::optional<StoreValue> get(const std::string& key) const override;
    void set(const std::string& key, StoreValue value) override;
    void remove(const std::string& key) override;
    std::vector<std::string> keys() const override;
    bool flush() override;
    bool hasPendingChanges() const override { return !pendingKeys_.empty(); }

    /// False when the store lives in memory only because its file could not be opened.
    bool isPersistent() const { return connection_ != nullptr; }

  private:
    std::string name_;
    std::unique_ptr<Connection> connection_;
    std::map<std::string, StoreValue> values_;
    /// Keys set or removed since the last successful flush.
    std::set<std::string> pendingKeys_;
};

/// Opens `<directory>/<name>.sqlite`, creating the directory and the file when needed. Names must
/// be [A-Za-z0-9_-]+ so that a name never changes the path; others throw std::invalid_argument.
/// A file that is not a readable store (not a database, failing its check, another schema, an
/// undecodable value) is renamed to `<name>.sqlite.damaged-<UTC time>`, kept, and replaced by an
/// empty store; both events are reported on stderr.
class SqliteStoreProvider : public StoreProvider {
  public:
    explicit SqliteStoreProvider(std::filesystem::path directory);
    std::shared_ptr<KeyValueStore> open(const std::string& name) override;
    const std::filesystem::path& directory() const { return directory_; }

  private:
    std::filesystem::path directory_;
    std::map<std::string, std::weak_ptr<KeyValueStore>> openStores_;
};

}  // namespace glintory::platform
