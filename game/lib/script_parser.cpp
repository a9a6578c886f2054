// Splitting the six scenario script files into their nested lists of talk rows.
#include "game/lib/script_parser.h"

#include <string>

namespace glintory::game {

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD

/// Calls `piece` for every piece of `text` split at `separator`, empty pieces included (a text
/// without the separator is one piece; an empty text is one empty piece).
template <class Fn>
void forEachPiece(std::string_view text, std::string_view separator, Fn&& piece) {
    // Pieces are views into `text`, and n separators give n + 1 pieces. The separator must not be
    // empty: find would then return `start` itself and the loop would never advance.
    std::size_t start = 0;
    while (true) {
        std::size_t at = text.find(separator, start);
        if (at == std::string_view::npos) {
            piece(text.substr(start));
            return;
        }
        piece(text.substr(start, at - start));
        start = at + separator.size();
    }
}

// The views point into `text`, so its buffer must outlive the result.
std::vector<std::string_view> pieces(std::string_view text, std::string_view separator) {
    std::vector<std::string_view> out;
    forEachPiece(text, separator, [&](std::string_view p) { out.push_back(p); });
    return out;
}

std::string keywordRow(std::string_view keyword, std::string_view emptyRow, bool withLineEnd) {
    std::string row(keyword);
    row += emptyRow;
    // With the CR, the next part starts at its first row. Without it, the next part starts with
    // the CR, which reads as an empty line.
    if (withLineEnd) row += '\r';
    return row;
}

/// True when the text holds something but line ends.
bool hasContent(std::string_view text) {
    return text.find_first_not_of('\r') != text.npos;
}

// Copies the fields, so the row no longer depends on the file text. The width in the diagnostics
// must be set before the first call, since it decides what counts as a short row.
TalkRow splitRow(std::string_view line, ScriptDiagnostics& diagnostics) {
    TalkRow row;
    row.reserve(diagnostics.width);
    forEachPiece(line, ",", [&](std::string_view field) { row.emplace_back(field); });
    // An empty line splits into one empty field. Such lines arise from a CR left behind by a
    // separator or a CR at the end of the text, so they are not counted as short.
    bool loneEmptyField = row.size() == 1 && row[0].empty();
    if (row.size() < diagnostics.width && !loneEmptyField) ++diagnostics.shortRows;
    if (!row[0].empty() && talkCode(row) < 0) ++diagnostics.unknownCodes;
    return row;
}

/// A part of Story.csv or Present.csv: [0, chapter, ...], each chapter closed by an empty row.
ChapterList parseChapters(std::string_view part, ScriptDiagnostics& diagnostics) {
    ChapterList chapters;
    chapters.pushPlaceholder();
    RowList current;
    forEachPiece(part, "\r", [&](std::string_view line) {
        // Two empty rows in succession push a chapter with no rows, so the chapters after it keep
        // their numbers.
        if (line == kEmptyRow9) {
            chapters.push(std::move(current));
            current = {};
        } else {
            current.push_back(splitRow(line, diagnostics));
        }
    });
    return chapters;
}

/// A date or a room talk: its segments, each closed by an empty row; empty segments vanish.
SegmentedTalk parseSegments(std::string_view text, std::string_view emptyRow,
                            ScriptDiagnostics& diagnostics) {
    SegmentedTalk segments;
    RowList current;
    forEachPiece(text, "\r", [&](std::string_view line) {
        if (line == emptyRow) {
            if (!current.empty()) segments.push_back(std::move(current));
            current = {};
        } else {
            current.push_back(splitRow(line, diagnostics));
        }
    });
    // Rows still in `current` were not closed by an empty row and are dropped here.
    return segments;
}

/// The file's parts for characters 1..4; a missing part is empty and noted.
std::vector<std::string_view> characterParts(std::string_view csv, const std::string& separator,
                                             ScriptDiagnostics& diagnostics) {
    std::vector<std::string_view> parts = pieces(csv, separator);
    // Recorded before the resize below, so callers can tell a part that is absent from one that is
    // present but empty.
    diagnostics.characterParts = parts.size();
    // The closing "end" row leaves a further piece behind it: four end rows give five pieces, and
    // the fifth is reported only when it holds more than CRs.
    for (std::size_t i = kScriptCharacterParts; i < parts.size(); ++i)
        if (hasContent(parts[i])) diagnostics.textAfterLastPart = true;
    // Cuts extra parts, or adds empty views so that parts[0] to parts[3] can always be read.
    parts.resize(kScriptCharacterParts);
    return parts;
}

std::array<ChapterList, kScriptCharacterParts> parseChapterParts(std::string_view csv,
                                                                 bool splitWithLineEnd,
                                                                 ScriptDiagnostics& diagnostics) {
    diagnostics.width = 9;
    std::vector<std::string_view> parts =
        characterParts(csv, keywordRow("end", kEmptyRow9, splitWithLineEnd), diagnostics);
    std::array<ChapterList, kScriptCharacterParts> result;
    for (std::size_t k = 0; k < kScriptCharacterParts; ++k) {
        if (k < diagnostics.characterParts) {
            result[k] = parseChapters(parts[k], diagnostics);
        } else {
            result[k].pushPlaceholder();
        }
    }
    return result;
}

/// Length of the valid UTF-8 sequence at `i`, or 0 when the byte there starts none.
std::size_t validSequenceLength(std::string_view s, std::size_t i) {
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char b0 = byte(i);
    if (b0 < 0x80) return 1;
    std::size_t n;
    // These bounds apply to the second byte only; the narrowed ones shut out overlong forms,
    // surrogates and values above U+10FFFF. ED A0 80 gives 0 because A0 is above 9F.
    unsigned char lo = 0x80, hi = 0xBF;
    if (b0 >= 0xC2 && b0 <= 0xDF)
        n = 2;
    else if (b0 == 0xE0)
        n = 3, lo = 0xA0;
    else if (b0 >= 0xE1 && b0 <= 0xEC)
        n = 3;
    else if (b0 == 0xED)
        n = 3, hi = 0x9F;  // no surrogates
    else if (b0 >= 0xEE && b0 <= 0xEF)
        n = 3;
    else if (b0 == 0xF0)
        n = 4, lo = 0x90;
    else if (b0 >= 0xF1 && b0 <= 0xF3)
        n = 4;
    else if (b0 == 0xF4)
        n = 4, hi = 0x8F;
    else
        return 0;
    // A sequence cut off by the end of the text is invalid; the check also keeps the reads below
    // within bounds.
    if (i + n > s.size()) return 0;
    if (byte(i + 1) < lo || byte(i + 1) > hi) return 0;
    for (std::size_t k = 2; k < n; ++k)
        if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) return 0;
    return n;
}

}  // namespace

