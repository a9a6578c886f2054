// The script parsers on small fixtures that show the files' peculiarities, and on bad input.
#include "game/lib/script_parser.h"

#include <gtest/gtest.h>

namespace glintory::game {
namespace {

// Eight commas make nine empty fields, the row width of the story, date and present scripts; the
// room talks and dreams have ten fields and need E9. Both strings must stay above the fixtures,
// because kStory and kDate use them while the file's globals are initialised from top to bottom.
const std::string E8 = ",,,,,,,,";
const std::string E9 = ",,,,,,,,,";

/// The lines joined by CR, with a CR after the last one, as the script files are written.
std::string csv(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r";
    return text;
}

// Splits at commas and keeps empty fields: "0,A,1,,,,,," gives nine fields and "" gives one empty
// field, so row("") equals TalkRow{""}.
TalkRow row(const std::string& line) {
    TalkRow fields;
    std::size_t start = 0, at;
    while ((at = line.find(',', start)) != std::string::npos) {
        fields.push_back(line.substr(start, at - start));
        start = at + 1;
    }
    // What follows the last comma is added even when empty; otherwise a line ending in a comma
    // would come out one field short.
    fields.push_back(line.substr(start));
    return fields;
}

RowList rows(const std::vector<std::string>& lines) {
    RowList out;
    for (const std::string& line : lines)
        out.push_back(row(line));
    return out;
}

const std::string kStory = csv({
    "4,kohalMain,0,,,,,,", "0,A,1,,,,,,", E8,  // chapter 1
    "0,B,3,,,,,,", E8,                         // chapter 2
    E8,                                        // chapter 3, empty
    "0,lost,1,,,,,,",                          // no empty row after it: lost
    "end" + E8,                                //
    "0,C,1,,,,,,", E8, "end" + E8,             // character 2
    "0,D,1,,,,,,", E8, "end" + E8,             // character 3
    "0,E,1,,,,,,", E8, "end" + E8,             // character 4
});

TEST(ScriptParser, ChaptersCloseAtEmptyRowsAndTheUnclosedOneIsLost) {
    ScriptDiagnostics d;
    auto parts = parseStoryParts(kStory, d);
    const ChapterList& first = parts[0];
    // Three chapters and the placeholder: the row "lost" is followed directly by the end row, so
    // its chapter is never closed and adds no entry.
    ASSERT_EQ(first.size(), 4u);
    EXPECT_TRUE(first.isPlaceholder(0));
    EXPECT_EQ(first[1], rows({"4,kohalMain,0,,,,,,", "0,A,1,,,,,,"}));
    EXPECT_EQ(first[2], rows({"0,B,3,,,,,,"}));
    // An empty chapter and a placeholder both have no rows; isPlaceholder() is what tells them
    // apart.
    EXPECT_FALSE(first.isPlaceholder(3));
    EXPECT_TRUE(first[3].empty());  // two empty rows in a row: an empty chapter
    // Split with its line end, the end row leaves nothing at the start of the next part.
    EXPECT_EQ(parts[1][1], rows({"0,C,1,,,,,,"}));
    EXPECT_EQ(parts[3][1], rows({"0,E,1,,,,,,"}));
    EXPECT_TRUE(d.messages().empty());
}

// Here the end row is cut out without its line end. The next girl's part then starts with the
// leftover CR, which reads as a row with one empty field before "0,Q1". Girl 1 has no end row
// before her and so no such row.
TEST(ScriptParser, PresentReactionsOfGirlsTwoToFourBeginWithAnEmptyOneFieldRow) {
    const std::string present = csv({
        "0,P1,1,,,,,,",
        E8,
        E8,  // reaction 1, then an empty reaction 2
        "end" + E8,
        "0,Q1,1,,,,,,",
        E8,
        "end" + E8,
        "0,R1,1,,,,,,",
        E8,
        "end" + E8,
        "0,S1,1,,,,,,",
        E8,
        "end" + E8,
    });
    ScriptDiagnostics d;
    auto parts = parsePresentParts(present, d);
    ASSERT_EQ(parts[0].size(), 3u);
    EXPECT_EQ(parts[0][1], rows({"0,P1,1,,,,,,"}));
    EXPECT_TRUE(parts[0][2].empty());
    for (std::size_t k = 1; k < 4; ++k) {
        ASSERT_EQ(parts[k][1].size(), 2u);
        EXPECT_EQ(parts[k][1][0], TalkRow{""});
        // Code -1 lets a player recognise that row as nothing to show.
        EXPECT_EQ(talkCode(parts[k][1][0]), -1);
    }
    EXPECT_EQ(parts[2][1][1], row("0,R1,1,,,,,,"));
    EXPECT_TRUE(d.messages().empty());
}

// Two dates for the first character, divided by a "next" row, and one for each of the others. The
// first date has an opening and three answers, with a doubled empty row after the first answer;
// the second ends with a row that no empty row closes.
const std::string kDate = csv({
    "0,copy,1,,,,,,",
    "0,hi,1,,,,,,",
    "1,ask,1,a,b,c,0,1,2",
    E8,  // date 1: opening
    "0,a,2,,,,,,",
    E8,
    E8,  // two empty rows: one break
    "0,b,2,,,,,,",
    E8,
    "0,c,2,,,,,,",
    E8,           //
    "next" + E8,  //
    "0,hi2,1,,,,,,",
    "1,ask2,1,x,y,z,2,1,0",
    E8,
    "0,x,2,,,,,,",
    E8,
    "0,dropped,1,,,,,,",
    "end" + E8,  //
    "0,two,1,,,,,,",
    E8,
    "end" + E8,
    "0,three,1,,,,,,",
    E8,
    "end" + E8,
    "0,four,1,,,,,,",
    E8,
    "end" + E8,
});

TEST(ScriptParser, DatesHaveNoEmptySegmentsAndBeginWithTheKeywordRowsRemainder) {
    ScriptDiagnostics d;
    auto parts = parseDateParts(kDate, d);
    const DateList& dates = parts[0];
    ASSERT_EQ(dates.size(), 3u);
    EXPECT_TRUE(dates.isPlaceholder(0));
    const SegmentedTalk& first = dates[1];
    // The opening and the answers a, b and c. The doubled empty row counts as one break, unlike in
    // a story, where it makes an empty chapter.
    ASSERT_EQ(first.size(), 4u);
    EXPECT_EQ(first[0], rows({"0,copy,1,,,,,,", "0,hi,1,,,,,,", "1,ask,1,a,b,c,0,1,2"}));
    EXPECT_EQ(first[1], rows({"0,a,2,,,,,,"}));
    EXPECT_EQ(first[2], rows({"0,b,2,,,,,,"}));
    const SegmentedTalk& second = dates[2];
    ASSERT_EQ(second.size(), 2u);  // the rows after its last empty row are dropped
    // The "next" row's leftover line end becomes this one-field row at the start of the second
    // date.
    EXPECT_EQ(second[0][0], TalkRow{""});
    EXPECT_EQ(second[0][1], row("0,hi2,1,,,,,,"));
    // The first date of characters 2..4 begins with the end row's remainder.
    EXPECT_EQ(parts[1][1][0], rows({"", "0,two,1,,,,,,"}));
    EXPECT_TRUE(d.messages().empty());
}

// Nothing stands between "next" and "end", yet the date after "next" is still counted: the
// placeholder, the first date and an empty one make three.
TEST(ScriptParser, ATextAfterTheLastNextRowIsOneMoreDate) {
    ScriptDiagnostics d;
    auto parts = parseDateParts(csv({"0,a,1,,,,,,", E8, "next" + E8, "end" + E8}), d);
    ASSERT_EQ(parts[0].size(), 3u);
    EXPECT_TRUE(parts[0][2].empty());
}

/// A NormalTalk.csv part of `sections` level sections of `talks` talks each; talk text "sNtM".
std::string talkPart(int sections, int talks) {
    std::vector<std::string> lines;
    for (int s = 1; s <= sections; ++s) {
        // Each talk has an opening of two rows, a doubled empty row and three answers, which gives
        // four segments. "next" and "levelUp" are written only between talks and sections, never
        // after the last one, so they start no extra entry.
        for (int t = 1; t <= talks; ++t) {
            std::string name = "s" + std::to_string(s) + "t" + std::to_string(t);
            lines.insert(lines.end(), {"0," + name + ",1,,,,,,,", "1,q,1,a,b,c,3,2,1,", E9, E9,
                                       "0,a,2,,,,,,,", E9, "0,b,2,,,,,,,", E9, "0,c,2,,,,,,,", E9});
            if (t < talks) lines.push_back("next" + E9);
        }
        if (s < sections) lines.push_back("levelUp" + E9);
    }
    lines.push_back("end" + E9);
    return csv(lines);
}

TEST(ScriptParser, RoomTalksAreSectionsOfTalksOfSegments) {
    std::string text = talkPart(6, 3) + talkPart(6, 3) + talkPart(6, 3) + talkPart(6, 3);
    ScriptDiagnostics d;
    auto parts = parseTalkParts(text, d);
    for (const CharaTalkSections& sections : parts) {
        ASSERT_EQ(sections.size(), 7u);
        EXPECT_TRUE(sections.isPlaceholder(0));
        for (std::size_t s = 1; s <= 6; ++s)
            ASSERT_EQ(sections[s].size(), 4u);
    }
    // Third character, section 5, talk 2, which matches the text "s5t2". It follows a "next" row
    // and therefore begins with the one-field leftover.
    const SegmentedTalk& talk = parts[2][5][2];
    ASSERT_EQ(talk.size(), 4u);  // the doubled empty row makes no empty segment
    EXPECT_EQ(talk[0], rows({"", "0,s5t2,1,,,,,,,", "1,q,1,a,b,c,3,2,1,"}));
    EXPECT_EQ(talk[3], rows({"0,c,2,,,,,,,"}));
    EXPECT_EQ(parts[0][1][1][0][0], row("0,s1t1,1,,,,,,,"));  // the file's very first talk
    EXPECT_TRUE(d.messages().empty());
}

// The characters have 4, 7, 6 and 6 sections. Each list still ends up with the placeholder and six
// levels: the first is filled up with two placeholders and the second loses its seventh section.
// That gives one message for the missing and one for the extra sections.
TEST(ScriptParser, MissingLevelSectionsArePlaceholdersAndExtraOnesIgnored) {
    std::string text = talkPart(4, 1) + talkPart(7, 1) + talkPart(6, 1) + talkPart(6, 1);
    ScriptDiagnostics d;
    auto parts = parseTalkParts(text, d);
    ASSERT_EQ(parts[0].size(), 7u);
    EXPECT_FALSE(parts[0].isPlaceholder(4));
    EXPECT_TRUE(parts[0].isPlaceholder(5));
    EXPECT_TRUE(parts[0][6].empty());
    EXPECT_EQ(parts[1].size(), 7u);
    EXPECT_EQ(d.missingSections, (std::vector<std::size_t>{2, 0, 0, 0}));
    EXPECT_TRUE(d.extraSections);
    EXPECT_EQ(d.messages().size(), 2u);
}

// "next" divides the levels, and the first section belongs to level 2, so indices 0 and 1 are
// placeholders. Within a section empty rows divide the dreams: d, then e with e2, then f. The
// blank line is dropped, and c and f are kept although no empty row closes them.
TEST(ScriptParser, TheDreamOfLevelThreeIsTheSecondSection) {
    const std::string moya = csv({
        "0,a,2,,,,,,,",
        E9,
        "0,b,3,,,,,,,",
        E9,
        "0,c,2,,,,,,,",  //
        "next" + E9,     //
        "0,d,2,,,,,,,",
        E9,
        "",
        "0,e,3,,,,,,,",
        "0,e2,3,,,,,,,",
        E9,
        "0,f,2,,,,,,,",
    });
    ScriptDiagnostics d;
    DreamList dreams = parseMoyaSections(moya, d);
    ASSERT_EQ(dreams.size(), 4u);
    EXPECT_TRUE(dreams.isPlaceholder(0));
    EXPECT_TRUE(dreams.isPlaceholder(1));
    const DreamSection& level3 = dreams[3];
    ASSERT_EQ(level3.size(), 3u);
    // Dreams are counted from 0 within a level, but each one has a placeholder before its own
    // rows, as a talk player expects.
    EXPECT_TRUE(level3[1].isPlaceholder(0));
    EXPECT_EQ(level3[1], TalkArray::withPlaceholderFront(rows({"0,e,3,,,,,,,", "0,e2,3,,,,,,,"})));
    EXPECT_EQ(dreams[2][0], TalkArray::withPlaceholderFront(rows({"0,a,2,,,,,,,"})));
    EXPECT_EQ(dreams[3][2], TalkArray::withPlaceholderFront(rows({"0,f,2,,,,,,,"})));
    EXPECT_TRUE(d.messages().empty());
}

TEST(ScriptParser, FewerThanFourPartsLeaveTheOthersWithoutEntries) {
    ScriptDiagnostics d;
    // There is one end row. The text after it still counts as the second character's part because
    // its chapter is closed by an empty row.
    auto parts = parseStoryParts(csv({"0,A,1,,,,,,", E8, "end" + E8, "0,B,1,,,,,,", E8}), d);
    EXPECT_EQ(parts[1][1], rows({"0,B,1,,,,,,"}));
    for (std::size_t k : {2u, 3u}) {
        EXPECT_EQ(parts[k].size(), 1u);
        EXPECT_TRUE(parts[k].isPlaceholder(0));
    }
    EXPECT_EQ(d.characterParts, 2u);
    ASSERT_EQ(d.messages().size(), 1u);
    EXPECT_NE(d.messages()[0].find("2 character parts of 4"), std::string::npos);

    // Even an empty text must give four lists with at least one entry each, so that index 0 can be
    // read.
    ScriptDiagnostics dates;
    auto dateParts = parseDateParts("", dates);
    for (const DateList& list : dateParts)
        EXPECT_GE(list.size(), 1u);
}

TEST(ScriptParser, ShortRowsAndUnknownCodesAreKeptAndCounted) {
    ScriptDiagnostics d;
    auto parts = parseStoryParts(
        csv({"0,short,1", "12,x,0,,,,,,", "next" + E8, "0,ok,1,,,,,,", E8, "end" + E8}), d);
    // Both the three-field row and the "next" row stay in the chapter, because "next" divides
    // nothing in a story. It counts as an unknown code along with 12, which makes two.
    EXPECT_EQ(parts[0][1].size(), 4u);
    EXPECT_EQ(d.shortRows, 1u);
    EXPECT_EQ(d.unknownCodes, 2u);
    // Reading field 5 of a row that has three gives an empty text.
    EXPECT_EQ(rowField(parts[0][1][0], 5), "");
}

TEST(ScriptParser, NormalisingKeepsWellFormedTextAndRepairsTheRest) {
    ScriptDiagnostics clean;
    EXPECT_EQ(normaliseScriptText(kDate, clean), kDate);
    EXPECT_TRUE(clean.messages().empty());

    ScriptDiagnostics d;
    // The mark is a separate literal because "\xBFa" would be read as one longer hex escape. It is
    // removed, CR LF and LF become CR, and each invalid byte becomes one replacement character:
    // one for FF, one for C3 before the kept "(", and two for the cut-off E6 88.
    std::string fixed = normaliseScriptText(
        "\xEF\xBB\xBF"
        "a\r\nb\nc\r\xFF\xC3(\xE6\x88\r",
        d);
    EXPECT_EQ(fixed, "a\rb\rc\r\xEF\xBF\xBD\xEF\xBF\xBD(\xEF\xBF\xBD\xEF\xBF\xBD\r");
    EXPECT_TRUE(d.byteOrderMark);
    EXPECT_TRUE(d.otherLineEnds);
    EXPECT_TRUE(d.invalidUtf8);

    ScriptDiagnostics overlong;  // an over-long "/" and a UTF-16 surrogate are not UTF-8
    // Five bytes give five replacement characters, so a rejected sequence is replaced byte by byte
    // and not as a whole.
    EXPECT_EQ(normaliseScriptText("\xC0\xAF\xED\xA0\x80", overlong),
              "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD");
}

TEST(ScriptParser, LfAndCrLfFilesParseLikeCrFiles) {
    auto withLineEnd = [](std::string text, const std::string& end) {
        std::string out;
        for (char c : text)
            c == '\r' ? out += end : out += c;
        return out;
    };
    ScriptDiagnostics reference;
    auto expected = parseDateParts(kDate, reference);
    // Normalising has to come first, since the parsers split at CR. After it, both variants must
    // give exactly the lists of the CR text.
    for (const char* end : {"\n", "\r\n"}) {
        ScriptDiagnostics d;
        std::string text = normaliseScriptText(withLineEnd(kDate, end), d);
        EXPECT_TRUE(d.otherLineEnds);
        EXPECT_EQ(parseDateParts(text, d), expected);
    }
}

}  // namespace
}  // namespace glintory::game
