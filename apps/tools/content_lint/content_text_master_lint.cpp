// Lints the text master: the name and text lists by their reading rules, and the talk tables as
// rows of the opening and of the room.
#include "apps/tools/content_lint/content_text_master_lint.h"

#include <algorithm>
#include <string>

#include "apps/tools/content_lint/content_text_rules.h"
#include "game/common/my_util.h"
#include "runtime/asset_library.h"
#include "runtime/symbol_json.h"

namespace glintory::lint {

using game::MyUtil;

namespace {

// Loads named text fields and checks them in one of two forms: lists of lines, and tables of
// comma-separated rows. field() takes the text from the library's symbol or from a text file, and
// the list and table checks then trim and split it with MyUtil. Since trimming drops leading
// lines, problems are placed at the trimmed offset plus the index plus one. run() has to fill the
// names before it reaches the row tables, because checkTalkRow is given them. Problems and counts
// go into the shared result.
struct Field {
    std::string file;  ///< textmaster/<name>.txt
    std::string text;  ///< '\r' between lines
    bool found = false;
};

/// Lines that the reading's trim removes from the front of a text.
std::size_t trimmedLeadingLines(std::string_view text) {
    std::size_t lines = 0;
    for (char c : text) {
        if (c == '\r')
            ++lines;
        else if (c != ' ' && c != '\n')
            break;
    }
    return lines;
}

// A `from` at or past the end gives false, so a list that is read to its end is not reported.
bool anyContentFrom(const std::vector<std::string>& lines, std::size_t from) {
    for (std::size_t i = from; i < lines.size(); ++i)
        if (!lines[i].empty()) return true;
    return false;
}

// Keeps references into the caller's names and result, so both must outlive it; problems_ and
// counts_ are two members of the same result.
class TextMasterLint {
public:
    TextMasterLint(const std::filesystem::path& assetDir, const rt::AssetLibrary* library,
                   ContentNames& names, ContentLintResult& result)
        : assetDir_(assetDir),
          symbol_(library ? library->symbol("textMasta") : nullptr),
          names_(names),
          problems_(result.problems),
          counts_(result.counts) {}

    void run() {
        // Entry 0 of the returned list is a placeholder, so the first name has index 1 and lines
        // up with the girl numbers. The loop stops at the shorter of the two lists when names are
        // missing or too many.
        std::vector<std::string> girls = checkLineList("charaNameText", 4);
        for (std::size_t c = 1; c < girls.size() && c < counts_.girlNames.size(); ++c)
            counts_.girlNames[c] = girls[c];
        // Must stay ahead of the table checks below, which hand names_ to checkTalkRow.
        names_.talkingCharaName = checkLineList("talkingCharaName", 0);

        checkJobRanks();
        for (const char* name : {"presentNameText", "presentDetailText", "datePlaceText"})
            checkLineList(name, 9);
        checkLineList("meganeProfileText", 4);
        for (int c = 1; c <= 4; ++c) {
            checkLineList("presentNoDetailText" + std::to_string(c), 9);
            checkLineList("storyTitleText" + std::to_string(c), 8);
            checkLineList("storySummaryText" + std::to_string(c), 8);
        }
        checkTakePresentText();

        // Only openingText is checked with noChosenGirl set; openingText2 gets plain opening
        // rules.
        RowRules opening{RowPlayer::Opening};
        opening.noChosenGirl = true;
        counts_.openingSections = checkOpening("openingText", opening, 4, "1, 56, 95 and 118");
        counts_.openingSections2 =
            checkOpening("openingText2", RowRules{RowPlayer::Opening}, 1, "217");
        // dream starts as a copy of room and differs in one flag, which only noCleaningText uses.
        RowRules room{RowPlayer::Room};
        RowRules dream = room;
        dream.dream = true;
        for (const char* name :
             {"tutorialText0", "tutorialText1", "noActionText", "mayuSpecialText"})
            checkRowTable(name, room);
        checkRowTable("noCleaningText", dream);
    }

private:
    void say(const std::string& file, std::size_t line, std::string message) {
        problems_.push_back({file, line, std::move(message)});
    }