std::vector<std::string> ScriptDiagnostics::messages() const {
    std::vector<std::string> out;
    auto say = [&](const std::string& m) { out.push_back(file + ": " + m); };
    // With no text the parsers are not run, so their counts still hold the defaults and have
    // nothing to tell.
    if (empty) {
        say("the file is empty; its lists keep what they held");
        return out;
    }
    if (byteOrderMark) say("byte-order mark removed");
    if (invalidUtf8) say("invalid UTF-8 bytes replaced by U+FFFD");
    if (otherLineEnds) say("LF or CR LF line ends read as CR");
    // Zero means the file was not split by character, as with the dream file, so no message is
    // due.
    if (characterParts != 0 && characterParts < kScriptCharacterParts)
        say(std::to_string(characterParts) + " character parts of " +
            std::to_string(kScriptCharacterParts) + "; the characters without one get no entries");
    if (textAfterLastPart) say("text after the fourth character part ignored");
    // Only parseTalkParts sizes this list; after the other parsers it is empty and the loop does
    // nothing.
    for (std::size_t c = 0; c < missingSections.size(); ++c)
        if (missingSections[c] != 0)
            say("character " + std::to_string(c + 1) + " lacks " +
                std::to_string(missingSections[c]) + " of " + std::to_string(kTalkLevelSections) +
                " level sections; they are placeholders");
    if (extraSections) say("text after the sixth level section ignored");
    if (shortRows != 0)
        say(std::to_string(shortRows) + " rows with fewer than " + std::to_string(width) +
            " fields; the missing fields read as empty");
    if (unknownCodes != 0)
        say(std::to_string(unknownCodes) + " rows with an unknown code; readers skip them");
    return out;
}

std::string normaliseScriptText(std::string_view text, ScriptDiagnostics& diagnostics) {
    if (text.substr(0, 3) == "\xEF\xBB\xBF") {
        diagnostics.byteOrderMark = true;
        text.remove_prefix(3);
    }
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        char c = text[i];
        // CR LF must be taken as a pair, or it would become two line ends. A lone CR falls through
        // and is copied as a one-byte sequence: "a\r\nb\nc" becomes "a\rb\rc".
        if (c == '\n' || (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) {
            diagnostics.otherLineEnds = true;
            out += '\r';
            i += c == '\r' ? 2 : 1;
            continue;
        }
        std::size_t n = validSequenceLength(text, i);
        if (n == 0) {
            diagnostics.invalidUtf8 = true;
            out += kReplacement;
            // Moves on by one byte only, so a valid sequence right after it is still found; a
            // three-byte surrogate gives three replacements.
            ++i;
            continue;
        }
        out.append(text.substr(i, n));
        i += n;
    }
    return out;
}

