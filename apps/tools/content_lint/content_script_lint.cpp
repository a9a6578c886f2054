// Lints one scenario script file: every row by its rules, then the file split the way the game
// splits it, each part, chapter, date, talk and dream checked with the rows it holds.
#include "apps/tools/content_lint/content_script_lint.h"

#include <algorithm>
#include <array>

#include "apps/tools/content_lint/content_text_rules.h"
#include "game/common/my_util.h"
#include "game/lib/dream_murmurs.h"
#include "game/lib/script_parser.h"

namespace glintory::lint {

using game::MyUtil;
using game::normaliseScriptText;
using game::ScriptDiagnostics;

namespace {

// Lints a file in two passes. The first normalises the text, then classifies and numbers its
// lines, judging single rows on the way. The second splits the stored lines by the kind of file
// and checks the number and shape of the parts. A table entry per file name sets the field count,
// the keywords and the kind, and so the path taken. Pieces of the second pass are spans into the
// stored lines, so the first must be finished before any splitting starts. Findings and counts go
// straight into the caller's result.
constexpr std::size_t kParts = 4;
constexpr std::size_t kChapters = 7;
constexpr std::size_t kReactions = 9;
constexpr std::size_t kDates = 9;
constexpr std::size_t kSections = 6;
constexpr std::size_t kTalks = 3;
constexpr std::size_t kDreams = 6;
constexpr std::size_t kPieces = 3;
// Added to an index from 0: the first dream is reported as level 2 and the sixth as level 7.
constexpr std::size_t kFirstDreamLevel = 2;
// Counted from 1, like the section below, so both are compared with a loop index plus one.
constexpr std::size_t kFourthGirl = 4;
constexpr std::size_t kSilentSection = 5;  // level 6

enum class FileKind { Chapters, Presents, Dates, Talks, Dreams };

struct FileSpec {
    const char* name;
    FileKind kind;
    RowRules rules;
    std::vector<std::string> keywords;  ///< the keyword rows the file holds
    // Has two effects: the "end" row must then match in full, and the part after it begins without
    // a remainder row.
    bool splitsWithLineEnd;             ///< the game splits at "end" with its line end
    // RouteCount marks the dreams, whose characters go into a total of their own instead of a
    // girl's.
    ContentCounts::Route route;
};

// Leaves choices and the dream flag off; a file that needs either wraps the result in one of the
// two helpers below.
RowRules rowsOf(RowPlayer player, std::size_t width) {
    RowRules rules;
    rules.player = player;
    rules.width = width;
    return rules;
}

RowRules withChoices(RowRules rules, int minValue, int maxValue) {
    rules.choices = true;
    rules.minValue = minValue;
    rules.maxValue = maxValue;
    return rules;
}

RowRules dreamRows(RowRules rules) {
    rules.dream = true;
    return rules;
}

// Matches the name exactly and returns null when it is not in the table. The table is static, so
// the linter can keep a reference to its entry.
const FileSpec* specOf(const std::string& name) {
    using R = ContentCounts::Route;
    using P = RowPlayer;
    static const std::array<FileSpec, 6> kSpecs{{
        {"Story.csv", FileKind::Chapters, rowsOf(P::Story, 9), {"end"}, true, R::Glasses},
        {"Story2.csv", FileKind::Chapters, rowsOf(P::Story, 9), {"end"}, true, R::Human},
        {"Date.csv",
         FileKind::Dates,
         withChoices(rowsOf(P::Room, 9), 0, 2),
         {"end", "next"},
         false,
         R::Dates},
        {"NormalTalk.csv",
         FileKind::Talks,
         withChoices(rowsOf(P::Room, 10), 1, 3),
         {"end", "levelUp", "next"},
         false,
         R::Talks},
        {"Present.csv", FileKind::Presents, rowsOf(P::Room, 9), {"end"}, false, R::Presents},
        {"Moya.csv",
         FileKind::Dreams,
         dreamRows(rowsOf(P::Room, 10)),
         {"next"},
         false,
         R::RouteCount},
    }};
    for (const FileSpec& spec : kSpecs)
        if (name == spec.name) return &spec;
    return nullptr;
}

// Looks at the keywords of all files together. A keyword foreign to the file at hand must be
// caught here too, so that classifyKeyword can report it instead of checkRow.
bool isKeyword(const std::string& field) {
    return field == "end" || field == "next" || field == "levelUp";
}

// Serves one file and one run: the line list, the file's counts and the quotation marks gather
// over the run and are not reset.
class ScriptFileLint {
public:
    ScriptFileLint(const FileSpec& spec, const ContentNames& names, ContentLintResult& result)
        : spec_(spec),
          file_(std::string("TextFile/") + spec.name),
          names_(names),
          problems_(result.problems),
          warnings_(result.warnings),
          counts_(result.counts) {}

