// Text fields and their markup: spans, colours, line breaks, measurement through the engine.
#include <gtest/gtest.h>

#include "runtime/rich_text.h"
#include "runtime/text_field.h"

namespace glintory::rt {
namespace {

TEST(RichText, MarkupReadsNestedColoursParagraphsAndEntities) {
    TextFormat base;
    base.color = 0x412A13;
    struct Case {
        const char* markup;
        std::vector<TextSpan> spans;
    };
    // Paragraphs and line break tags become \r between lines, with none after the last paragraph,
    // and neighbouring text of one colour joins into one span. An extra closing tag is dropped,
    // and a lone opening bracket at the end stays as text.
    Case cases[] = {
        {"plain", {{"plain", 0x412A13}}},
        {"<P ALIGN=\"LEFT\"><FONT FACE=\"x\" SIZE=\"24\" COLOR=\"#412A13\">a<FONT "
         "COLOR=\"#FF3300\">小春</FONT>b</FONT></P>",
         {{"a", 0x412A13}, {"小春", 0xFF3300}, {"b", 0x412A13}}},
        {"<p>one</p><p>two</p>", {{"one\rtwo", 0x412A13}}},
        {"x\ry<BR>z", {{"x\ry\rz", 0x412A13}}},
        {"&lt;&amp;&gt;&quot;", {{"<&>\"", 0x412A13}}},
        {"<font color='#00ff00'>g</font></font>tail<", {{"g", 0x00FF00}, {"tail<", 0x412A13}}},
    };
    for (auto& c : cases)
        EXPECT_EQ(parseMarkup(c.markup, base), c.spans) << c.markup;
}

TEST(RichText, WrittenMarkupReadsBackToTheSameSpans) {
    TextFormat base;
    // The last span holds a carriage return and characters that markup must escape, so the round
    // trip covers the escaping too.
    std::vector<TextSpan> spans{{"我说：", 0x412A13}, {"丽华", 0xFFFF66}, {"\r<好>&", 0x412A13}};
    std::string markup = toMarkup(spans, base);
    EXPECT_NE(markup.find("FACE=\"Noto Sans CJK SC\""), std::string::npos);
    EXPECT_NE(markup.find("<FONT COLOR=\"#FFFF66\">丽华</FONT>"), std::string::npos);
    EXPECT_EQ(parseMarkup(markup, base), spans);
}

TEST(TextField, MarkupWrapperSplitsAroundASingleCharacter) {
    // The typewriter reads the field's own wrapper this way and writes lines inside it.
    TextField f;
    TextFormat fmt;
    fmt.size = 26;
    fmt.color = 0xFFFFFF;
    f.setDefaultTextFormat(fmt);
    f.setHtmlText("あ");
    std::string html = f.htmlText();
    auto at = html.find("あ");
    ASSERT_NE(at, std::string::npos);
    // find gives a byte offset and the character takes several bytes in UTF-8, so the tail must
    // start after its full size; one byte on would cut the character.
    std::string start = html.substr(0, at), end = html.substr(at + std::string("あ").size());
    f.setHtmlText(start + "一行\r<FONT COLOR=\"#FF3300\">二</FONT>行" + end);
    EXPECT_EQ(f.text(), "一行\r二行");
    // The spans are the first line with its break, the coloured character, and the one after it.
    ASSERT_EQ(f.block().spans.size(), 3u);
    EXPECT_EQ(f.block().spans[1].color, 0xFF3300u);
    EXPECT_EQ(f.numLines(), 2);
}

TEST(TextField, MeasuresThroughTheInstalledEngineAndKeepsItsBox) {
    TextField f;
    f.setWidth(60);
    f.setHeight(60);
    f.setText("ああああ");
    EXPECT_DOUBLE_EQ(f.textWidth(), 96);  // four wide characters of 24
    EXPECT_EQ(f.numLines(), 1);
    f.setWordWrap(true);
    // The text is 96 wide and the box 60: two characters take 48 and a third would need 72, so it
    // breaks into two lines of two.
    EXPECT_EQ(f.numLines(), 2);
    f.setScale(2);
    EXPECT_DOUBLE_EQ(f.width(), 120);
    EXPECT_DOUBLE_EQ(f.boxWidth(), 60);

    struct Fixed : TextLayoutEngine {
        TextMetrics measure(const TextBlock&) override { return {7, 9, 3}; }
    } fixed;
    TextField::setLayoutEngine(&fixed);
    EXPECT_DOUBLE_EQ(f.textWidth(), 7);  // earlier measurements are not reused
    // The engine is set for the class, not for one field, and fixed is a local, so it must be put
    // back before the test ends. The width is then 48, one wrapped line of two characters.
    TextField::setLayoutEngine(nullptr);
    EXPECT_DOUBLE_EQ(f.textWidth(), 48);
}

}  // namespace
}  // namespace glintory::rt
