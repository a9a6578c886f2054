// Save data as JSON.
#include "apps/glintory/save_file.h"

#include <cmath>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

namespace glintory::app {

namespace {

using nlohmann::json;
using platform::StoreValue;

// Turns a key-value store into sorted JSON text and back, and reads files whole. saveToJson passes
// each stored value through toJson; applySaveJson parses the text, checks each value with fromJson
// and only then touches the store. Integers and reals stay apart on the round trip: 3 comes back
// as an integer, 3.0 as a real.
json toJson(const StoreValue& v) {
    if (v.isInt()) return v.asInt();
    // JSON has no NaN or infinity, so these become null and read back as an empty StoreValue.
    if (v.isReal()) return std::isfinite(v.asReal()) ? json(v.asReal()) : json(nullptr);
    if (v.isBool()) return v.asBool();
    if (v.isString()) return v.asString();
    if (v.isArray()) {
        json a = json::array();
        for (const StoreValue& e : v.asArray())
            a.push_back(toJson(e));
        return a;
    }
    return nullptr;
}

bool fromJson(const json& j, StoreValue& out, int depth = 0) {
    // The outermost value has depth 0, so seventeen nested arrays pass and an element inside the
    // seventeenth is refused. This bounds the recursion.
    if (depth > 16) return false;
    switch (j.type()) {
        case json::value_t::null:
            out = StoreValue();
            return true;
        case json::value_t::boolean:
            out = j.get<bool>();
            return true;
        case json::value_t::number_integer:
            out = j.get<std::int64_t>();
            return true;
        case json::value_t::number_unsigned:
            // The parser gives non-negative integers this type. 9223372036854775807 still fits the
            // signed store value; one more would wrap to a negative number, so it is refused.
            if (j.get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX)) return false;
            out = static_cast<std::int64_t>(j.get<std::uint64_t>());
            return true;
        case json::value_t::number_float:
            out = j.get<double>();
            return true;
        case json::value_t::string:
            out = j.get<std::string>();
            return true;
        case json::value_t::array: {
            StoreValue::Array a;
            for (const json& e : j) {
                StoreValue v;
                if (!fromJson(e, v, depth + 1)) return false;
                a.push_back(std::move(v));
            }
            out = std::move(a);
            return true;
        }
        default:
            return false;
    }
}

}  // namespace

std::string saveToJson(const platform::KeyValueStore& store) {
    std::map<std::string, json> sorted;
    for (const std::string& key : store.keys())
        if (auto v = store.get(key)) sorted[key] = toJson(*v);
    std::string out = "{\n";
    std::size_t i = 0;
    for (auto& [key, value] : sorted) {
        out += "  " + json(key).dump() + ": " + value.dump();
        out += ++i < sorted.size() ? ",\n" : "\n";
    }
    return out + "}\n";
}

bool applySaveJson(const std::string& text, platform::KeyValueStore& store, std::string& error) {
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded()) return error = "not JSON", false;
    if (!doc.is_object()) return error = "not a JSON object of keys", false;
    // Values are gathered here first, so a bad one late in the object returns before the store has
    // changed.
    std::map<std::string, StoreValue> values;
    for (auto& [key, value] : doc.items()) {
        StoreValue v;
        if (!fromJson(value, v)) return error = "key \"" + key + "\": not a save value", false;
        values[key] = std::move(v);
    }
    for (auto& [key, value] : values)
        store.set(key, std::move(value));
    return true;
}

bool readWholeFile(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::stringstream ss;
    // An empty file sets the fail bit on ss, not on in, so it gives an empty text and true.
    ss << in.rdbuf();
    text = ss.str();
    return !in.bad();
}

}  // namespace glintory::app