    void run(std::string_view bytes) {
        ScriptDiagnostics diagnostics{spec_.name};
        // Fills the diagnostics, so the three tests must follow it. None of them stops the lint,
        // which goes on with the normalised text.
        std::string text = normaliseScriptText(bytes, diagnostics);
        if (diagnostics.byteOrderMark) say(0, "begins with a byte-order mark");
        if (diagnostics.invalidUtf8) say(0, "holds bytes that are not UTF-8");
        if (diagnostics.otherLineEnds) say(0, "has LF or CR LF line ends; rows end with CR alone");
        // An empty file leaves before the end of the run, so it gets one problem and no entry in
        // the counts.
        if (text.empty()) {
            say(0, "the file is empty");
            return;
        }
        readLines(text);
        switch (spec_.kind) {
            case FileKind::Chapters:
            // Presents share the chapter walk because both are blocks closed by empty rows; only
            // the expected number and a few checks differ.
            case FileKind::Presents:
                lintChapters();
                break;
            case FileKind::Dates:
                lintDates();
                break;
            case FileKind::Talks:
                lintTalks();
                break;
            case FileKind::Dreams:
                lintDreams();
                break;
        }
        // Can only be asked once the rows are read, since which style of marks is the minority
        // depends on the whole file.
        if (std::string mixed = quotes_.mixed(); !mixed.empty()) say(quotes_.minorityLine(), mixed);
        counts_.files.push_back(fileCount_);
    }

private:
    void say(std::size_t line, std::string message) {
        problems_.push_back({file_, line, std::move(message)});
    }

    std::size_t lastLine() const { return lines_.empty() ? 0 : lines_.back().number; }
    // The last piece has no closing keyword row and a closeLine of 0, so its end is taken as the
    // file's last line, which gives the message a real place.
    std::size_t endOf(const LintPiece& piece) const {
        return piece.closeLine ? piece.closeLine : lastLine();
    }

    void readLines(const std::string& text) {
        const std::size_t width = spec_.rules.width;
        // A width of 9 gives eight commas. Only that exact text separates blocks; a row of seven
        // or nine commas is checked as an ordinary row and closes nothing. The width must be at
        // least 1, or the subtraction wraps around.
        const std::string emptyRow(width - 1, ',');
        std::vector<std::string> raw = MyUtil::split(text, "\r");
        // Only one empty string is dropped, so a second line end at the end of the text remains as
        // an empty line and is reported.
        if (!raw.empty() && raw.back().empty()) raw.pop_back();  // the last row's line end
        for (std::size_t i = 0; i < raw.size(); ++i) {
            LintLine line;
            line.number = i + 1;
            const std::string& t = raw[i];
            // Counts empty rows and keyword rows too, unlike talkRows, which takes only rows with
            // a known code.
            ++fileCount_.rows;
            if (t == emptyRow) {
                line.kind = LintLine::Kind::Empty;
            } else {
                line.fields = MyUtil::split(t, ",");
                if (isKeyword(line.fields[0]))
                    classifyKeyword(line, t, emptyRow);
                else
                    checkRow(line, t);
            }
            lines_.push_back(std::move(line));
        }
    }

    // Marks the line as a keyword only where the game would split. A refused keyword row keeps the
    // kind Row, so it ends up among the rows of a block, and checkRow never sees it.
    void classifyKeyword(LintLine& line, const std::string& text, const std::string& emptyRow) {
        const std::string& keyword = line.fields[0];
        bool ofThisFile = std::find(spec_.keywords.begin(), spec_.keywords.end(), keyword) !=
                          spec_.keywords.end();
        // For "end" and a width of 9 this is "end" with eight commas. With a ninth comma or a text
        // behind them, the row still splits Present.csv, with a complaint about its fields, but
        // does not split Story.csv, where the whole row must be equal.
        std::string row = keyword + emptyRow;
        // The game splits the text at the keyword row's characters, wherever they stand.
        bool splits =
            keyword == "end" && spec_.splitsWithLineEnd ? text == row : text.starts_with(row);
        if (!ofThisFile) {
            say(line.number, inQuotes(keyword) + " rows have no place in " + spec_.name +
                                 "; the game skips this row");
        } else if (!splits) {
            say(line.number, "a keyword row has " + std::to_string(spec_.rules.width) +
                                 " fields, all empty but the first; the game does not split here");
        } else {
            // Reached with a difference only where the start of the row was enough to split, so
            // the row is reported and still used as a keyword.
            if (text != row)
                say(line.number, "a keyword row has " + std::to_string(spec_.rules.width) +
                                     " fields, all empty but the first");
            line.kind = LintLine::Kind::Keyword;
            line.keyword = keyword;
        }
    }