    Field field(const std::string& name) {
        Field f{"textmaster/" + name + ".txt"};
        // When the symbol exists it is the only source: a field missing there is reported and not
        // looked for on disk. The name alone does not match; the instance must also be of kind
        // Text.
        if (symbol_) {
            for (const rt::LayerDef& layer : symbol_->layers)
                for (const rt::InstanceDef& instance : layer.instances)
                    if (instance.name == name && instance.kind == rt::InstanceDef::Kind::Text) {
                        f.text = instance.text.text;
                        f.found = true;
                        return f;
                    }
            say(f.file, 0, "the text master textMasta has no text field \"" + name + "\"");
            return f;
        }
        f.found = rt::readTextResource(assetDir_ / f.file, f.text);
        if (!f.found) say(f.file, 0, "the text-master field \"" + name + "\" is missing");
        return f;
    }

    /// A line list: trimmed, split at line ends, read up to the first empty line. With
    /// `expected` 0 any length is right.
    std::vector<std::string> checkLineList(const std::string& name, std::size_t expected) {
        Field f = field(name);
        // The single empty entry keeps the returned shape, so callers that start at index 1 simply
        // find nothing.
        if (!f.found) return {""};
        // The text is split twice: entries is what the reader gets, with its placeholder at index
        // 0, while lines keeps what lies behind the first empty line.
        std::vector<std::string> entries = MyUtil::textToArray(f.text, "\r");
        std::vector<std::string> lines = MyUtil::split(MyUtil::trim(f.text), "\r");
        std::size_t offset = trimmedLeadingLines(f.text);
        std::size_t n = entries.size() - 1;
        // For "A\rB\r\rC" n is 2; lines[2] is empty but lines[3] holds "C", so the problem falls
        // on the third line, the empty one.
        if (anyContentFrom(lines, n))
            say(f.file, offset + n + 1,
                "an empty line ends the list; the lines after it are never read");
        if (expected != 0 && n != expected)
            say(f.file, offset + std::min(n, expected) + 1,
                std::to_string(n) + " entries, expected " + std::to_string(expected) +
                    (n > expected ? "; the lines from here on are never used" : ""));
        checkShownEntries(f.file, std::vector<std::string>(entries.begin() + 1, entries.end()),
                          offset);
        return entries;
    }

    /// Entries shown as they stand, one per line from line `offset` + 1.
    void checkShownEntries(const std::string& file, const std::vector<std::string>& entries,
                           std::size_t offset) {
        // One tally for all entries, because mixing can only be seen across the whole field.
        QuotationMarks quotes;
        for (std::size_t i = 0; i < entries.size(); ++i) {
            for (std::string& message : checkShownText(entries[i]))
                say(file, offset + i + 1, std::move(message));
            quotes.note(entries[i], offset + i + 1);
        }
        if (std::string mixed = quotes.mixed(); !mixed.empty())
            say(file, quotes.minorityLine(), mixed);
    }

    /// Ranks 0..9, one line each, empty lines kept.
    void checkJobRanks() {
        Field f = field("jobRankNameText");
        if (!f.found) return;
        // The third argument of 0 leaves out the placeholder that the other lists have, so index
        // and rank are the same number.
        std::vector<std::string> ranks = MyUtil::textToArray(f.text, "\r", 0);
        std::size_t offset = trimmedLeadingLines(f.text);
        for (std::size_t r = 0; r < ranks.size() && r < 10; ++r)
            if (ranks[r].empty())
                say(f.file, offset + r + 1, "job rank " + std::to_string(r) + " has no name");
        if (ranks.size() != 10)
            say(f.file, offset + std::min<std::size_t>(ranks.size(), 10) + 1,
                std::to_string(ranks.size()) + " job ranks, expected 10 (ranks 0 to 9)");
        checkShownEntries(f.file, ranks, offset);
    }

    void checkTakePresentText() {
        Field f = field("takePresentText");
        if (!f.found) return;
        // The second search starts behind the first hit, at `at` plus the key's length, so the
        // same occurrence is not found again.
        for (const std::string key : {"girlsName", "presentName"}) {
            std::size_t at = f.text.find(key);
            if (at == std::string::npos)
                say(f.file, 1, "the narration lacks \"" + key + "\"");
            else if (f.text.find(key, at + key.size()) != std::string::npos)
                say(f.file, 1, "only the first \"" + key + "\" is replaced; the second shows");
        }
        checkShownEntries(f.file, {f.text}, 0);
    }

