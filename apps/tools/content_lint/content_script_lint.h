// The linter's view of one scenario script file: its lines, split the way the game splits the
// file (parts, sections, dates and talks, segments, pieces), every row keeping its line number.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "apps/tools/content_lint/content_lint.h"
#include "apps/tools/content_lint/content_row_rules.h"

namespace glintory::lint {

/// A row as the parsers see it. Line 0 is the empty remainder that follows a keyword row the
/// game splits at without its line end; readers skip it.
struct LintRow {
    std::size_t line = 0;
    TalkRow fields;
};
using LintRows = std::vector<LintRow>;

/// A chapter, a present reaction, a segment of a talk or a dream piece.
struct LintBlock {
    LintRows rows;
    std::size_t closeLine = 0;  ///< the empty row after it; 0 when none closes it
};

/// One file line, classified.
struct LintLine {
    enum class Kind { Row, Empty, Keyword };
    std::size_t number = 0;
    Kind kind = Kind::Row;
    std::string keyword;  ///< Keyword: "end", "next" or "levelUp"
    TalkRow fields;       ///< Row: the line split at its commas
};

/// The lines between two keyword rows of one kind.
struct LintPiece {
    std::span<const LintLine> lines;
    std::size_t openLine = 0;   ///< the keyword row before it; 0 at the start of the file
    std::size_t closeLine = 0;  ///< the keyword row after it; 0 at the end of the file
    bool remainder = false;     ///< begins with the empty remainder of a keyword row's line
};

/// Splits `piece` at the keyword rows of `keyword`. `remainderAfter`: the game splits at the
/// keyword without its line end, so every piece after the first begins with a remainder row.
std::vector<LintPiece> splitAtKeyword(const LintPiece& piece, std::string_view keyword,
                                      bool remainderAfter);

/// How a piece falls into blocks at its empty rows.
enum class BlockRule {
    Chapters,  ///< every empty row closes a block, an empty one too
    Segments,  ///< empty blocks vanish
    Pieces,    ///< as Chapters, and the rows after the last empty row are a block too; empty
               ///< lines are skipped
};

/// The blocks of a piece. Rows that no empty row closes (lost by the Chapters and Segments rules)
/// are appended to `lost`.
std::vector<LintBlock> blocksOf(const LintPiece& piece, BlockRule rule,
                                std::vector<std::size_t>& lost);

/// Lints one script file (`name` like "Date.csv", `bytes` its content) against the grammar, the
/// row rules and the shape the game plays; adds the rows and shown characters to `counts`.
void lintScriptFile(const std::string& name, std::string_view bytes, const ContentNames& names,
                    ContentLintResult& result);

/// The first line of a block: its first file row, else the empty row closing it.
std::size_t firstLineOf(const LintBlock& block);

/// Where a room talk or a date stands, for its checks.
struct TalkLintContext {
    std::string file;              ///< "TextFile/Date.csv"
    std::string what;              ///< "character 2, date 5"
    std::size_t placeholders = 1;  ///< rows of the opening that are never shown
    bool fourthGirlDate = false;   ///< the opening's rows 2 and 3 must be music and background
    std::size_t lastLine = 0;      ///< the row where a talk with too few segments ends
};

/// The checks of one room talk or date: four segments, one choice closing the opening, the
/// placeholder copies, the branches opening with the player repeating their caption, rows that
/// a pending dream would take over, and rows that a "finish" line cuts off. Returns the
/// characters its played rows show.
std::size_t lintTalk(const std::vector<LintBlock>& segments, const TalkLintContext& context,
                     std::vector<ContentProblem>& problems);

/// Rows played after a line "finish" in `rows` never are; reported as part of `what`.
void checkAfterFinish(const LintRows& rows, const std::string& file, const std::string& what,
                      std::vector<ContentProblem>& problems);

}  // namespace glintory::lint