    static std::string inQuotes(const std::string& s) { return "\"" + s + "\""; }

    void checkRow(const LintLine& line, const std::string& text) {
        const std::size_t width = spec_.rules.width;
        // The line is still stored as a row with one empty field; the Pieces rule skips such a
        // row, while the other two keep it in the block.
        if (text.empty()) {
            say(line.number, "an empty line; every row has " + std::to_string(width) + " fields");
            return;
        }
        if (isKnownCode(line.fields[0])) ++fileCount_.talkRows;
        // A wrong number of fields does not end the check: the row rules run on the fields there
        // are, so one row can give several problems.
        if (line.fields.size() != width)
            say(line.number,
                std::to_string(line.fields.size()) + " fields, expected " + std::to_string(width));
        RowFindings findings = checkTalkRow(line.fields, spec_.rules, names_);
        for (std::string& message : findings.problems)
            say(line.number, std::move(message));
        for (std::string& message : findings.warnings)
            warnings_.push_back({file_, line.number, std::move(message)});
        // Gathers the quotation marks of the texts this player shows; run turns them into at most
        // one problem for the file.
        for (const ShownText& shown : shownTexts(line.fields, spec_.rules.player))
            quotes_.note(shown.text, line.number);
    }

    // Girls count from 1. Dreams pass 0, which is not used, because their route sends the
    // characters to the dream total.
    void addCharacters(std::size_t girl, std::size_t n) {
        fileCount_.characters += n;
        if (spec_.route == ContentCounts::RouteCount)
            counts_.dreamCharacters += n;
        else
            counts_.perGirl[girl][spec_.route] += n;
    }

    void reportLost(const std::vector<std::size_t>& lost, const std::string& what) {
        if (!lost.empty())
            say(lost.front(),
                what + ": never read: no empty row closes this row" +
                    (lost.size() > 1 ? " and the " + std::to_string(lost.size() - 1) + " after it"
                                     : std::string()));
    }

    // Speaks once, at the first piece that holds a line. An empty piece is passed over, so the one
    // left behind a closing keyword at the end of the file causes no message.
    void reportUnread(std::span<const LintPiece> pieces, const std::string& where) {
        for (const LintPiece& piece : pieces)
            if (!piece.lines.empty()) {
                say(piece.lines.front().number, "never read: it lies " + where);
                return;
            }
    }

    /// Reports a count other than `expected`; `extraLine` is where the first extra entry begins.
    void expectCount(std::size_t count, std::size_t expected, const std::string& owner,
                     const std::string& what, std::size_t shortLine, std::size_t extraLine) {
        // A surplus is placed at its first extra entry, a shortage at the end of the owner, where
        // entries are missing. With 8 chapters instead of 7 the message points to the eighth; with
        // 6 it points to the row that ends the part.
        if (count == expected) return;
        std::string message = owner + " has " + std::to_string(count) + " " + what + ", expected " +
                              std::to_string(expected);
        if (count > expected)
            say(extraLine, message + "; the first extra one begins here");
        else
            say(shortLine, message);
    }

    std::vector<LintPiece> characterParts(bool remainderAfter) {
        // Takes the whole file as one piece without a remainder, so the first character's part
        // never begins with a remainder row.
        LintPiece all{lines_, 0, 0, false};
        std::vector<LintPiece> parts = splitAtKeyword(all, "end", remainderAfter);
        // Four "end" rows give five pieces. The fifth is empty when the last "end" closes the
        // file, and then nothing is reported.
        if (parts.size() > kParts)
            reportUnread(std::span(parts).subspan(kParts), "after the fourth character part");
        if (parts.size() < kParts)
            say(lastLine(), std::to_string(parts.size()) +
                                " character parts, expected 4, each closed by an \"end\" row");
        // Drops what lies after the fourth part but does not fill up a short file, so callers must
        // loop over the size they get.
        parts.resize(std::min(parts.size(), kParts));
        return parts;
    }

