// Typed reads and entry writes over a key-value store, as the save data expects them.
#include "game/typed_store.h"

#include <cmath>
#include <limits>

#include "runtime/log.h"

namespace glintory::game {

using platform::StoreValue;

namespace {

// The wording fits the sentence built in reportWrongKind; the final "?" is reached only by a value
// outside the enumerators.
const char* kindName(SaveKind kind) {
    switch (kind) {
        case SaveKind::Integer:
            return "an integer";
        case SaveKind::Real:
            return "a real";
        case SaveKind::Boolean:
            return "a Boolean";
        case SaveKind::String:
            return "a string";
        case SaveKind::Array:
            return "an array";
    }
    return "?";
}

// Tests range, not wholeness: 2.7 passes and the readers cut it to 2. NaN, the infinities and
// anything at or beyond the limit fail, because casting them to int64 would be undefined.
bool isWholeNumber(double value) {
    // The largest reals below 2^63 in magnitude, so that the cut fits an int64.
    constexpr double limit = 9.2233720368547748e18;
    return std::isfinite(value) && value > -limit && value < limit;
}

/// Whether a present, non-null value is of the kind.
bool isOfKind(const StoreValue& value, SaveKind kind) {
    switch (kind) {
        case SaveKind::Integer:
            return value.isInt() || (value.isReal() && isWholeNumber(value.asReal()));
        case SaveKind::Real:
            return value.isInt() || value.isReal();
        case SaveKind::Boolean:
            return value.isBool();
        case SaveKind::String:
            return value.isString();
        case SaveKind::Array:
            return value.isArray();
    }
    return false;
}

/// How deep this thread is inside TypedStore reads.
thread_local int readDepth = 0;

}  // namespace

bool TypedStore::isReading() {
    return readDepth > 0;
}

// Every read in this class goes through here, so the depth count covers them all. The guard lowers
// the count after the store has answered, and also when the store throws; a count instead of a
// flag keeps isReading() true if one read happens inside another.
std::optional<StoreValue> TypedStore::raw(std::string_view key) const {
    struct Reading {
        Reading() { ++readDepth; }
        ~Reading() { --readDepth; }
    } reading;
    return store_.get(std::string(key));
}

bool TypedStore::isUnset(std::string_view key) const {
    auto value = raw(key);
    return !value || value->isNull();
}

// Unset and null return before the kind check, so only a present value of the wrong kind is
// logged.
bool TypedStore::holds(std::string_view key, SaveKind kind) const {
    auto value = raw(key);
    if (!value || value->isNull()) return false;
    if (isOfKind(*value, kind)) return true;
    reportWrongKind(key, kind);
    return false;
}

// Walks one array level per index. With [[5], [6, 7]] under the key, {1, 0} gives 6, while {1, 2}
// and {4} give nullopt without a log line. A result is never null, so the typed readers need not
// test for it. An empty path gives the key's whole value.
std::optional<StoreValue> TypedStore::at(std::string_view key, Path path) const {
    auto value = raw(key);
    if (!value) return std::nullopt;
    for (std::int64_t index : path) {
        if (value->isNull()) return std::nullopt;
        if (!value->isArray()) {
            reportWrongKind(key, SaveKind::Array);
            return std::nullopt;
        }
        const auto& array = value->asArray();
        if (index < 0 || static_cast<std::uint64_t>(index) >= array.size()) return std::nullopt;
        // The entry is copied out first: it lives inside the array that the assignment below
        // replaces.
        StoreValue entry = array[static_cast<std::size_t>(index)];
        *value = std::move(entry);
    }
    if (value->isNull()) return std::nullopt;
    return value;
}

// Reals are cut towards zero, 2.7 to 2 and -2.7 to -2. A NaN or a real outside the int64 range
// falls through to the report and reads as 0.
std::int64_t TypedStore::integer(std::string_view key, Path path) const {
    auto value = at(key, path);
    if (!value) return 0;
    if (value->isInt()) return value->asInt();
    if (value->isReal() && isWholeNumber(value->asReal())) {
        return static_cast<std::int64_t>(std::trunc(value->asReal()));
    }
    reportWrongKind(key, SaveKind::Integer);
    return 0;
}

// Unset is NaN rather than 0, so a caller can tell it from a stored 0, but only with a NaN test,
// since NaN compares unequal even to itself.
double TypedStore::real(std::string_view key, Path path) const {
    auto value = at(key, path);
    if (!value) return std::numeric_limits<double>::quiet_NaN();
    if (value->isReal()) return value->asReal();
    if (value->isInt()) return static_cast<double>(value->asInt());
    reportWrongKind(key, SaveKind::Real);
    return std::numeric_limits<double>::quiet_NaN();
}

bool TypedStore::boolean(std::string_view key, Path path) const {
    auto value = at(key, path);
    if (!value) return false;
    if (value->isBool()) return value->asBool();
    reportWrongKind(key, SaveKind::Boolean);
    return false;
}

bool TypedStore::flag(std::string_view key) const {
    auto value = at(key, {});
    if (!value) return false;
    if (value->isBool()) return value->asBool();
    if (value->isInt()) return value->asInt() != 0;
    // NaN compares unequal to 0, so without the second test it would read as true.
    if (value->isReal()) return value->asReal() != 0 && !std::isnan(value->asReal());
    reportWrongKind(key, SaveKind::Boolean);
    return false;
}

std::string TypedStore::string(std::string_view key, Path path) const {
    auto value = at(key, path);
    if (!value) return {};
    if (value->isString()) return value->asString();
    reportWrongKind(key, SaveKind::String);
    return {};
}

// Each entry keeps its position: one that cannot be read becomes 0 instead of being dropped, so
// indexes still match the stored array. [3, null, "x", 2.9] gives 3, 0, 0, 2, and only "x" is
// reported.
std::vector<std::int64_t> TypedStore::integers(std::string_view key, Path path) const {
    std::vector<std::int64_t> result;
    auto value = at(key, path);
    if (!value) return result;
    if (!value->isArray()) {
        reportWrongKind(key, SaveKind::Array);
        return result;
    }
    result.reserve(value->asArray().size());
    for (const StoreValue& entry : value->asArray()) {
        if (entry.isInt()) {
            result.push_back(entry.asInt());
        } else if (entry.isReal() && isWholeNumber(entry.asReal())) {
            result.push_back(static_cast<std::int64_t>(std::trunc(entry.asReal())));
        } else {
            if (!entry.isNull()) reportWrongKind(key, SaveKind::Integer);
            result.push_back(0);
        }
    }
    return result;
}

// Unlike integers(), this drops what it cannot read, so later entries move up: ["a", 5, "b"] gives
// "a", "b". A null entry is dropped and reported too.
std::vector<std::string> TypedStore::strings(std::string_view key) const {
    std::vector<std::string> result;
    auto value = at(key, {});
    if (!value) return result;
    if (!value->isArray()) {
        reportWrongKind(key, SaveKind::Array);
        return result;
    }
    for (const StoreValue& entry : value->asArray()) {
        if (entry.isString())
            result.push_back(entry.asString());
        else
            reportWrongKind(key, SaveKind::String);
    }
    return result;
}

std::size_t TypedStore::size(std::string_view key, Path path) const {
    auto value = at(key, path);
    if (!value) return 0;
    if (!value->isArray()) {
        reportWrongKind(key, SaveKind::Array);
        return 0;
    }
    return value->asArray().size();
}

void TypedStore::set(std::string_view key, StoreValue value) {
    store_.set(std::string(key), std::move(value));
}

// Changes a copy of the key's whole value and stores it back in one write. For an unset key and
// path {2, 1}, the root becomes an array of three, its entry 2 an array of two, and the value
// lands in entry 1 of that. An empty path replaces the whole value.
void TypedStore::setAt(std::string_view key, Path path, StoreValue value) {
    // All indexes are checked before anything is touched, so a bad one late in the path leaves no
    // half-made arrays behind.
    for (std::int64_t index : path) {
        if (index < 0) {
            rt::logWarning("save data: negative index " + std::to_string(index) + " of \"" +
                           std::string(key) + "\" ignored; nothing written");
            return;
        }
    }
    StoreValue root = raw(key).value_or(StoreValue{});
    StoreValue* node = &root;
    for (std::int64_t index : path) {
        if (!node->isArray()) {
            if (!node->isNull()) reportWrongKind(key, SaveKind::Array);
            *node = StoreValue::Array{};
        }
        auto& array = node->asArray();
        auto position = static_cast<std::size_t>(index);
        if (position >= array.size()) array.resize(position + 1);
        // The pointer stays valid because each array is resized before the step into it, and no
        // outer array changes afterwards.
        node = &array[position];
    }
    *node = std::move(value);
    store_.set(std::string(key), std::move(root));
}

void TypedStore::removeFront(std::string_view key) {
    auto value = at(key, {});
    // Erasing from an empty array would be undefined; a value that is no array is left as it is,
    // without a report.
    if (!value || !value->isArray() || value->asArray().empty()) return;
    auto& entries = value->asArray();
    entries.erase(entries.begin());
    store_.set(std::string(key), std::move(*value));
}

// The flag remembers the last outcome, so a run of refusals logs once: refused, refused, saved,
// refused gives two lines, for the first and the last.
bool TypedStore::flush() {
    bool saved = store_.flush();
    if (!saved && !flushFailing_) {
        rt::logWarning("save data: the store \"" + store_.name() +
                       "\" refused a flush; its changes stay in memory");
    }
    flushFailing_ = !saved;
    return saved;
}

void TypedStore::reportWrongKind(std::string_view key, SaveKind expected) const {
    // The set is keyed by name alone, so a second mismatch on the same key stays silent even when
    // another kind was expected.
    if (!reportedKeys_.emplace(key).second) return;
    rt::logWarning("save data: \"" + std::string(key) + "\" holds a value where " +
                   kindName(expected) + " is expected; it reads as unset");
}

}  // namespace glintory::game
