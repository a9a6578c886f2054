// Typed reads and entry writes over a key-value store, as the save data expects them.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/key_value_store.h"

namespace glintory::game {

/// What a key or an array entry is expected to hold.
enum class SaveKind { Integer, Real, Boolean, String, Array };

/// Reads give the unset value of the expected kind (0, NaN, false, "", or an empty array) when
/// the key was never written, holds null, or an index lies beyond an array's end. A value of
/// another kind reads the same way and is reported in the log once per key; integers and reals
/// stand in for each other (a real read as an integer is cut towards zero).
///
/// An index path walks nested arrays: {2, 9} is entry 9 of entry 2.
class TypedStore {
public:
    using Path = std::initializer_list<std::int64_t>;

    explicit TypedStore(platform::KeyValueStore& store) : store_(store) {}

    platform::KeyValueStore& store() { return store_; }
    const platform::KeyValueStore& store() const { return store_; }

    /// True when the key holds a value of that kind (a finite real counts as an integer and an
    /// integer as a real); false when it is unset, null or of another kind (which is reported).
    bool holds(std::string_view key, SaveKind kind) const;

    std::int64_t integer(std::string_view key, Path path = {}) const;
    double real(std::string_view key, Path path = {}) const;
    bool boolean(std::string_view key, Path path = {}) const;
    std::string string(std::string_view key, Path path = {}) const;
    /// The entries of the array at the path read as integers; empty when there is no array.
    std::vector<std::int64_t> integers(std::string_view key, Path path = {}) const;
    /// The number of entries of the array at the path, 0 when there is none.
    std::size_t size(std::string_view key, Path path = {}) const;

    void set(std::string_view key, platform::StoreValue value);
    /// Writes one entry. Arrays on the way grow to reach the index, new entries null; a value
    /// on the way that is not an array becomes an empty one. A negative index writes nothing
    /// (reported in the log).
    void setAt(std::string_view key, Path path, platform::StoreValue value);

    /// Flushes the store; a refused flush is reported in the log (once until one succeeds).
    bool flush();

private:
    /// The value at the path; nullopt when unset or out of reach. A non-array met on the way
    /// is reported as a value of the wrong kind.
    std::optional<platform::StoreValue> at(std::string_view key, Path path) const;
    void reportWrongKind(std::string_view key, SaveKind expected) const;

    platform::KeyValueStore& store_;
    mutable std::set<std::string, std::less<>> reportedKeys_;
    bool flushFailing_ = false;
};

}  // namespace glintory::game
