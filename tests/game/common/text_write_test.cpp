// The typewriter on the fixed metric (CJK characters size wide, others half, lines 1.25 × size):
// set-up, ticks, wrapping, scrolling, colours and writing at once; and one check with Pango.
#include "game/common/text_write.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "game/common/my_util.h"
#include "platform/cairo/cairo_renderer.h"
#include "runtime/rich_text.h"
#include "runtime/text_field.h"

namespace glintory::game {
namespace {

constexpr std::uint32_t kBase = 0x412A13;
constexpr std::uint32_t kRed = 0xFF0000;
constexpr std::uint32_t kWhite = 0xFFFFFF;

// With these defaults a line is 24 × 1.25 = 30 high, so ten lines fit, and 24 full-width
// characters fit across (576 of the usable 597). A test names only the measure it is about and
// leaves the rest roomy enough not to interfere.
struct FieldBox {
    double width = 600;
    double height = 300;
    double size = 24;
    double leading = 0;
};

// The format and the size must be in place before a TextWrite is built on the field, as its
// wrapper tags and lineMax are there right after construction. Word wrap is switched on so that a
// test can see the writer switch it off.
std::shared_ptr<rt::TextField> talkField(const FieldBox& box = {}) {
    auto field = std::make_shared<rt::TextField>();
    rt::TextFormat format;
    format.size = box.size;
    format.leading = box.leading;
    format.color = kBase;
    field->setDefaultTextFormat(format);
    field->setWidth(box.width);
    field->setHeight(box.height);
    field->setMultiline(true);
    field->setWordWrap(true);
    return field;
}

// Breaks from the text and breaks made by wrapping both read back as "\r", so this gives the lines
// as they stand on the screen.
std::vector<std::string> shownLines(const rt::TextField& field) {
    return MyUtil::split(field.text(), "\r");
}

// Neighbouring characters of one colour come back as a single span, although the writer wraps each
// character in a FONT tag of its own.
std::vector<std::pair<std::string, std::uint32_t>> shownSpans(const rt::TextField& field) {
    std::vector<std::pair<std::string, std::uint32_t>> out;
    for (const rt::TextSpan& span : field.block().spans)
        out.emplace_back(span.text, span.color);
    return out;
}

/// Ticks until the queue is finished; the number of ticks that returned 1.
int writeToEnd(TextWrite& writer) {
    int ticks = 0;
    // An idle writer returns 0 and never 2, so a forgotten writeStart would loop for ever; the cap
    // turns that into a test failure.
    while (writer.writeLoop() != 2) {
        if (++ticks > 10000) {
            ADD_FAILURE() << "the writer never finished";
            break;
        }
    }
    // The closing tick that returned 2 is not counted. A break in the text costs a tick, a break
    // made by wrapping costs none.
    return ticks;
}

std::string repeated(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i)
        out += s;
    return out;
}

const std::string kDigits = "一二三四五六七八九十";

class TextWriteTest : public ::testing::Test {
protected:
    // Without an engine the field measures by the fixed metric on which all the numbers in these
    // tests rest, so an engine set elsewhere must not remain.
    void SetUp() override { rt::TextField::setLayoutEngine(nullptr); }
};

TEST_F(TextWriteTest, TakesTheFieldsWrapperAndKeepsItsContent) {
    auto field = talkField({.size = 30});
    field->setHtmlText(R"(<FONT COLOR="#FF0000">旧</FONT>的文字)");
    const std::string before = field->htmlText();

    TextWrite writer(*field);

    // The two tags are exactly what the field's own format puts around a text, so whatever is
    // placed between them is shown in the field's default style.
    EXPECT_EQ(writer.tag_start + "あ" + writer.tag_end,
              rt::toMarkup({{"あ", kBase}}, field->defaultTextFormat()));
    EXPECT_EQ(writer.tag_end, "</FONT></P>");
    EXPECT_EQ(field->htmlText(), before);
    // The writer makes its own line breaks, and the field must not add others to them.
    EXPECT_FALSE(field->wordWrap());
}

TEST_F(TextWriteTest, LineMaxCountsTheLinesThatFitTheHeight) {
    struct Case {
        FieldBox box;
        int lineMax;
    };
    // At size 24 a line takes 30, so 90 holds three and 89 only two. In the last case 20 × 1.25 =
    // 25 and the leading of 5 make 30 again, and 100 holds three.
    const Case cases[] = {
        {{.height = 90}, 3},  // 30 per line, exactly three
        {{.height = 89}, 2},
        {{.height = 120}, 4},
        {{.height = 10}, 1},  // never below one
        {{.height = 100, .size = 20, .leading = 5}, 3},
    };
    for (const Case& c : cases) {
        auto field = talkField(c.box);
        EXPECT_EQ(TextWrite(*field).lineMax, c.lineMax) << "height " << c.box.height;
    }
}

TEST_F(TextWriteTest, TicksWriteOneCharacterEachAndReportTheEnd) {
    auto field = talkField();
    TextWrite writer(*field);
    writer.addText("ab\rc");
    // Queued text does not move before writeStart: the tick reports 0 and writes nothing.
    EXPECT_EQ(writer.writeLoop(), 0);
    EXPECT_FALSE(writer.isStart());

    writer.writeStart();
    EXPECT_TRUE(writer.isStart());
    // The tick for the break returns 1 but shows nothing new, because the "\r" appears only
    // together with the next character. The end is reported by 2 exactly once, on a tick that
    // writes nothing, and after that the idle writer answers 0.
    const std::vector<std::pair<int, std::string>> ticks = {
        {1, "a"}, {1, "ab"}, {1, "ab"} /* the break */, {1, "ab\rc"}, {2, "ab\rc"}, {0, "ab\rc"}};
    for (const auto& [result, text] : ticks) {
        EXPECT_EQ(writer.writeLoop(), result);
        EXPECT_EQ(field->text(), text);
    }
    EXPECT_FALSE(writer.isStart());
}

TEST_F(TextWriteTest, SlowerWritingWaitsBetweenCharactersButNotAfterABreak) {
    auto field = talkField();
    TextWrite writer(*field);
    writer.defMachi = 3;
    writer.addText("ab\rc");
    writer.writeStart();
    EXPECT_EQ(writer.writeLoop(), 1);
    writer.writeStart();  // already writing: the wait goes on
    // These are ticks 2 to 8. With a wait of 3, "a" comes at tick 1 and "b" at tick 4; tick 7
    // takes the break, and "c" follows at once at tick 8. The end at tick 9 does not wait either.
    const std::vector<std::string> shown = {"a", "a", "ab", "ab", "ab", "ab", "ab\rc"};
    for (const std::string& text : shown) {
        EXPECT_EQ(writer.writeLoop(), 1);
        EXPECT_EQ(field->text(), text);
    }
    EXPECT_EQ(writer.writeLoop(), 2);
}

TEST_F(TextWriteTest, AFullFieldScrollsByWholeLines) {
    auto field = talkField({.height = 90});
    TextWrite writer(*field);
    ASSERT_EQ(writer.lineMax, 3);
    writer.addText("一一\r二二\r三三\r四四\r五五");
    writer.writeStart();
    std::vector<std::string> afterEachTick;
    // The loop ends at the tick that returns 2, so only the writing ticks are recorded: ten
    // characters and four breaks make 14.
    while (writer.writeLoop() == 1)
        afterEachTick.push_back(field->text());

    // Ticks 10 and 11 write the fourth line: its first character already pushes line 1 out.
    ASSERT_EQ(afterEachTick.size(), 14u);
    // Tick 9 takes the third break, yet all three lines still stand: the field scrolls for a
    // character, not for the break before it.
    EXPECT_EQ(afterEachTick[8], "一一\r二二\r三三");
    EXPECT_EQ(afterEachTick[9], "二二\r三三\r四");
    EXPECT_EQ(shownLines(*field), (std::vector<std::string>{"三三", "四四", "五五"}));
    // lineNum counts the lines kept, not the five that were written.
    EXPECT_EQ(writer.lineNum, 3);
}

TEST_F(TextWriteTest, WrapsBeforeTheCharacterThatPassesWidthMinusThree) {
    struct Case {
        double width;
        std::string text;
        std::vector<std::string> lines;
    };
    const std::string twentyFive = repeated(kDigits, 2) + "一二三四五";
    // The limit is the width less 3, and reaching it exactly is allowed. At 242 the limit is 239:
    // nine characters make 216, a tenth would make 240, so 25 characters fall into 9, 9 and 7. At
    // 123 the limit is 120: "ab" takes 24 and four full characters 96. In the last case the break
    // starts the count afresh, so five characters fit after it.
    const Case cases[] = {
        // 24 per character: ten make 240, which is exactly 243 − 3
        {243, twentyFive, {kDigits, kDigits, "一二三四五"}},
        {242, twentyFive, {"一二三四五六七八九", "十一二三四五六七八", "九十一二三四五"}},
        {123, "ab一二三四五", {"ab一二三四", "五"}},  // half-width letters count 12
        {123, "一二三\r四五六七八九", {"一二三", "四五六七八", "九"}},
    };
    for (const Case& c : cases) {
        auto field = talkField({.width = c.width});
        TextWrite writer(*field);
        writer.addText(c.text);
        writer.writeStart();
        writeToEnd(writer);
        EXPECT_EQ(shownLines(*field), c.lines) << "width " << c.width << ", " << c.text;
    }
}

TEST_F(TextWriteTest, WrappedLinesScrollLikeBrokenOnes) {
    auto field = talkField({.width = 243, .height = 90});
    TextWrite writer(*field);
    // 45 characters at ten to a line make four full lines and one of five; the height of 90 keeps
    // the last three of them.
    writer.addText(repeated(kDigits, 4) + "甲乙丙丁戊");
    writer.writeStart();
    writeToEnd(writer);
    EXPECT_EQ(shownLines(*field), (std::vector<std::string>{kDigits, kDigits, "甲乙丙丁戊"}));
}

TEST_F(TextWriteTest, ACharacterWiderThanTheFieldTakesALineOfItsOwn) {
    // The limit is 17 here and a character takes 24, so even the first one is too wide. It is
    // still written, with no empty line before it, and the three ticks show that no time goes into
    // the wraps.
    auto field = talkField({.width = 20});
    TextWrite writer(*field);
    writer.addText("一二三");
    writer.writeStart();
    EXPECT_EQ(writeToEnd(writer), 3);
    EXPECT_EQ(shownLines(*field), (std::vector<std::string>{"一", "二", "三"}));
}

TEST_F(TextWriteTest, RegisteredStringsAreColouredByTheirFirstCharacter) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> colours;
        std::string text;
        std::vector<std::pair<std::string, std::uint32_t>> spans;
    };
    // Where two strings match from the same character, only one counts: 早上好 falls back to the base
    // colour, not to the white of the longer string. Where they start at different characters both
    // apply, and the overlap takes the later colour. A break stops a match on either side, so even
    // a registered string that equals the text, break included, colours nothing.
    const Case cases[] = {
        {"a name beats the whole line that starts with it",
         {{"小春早上好", "#FFFFFF"}, {"小春", "#FF0000"}},
         "小春早上好",
         {{"小春", kRed}, {"早上好", kBase}}},
        {"a later match overwrites an earlier one",
         {{"你好小春", "#FFFFFF"}, {"小春", "#FF0000"}},
         "你好小春",
         {{"你好", kWhite}, {"小春", kRed}}},
        {"every occurrence",
         {{"小春", "#FF0000"}},
         "小春和小春",
         {{"小春", kRed}, {"和", kBase}, {"小春", kRed}}},
        {"a break inside the text", {{"小春", "#FF0000"}}, "小\r春", {{"小\r春", kBase}}},
        {"a break inside the registered string",
         {{"早上\r好", "#FF0000"}},
         "早上\r好",
         {{"早上\r好", kBase}}},
        {"a match may not run past the text", {{"小春", "#FF0000"}}, "你好小", {{"你好小", kBase}}},
        {"an empty string is ignored", {{"", "#FF0000"}}, "你好", {{"你好", kBase}}},
        {"a character beyond U+FFFF stays whole",
         {{"😀", "#FF0000"}},
         "好😀好",
         {{"好", kBase}, {"😀", kRed}, {"好", kBase}}},
    };
    for (const Case& c : cases) {
        auto field = talkField();
        TextWrite writer(*field);
        for (const auto& [str, rgb] : c.colours)
            writer.setColor(str, rgb);
        writer.addText(c.text);
        writer.writeStart();
        writer.textAllWrite();
        EXPECT_EQ(shownSpans(*field), c.spans) << c.what;
    }
}

