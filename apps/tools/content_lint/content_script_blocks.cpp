// Splitting a script file's lines the way the game splits its text: at keyword rows into
// pieces, and at empty rows into blocks.
#include "apps/tools/content_lint/content_script_lint.h"

namespace glintory::lint {

// Cuts classified lines into pieces at keyword rows and gathers the rows between empty lines into
// blocks. A piece is a span into the caller's lines, which must outlive it, while a block copies
// its rows. Splitting gives one piece more than there are matching keywords, so two of them in a
// row leave an empty piece between.
std::vector<LintPiece> splitAtKeyword(const LintPiece& piece, std::string_view keyword,
                                      bool remainderAfter) {
    std::vector<LintPiece> out;
    std::size_t start = 0;
    std::size_t openLine = piece.openLine;
    bool remainder = piece.remainder;
    for (std::size_t i = 0; i < piece.lines.size(); ++i) {
        const LintLine& line = piece.lines[i];
        if (line.kind != LintLine::Kind::Keyword || line.keyword != keyword) continue;
        out.push_back({piece.lines.subspan(start, i - start), openLine, line.number, remainder});
        start = i + 1;
        openLine = line.number;
        remainder = remainderAfter;
    }
    out.push_back({piece.lines.subspan(start), openLine, piece.closeLine, remainder});
    return out;
}

std::vector<LintBlock> blocksOf(const LintPiece& piece, BlockRule rule,
                                std::vector<std::size_t>& lost) {
    std::vector<LintBlock> blocks;
    LintBlock current;
    // This row counts as content, so under Segments an empty row straight after the keyword still
    // closes a block.
    if (piece.remainder && rule != BlockRule::Pieces) current.rows.push_back({0, TalkRow{""}});
    for (const LintLine& line : piece.lines) {
        if (line.kind == LintLine::Kind::Empty) {
            current.closeLine = line.number;
            // Of two empty rows in a row, the second adds an empty block except under Segments.
            if (rule != BlockRule::Segments || !current.rows.empty())
                blocks.push_back(std::move(current));
            current = {};
        } else if (line.kind == LintLine::Kind::Row) {
            bool emptyLine = line.fields.size() == 1 && line.fields[0].empty();
            if (rule == BlockRule::Pieces && emptyLine) continue;
            current.rows.push_back({line.number, line.fields});
        }
    }
    if (rule == BlockRule::Pieces) {
        blocks.push_back(std::move(current));
    } else {
        for (const LintRow& row : current.rows)
            if (row.line != 0) lost.push_back(row.line);
    }
    return blocks;
}

// Gives 0 for a block with neither file rows nor a closing row.
std::size_t firstLineOf(const LintBlock& block) {
    for (const LintRow& row : block.rows)
        if (row.line != 0) return row.line;
    return block.closeLine;
}

}  // namespace glintory::lint
