// The checks of one room talk or date, and of rows cut off by a "finish" line.
#include <algorithm>

#include "apps/tools/content_lint/content_script_lint.h"

namespace glintory::lint {

namespace {

// Judges one talk, already parsed into blocks of rows, and totals the characters it shows. run()
// drives the work: it turns away a wrong number of segments, since the later steps index segments
// 0 to 3, then checks the opening, the branches and the rows behind a "finish" line. checkChoices
// has to come before checkBranch, because it sets choice_, whose captions are compared with the
// first line of each branch. Problems are appended to the caller's vector, and a row whose line is
// 0 is one the script file does not write.
constexpr std::size_t kSegments = 4;  // the opening and three branches

// Codes are compared as text, so "0" matches but "00" would not.
const std::string& code(const LintRow& row) {
    return rowField(row.fields, 0);
}

/// The row played first after the placeholders: a line, or the choice itself.
const LintRow* firstShown(const LintRows& opening, std::size_t placeholders) {
    // Rows with other codes are passed over; the result is null when the opening is no longer than
    // its placeholders or holds no "0" or "1" row after them.
    for (std::size_t i = placeholders; i < opening.size(); ++i)
        if (code(opening[i]) == "0" || code(opening[i]) == "1") return &opening[i];
    return nullptr;
}

/// A row whose white fade a pending dream would take over.
bool startsWhiteFade(const LintRow& row) {
    return code(row) == "7" || code(row) == "8" ||
           (code(row) == "2" && rowField(row.fields, 1) == "whiteFade");
}

std::string inQuotes(const std::string& text) {
    return "\"" + text + "\"";
}

// Holds references to the caller's data and keeps choice_ between steps, so an instance serves one
// talk and one run().
class TalkLint {
public:
    TalkLint(const std::vector<LintBlock>& segments, const TalkLintContext& context,
             std::vector<ContentProblem>& problems)
        : segments_(segments), c_(context), problems_(problems) {}

    std::size_t run() {
        // With five segments the problem lands on the first line of the fifth; with three it lands
        // on the talk's last line. Both cases count 0 characters.
        if (segments_.size() != kSegments) {
            if (segments_.size() > kSegments)
                say(firstLineOf(segments_[kSegments]),
                    "a fifth segment begins here; a talk is an opening and three branches (is a "
                    "\"next\" row missing above?)");
            else
                say(c_.lastLine, std::to_string(segments_.size()) +
                                     " segments, expected 4: an opening and three branches");
            return 0;
        }
        // From here on each segment must hold at least one row: checkChoices takes opening.back()
        // and checkBranch takes rows.front().
        const LintRows& opening = segments_[0].rows;
        checkChoices(opening);
        checkPlaceholders(opening);
        if (c_.fourthGirlDate) checkFourthGirlDate(opening);
        for (std::size_t b = 1; b < kSegments; ++b)
            checkBranch(b, segments_[b].rows);

        // The placeholders are left out of the "finish" check and of the count. The min keeps the
        // start inside the opening: with 3 placeholders and 2 rows, played is empty.
        LintRows played(opening.begin() +
                            static_cast<std::ptrdiff_t>(std::min(c_.placeholders, opening.size())),
                        opening.end());
        checkAfterFinish(played, c_.file, c_.what, problems_);
        std::size_t characters = 0;
        for (const LintRow& row : played)
            characters += shownCharacters(row.fields);
        // Each branch is searched for "finish" on its own, so a "finish" in one segment never
        // marks rows of another. The total takes in all three branches, not just one path through
        // the talk.
        for (std::size_t b = 1; b < kSegments; ++b) {
            checkAfterFinish(segments_[b].rows, c_.file, c_.what, problems_);
            for (const LintRow& row : segments_[b].rows)
                characters += shownCharacters(row.fields);
        }
        return characters;
    }

private:
    void say(std::size_t line, const std::string& message) {
        problems_.push_back({c_.file, line, c_.what + ": " + message});
    }

    void checkChoices(const LintRows& opening) {
        // choice_ points into segments_[0], so the segments must stay unchanged while this object
        // is in use.
        if (code(opening.back()) == "1")
            choice_ = &opening.back();
        else
            say(opening.back().line ? opening.back().line : segments_[0].closeLine,
                "the opening segment does not end with a choice row");
        // Rows are compared by address, not by content, so an exact copy of the closing choice is
        // still reported. If the opening does not end with a choice, choice_ is null and each code
        // "1" row found here is reported too.
        for (const LintBlock& segment : segments_)
            for (const LintRow& row : segment.rows)
                if (code(row) == "1" && &row != choice_)
                    say(row.line, "a second choice row; a talk holds one, closing its opening");
    }