// Colours are settled when a text is queued: clearing them leaves the first 小春 red, and
// registering them again does not reach back to the second. The third stays plain because 小 and 春
// arrive in separate calls, and neither piece alone holds the whole string.
TEST_F(TextWriteTest, ColoursApplyToTheTextQueuedWhileTheyAreRegistered) {
    auto field = talkField();
    TextWrite writer(*field);
    writer.setColor("小春", "#FF0000");
    writer.addText("小春");
    writer.clearColor();
    writer.addText("小春");
    writer.setColor("小春", "#FF0000");
    writer.addText("小");
    writer.addText("春", false);  // matches are sought in each text alone
    writer.writeStart();
    writer.textAllWrite();
    EXPECT_EQ(shownSpans(*field), (std::vector<std::pair<std::string, std::uint32_t>>{
                                      {"小春", kRed}, {"\r小春\r小春", kBase}}));
    // lineArray keeps the markup of each shown line without the outer wrapper, one FONT element
    // for each character.
    EXPECT_EQ(writer.lineArray[0],
              R"(<FONT COLOR="#FF0000">小</FONT><FONT COLOR="#FF0000">春</FONT>)");
}

TEST_F(TextWriteTest, QueuedTextIsTrimmedAndItsBreaksBecomeMarkers) {
    struct Case {
        std::vector<std::pair<std::string, bool>> texts;  // text, kaigyo
        std::string shown;
        std::size_t queued;
    };
    // The queue holds one entry for each character or break marker. 你好, a marker and 世界 make 5;
    // "\r\n" gives two markers and so 6, though only one break is seen. A text added with kaigyo
    // puts a marker before itself unless the queue is empty. Markup characters count and show as
    // plain text.
    const Case cases[] = {
        {{{" \r\n你好\n世界 \r", true}}, "你好\r世界", 5},
        {{{"你好\r\n世界", true}}, "你好\r世界", 6},  // two markers, one visible break
        {{{"你好", true}, {"世界", true}}, "你好\r世界", 5},
        {{{"你好", true}, {"世界", false}}, "你好世界", 4},
        {{{"a<b>&c", true}}, "a<b>&c", 6},
    };
    for (const Case& c : cases) {
        auto field = talkField();
        TextWrite writer(*field);
        // The writer is used and cleared first, because anything left in the queue would put a
        // break before the first new text.
        writer.addText("旧的");
        writer.writeStart();
        writer.textAllWrite();
        writer.clearText();
        for (const auto& [text, kaigyo] : c.texts)
            writer.addText(text, kaigyo);
        EXPECT_EQ(writer.retArray.size(), c.queued) << c.shown;
        // The two arrays run in parallel, a colour for each queued entry, and must stay equally
        // long.
        EXPECT_EQ(writer.retArray.size(), writer.colorMojiArray.size());
        writer.writeStart();
        writeToEnd(writer);
        EXPECT_EQ(field->text(), c.shown);
    }
}

TEST_F(TextWriteTest, ClearTextStopsAndEmptiesButKeepsTheColours) {
    auto field = talkField({.height = 90});
    TextWrite writer(*field);
    writer.setColor("小春", "#FF0000");
    writer.addText("一\r二\r三\r四");
    writer.writeStart();
    // Five ticks write 一, a break, 二, a break and 三, so the text is cleared in the middle of the
    // writing with 四 still queued.
    for (int i = 0; i < 5; ++i)
        writer.writeLoop();

    writer.clearText();
    EXPECT_EQ(field->text(), "");
    EXPECT_FALSE(writer.isStart());
    EXPECT_EQ(writer.writeLoop(), 0);
    EXPECT_TRUE(writer.retArray.empty());
    EXPECT_EQ(writer.lineNum, 0);

    writer.addText("小春");
    writer.writeStart();
    // Two ticks for two characters: the cleared queue is empty, so no break comes before the text,
    // and the colour registered earlier still applies.
    EXPECT_EQ(writeToEnd(writer), 2);
    EXPECT_EQ(shownSpans(*field),
              (std::vector<std::pair<std::string, std::uint32_t>>{{"小春", kRed}}));
}

TEST_F(TextWriteTest, WritingAtOnceEqualsWritingTickByTick) {
    const std::string talk =
        "小春：今天的天气真好，我们一起去公园散步吧。\r\n"
        "好啊！小春想去看湖边的花。\r那就走吧，别忘了带上眼镜。";
    // A negative count writes tick by tick to the end, where the closing textAllWrite finds an
    // idle writer and changes nothing. Zero writes everything at once, and 17 hands over in the
    // middle, after some characters are already out.
    auto write = [&](int ticksFirst) {
        auto field = talkField({.width = 243, .height = 90});
        auto writer = std::make_unique<TextWrite>(*field);
        writer->setColor("小春：今天的天气真好", "#FFFFFF");
        writer->setColor("小春", "#FF0000");
        writer->setColor("眼镜", "#00AA00");
        writer->addText(talk);
        writer->writeStart();
        for (int i = 0; i < ticksFirst; ++i)
            writer->writeLoop();
        if (ticksFirst < 0) writeToEnd(*writer);
        writer->textAllWrite();
        EXPECT_FALSE(writer->isStart());
        // After writing at once the writer is idle and answers 0, so a caller that waits for the 2
        // would miss the end.
        EXPECT_EQ(writer->writeLoop(), 0);
        // The markup and the line array are both compared, so the kept lines must agree as well as
        // the text on the screen.
        return std::make_pair(field->htmlText(), writer->lineArray);
    };
    const auto tickByTick = write(-1);
    EXPECT_EQ(write(0), tickByTick);
    EXPECT_EQ(write(17), tickByTick);
    EXPECT_EQ(tickByTick.second.size(), 3u);
}

TEST_F(TextWriteTest, WritingAtOnceDoesNothingWhenIdle) {
    auto field = talkField();
    TextWrite writer(*field);
    writer.addText("你好");
    // The call comes before writeStart and must not use up the queue; the next start still begins
    // with the first character.
    writer.textAllWrite();
    EXPECT_EQ(field->text(), "");
    EXPECT_EQ(writer.mojiCnt, 0u);

    writer.writeStart();
    EXPECT_EQ(writer.writeLoop(), 1);
    EXPECT_EQ(field->text(), "你");
}

/// The real layout: a long Chinese line stays inside the field, broken as late as it can be.
class TextWritePangoTest : public ::testing::Test {
protected:
    // The engine pointer leads into this fixture, so TearDown clears it before the layout is
    // destroyed.
    void SetUp() override { rt::TextField::setLayoutEngine(&pango_); }
    void TearDown() override { rt::TextField::setLayoutEngine(nullptr); }
    platform::PangoTextLayout pango_;
};

TEST_F(TextWritePangoTest, ALongChineseLineWrapsInsideTheWidth) {
    const std::string talk =
        "这是一段很长的中文对话，用来检查打字机在真实的文字排版下，是否会在文本框的宽度之内"
        "自动换行，而不会超出右边的边界。";
    auto field = talkField({.width = 400, .height = 600});
    TextWrite writer(*field);
    writer.addText(talk);
    writer.writeStart();
    writer.textAllWrite();

    const std::vector<std::string> lines = shownLines(*field);
    ASSERT_GE(lines.size(), 3u);
    std::string joined;
    for (const std::string& line : lines)
        joined += line;
    // Wrapping neither loses nor adds a character: the lines joined without their breaks are the
    // whole talk.
    EXPECT_EQ(joined, talk);

    // A separate field with the same format measures single lines, leaving the written one as it
    // is.
    rt::TextField probe;
    probe.setDefaultTextFormat(field->defaultTextFormat());
    probe.setWidth(400);
    auto widthOf = [&](const std::string& text) {
        probe.setText(text);
        return probe.textWidth();
    };
    // 397 is the field's width of 400 less the margin of 3.
    EXPECT_LE(field->textWidth(), 397);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_LE(widthOf(lines[i]), 397) << lines[i];
        if (i + 1 < lines.size()) {
            // Adding the first character of the next line would pass the limit, which proves that
            // no line was broken too early. Splitting by an empty separator gives single
            // characters. The last line has no successor and is skipped.
            EXPECT_GT(widthOf(lines[i] + MyUtil::split(lines[i + 1], "")[0]), 397) << lines[i];
        }
    }
}

}  // namespace
}  // namespace glintory::game
