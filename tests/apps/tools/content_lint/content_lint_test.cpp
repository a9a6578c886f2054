// The content linter passes the shipped content and, on a copy with one row broken, fails
// naming that file and row.
#include "apps/tools/content_lint/content_lint.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iostream>
#include <sstream>

#include <unistd.h>

#include "apps/tools/content_lint/content_row_rules.h"
#include "game/lib/script_lists.h"

namespace glintory::lint {
namespace {

namespace fs = std::filesystem;

// Comparing these texts with an empty list, rather than checking a count, makes a failing test
// print the problems themselves.
std::vector<std::string> texts(const std::vector<ContentProblem>& problems) {
    std::vector<std::string> out;
    for (const ContentProblem& p : problems)
        out.push_back(p.text());
    return out;
}

// Passing needs no problems and no warnings. The counts are checked as well, because a linter that
// read nothing would also report nothing.
TEST(ContentLint, TheShippedContentPasses) {
    ContentLintResult result = lintContent(GLINTORY_ASSET_DIR);
    EXPECT_EQ(texts(result.problems), std::vector<std::string>{});
    EXPECT_EQ(texts(result.warnings), std::vector<std::string>{});

    const ContentCounts& counts = result.counts;
    ASSERT_EQ(counts.files.size(), 6u);
    for (const ContentCounts::File& f : counts.files)
        EXPECT_GT(f.characters, 0u) << f.file;
    // Girls are numbered from 1, so slot 0 of the per-girl tables is left out here.
    for (std::size_t girl = 1; girl <= 4; ++girl) {
        EXPECT_FALSE(counts.girlNames[girl].empty());
        for (std::size_t route = 0; route < ContentCounts::RouteCount; ++route)
            EXPECT_GT(counts.perGirl[girl][route], 0u)
                << "girl " << girl << ", " << ContentCounts::ROUTE_NAMES[route];
    }
    EXPECT_GT(counts.dreamCharacters, 0u);
    EXPECT_EQ(counts.openingSections.size(), 4u);   // frames 1, 56, 95 and 118
    EXPECT_EQ(counts.openingSections2.size(), 1u);  // frame 217
}

// The tolerance covers closing marks on either side, even several at once as in "……？". A missing
// or different character, such as the absent 了 in the last pair, still counts as another caption.
TEST(ContentLint, ARepeatedCaptionMayGainOrLoseItsClosingPunctuation) {
    EXPECT_TRUE(repeatsCaption("男友君就很好。", "男友君就很好"));
    EXPECT_TRUE(repeatsCaption("去打工了", "去打工了！"));
    EXPECT_TRUE(repeatsCaption("真的……？", "真的"));
    EXPECT_FALSE(repeatsCaption("雨天", "晴天"));
    EXPECT_FALSE(repeatsCaption("去打工", "去打工了"));
}

// ---- One broken row of each kind --------------------------------------------------------------

std::string readAll(const fs::path& path) {
    // Binary mode keeps the bytes as they are; the script files end their rows with a bare CR,
    // which must survive reading and writing back.
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

/// A file's lines and their line end: CR in the script files, LF in the text master.
std::vector<std::string> linesOf(const std::string& text, char end) {
    // The line end is dropped from each entry, and a line end at the close of the text adds no
    // empty entry. Whoever writes the lines back must put the end after each one.
    std::vector<std::string> lines;
    std::string line;
    std::istringstream in(text);
    while (std::getline(in, line, end))
        lines.push_back(line);
    return lines;
}

// The added comma keeps a trailing empty field, which getline would otherwise lose: "0,a," gives
// "0", "a" and "". An empty line gives one empty field, so field 0 can always be read.
TalkRow fieldsOf(const std::string& line) {
    TalkRow fields;
    std::string field;
    std::istringstream in(line + ",");
    while (std::getline(in, field, ','))
        fields.push_back(field);
    return fields;
}

// The reverse of fieldsOf: splitting a line and joining it again gives the same text, so an edit
// changes nothing but the field it sets.
std::string joinFields(const TalkRow& fields) {
    std::string out;
    for (std::size_t i = 0; i < fields.size(); ++i)
        out += (i ? "," : "") + fields[i];
    return out;
}

using LinePredicate = std::function<bool(const std::vector<std::string>& lines, std::size_t i)>;

/// The first line whose code (field 0) is `code`.
LinePredicate withCode(std::string code, std::function<bool(const TalkRow&)> also = {}) {
    // `code` and `also` are captured by copy because the predicate is stored in a Break and runs
    // long after withCode has returned.
    return [code, also](const std::vector<std::string>& lines, std::size_t i) {
        TalkRow f = fieldsOf(lines[i]);
        return f[0] == code && (!also || also(f));
    };
}

/// Field `index` of the row set to `value`.
std::function<std::string(const std::string&)> setField(std::size_t index, std::string value) {
    // The index is not checked, so it must be below the number of fields in the row that the
    // case's predicate picks.
    return [index, value](const std::string& line) {
        TalkRow f = fieldsOf(line);
        f[index] = value;
        return joinFields(f);
    };
}

// One way to spoil the content and the message it must cause. `line` picks the row and `edit`
// returns its new text. When `edit` is empty `line` is never called, so it may be null too. `kind`
// also serves as test name and folder suffix, so it must be unique and made of letters and digits.
struct Break {
    const char* kind;
    const char* file;  ///< relative to the asset folder
    LinePredicate line;
    std::function<std::string(const std::string&)> edit;  ///< empty: the file is removed
    const char* expected;                                 ///< part of the problem's message
    std::size_t rowOffset = 0;                            ///< the row named, after the broken one
    bool warning = false;                                 ///< a warning, not a problem
};

/// A copy of the shipped assets in a folder of its own.
fs::path copyOfAssets(const std::string& name) {
    // The process id and the name keep tests that run at the same time out of each other's
    // folders, and a leftover of the same name is removed before copying.
    fs::path dir = fs::path(::testing::TempDir()) /
                   ("content_lint_" + std::to_string(::getpid()) + "_" + name);
    fs::remove_all(dir);
    fs::copy(GLINTORY_ASSET_DIR, dir, fs::copy_options::recursive);
    return dir;
}

/// The kind alone: the test names ctest records must not carry addresses, which change per run.
void PrintTo(const Break& b, std::ostream* os) {
    *os << b.kind;
}

class ContentLintBreaks : public ::testing::TestWithParam<Break> {};

// Breaks one row in a fresh copy of the assets, lints the copy and looks for a report with the
// expected file, row and message part. Further reports are allowed, since one broken row may
// offend several rules.
TEST_P(ContentLintBreaks, NameTheFileAndRow) {
    const Break& b = GetParam();
    fs::path dir = copyOfAssets(b.kind);

    fs::path file = dir / b.file;
    std::size_t row = 0;
    if (b.edit) {
        // The split and the write-back must use the same line end. With LF, a script file would
        // come back as a single line and nearly every predicate would miss its row.
        char end = std::string(b.file).starts_with("TextFile/") ? '\r' : '\n';
        std::vector<std::string> lines = linesOf(readAll(file), end);
        std::size_t i = 0;
        // Stops at the first match, so a case breaks one row even when many fit its predicate.
        while (i < lines.size() && !b.line(lines, i))
            ++i;
        ASSERT_LT(i, lines.size()) << "no line to break in " << b.file;
        lines[i] = b.edit(lines[i]);
        // Rows count from 1 and `i` from 0. The offset serves cases where the damage shows further
        // down: emptying a "next" row at index 9 is reported at row 11, where the extra segment
        // begins.
        row = i + 1 + b.rowOffset;
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        for (const std::string& line : lines)
            out << line << end;
    } else {
        // Nothing is left to point at, so `row` keeps its 0 and the report for a missing file must
        // carry row 0.
        fs::remove(file);
    }

    ContentLintResult result = lintContent(dir);
    // A warning alone leaves the result ok, while a problem does not. A case marked as a warning
    // therefore also proves that its edit caused no problem.
    EXPECT_EQ(result.ok(), b.warning);
    bool named = false;
    for (const ContentProblem& p : b.warning ? result.warnings : result.problems)
        named = named || (p.file == b.file && p.row == row &&
                          p.message.find(b.expected) != std::string::npos);
    EXPECT_TRUE(named) << "expected " << b.file << ":" << row << ": …" << b.expected << "…\ngot:\n"
                       << ::testing::PrintToString(
                              texts(b.warning ? result.warnings : result.problems));
    fs::remove_all(dir);
}

// `i` is the line two below a choice row. The test for 2 comes first because the index is unsigned
// and `i - 2` would wrap around on the first two lines.
const auto kPlayerBranch = [](const std::vector<std::string>& lines, std::size_t i) {
    // branch 1 of the first choice: the choice row, the empty row, then the player's line
    return i >= 2 && fieldsOf(lines[i - 2])[0] == "1";
};

// Each Break becomes a test of its own, named after its kind by the function at the end.
INSTANTIATE_TEST_SUITE_P(
    OneRowEach, ContentLintBreaks,
    ::testing::Values(
        Break{"unknownCode", "TextFile/Story.csv", withCode("0"), setField(0, "x"),
              "unknown code \"x\""},
        Break{"fieldCount", "TextFile/Present.csv", withCode("0"),
              [](const std::string& l) { return l + ","; }, "10 fields, expected 9"},
        Break{"twoCaptions", "TextFile/NormalTalk.csv", withCode("1"), setField(5, ""),
              "caption 3 (field 5) is empty"},
        Break{"valueNotInteger", "TextFile/Date.csv", withCode("1"), setField(6, "a"),
              "value 1 (field 6) \"a\" is not an integer"},
        Break{"valueOutOfRange", "TextFile/NormalTalk.csv", withCode("1"), setField(8, "0"),
              "value 3 (field 8) 0 lies outside 1..3"},
        Break{"branchCaption", "TextFile/Date.csv", kPlayerBranch, setField(1, "别的话"),
              "which does not repeat caption 1"},
        Break{"branchSpeaker", "TextFile/NormalTalk.csv", kPlayerBranch, setField(2, "1"),
              "does not open with a line of the player"},
        Break{"roomSpeaker", "TextFile/NormalTalk.csv", withCode("0"), setField(2, "6"),
              "the room shows no name for speakers above 5"},
        Break{"unnamedSpeaker", "TextFile/Story.csv", withCode("0"), setField(2, "12"),
              "speaker 12 has no name in talkingCharaName"},
        Break{"secondBreak", "TextFile/Present.csv", withCode("0"), setField(1, "一@二@三"),
              "only the first \"@\" becomes a line break"},
        Break{"effect", "TextFile/Story.csv", withCode("3"), setField(1, "noSuchSound"),
              "\"noSuchSound\" is not an effect of the sound table"},
        Break{"music", "TextFile/Date.csv", withCode("4"), setField(1, "heart"),
              "\"heart\" is not music of the sound table (it is an effect: code 3)"},
        Break{"roomPause", "TextFile/Date.csv", withCode("4"), setField(1, "pause"),
              "acts in the story player only"},
        Break{"pose", "TextFile/Present.csv", withCode("5"), setField(1, "DANCE"),
              "unknown pose \"DANCE\""},
        Break{"background", "TextFile/Date.csv", withCode("2"), setField(1, "NoSuchBG"),
              "unknown background \"NoSuchBG\""},
        Break{"figure", "TextFile/Story.csv", withCode("7"), setField(1, "NoSuchChara"),
              "unknown figure \"NoSuchChara\""},
        Break{"smallPicture", "TextFile/Story2.csv",
              withCode("9", [](const TalkRow& f) { return f[1] != "back"; }),
              setField(1, "NoSuchImage"), "unknown small picture \"NoSuchImage\""},
        Break{"dreamFade", "TextFile/Moya.csv", withCode("0"), setField(0, "7"),
              "the steps of a pending dream take over"},
        Break{"missingFile", "TextFile/Present.csv", nullptr, nullptr, "the file is missing"},
        Break{"keywordTypo", "TextFile/NormalTalk.csv", withCode("levelUp"), setField(0, "levelup"),
              "unknown code \"levelup\""},
        Break{"nextBecameEmpty", "TextFile/Date.csv", withCode("next"), setField(0, ""),
              "a fifth segment begins here", 1},
        Break{"placeholderCopy", "TextFile/NormalTalk.csv", withCode("0"), setField(1, "别的话"),
              "it must copy the first shown row"},
        Break{"chapterMusic", "TextFile/Story2.csv", withCode("4"), setField(0, "3"),
              "does not begin with its music row"},
        Break{"openingSpeaker", "textmaster/openingText.txt", withCode("0"), setField(2, "7"),
              "the opening's balloon shows speakers 1 to 4 only"},
        Break{"roomTableSpeaker", "textmaster/noCleaningText.txt", withCode("0"), setField(2, "9"),
              "the room shows no name for speakers above 5"},
        Break{"kana", "TextFile/Story.csv", withCode("0"), setField(1, "……くん……。"),
              "kana on screen: \"くん\""},
        Break{"kanaCaption", "TextFile/NormalTalk.csv", withCode("1"), setField(4, "ありがとう"),
              "kana on screen"},
        Break{"traditional", "TextFile/Date.csv", withCode("0"), setField(1, "這個說話"),
              "traditional-only characters: \"這個說話\""},
        Break{"halfWidth", "TextFile/Present.csv", withCode("0"), setField(1, "真的吗?"),
              "half-width \"!\" or \"?\""},
        Break{"mixedQuotes", "TextFile/Story2.csv", withCode("0"), setField(1, "「等一下」"),
              "mixes quotation marks: “” (first at line"},
        Break{"listKana", "textmaster/storyTitleText2.txt",
              [](const std::vector<std::string>&, std::size_t i) { return i == 2; },
              [](const std::string&) { return std::string("レモン"); }, "kana on screen"},
        Break{"dateNine", "TextFile/Date.csv",
              [](const std::vector<std::string>& lines, std::size_t i) {
                  // The edit puts a new row in front of this one by returning both with a CR
                  // between them. The test writes that as one entry, but on disk it is two rows,
                  // and the added one takes the matched row's number, so no offset is needed.
                  return lines[i].starts_with("1,……,1,走吧");
              },
              [](const std::string& l) { return "0,多写的一句,1,,,,,,\r" + l; },
              "character 1, date 9: never played, since the room offers dates 1 to its level + 1"},
        Break{"silentTalk", "TextFile/NormalTalk.csv",
              [](const std::vector<std::string>& lines, std::size_t i) {
                  // Works like the dateNine edit, but the added row has ten fields instead of
                  // nine, to suit this file.
                  return lines[i].starts_with("1,……,1,嗯,晚安");
              },
              [](const std::string& l) { return "0,多写的一句,1,,,,,,,\r" + l; },
              "character 4, section 5, talk 1: never played, since at level 6"},
        Break{"chapterBackground", "TextFile/Story.csv",
              withCode("9", [](const TalkRow& f) { return f[1] != "back"; }),
              [](const std::string& l) { return joinFields(fieldsOf(setField(0, "2")(l))); },
              "show the new place with a small picture (code 9)", 0, true}),
    [](const ::testing::TestParamInfo<Break>& info) { return std::string(info.param.kind); });

// ---- The width of talk lines ------------------------------------------------------------------

bool anyProblemHolds(const ContentLintResult& result, const std::string& part) {
    // Looks at the messages of problems alone; file, row and warnings play no part.
    for (const ContentProblem& p : result.problems)
        if (p.message.find(part) != std::string::npos) return true;
    return false;
}

// The window is given through the options instead of being taken from the symbol library. The
// lower bound of 400 shows that lines were really measured, and 537 is what a 540-point window
// holds.
TEST(ContentLintWidth, TheShippedLinesFitA540PointWindowAt24Px) {
    ContentLintOptions options;
    options.talkWindow = TalkWindowField{"a 540-point window"};
    ContentLintResult result = lintContent(GLINTORY_ASSET_DIR, options);
    EXPECT_EQ(texts(result.problems), std::vector<std::string>{});
    EXPECT_GT(result.counts.widestLine, 400);
    EXPECT_LE(result.counts.widestLine, 537);
    std::cout << "widest talk line: " << result.counts.widestLine << " px ("
              << result.counts.widestLineText << ")\n";
}

TEST(ContentLintWidth, ALineWiderThanTheWindowIsNamedWithItsWidth) {
    fs::path dir = copyOfAssets("wideLine");
    fs::path file = dir / "TextFile/Present.csv";
    std::string text = readAll(file);
    // Finds the first talk row that follows another row. Inserting one place after the CR starts
    // the new row on a line of its own and pushes the found row down whole.
    std::size_t at = text.find("\r0,");
    ASSERT_NE(at, std::string::npos);
    // The "@" splits the text into two shown lines that are measured apart. The first has 23
    // characters of 24 px, 552 px in all and over the 537 allowed; 22 would make 528 and fit. The
    // second has four and must not be reported.
    text.insert(at + 1, "0,一二三四五六七八九十一二三四五六七八九十一二三@短的一行,1,,,,,,\r");
    // The temporary stream closes at the end of this statement, so the whole text is on disk
    // before the linter reads it.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;

    ContentLintOptions options;
    options.talkWindow = TalkWindowField{"a 540-point window"};
    ContentLintResult result = lintContent(dir, options);
    EXPECT_TRUE(anyProblemHolds(result,
                                "\"一二三四五六七八九十一二三四五六七八九十一二三\" is 552 px "
                                "wide; a 540-point window holds 537 px"))
        << ::testing::PrintToString(texts(result.problems));
    EXPECT_FALSE(anyProblemHolds(result, "短的一行"));
    fs::remove_all(dir);
}

/// A scene whose talkPop.talkAria.meganeTalkText is `width` wide.
std::string talkWindowSymbols(const std::string& scene, int width) {
    // Builds a symbol with one layer that holds one named instance of another symbol, which is one
    // step of the path down to the text field.
    auto holder = [](const std::string& name, const std::string& child, const std::string& ref) {
        return "{\"name\": \"" + name +
               "\", \"layers\": [{\"name\": \"l\", \"instances\": [{\"name\": \"" + child +
               "\", \"symbol\": \"" + ref + "\"}]}]}";
    };
    // Returns three symbols joined by commas, without brackets, so the caller must wrap them in a
    // "symbols" array. For LogTalkScene the chain runs through LogTalkScenePop to
    // LogTalkSceneAria, and the scene's name in front keeps the symbols of different scenes apart.
    return holder(scene, "talkPop", scene + "Pop") + ",\n" +
           holder(scene + "Pop", "talkAria", scene + "Aria") + ",\n" + "{\"name\": \"" + scene +
           "Aria\", \"layers\": [{\"name\": \"l\", \"instances\": [{\"name\": \"meganeTalkText\", "
           "\"text\": {\"text\": \"\", \"width\": " +
           std::to_string(width) + ", \"height\": 90, \"size\": 24}}]}]}";
}

// Runs the linter without a window in the options, so it has to find the talk windows in the
// symbols. The first run lacks one and must say so in a note; the second has both and must measure
// against the narrower.
TEST(ContentLintWidth, TheNarrowerTalkWindowOfTheLibraryIsChecked) {
    fs::path dir = copyOfAssets("libraryWindows");
    fs::remove(dir / "symbols/story.json");  // the story player's window, until added below
    ContentLintResult skipped = lintContent(dir);
    bool noted = false;
    for (const std::string& note : skipped.notes)
        noted = noted || note.find("skipped") != std::string::npos;
    EXPECT_TRUE(noted) << "while a window is missing, the check says it was skipped";

    std::ofstream(dir / "symbols/zz_talk_windows.json")
        << "{\"symbols\": [\n"
        << talkWindowSymbols("LogTalkScene", 300) << "\n]}\n";
    // The added field is 300 wide and holds 297, far less than the widest shipped line of over 400
    // px, so the unchanged content must now fail.
    ContentLintResult result = lintContent(dir);
    EXPECT_TRUE(result.notes.empty()) << ::testing::PrintToString(result.notes);
    EXPECT_TRUE(
        anyProblemHolds(result, "LogTalkScene.talkPop.talkAria.meganeTalkText holds 297 px"))
        << ::testing::PrintToString(texts(result.problems));
    // The wider window must not be named as the limit.
    EXPECT_FALSE(anyProblemHolds(result, "TraningScene.talkPop"));
    fs::remove_all(dir);
}

}  // namespace
}  // namespace glintory::lint