    /// The opening's first rows are never shown; those the file writes must copy the first row
    /// that is.
    void checkPlaceholders(const LintRows& opening) {
        const LintRow* shown = firstShown(opening, c_.placeholders);
        if (!shown) {
            say(firstLineOf(segments_[0]), "nothing is shown: the opening's first " +
                                               std::to_string(c_.placeholders) +
                                               " rows are placeholders");
            return;
        }
        for (std::size_t i = 0; i < c_.placeholders && i < opening.size(); ++i)
            if (opening[i].line != 0 && opening[i].fields != shown->fields)
                say(opening[i].line,
                    "this row is never played (the first " + std::to_string(c_.placeholders) +
                        " rows of an opening are placeholders); it must copy the first shown "
                        "row, row " +
                        std::to_string(shown->line));
    }

    /// At level 6 the fourth girl's date keeps only rows 2 and 3 of its opening before her
    /// special text: they must be its music and its background.
    void checkFourthGirlDate(const LintRows& opening) {
        // Indexes 1 and 2 are rows 2 and 3. Sorting lets the two come in either order: "4", "2"
        // becomes "2", "4" and passes. An opening of two rows yields one code and fails.
        std::vector<std::string> codes;
        for (std::size_t i = 1; i <= 2 && i < opening.size(); ++i)
            codes.push_back(code(opening[i]));
        std::sort(codes.begin(), codes.end());
        if (codes != std::vector<std::string>{"2", "4"})
            say(opening.size() > 1 ? opening[1].line : firstLineOf(segments_[0]),
                "the fourth girl's date must open with its music and background rows (rows 2 "
                "and 3 of the opening, which her special text at level 6 keeps)");
    }

    void checkBranch(std::size_t b, const LintRows& rows) {
        const LintRow& first = rows.front();
        std::string branch = "branch " + std::to_string(b);
        // The caption is compared only when the first line is the player's and a choice row
        // exists; otherwise the cause has already been reported.
        if (code(first) != "0" || rowField(first.fields, 2) != "2") {
            say(first.line, branch + " does not open with a line of the player (speaker 2)");
        } else if (choice_) {
            // The captions sit in fields 3, 4 and 5 of the choice row, so branch 1 reads field 3
            // and branch 3 reads field 5.
            const std::string& caption = rowField(choice_->fields, 2 + b);
            if (!repeatsCaption(lineText(first.fields), caption))
                say(first.line, branch + " opens with " + inQuotes(lineText(first.fields)) +
                                    ", which does not repeat caption " + std::to_string(b) + " " +
                                    inQuotes(caption) + " (row " + std::to_string(choice_->line) +
                                    ")");
        }
        for (const LintRow& row : rows)
            if (startsWhiteFade(row))
                say(row.line,
                    "after the choice's award a dream may be pending, and it takes over the "
                    "white fade this row starts");
    }

    const std::vector<LintBlock>& segments_;
    const TalkLintContext& c_;
    std::vector<ContentProblem>& problems_;
    // Null until checkChoices finds a code "1" row at the end of the opening.
    const LintRow* choice_ = nullptr;
};

}  // namespace

std::size_t lintTalk(const std::vector<LintBlock>& segments, const TalkLintContext& context,
                     std::vector<ContentProblem>& problems) {
    return TalkLint(segments, context, problems).run();
}

// Reports at most one problem per call: with "finish" at row 10 and written rows 11 and 12 behind
// it, only row 11 is named.
void checkAfterFinish(const LintRows& rows, const std::string& file, const std::string& what,
                      std::vector<ContentProblem>& problems) {
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Only a code "0" row whose text is exactly "finish" ends the talk.
        if (rowField(rows[i].fields, 0) != "0" || lineText(rows[i].fields) != "finish") continue;
        for (std::size_t j = i + 1; j < rows.size(); ++j)
            if (rows[j].line != 0) {
                problems.push_back({file, rows[j].line,
                                    what + ": never played: the line \"finish\" at row " +
                                        std::to_string(rows[i].line) + " ends the talk"});
                return;
            }
        // The first "finish" settles the matter; a later one lies among rows that are not played
        // anyway.
        return;
    }
}

}  // namespace glintory::lint
