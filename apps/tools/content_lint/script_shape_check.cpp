// Shape checks over the parsed scenario scripts, shared by the tests and the content linter.
#include "apps/tools/content_lint/script_shape_check.h"

#include "game/lib/pro.h"
#include "game/lib/script_parser.h"

namespace glintory::lint {

using namespace game;

namespace {

// Compares the sizes and the basic form of the parsed scripts with the numbers the game expects.
// checkScriptShapes takes scripts already held by a Pro, while lintScriptFiles reads the files
// through a callback, parses them and adds the parser's messages; both end in the same check
// functions. Most lists here keep a placeholder at index 0, so their real entries start at 1 and
// numbered() gives the count. Problems are plain strings, appended in the order of the checks.
constexpr std::size_t kChapters = Pro::MAX_LEVEL_COUNT;
constexpr std::size_t kDates = Pro::MAX_DATE_COUNT;
constexpr std::size_t kReactions = Pro::MAX_PRESENT_COUNT;
// One section fewer than there are levels; the dreams use the same count.
constexpr std::size_t kSections = Pro::MAX_LEVEL_COUNT - 1;
constexpr std::size_t kTalksPerSection = 3;
constexpr std::size_t kSegments = 4;  // the opening and three branches
constexpr std::size_t kDreamPieces = 3;
// The dream list is indexed by level and its first dream is at index 2, so two leading elements
// are not dreams.
constexpr std::size_t kFirstDreamLevel = 2;

std::string where(const std::string& file, const std::string& entry) {
    return file + ": " + entry + ": ";
}

std::string count(std::size_t n, const char* what, std::size_t expected) {
    return std::to_string(n) + " " + what + ", expected " + std::to_string(expected);
}

/// The number of entries after the placeholder at index 0.
std::size_t numbered(std::size_t size) {
    // The test for 0 keeps the unsigned subtraction from wrapping round to a huge count.
    return size == 0 ? 0 : size - 1;
}

/// A room talk or a date: an opening ending with a choice row, then a branch per answer, each
/// beginning with a line of the player.
void checkSegmentedTalk(const SegmentedTalk& talk, const std::string& at,
                        ScriptProblems& problems) {
    // Must return here, as the code below reads talk[0] to talk[3]. It also relies on each of
    // these segments holding at least one row.
    if (talk.size() != kSegments) {
        problems.push_back(at + count(talk.size(), "segments", kSegments));
        return;
    }
    const TalkRow& choice = talk[0].back();
    if (talkCode(choice) != 1) {
        problems.push_back(at + "the opening segment does not end with a choice row");
    } else {
        // Captions 1 to 3 are fields 3 to 5 of the choice row. They are looked at only when the
        // last row really is a choice, as other rows give these fields no such meaning.
        for (std::size_t i = 0; i < 3; ++i)
            if (rowField(choice, 3 + i).empty())
                problems.push_back(at + "the choice has no caption " + std::to_string(i + 1));
    }
    for (std::size_t b = 1; b < kSegments; ++b) {
        const TalkRow& first = talk[b].front();
        // A branch must begin with a row of code 0 whose field 2 reads as 2; either one wrong
        // gives the same message.
        if (talkCode(first) != 0 || fieldToInt(rowField(first, 2)) != 2)
            problems.push_back(at + "branch " + std::to_string(b) +
                               " does not begin with a line of the player");
    }
}

void checkCharacters(std::size_t size, const std::string& file, ScriptProblems& problems) {
    // Only too few characters are a problem. More than MAX_CHARACTER pass, and the loops of the
    // callers do not look at the extra ones.
    if (numbered(size) < static_cast<std::size_t>(Pro::MAX_CHARACTER))
        problems.push_back(file + ": " + count(numbered(size), "characters", Pro::MAX_CHARACTER));
}

}  // namespace

void checkChapterShape(const CharaChapterLists& chapters, const std::string& file,
                       ScriptProblems& problems) {
    checkCharacters(chapters.size(), file, problems);
    for (std::size_t c = 1; c <= static_cast<std::size_t>(Pro::MAX_CHARACTER); ++c) {
        const ChapterList& list = chapters[c];
        std::string at = where(file, "character " + std::to_string(c));
        // A wrong count does not end the check: the chapters that do exist are still tested below,
        // so one run can report both.
        if (numbered(list.size()) != kChapters)
            problems.push_back(at + count(numbered(list.size()), "chapters", kChapters));
        // Starts at 1, since an empty placeholder at index 0 is no problem.
        for (std::size_t n = 1; n < list.size(); ++n)
            if (list[n].empty())
                problems.push_back(at + "chapter " + std::to_string(n) + " is empty");
    }
}

void checkDateShape(const CharaDateLists& dateTalk, ScriptProblems& problems) {
    const std::string file = "Date.csv";
    checkCharacters(dateTalk.size(), file, problems);
    for (std::size_t c = 1; c <= static_cast<std::size_t>(Pro::MAX_CHARACTER); ++c) {
        const DateList& dates = dateTalk[c];
        std::string at = where(file, "character " + std::to_string(c));
        if (numbered(dates.size()) != kDates)
            problems.push_back(at + count(numbered(dates.size()), "dates", kDates));
        // Goes by the real number of dates, not by kDates, so surplus dates have their form
        // checked as well.
        for (std::size_t d = 1; d < dates.size(); ++d)
            checkSegmentedTalk(
                dates[d],
                where(file, "character " + std::to_string(c) + ", date " + std::to_string(d)),
                problems);
    }
}

void checkTalkShape(const CharaNormalTalks& normalTalks, ScriptProblems& problems) {
    const std::string file = "NormalTalk.csv";
    checkCharacters(normalTalks.size(), file, problems);
    for (std::size_t c = 1; c <= static_cast<std::size_t>(Pro::MAX_CHARACTER); ++c) {
        const CharaTalkSections& sections = normalTalks[c];
        std::string chara = "character " + std::to_string(c);
        // The count comes from valueCount(), while the loop below walks the indexes from 1 up to
        // size().
        if (sections.valueCount() != kSections)
            problems.push_back(where(file, chara) +
                               count(sections.valueCount(), "level sections", kSections));
        for (std::size_t s = 1; s < sections.size(); ++s) {
            const TalkSection& talks = sections[s];
            std::string section = chara + ", section " + std::to_string(s);
            // Three talks per section make a size of 4 with the placeholder; a size of 3 is
            // reported as "2 talks, expected 3".
            if (numbered(talks.size()) != kTalksPerSection)
                problems.push_back(where(file, section) +
                                   count(numbered(talks.size()), "talks", kTalksPerSection));
            for (std::size_t t = 1; t < talks.size(); ++t)
                checkSegmentedTalk(talks[t], where(file, section + ", talk " + std::to_string(t)),
                                   problems);
        }
    }
}

void checkPresentShape(const CharaChapterLists& presentReactions, ScriptProblems& problems) {
    const std::string file = "Present.csv";
    checkCharacters(presentReactions.size(), file, problems);
    for (std::size_t c = 1; c <= static_cast<std::size_t>(Pro::MAX_CHARACTER); ++c) {
        const ChapterList& reactions = presentReactions[c];
        std::string at = where(file, "character " + std::to_string(c));
        if (numbered(reactions.size()) != kReactions)
            problems.push_back(at + count(numbered(reactions.size()), "reactions", kReactions));
        for (std::size_t p = 1; p < reactions.size(); ++p) {
            // One row of code 0 anywhere in the reaction is enough; a reaction made up only of
            // other codes would show no text.
            bool shown = false;
            for (const TalkRow& row : reactions[p])
                shown = shown || talkCode(row) == 0;
            if (!shown)
                problems.push_back(at + "the reaction to present " + std::to_string(p) +
                                   " has no line");
        }
    }
}

void checkDreamShape(const DreamList& moyaText, ScriptProblems& problems) {
    const std::string file = "Moya.csv";
    // With L levels there are L - 1 dreams, at indexes 2 to L, which makes a size of L + 1.
    std::size_t expectedSize = kFirstDreamLevel + kSections;
    // A list of size 5 is reported as 3 dreams. Below 2 the count is given as 0, because the
    // unsigned subtraction would wrap.
    if (moyaText.size() != expectedSize)
        problems.push_back(
            file + ": " +
            count(moyaText.size() < kFirstDreamLevel ? 0 : moyaText.size() - kFirstDreamLevel,
                  "dreams", kSections));
    // Unlike the other lists, the index here is the level itself, and that is the number the
    // message gives.
    for (std::size_t level = kFirstDreamLevel; level < moyaText.size(); ++level) {
        const DreamSection& pieces = moyaText[level];
        std::string at = where(file, "level " + std::to_string(level));
        if (pieces.size() != kDreamPieces)
            problems.push_back(at + count(pieces.size(), "pieces", kDreamPieces));
        // Pieces are counted from 0, without a placeholder among them. A piece needs at least two
        // elements, so one with a single element is also reported as empty.
        for (std::size_t k = 0; k < pieces.size(); ++k)
            if (pieces[k].size() < 2)
                problems.push_back(at + "piece " + std::to_string(k) + " is empty");
    }
}

// Works on what the Pro already holds, so it gives shape problems only; parser messages come from
// lintScriptFiles.
ScriptProblems checkScriptShapes(const Pro& pro) {
    ScriptProblems problems;
    checkChapterShape(pro.charaStory, "Story.csv", problems);
    checkChapterShape(pro.charaStory2, "Story2.csv", problems);
    checkDateShape(pro.dateTalk, problems);
    checkTalkShape(pro.normalTalks, problems);
    checkPresentShape(pro.presentReactions, problems);
    checkDreamShape(pro.moyaText, problems);
    return problems;
}

// `read` gets a path such as "TextFile/Story.csv" and returns the file's bytes, or nullopt when
// there is none. A missing or malformed file does not stop the run, so one call covers all six
// files.
ScriptProblems lintScriptFiles(
    const std::function<std::optional<std::string>(const std::string& path)>& read) {
    ScriptProblems problems;
    // A missing file yields an empty text, and the caller still parses and checks it. Problems
    // about its shape can therefore follow the "missing" one.
    auto load = [&](const std::string& name, ScriptDiagnostics& diagnostics) -> std::string {
        // Set before the text is normalised and parsed, so that the diagnostics carry the file's
        // name from the start.
        diagnostics.file = name;
        std::optional<std::string> bytes = read("TextFile/" + name);
        if (!bytes) {
            problems.push_back(name + ": missing");
            return {};
        }
        return normaliseScriptText(*bytes, diagnostics);
    };
    // Call it after the parser has run: normalising and parsing write to the same diagnostics
    // object, and messages added later would be lost.
    auto noted = [&](const ScriptDiagnostics& diagnostics) {
        for (std::string& m : diagnostics.messages())
            problems.push_back(std::move(m));
    };
    // The parsers return parts counted from 0, while the lists are indexed by character from 1:
    // parts[0] goes to character 1. Index 0 is not set here. Both arguments are taken by value, so
    // the parts can be moved out and the filled list returned.
    auto intoCharacters = [](auto parts, auto list) {
        for (std::size_t k = 1; k <= parts.size(); ++k)
            list.set(k, std::move(parts[k - 1]));
        return list;
    };

    // Both story files have the same form, so they share the parser and the check; only the name
    // in the messages differs.
    for (const char* name : {"Story.csv", "Story2.csv"}) {
        // Each file gets its own diagnostics, which keeps messages of one file from being repeated
        // under the next.
        ScriptDiagnostics d;
        std::string text = load(name, d);
        auto chapters = intoCharacters(parseStoryParts(text, d), CharaChapterLists{});
        // Noted before the shape check, so a parser message stands ahead of the shape problems it
        // may explain.
        noted(d);
        checkChapterShape(chapters, name, problems);
    }
    {
        ScriptDiagnostics d;
        std::string text = load("Date.csv", d);
        auto dates = intoCharacters(parseDateParts(text, d), CharaDateLists{});
        noted(d);
        checkDateShape(dates, problems);
    }
    {
        ScriptDiagnostics d;
        std::string text = load("NormalTalk.csv", d);
        auto talks = intoCharacters(parseTalkParts(text, d), CharaNormalTalks{});
        noted(d);
        checkTalkShape(talks, problems);
    }
    {
        ScriptDiagnostics d;
        std::string text = load("Present.csv", d);
        auto reactions = intoCharacters(parsePresentParts(text, d), CharaChapterLists{});
        noted(d);
        checkPresentShape(reactions, problems);
    }
    {
        ScriptDiagnostics d;
        std::string text = load("Moya.csv", d);
        // The dreams are not divided by character, so the parsed list is used directly, without
        // intoCharacters.
        DreamList dreams = parseMoyaSections(text, d);
        noted(d);
        checkDreamShape(dreams, problems);
    }
    return problems;
}

}  // namespace glintory::lint