    void lintChapters() {
        bool presents = spec_.kind == FileKind::Presents;
        std::vector<LintPiece> parts = characterParts(!spec_.splitsWithLineEnd);
        for (std::size_t k = 0; k < parts.size(); ++k) {
            std::string owner = "character " + std::to_string(k + 1);
            std::vector<std::size_t> lost;
            std::vector<LintBlock> chapters = blocksOf(parts[k], BlockRule::Chapters, lost);
            reportLost(lost, owner);
            std::size_t expected = presents ? kReactions : kChapters;
            // A last chapter without its empty row is not among the blocks, so it is reported as
            // lost and also makes this count one too small.
            expectCount(chapters.size(), expected, owner, presents ? "reactions" : "chapters",
                        endOf(parts[k]),
                        chapters.size() > expected ? firstLineOf(chapters[expected]) : 0);
            for (std::size_t n = 0; n < std::min(chapters.size(), expected); ++n) {
                std::string what = owner + (presents ? ", reaction to present " : ", chapter ") +
                                   std::to_string(n + 1);
                const LintBlock& chapter = chapters[n];
                bool hasLine = false;
                for (const LintRow& row : chapter.rows)
                    hasLine = hasLine || rowField(row.fields, 0) == "0";
                // Besides reporting the block, this keeps one without rows away from the checks
                // below, which take its first row unasked. A choice row alone does not count as a
                // line.
                if (!hasLine) {
                    say(firstLineOf(chapter), what + " has no line");
                    continue;
                }
                if (!presents) checkChapterOpening(chapter, what);
                if (presents && k == 3) checkFourthGirlReaction(chapter, what);
                checkAfterFinish(chapter.rows, file_, what, problems_);
                for (const LintRow& row : chapter.rows)
                    addCharacters(k + 1, shownCharacters(row.fields));
            }
        }
    }

    /// The story player writes a chapter's first line into a hidden talk window, which only a
    /// fade or a picture animation shows: one of them must come first, after the music.
    void checkChapterOpening(const LintBlock& chapter, const std::string& what) {
        const LintRow& first = chapter.rows.front();
        if (rowField(first.fields, 0) != "4")
            say(first.line, what + " does not begin with its music row");
        // Ends at the first row that shows the window or needs it, so a chapter gets at most one
        // such message. Codes 4, 2, 0 pass; codes 4, 0, 2 are reported at the 0 row.
        for (const LintRow& row : chapter.rows) {
            const std::string& code = rowField(row.fields, 0);
            // A code 9 row with "back" does not count as showing the window, so the search goes on
            // past it.
            if (code == "2" || code == "7" || code == "8" ||
                (code == "9" && rowField(row.fields, 1) != "back"))
                return;
            if (code == "0" || code == "1") {
                say(row.line, what +
                                  ": its first line would stay unseen: the talk window shows "
                                  "after a background, figure or small picture row, and none "
                                  "comes before it");
                return;
            }
        }
    }

    /// At level 6 the fourth girl's reaction keeps only its first row before her special text,
    /// in which she falls silent: that row must not be a line.
    void checkFourthGirlReaction(const LintBlock& reaction, const std::string& what) {
        const LintRow& first = reaction.rows.front();
        const std::string& code = rowField(first.fields, 0);
        if (first.line != 0 && (code == "0" || code == "1"))
            say(first.line, what +
                                ": at level 6 her special text keeps only this first row, so it "
                                "must not be a line (a pose or a sound)");
    }

    /// The room writes the first occurrence of each murmur of a line in the second girl's polite
    /// form, in the before and during pieces only.
    void checkMurmurs(const LintRow& row, std::size_t piece, const std::string& what) {
        if (rowField(row.fields, 0) != "0") return;
        std::string text = lineText(row.fields);
        auto holdsMurmur = [](const std::string& t) {
            for (const game::DreamMurmur& m : game::SECOND_GIRL_MURMURS)
                if (t.find(m.plain) != std::string::npos) return true;
            return false;
        };
        if (!holdsMurmur(text)) return;
        // Pieces are counted from 0, so 2 is the after piece. There a single murmur is already a
        // problem, and the test for repeats is not needed.
        if (piece == 2) {
            say(row.line, what +
                              ": the after piece keeps the murmur for the second girl too; her "
                              "murmurs belong in the before and during pieces");
            return;
        }
        // The rewriting changes one occurrence of each murmur, so a plain form still found
        // afterwards is a repeat. Two different murmurs in one line pass; the same one twice does
        // not.
        if (holdsMurmur(game::politeMurmurs(text)))
            say(row.line, what +
                              ": only a line's first occurrence of each murmur is written in the "
                              "second girl's polite form");
    }

