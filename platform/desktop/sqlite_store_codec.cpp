// The byte encoding of stored values in the SQLite stores.
#include "platform/desktop/sqlite_store_codec.h"

#include <bit>

namespace glintory::platform {

namespace {

// Turns a store value into a tagged byte string and back. Encoding appends a tag and its payload,
// recursing into array entries; decoding eats the input from the front, so after each item the
// remaining view starts at the next one. Both directions share these tags, so changing a letter or
// a payload layout makes bytes already stored undecodable. A failure at any depth fails the whole
// decode, never yielding a partial value.
enum Tag : unsigned char {
    kNull = 'N',
    kInt = 'I',
    kReal = 'R',
    kFalse = 'F',
    kTrue = 'T',
    kString = 'S',
    kArray = 'A'
};

// Shifting fixes the byte order whatever the machine's own: 258 is written as 02 01 and six zero
// bytes.
void putU64(std::string& out, std::uint64_t v) {
    for (int i = 0; i < 8; ++i)
        out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

}  // namespace

void encodeStoreValue(const StoreValue& value, std::string& out) {
    if (value.isNull()) {
        out.push_back(kNull);
    } else if (value.isInt()) {
        out.push_back(kInt);
        // The cast wraps negatives modulo 2^64, so -1 becomes eight 0xff bytes and the decoder's
        // cast back restores it.
        putU64(out, static_cast<std::uint64_t>(value.asInt()));
    } else if (value.isReal()) {
        out.push_back(kReal);
        putU64(out, std::bit_cast<std::uint64_t>(value.asReal()));
    } else if (value.isBool()) {
        out.push_back(value.asBool() ? kTrue : kFalse);
    } else if (value.isString()) {
        out.push_back(kString);
        putU64(out, value.asString().size());
        out += value.asString();
    } else {
        out.push_back(kArray);
        putU64(out, value.asArray().size());
        for (const auto& entry : value.asArray())
            encodeStoreValue(entry, out);
    }
}

namespace {

class Decoder {
  public:
    explicit Decoder(std::string_view bytes) : rest_(bytes) {}

    /// The whole input as one value; nullopt when it is not exactly one well-formed value.
    std::optional<StoreValue> decodeAll() {
        auto value = decode();
        // "N" is a null, but "NN" is refused: the first byte decodes and one is left over.
        if (!value || !rest_.empty()) return std::nullopt;
        return value;
    }

  private:
    std::optional<StoreValue> decode() {
        if (rest_.empty()) return std::nullopt;
        auto tag = static_cast<unsigned char>(rest_.front());
        rest_.remove_prefix(1);
        std::uint64_t n = 0;
        switch (tag) {
            case kNull:
                return StoreValue{};
            case kFalse:
                return StoreValue{false};
            case kTrue:
                return StoreValue{true};
            case kInt:
                if (!takeU64(n)) return std::nullopt;
                return StoreValue{static_cast<std::int64_t>(n)};
            case kReal:
                if (!takeU64(n)) return std::nullopt;
                return StoreValue{std::bit_cast<double>(n)};
            case kString: {
                // The length's own 8 bytes are already gone from rest_, so n is held against the
                // payload alone. Without this bound substr would quietly shorten the text and
                // remove_prefix would run past the end.
                if (!takeU64(n) || n > rest_.size()) return std::nullopt;
                std::string text(rest_.substr(0, n));
                rest_.remove_prefix(n);
                return StoreValue{std::move(text)};
            }
            case kArray: {
                // Every entry takes at least one byte, which bounds a damaged count.
                if (!takeU64(n) || n > rest_.size()) return std::nullopt;
                StoreValue::Array entries;
                entries.reserve(n);
                for (std::uint64_t i = 0; i < n; ++i) {
                    auto entry = decode();
                    if (!entry) return std::nullopt;
                    entries.push_back(std::move(*entry));
                }
                return StoreValue{std::move(entries)};
            }
            default:
                return std::nullopt;
        }
    }

    bool takeU64(std::uint64_t& v) {
        if (rest_.size() < 8) return false;
        v = 0;
        // Going through unsigned char keeps a byte of 0x80 or more from sign-extending over the
        // higher bytes.
        for (int i = 0; i < 8; ++i)
            v |= std::uint64_t{static_cast<unsigned char>(rest_[i])} << (8 * i);
        rest_.remove_prefix(8);
        return true;
    }

    std::string_view rest_;
};

}  // namespace

std::optional<StoreValue> decodeStoreValue(std::string_view bytes) {
    return Decoder(bytes).decodeAll();
}

}  // namespace glintory::platform
