// Values of the persistent key-value stores: integer, real, Boolean, string, null and arrays.
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace glintory::platform {

/// A stored value. `Null` exists for array entries (a placeholder at index 0, say); a key that
/// was never set is not a Null value but an absent one (KeyValueStore::get gives nullopt).
class StoreValue {
public:
    using Null = std::monostate;
    using Array = std::vector<StoreValue>;
    using Variant = std::variant<Null, std::int64_t, double, bool, std::string, Array>;

    StoreValue() = default;
    StoreValue(Null) {}
    StoreValue(int v) : v_(std::int64_t{v}) {}
    StoreValue(std::int64_t v) : v_(v) {}
    StoreValue(double v) : v_(v) {}
    StoreValue(bool v) : v_(v) {}
    StoreValue(const char* v) : v_(std::string(v)) {}
    StoreValue(std::string v) : v_(std::move(v)) {}
    StoreValue(Array v) : v_(std::move(v)) {}

    const Variant& variant() const { return v_; }
    bool isNull() const { return std::holds_alternative<Null>(v_); }
    bool isInt() const { return std::holds_alternative<std::int64_t>(v_); }
    bool isReal() const { return std::holds_alternative<double>(v_); }
    bool isBool() const { return std::holds_alternative<bool>(v_); }
    bool isString() const { return std::holds_alternative<std::string>(v_); }
    bool isArray() const { return std::holds_alternative<Array>(v_); }

    std::int64_t asInt() const { return std::get<std::int64_t>(v_); }
    double asReal() const { return std::get<double>(v_); }
    bool asBool() const { return std::get<bool>(v_); }
    const std::string& asString() const { return std::get<std::string>(v_); }
    const Array& asArray() const { return std::get<Array>(v_); }
    Array& asArray() { return std::get<Array>(v_); }

    friend bool operator==(const StoreValue&, const StoreValue&) = default;

private:
    Variant v_;
};

}  // namespace glintory::platform
