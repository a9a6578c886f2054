// Small UTF-8 helpers: splitting a string into code points and back.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace glintory::rt {

/// Decodes UTF-8; each invalid byte becomes U+FFFD.
std::vector<char32_t> decodeUtf8(std::string_view s);
std::string encodeUtf8(char32_t c);
std::string encodeUtf8(const std::vector<char32_t>& cs);
/// True for characters drawn at full width (CJK, kana, full-width forms).
bool isWideCharacter(char32_t c);

}  // namespace glintory::rt
