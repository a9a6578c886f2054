// Opening SQLite stores: fresh files, damaged files set aside, undecodable values dropped with a
// copy of the file kept, and files that cannot be written played read-only.
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <iostream>
#include <stdexcept>
#include <system_error>

#include "platform/desktop/sqlite_db.h"
#include "platform/desktop/sqlite_store.h"

namespace glintory::platform {

namespace {

namespace fs = std::filesystem;

/// The journal files SQLite keeps beside a database.
constexpr const char* kSideFiles[] = {"-wal", "-shm", "-journal"};

std::string utcStamp() {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

/// An unused `<file>.damaged-<time>` name beside the file.
fs::path asideName(const fs::path& path) {
    std::string base = path.string() + ".damaged-" + utcStamp();
    fs::path target = base;
    std::error_code ec;
    for (int n = 2; fs::exists(target, ec) || fs::exists(target.string() + "-wal", ec); ++n) {
        target = base + "-" + std::to_string(n);
    }
    return target;
}

/// Renames the file and its journal files aside; the new name, or nullopt when it failed.
std::optional<fs::path> moveAside(const fs::path& path) {
    fs::path target = asideName(path);
    std::error_code ec;
    fs::rename(path, target, ec);
    if (ec) return std::nullopt;
    // A journal left beside the fresh file would be replayed into it, so it moves along.
    for (const char* suffix : kSideFiles) {
        fs::path side = path.string() + suffix;
        if (fs::exists(side, ec)) fs::rename(side, target.string() + suffix, ec);
    }
    return target;
}

/// Raised when a file opened for writing turns out to be read-only.
struct CannotWrite {
    std::string reason;
};

struct Opened {
    std::unique_ptr<SqliteConnection> connection;
    StoreContents contents;
};

/// The file opened for reading and writing and read whole.
Opened openForWriting(const fs::path& path) {
    DbHandle db = openHandle(path, SQLITE_OPEN_READWRITE);
    // SQLite falls back to reading when the file or its medium refuses writes.
    if (sqlite3_db_readonly(db.get(), "main") == 1) throw CannotWrite{"the file is read-only"};
    Opened opened;
    opened.contents = readStore(db.get());
    try {
        configureForDurability(db.get());
    } catch (const SqlError& e) {
        if (meansCannotWrite(e.code)) throw CannotWrite{e.message};
        // A full disk or a busy file: the file keeps its journal mode; flushes try again.
        std::cerr << "glintory: " << path << ": cannot switch to its journal (" << e.message
                  << "); kept as it is\n";
    }
    opened.connection = std::make_unique<SqliteConnection>(std::move(db));
    return opened;
}

/// Reads a copy of the file (and its write-ahead log) made in a private temporary folder, so
/// that nothing is written beside the original. Throws SqlError or NotAStore as a read does, or
/// CannotWrite when not even a copy can be made.
StoreContents readThroughCopy(const fs::path& path) {
    std::string folder = (fs::temp_directory_path() / "glintory-read-XXXXXX").string();
    if (!mkdtemp(folder.data())) throw CannotWrite{"no temporary folder for a copy"};
    struct Remove {
        fs::path dir;
        ~Remove() {
            std::error_code ec;
            fs::remove_all(dir, ec);
        }
    } remove{folder};
    const fs::path copy = fs::path(folder) / "copy.sqlite";
    std::error_code ec;
    fs::copy_file(path, copy, ec);
    if (ec) throw CannotWrite{"the file cannot be read (" + ec.message() + ")"};
    if (fs::exists(path.string() + "-wal", ec))
        fs::copy_file(path.string() + "-wal", copy.string() + "-wal", ec);
    // The copies are this process's own, whatever the original's permissions.
    for (const fs::path& file : {copy, fs::path(copy.string() + "-wal")})
        fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write, ec);
    DbHandle db = openHandle(copy, SQLITE_OPEN_READWRITE);
    return readStore(db.get());
}

/// Reads the file as it lies, with no journal and no lock (SQLite's "immutable" reading): for a
/// file beside which nothing can be written, not even a copy elsewhere. A write-ahead log left
/// beside it is not read.
StoreContents readImmutable(const fs::path& path) {
    std::string uri = "file:";
    for (char c : path.string()) {
        if (c == '%' || c == '?' || c == '#') {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
            uri += escaped;
        } else {
            uri += c;
        }
    }
    DbHandle db = openHandle(uri + "?immutable=1", SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
    return readStore(db.get());
}

/// What can be read of a file that cannot be opened for writing; throws as a read does, or
/// CannotWrite when not even that can be read.
StoreContents readWithoutWriting(const fs::path& path, const std::string& who) {
    try {
        return readThroughCopy(path);
    } catch (const CannotWrite& e) {
        std::error_code ec;
        if (fs::file_size(path.string() + "-wal", ec) > 0 && !ec)
            std::cerr << who << "no copy of " << path << " can be made (" << e.reason
                      << "); reading it without its write-ahead log\n";
        try {
            return readImmutable(path);
        } catch (const SqlError& read) {
            throw CannotWrite{e.reason + "; " + read.message};
        }
    }
}

/// Drops the keys whose values do not decode, once the file is kept as it was; without a copy
/// the keys stay in the file, left out of this session.
void dropUndecodable(const std::string& name, const fs::path& path, Opened& opened) {
    const auto& keys = opened.contents.undecodable;
    if (keys.empty()) return;
    std::string list;
    for (const auto& key : keys)
        list += (list.empty() ? "\"" : ", \"") + key + "\"";
    sqlite3* db = opened.connection ? opened.connection->db.get() : nullptr;
    fs::path copy = asideName(path);
    if (!db || !copyDatabase(db, copy)) {
        std::cerr << "glintory: store \"" << name << "\": the values of " << list
                  << " do not decode; left out for this session\n";
        return;
    }
    try {
        run(db, opened.connection->begin.get());
        for (const auto& key : keys) {
            sqlite3_stmt* erase = opened.connection->erase.get();
            sqlite3_bind_text(erase, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
            run(db, erase);
        }
        run(db, opened.connection->commit.get());
    } catch (const SqlError& e) {
        if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        std::cerr << "glintory: store \"" << name << "\": the values of " << list
                  << " do not decode; left out for this session (" << e.message << ")\n";
        return;
    }
    std::cerr << "glintory: store \"" << name << "\": the values of " << list
              << " do not decode and were set aside; the file as it was is kept as " << copy
              << "\n";
}

}  // namespace

SqliteStoreProvider::SqliteStoreProvider(fs::path directory) : directory_(std::move(directory)) {
}

std::shared_ptr<KeyValueStore> SqliteStoreProvider::open(const std::string& name) {
    if (!isValidStoreName(name)) {
        throw std::invalid_argument("store name must be letters, digits, '_' or '-': \"" + name +
                                    "\"");
    }
    if (auto alive = openStores_[name].lock()) return alive;

    const fs::path path = directory_ / (name + ".sqlite");
    const std::string who = "glintory: store \"" + name + "\": ";
    Opened opened;
    StoreSaving saving = StoreSaving::Saved;
    std::error_code ec;
    fs::create_directories(directory_, ec);
    try {
        if (!fs::exists(path, ec)) {
            opened.connection = std::make_unique<SqliteConnection>(createStoreFile(path));
        } else {
            std::string damage, unwritable;
            bool passing = false;  ///< the reason may pass (a full disk, a busy file)
            try {
                opened = openForWriting(path);
            } catch (const NotAStore& e) {
                damage = e.reason;
            } catch (const CannotWrite& e) {
                unwritable = e.reason;
            } catch (const SqlError& e) {
                (meansDamagedFile(e.code) ? damage : unwritable) = e.message;
                passing = !meansDamagedFile(e.code) && !meansCannotWrite(e.code);
            }
            if (!damage.empty() || !unwritable.empty()) opened.connection.reset();
            if (!damage.empty()) {
                if (auto keptAs = moveAside(path)) {
                    std::cerr << who << path << " is damaged (" << damage << "); kept it as "
                              << *keptAs << " and started an empty store\n";
                    opened.connection = std::make_unique<SqliteConnection>(createStoreFile(path));
                } else {
                    // Damaged where nothing can be renamed: left as it is, nothing is written.
                    std::cerr << who << path << " is damaged (" << damage
                              << ") and cannot be moved aside; this session is not saved\n";
                    saving = StoreSaving::Unsaved;
                }
            } else if (!unwritable.empty()) {
                saving = passing ? StoreSaving::Waiting : StoreSaving::ReadOnly;
                try {
                    opened.contents = readWithoutWriting(path, who);
                    std::cerr << who << path << " cannot be opened for writing (" << unwritable
                              << (passing ? "); playing what it holds, each flush tries again\n"
                                          : "); playing what it holds, this session's changes "
                                            "are not saved\n");
                } catch (const CannotWrite& e) {
                    saving = StoreSaving::Unsaved;
                    std::cerr << who << path << " cannot be read (" << e.reason
                              << "); left as it is, this session is not saved\n";
                } catch (const NotAStore& e) {
                    saving = StoreSaving::Unsaved;
                    std::cerr << who << path << " cannot be written and is damaged (" << e.reason
                              << "); left as it is, this session is not saved\n";
                } catch (const SqlError& e) {
                    saving = StoreSaving::Unsaved;
                    std::cerr << who << path << " cannot be read (" << e.message
                              << "); left as it is, this session is not saved\n";
                }
            }
            dropUndecodable(name, path, opened);
        }
    } catch (const SqlError& e) {
        // No file could be made (a folder that is not one, a full disk).
        opened = {};
        saving = StoreSaving::Unsaved;
        std::cerr << who << "cannot make " << path << " (" << e.message
                  << "); its changes will not be saved\n";
    }
    if (saving == StoreSaving::Unsaved) opened.contents.values.clear();
    if (saving != StoreSaving::Saved) opened.connection.reset();
    SqliteStore::Reconnect reconnect;
    if (saving == StoreSaving::Waiting) {
        reconnect = [path]() -> std::unique_ptr<SqliteConnection> {
            try {
                return openForWriting(path).connection;
            } catch (...) {
                return nullptr;
            }
        };
    }
    auto store = std::make_shared<SqliteStore>(name, std::move(opened.connection),
                                               std::move(opened.contents.values), saving,
                                               std::move(reconnect));
    openStores_[name] = store;
    if ((saving == StoreSaving::ReadOnly || saving == StoreSaving::Unsaved) && trouble_)
        trouble_(name, saving);
    return store;
}

}  // namespace glintory::platform