    void lintDates() {
        std::vector<LintPiece> parts = characterParts(true);
        for (std::size_t k = 0; k < parts.size(); ++k) {
            std::string owner = "character " + std::to_string(k + 1);
            // Nine dates need eight "next" rows, as the "end" row closes the ninth. A "next" right
            // before "end" would open a tenth, which is reported as extra. The first date takes
            // over the part's own remainder setting, and the later ones begin with a remainder
            // row.
            std::vector<LintPiece> dates = splitAtKeyword(parts[k], "next", true);
            expectCount(dates.size(), kDates, owner, "dates", endOf(parts[k]),
                        dates.size() > kDates ? dates[kDates].openLine : 0);
            for (std::size_t d = 0; d < std::min(dates.size(), kDates); ++d) {
                // One placeholder row is expected in the opening of a date, and only the fourth
                // girl's dates must have music and background there.
                TalkLintContext context{file_, owner + ", date " + std::to_string(d + 1), 1, k == 3,
                                        endOf(dates[d])};
                // The room offers dates 1 to level + 1, so never the last one.
                lintSegmented(dates[d], context, k + 1,
                              d + 1 == kDates
                                  ? "the room offers dates 1 to its level + 1 (8 at most)"
                                  : nullptr);
            }
        }
    }

    void lintTalks() {
        std::vector<LintPiece> parts = characterParts(true);
        for (std::size_t k = 0; k < parts.size(); ++k) {
            std::string owner = "character " + std::to_string(k + 1);
            // The splits follow the nesting: "end" for characters, "levelUp" for sections, "next"
            // for talks. In another order a piece could reach across two characters. Five
            // "levelUp" rows make the six sections.
            std::vector<LintPiece> sections = splitAtKeyword(parts[k], "levelUp", true);
            // Unlike the talks below, sections in excess are reported only if they hold lines, so
            // a "levelUp" directly before "end" passes.
            if (sections.size() > kSections)
                reportUnread(std::span(sections).subspan(kSections),
                             "after the sixth level section of " + owner);
            else if (sections.size() < kSections)
                say(endOf(parts[k]), owner + " has " + std::to_string(sections.size()) +
                                         " level sections, expected 6");
            for (std::size_t s = 0; s < std::min(sections.size(), kSections); ++s) {
                std::string section = owner + ", section " + std::to_string(s + 1);
                std::vector<LintPiece> talks = splitAtKeyword(sections[s], "next", true);
                expectCount(talks.size(), kTalks, section, "talks", endOf(sections[s]),
                            talks.size() > kTalks ? talks[kTalks].openLine : 0);
                for (std::size_t t = 0; t < std::min(talks.size(), kTalks); ++t) {
                    // A room talk has two placeholder rows where a date has one; firstUnneededRow
                    // also tells the two apart by this number.
                    TalkLintContext context{file_, section + ", talk " + std::to_string(t + 1), 2,
                                            false, endOf(talks[t])};
                    lintSegmented(talks[t], context, k + 1,
                                  k + 1 == kFourthGirl && s + 1 == kSilentSection
                                      ? "at level 6 the fourth girl's special text replaces every "
                                        "talk of this section"
                                      : nullptr);
                }
            }
        }
    }

    /// `neverPlayed` says why the room never plays this talk or date, which then keeps only the
    /// rows its shape needs; what it shows is not counted.
    void lintSegmented(const LintPiece& piece, const TalkLintContext& context, std::size_t girl,
                       const char* neverPlayed) {
        std::vector<std::size_t> lost;
        std::vector<LintBlock> segments = blocksOf(piece, BlockRule::Segments, lost);
        reportLost(lost, context.what);
        // Runs for a talk that is never played as well, since its shape is still required; only
        // its characters are left out of the counts.
        std::size_t characters = lintTalk(segments, context, problems_);
        if (!neverPlayed) {
            addCharacters(girl, characters);
            return;
        }
        // The line number doubles as the answer: 0 means that there is no row too many.
        if (std::size_t line = firstUnneededRow(segments, context))
            say(line, context.what + ": never played, since " + neverPlayed +
                          "; keep only the rows its shape needs: a choice and one line of the "
                          "player per branch");
    }

