// Splitting the six scenario script files into their nested lists of talk rows. The functions
// follow the files' grammar exactly and never fail: text that breaks it lands in a defined state
// and is counted in the diagnostics, which the caller logs.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "game/lib/script_lists.h"

namespace glintory::game {

/// Character parts of every file but the dream file, and level sections of the room talks.
inline constexpr std::size_t kScriptCharacterParts = 4;
inline constexpr std::size_t kTalkLevelSections = 6;
/// The empty row of a 9-field and of a 10-field file (its commas only).
inline constexpr std::string_view kEmptyRow9 = ",,,,,,,,";
inline constexpr std::string_view kEmptyRow10 = ",,,,,,,,,";

/// What a parse met that a well-formed file does not hold.
struct ScriptDiagnostics {
    std::string file;
    std::size_t width = 9;  ///< fields per row of the file
    bool byteOrderMark = false;
    bool invalidUtf8 = false;
    bool otherLineEnds = false;  ///< LF or CR LF line ends, read as CR
    bool empty = false;
    std::size_t characterParts = 0;            ///< parts found (files with character parts)
    bool textAfterLastPart = false;            ///< content after the fourth part, ignored
    std::vector<std::size_t> missingSections;  ///< per character 1..4: level sections missing
    bool extraSections = false;                ///< content after the sixth level section, ignored
    std::size_t shortRows = 0;                 ///< rows with fewer fields than the width
    std::size_t unknownCodes = 0;              ///< rows whose code is not empty and not 0..9

    /// One line per problem, each starting with the file name; empty for a well-formed file.
    std::vector<std::string> messages() const;
};

/// UTF-8 without a byte-order mark, every invalid byte replaced by U+FFFD, and every CR LF and
/// lone LF turned into CR. A well-formed file comes back unchanged.
std::string normaliseScriptText(std::string_view text, ScriptDiagnostics& diagnostics);

/// Story.csv and Story2.csv: per character 1..4, [0, chapter 1, ...]. A chapter ends at an empty
/// row; rows after a part's last empty row are dropped. `csv` must be normalised.
std::array<ChapterList, kScriptCharacterParts> parseStoryParts(std::string_view csv,
                                                               ScriptDiagnostics& diagnostics);
/// Present.csv: as chapters, but the parts are split without the end row's line end, so the
/// first reaction of characters 2..4 begins with a one-field row whose code is empty.
std::array<ChapterList, kScriptCharacterParts> parsePresentParts(std::string_view csv,
                                                                 ScriptDiagnostics& diagnostics);
/// Date.csv: per character, [0, date 1, ...]; a date is its segments, never an empty one.
std::array<DateList, kScriptCharacterParts> parseDateParts(std::string_view csv,
                                                           ScriptDiagnostics& diagnostics);
/// NormalTalk.csv: per character, [0, section 1..6], a section [0, talk 1, ...]. A section the
/// part lacks is a placeholder.
std::array<CharaTalkSections, kScriptCharacterParts> parseTalkParts(std::string_view csv,
                                                                    ScriptDiagnostics& diagnostics);
/// Moya.csv: [0, 0, dream of level 2, ...]; a dream is its pieces, each [0, row, ...].
DreamList parseMoyaSections(std::string_view csv, ScriptDiagnostics& diagnostics);

}  // namespace glintory::game