    /// A row table: trimmed lines up to the first empty one, each trimmed and split at commas up
    /// to its first empty field. Returns the rows with their line numbers.
    std::vector<std::pair<std::size_t, TalkRow>> checkRowTable(const std::string& name,
                                                               const RowRules& rules) {
        std::vector<std::pair<std::size_t, TalkRow>> rows;
        QuotationMarks quotes;
        Field f = field(name);
        if (!f.found) return rows;
        std::vector<std::string> lines = MyUtil::split(MyUtil::trim(f.text), "\r");
        std::size_t offset = trimmedLeadingLines(f.text);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            std::size_t line = offset + i + 1;
            // Only content behind the empty line makes it a problem, but the reading stops here
            // either way.
            if (lines[i].empty()) {
                if (anyContentFrom(lines, i))
                    say(f.file, line,
                        "an empty line ends the table; the rows after it are never read");
                break;
            }
            std::vector<std::string> raw = MyUtil::split(MyUtil::trim(lines[i]), ",");
            // Equals raw.end() when no field is empty; the loop below then does nothing and the
            // row keeps all its fields.
            auto firstEmpty = std::find(raw.begin(), raw.end(), std::string());
            // For "0,a,,b" the row becomes "0", "a" and the message names field 3, "b", counting
            // from 0. Only the first lost field is reported for a row.
            for (auto it = firstEmpty; it != raw.end(); ++it)
                if (!it->empty()) {
                    say(f.file, line,
                        "field " + std::to_string(it - raw.begin()) + " (\"" + *it +
                            "\") is never read: a row ends at its first empty field");
                    break;
                }
            TalkRow row(raw.begin(), firstEmpty);
            for (std::string& message : checkTalkRow(row, rules, names_).problems)
                say(f.file, line, std::move(message));
            // Quotation marks are taken from the shown texts only, so marks in other fields cannot
            // make a table look mixed.
            for (const ShownText& shown : shownTexts(row, rules.player))
                quotes.note(shown.text, line);
            // An opening row is counted by its field 1 alone, wrapped as a code "0" row so that
            // shownCharacters can count it; room rows are counted as they stand.
            counts_.textMasterCharacters += rules.player == RowPlayer::Opening
                                                ? shownCharacters(TalkRow{"0", rowField(row, 1)})
                                                : shownCharacters(row);
            // The row is moved away here, so checks that read it must stand above this line.
            rows.emplace_back(line, std::move(row));
        }
        if (rows.empty()) say(f.file, 0, "the table holds no row");
        if (std::string mixed = quotes.mixed(); !mixed.empty())
            say(f.file, quotes.minorityLine(), mixed);
        return rows;
    }

    /// The opening opens a talk section at fixed frames of its animation; each section begins
    /// at a kind-1 row. Returns the rows per section.
    std::vector<std::size_t> checkOpening(const std::string& name, const RowRules& rules,
                                          std::size_t expected, const std::string& frames) {
        std::vector<std::pair<std::size_t, TalkRow>> rows = checkRowTable(name, rules);
        std::vector<std::size_t> sections;
        std::size_t extraLine = 0;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            // The first row opens a section whatever its kind, so sections.back() below has an
            // element to count in.
            if (i == 0 || rowField(rows[i].second, 0) == "1") {
                sections.push_back(0);
                // Remembers where the first surplus section begins: with 4 expected, the first row
                // of the fifth. With too few sections it stays 0.
                if (sections.size() == expected + 1) extraLine = rows[i].first;
            }
            ++sections.back();
        }
        // An empty result is left alone, since checkRowTable or field() has already reported it.
        if (!rows.empty() && sections.size() != expected)
            say("textmaster/" + name + ".txt", extraLine,
                std::to_string(sections.size()) +
                    " talk sections (each opened by a kind-1 row), "
                    "expected " +
                    std::to_string(expected) + ": the opening opens one at frame" +
                    (expected > 1 ? "s " : " ") + frames);
        return sections;
    }

    const std::filesystem::path& assetDir_;
    // Null when there is no library or it lacks the symbol; field() then reads the text files.
    const rt::Symbol* symbol_;
    ContentNames& names_;
    std::vector<ContentProblem>& problems_;
    ContentCounts& counts_;
};

}  // namespace

void lintTextMaster(const std::filesystem::path& assetDir, const rt::AssetLibrary* library,
                    ContentNames& names, ContentLintResult& result) {
    TextMasterLint(assetDir, library, names, result).run();
}

}  // namespace glintory::lint
