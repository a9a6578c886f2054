// The second girl's polite murmurs: while she dreams, the room writes the voice's murmurs in the
// before and during pieces in her polite form.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace glintory::game {

struct DreamMurmur {
    std::string_view plain;   ///< as the dream file writes it
    std::string_view polite;  ///< as the second girl says it
};

/// The first occurrence of each plain murmur in a line becomes its polite form. The first two are
/// the original Japanese pair, kept as the room has always replaced them; the shipped dream file
/// writes the Chinese pair after them.
inline constexpr std::array<DreamMurmur, 4> SECOND_GIRL_MURMURS{{
    {"……くん…。", "……さん…。"},
    {"……くん…、………く、ん…。", "……さん…、………さ、ん…。"},
    {"……君……。", "……男友君……。"},
    {"……君……，……君……", "……男友君……，……男友君……"},
}};

/// `text` with the first occurrence of every plain murmur replaced by its polite form.
std::string politeMurmurs(std::string text);

}  // namespace glintory::game