std::array<ChapterList, kScriptCharacterParts> parseStoryParts(std::string_view csv,
                                                               ScriptDiagnostics& diagnostics) {
    // The end row's CR is part of the separator here. An end row that closes the text without a CR
    // therefore does not split; it is read as a row with an unknown code and dropped.
    return parseChapterParts(csv, true, diagnostics);
}

std::array<ChapterList, kScriptCharacterParts> parsePresentParts(std::string_view csv,
                                                                 ScriptDiagnostics& diagnostics) {
    return parseChapterParts(csv, false, diagnostics);
}

std::array<DateList, kScriptCharacterParts> parseDateParts(std::string_view csv,
                                                           ScriptDiagnostics& diagnostics) {
    diagnostics.width = 9;
    std::vector<std::string_view> parts =
        characterParts(csv, keywordRow("end", kEmptyRow9, false), diagnostics);
    const std::string next = keywordRow("next", kEmptyRow9, false);
    std::array<DateList, kScriptCharacterParts> result;
    for (std::size_t k = 0; k < kScriptCharacterParts; ++k) {
        result[k].pushPlaceholder();
        // A missing part keeps only its placeholder. A part that is present but empty still gets
        // one date without segments, because splitting an empty text gives one piece.
        if (k >= diagnostics.characterParts) continue;
        forEachPiece(parts[k], next, [&](std::string_view dateText) {
            result[k].push(parseSegments(dateText, kEmptyRow9, diagnostics));
        });
    }
    return result;
}

std::array<CharaTalkSections, kScriptCharacterParts> parseTalkParts(
    std::string_view csv, ScriptDiagnostics& diagnostics) {
    diagnostics.width = 10;
    std::vector<std::string_view> parts =
        characterParts(csv, keywordRow("end", kEmptyRow10, false), diagnostics);
    const std::string levelUp = keywordRow("levelUp", kEmptyRow10, false);
    const std::string next = keywordRow("next", kEmptyRow10, false);
    // Sized before the loop because the count below is reached by index. A character whose whole
    // part is missing keeps 0 here; only the part count reports it.
    diagnostics.missingSections.assign(kScriptCharacterParts, 0);
    std::array<CharaTalkSections, kScriptCharacterParts> result;
    for (std::size_t k = 0; k < kScriptCharacterParts; ++k) {
        result[k].pushPlaceholder();
        if (k >= diagnostics.characterParts) continue;
        std::vector<std::string_view> sections = pieces(parts[k], levelUp);
        for (std::size_t s = kTalkLevelSections; s < sections.size(); ++s)
            if (hasContent(sections[s])) diagnostics.extraSections = true;
        // Runs over the six expected sections rather than those found, so section s always lands
        // at entry s + 1. A part with four levelUp rows has five sections: entry 6 becomes a
        // placeholder and one is counted missing.
        for (std::size_t s = 0; s < kTalkLevelSections; ++s) {
            if (s >= sections.size()) {
                result[k].pushPlaceholder();
                ++diagnostics.missingSections[k];
                continue;
            }
            TalkSection section;
            section.pushPlaceholder();
            forEachPiece(sections[s], next, [&](std::string_view talkText) {
                section.push(parseSegments(talkText, kEmptyRow10, diagnostics));
            });
            result[k].push(std::move(section));
        }
    }
    return result;
}

DreamList parseMoyaSections(std::string_view csv, ScriptDiagnostics& diagnostics) {
    diagnostics.width = 10;
    // The two placeholders put the file's first section at entry 2.
    DreamList dreams = DreamList::placeholders(2);
    forEachPiece(csv, keywordRow("next", kEmptyRow10, false), [&](std::string_view sectionText) {
        DreamSection section;
        // Splits at the run of commas itself rather than line by line, so text after the last
        // empty row is kept as a piece, where chapters and segments drop it.
        forEachPiece(sectionText, kEmptyRow10, [&](std::string_view pieceText) {
            TalkArray piece;
            piece.pushPlaceholder();
            forEachPiece(pieceText, "\r", [&](std::string_view line) {
                // The CRs next to the separators leave empty lines; skipping them keeps the first
                // real row of a piece at entry 1.
                if (!line.empty()) piece.push(splitRow(line, diagnostics));
            });
            section.push_back(std::move(piece));
        });
        dreams.push(std::move(section));
    });
    return dreams;
}

}  // namespace glintory::game
