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

    const std::string& name() const { return store_.name(); }

    /// True when the key holds a value of that kind (a finite real counts as an integer and an
    /// integer as a real); false when it is unset, null or of another kind (which is reported).
    bool holds(std::string_view key, SaveKind kind) const;
    /// True when the key was never written or holds null.
    bool isUnset(std::string_view key) const;

    std::int64_t integer(std::string_view key, Path path = {}) const;
    double real(std::string_view key, Path path = {}) const;
    bool boolean(std::string_view key, Path path = {}) const;
    /// A flag kept as a Boolean or as an integer 0/1: true for a stored true or a non-zero
    /// number; false for false, 0, unset and any other kind (reported).
    bool flag(std::string_view key) const;
    std::string string(std::string_view key, Path path = {}) const;
    /// The entries of the array at the path read as integers; empty when there is no array.
    std::vector<std::int64_t> integers(std::string_view key, Path path = {}) const;
    /// The string entries of the array under the key; entries of another kind are left out
    /// (and reported), no array reads as an empty list.
    std::vector<std::string> strings(std::string_view key) const;
    /// The number of entries of the array at the path, 0 when there is none.
    std::size_t size(std::string_view key, Path path = {}) const;

    void set(std::string_view key, platform::StoreValue value);
    /// Writes one entry. Arrays on the way grow to reach the index, new entries null; a value
    /// on the way that is not an array becomes an empty one. A negative index writes nothing
    /// (reported in the log).
    void setAt(std::string_view key, Path path, platform::StoreValue value);

    /// Removes the first entry of the array under the key; nothing when there is no entry.
    void removeFront(std::string_view key);

    /// Flushes the store; a refused flush is reported in the log (once until one succeeds).
    bool flush();

    /// True while some TypedStore is reading its store, on this thread. Every read of the save
    /// data goes through this class; a store can ask this to refuse reads made around it.
    static bool isReading();

private:
    /// The value at the path; nullopt when unset or out of reach. A non-array met on the way
    /// is reported as a value of the wrong kind.
    std::optional<platform::StoreValue> at(std::string_view key, Path path) const;
    /// The key's value straight from the store (nullopt when never written).
    std::optional<platform::StoreValue> raw(std::string_view key) const;
    void reportWrongKind(std::string_view key, SaveKind expected) const;

    platform::KeyValueStore& store_;
    mutable std::set<std::string, std::less<>> reportedKeys_;
    bool flushFailing_ = false;
};

}  // namespace glintory::game