    /// The first row beyond the least a talk or date needs: its choice, the fourth girl's music
    /// and background, the first shown line of a room talk with its copy, and one line per
    /// branch; 0 when there is none.
    static std::size_t firstUnneededRow(const std::vector<LintBlock>& segments,
                                        const TalkLintContext& context) {
        for (std::size_t b = 0; b < segments.size(); ++b) {
            std::size_t lines = 0;
            // The opening of a room talk may keep two rows, the opening of a date none, and each
            // later segment one.
            const std::size_t allowed = b > 0 ? 1 : context.placeholders > 1 ? 2 : 0;
            for (const LintRow& row : segments[b].rows) {
                const std::string& code = rowField(row.fields, 0);
                // These rows do not use up the allowance: the remainder row, the choice in the
                // opening and, on the fourth girl's dates, music and background there.
                if (row.line == 0 || (b == 0 && code == "1") ||
                    (b == 0 && context.fourthGirlDate && (code == "2" || code == "4")))
                    continue;
                // Counts the remaining rows whatever their code, so a sound row in a branch uses
                // up its one place and the line after it is reported.
                if (++lines > allowed) return row.line;
            }
        }
        return 0;
    }

    void lintDreams() {
        LintPiece all{lines_, 0, 0, false};
        // No remainder is asked for, and the Pieces rule would not add one. Six dreams need five
        // "next" rows.
        std::vector<LintPiece> dreams = splitAtKeyword(all, "next", false);
        expectCount(dreams.size(), kDreams, spec_.name, "dreams (levels 2 to 7)", lastLine(),
                    dreams.size() > kDreams ? dreams[kDreams].openLine : 0);
        for (std::size_t i = 0; i < std::min(dreams.size(), kDreams); ++i) {
            std::string what = "the dream of level " + std::to_string(i + kFirstDreamLevel);
            std::vector<std::size_t> lost;
            // This rule makes the rows after the last empty row a piece of their own, so two empty
            // rows give the three pieces and `lost` stays empty.
            std::vector<LintBlock> pieces = blocksOf(dreams[i], BlockRule::Pieces, lost);
            std::size_t extraLine = 0;
            if (pieces.size() > kPieces) {
                extraLine = firstLineOf(pieces[kPieces]);
                // A fourth piece with neither rows nor a closing row has no line of its own. The
                // empty row that closed the third piece is named instead, as it is the one that
                // opened the extra.
                if (extraLine == 0) extraLine = pieces[kPieces - 1].closeLine;
            }
            expectCount(pieces.size(), kPieces, what, "pieces (before, during, after)",
                        endOf(dreams[i]), extraLine);
            for (std::size_t p = 0; p < std::min(pieces.size(), kPieces); ++p) {
                std::string piece = what + ", piece " + std::to_string(p + 1);
                bool hasLine = false;
                for (const LintRow& row : pieces[p].rows) {
                    hasLine = hasLine || rowField(row.fields, 0) == "0";
                    checkMurmurs(row, p, piece);
                    addCharacters(0, shownCharacters(row.fields));
                }
                // The last piece has no closing row, so without rows it has no line to name, and
                // the end of the dream is used.
                if (!hasLine)
                    say(pieces[p].rows.empty() ? endOf(dreams[i]) : firstLineOf(pieces[p]),
                        piece + " has no line");
                checkAfterFinish(pieces[p].rows, file_, piece, problems_);
            }
        }
    }

    const FileSpec& spec_;
    // Must stay declared before fileCount_, whose initialiser reads it; members are initialised in
    // the order of their declaration.
    std::string file_;
    const ContentNames& names_;
    // This and the next two refer to the caller's result, so the findings of several files can
    // gather in one list.
    std::vector<ContentProblem>& problems_;
    std::vector<ContentProblem>& warnings_;
    ContentCounts& counts_;
    ContentCounts::File fileCount_{file_};
    QuotationMarks quotes_;
    // The pieces point into this vector, so it must not grow or change once readLines has
    // returned.
    std::vector<LintLine> lines_;
};

}  // namespace

// An unknown name adds a single problem for the whole file and leaves the counts as they were. The
// linter object is a temporary, so what it found remains only in `result`.
void lintScriptFile(const std::string& name, std::string_view bytes, const ContentNames& names,
                    ContentLintResult& result) {
    if (const FileSpec* spec = specOf(name))
        ScriptFileLint(*spec, names, result).run(bytes);
    else
        result.problems.push_back({"TextFile/" + name, 0, "no script file of the game"});
}

}  // namespace glintory::lint
