// The byte encoding of stored values in the SQLite stores.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/store_value.h"

namespace glintory::platform {

/// Appends the value: a tag byte ('N', 'I', 'R', 'F', 'T', 'S', 'A'), then for integers and reals
/// 8 little-endian bytes (a real's bit pattern, so every real comes back bit for bit), for strings
/// and arrays an 8-byte little-endian length followed by the bytes or the encoded entries.
void encodeStoreValue(const StoreValue& value, std::string& out);

/// The value encoded in exactly these bytes; nullopt when they are truncated, carry trailing bytes
/// or an unknown tag.
std::optional<StoreValue> decodeStoreValue(std::string_view bytes);

}  // namespace glintory::platform
