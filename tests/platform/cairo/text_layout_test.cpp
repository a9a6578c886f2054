// Text through Pango: the named family, span colours, measurement, wrapping and line breaks.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "render_probe.h"
#include "runtime/log.h"

namespace glintory::platform {
namespace {

using testing::Canvas;
using testing::Pixel;

// Fixes everything but spans, size, width and wrapping, so a test's result depends only on what it
// passes. The block is always multiline, which the samples with a \r in them rely on, and its
// height of 400 is well above what they need.
rt::TextBlock block(std::vector<rt::TextSpan> spans, double size = 24, double width = 600,
                    bool wordWrap = false) {
    rt::TextBlock b;
    b.spans = std::move(spans);
    b.format.size = size;
    b.width = width;
    b.height = 400;
    b.multiline = true;
    b.wordWrap = wordWrap;
    return b;
}

rt::TextBlock plain(const std::string& text, double size = 24, double width = 600,
                    bool wordWrap = false) {
    return block({{text, 0x412A13}}, size, width, wordWrap);
}

std::string repeated(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i)
        out += s;
    return out;
}

/// Device-pixel bounds of everything drawn on a transparent canvas.
struct Ink {
    // The bounds start inside out, so the first drawn pixel sets all four through min and max. A
    // pixel at (3, 5) alone gives left 3, top 5, right 4, bottom 6: right and bottom lie one past
    // the ink. On an empty canvas right stays -1, which a test below reads as "nothing drawn".
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
};

Ink inkOf(const Canvas& canvas) {
    Ink ink;
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x)
            if (canvas.at(x, y).a > 0) {
                ink.left = std::min(ink.left, x), ink.right = std::max(ink.right, x + 1);
                ink.top = std::min(ink.top, y), ink.bottom = std::max(ink.bottom, y + 1);
            }
    return ink;
}

// Counts over the full height in columns fromX up to, but not including, toX. Smoothed glyph edges
// blend with the background and mostly fall outside the tolerance of 3, so callers ask for more
// than a handful of hits, not an exact number.
int countNear(const Canvas& canvas, int fromX, int toX, Pixel colour) {
    int n = 0;
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = fromX; x < toX; ++x)
            n += near(canvas.at(x, y), colour, 3);
    return n;
}

TEST(TextFamily, ChineseIsSetInTheNamedFamily) {
    PangoTextLayout text;
    for (const char* sample : {"你好，世界。今天天气很好！", "眼镜 Megane 123", "爱情与人类"}) {
        auto families = text.familiesUsed(plain(sample));
        // Without this an empty list would pass, as the loop below would check nothing.
        ASSERT_FALSE(families.empty());
        for (const std::string& family : families)
            EXPECT_EQ(family, "Noto Sans CJK SC") << sample;
    }
}

TEST(TextFamily, AnUninstalledFamilyFallsBackToTheDefaultNotToFontconfigsChoice) {
    std::vector<std::string> warnings;
    auto previous = rt::setLogSink(
        [&](rt::LogLevel, const std::string& message) { warnings.push_back(message); });
    PangoTextLayout text;
    rt::TextBlock b = plain("你好");
    b.format.font = "No Such Family";
    auto families = text.familiesUsed(b);
    // The missing family is used twice with different texts, with a measurement in the default
    // family in between. The single warning expected below therefore means one per family, not one
    // per text or per call.
    text.measure(plain("再见"));
    b.spans[0].text = "再见";
    text.measure(b);
    // The sink writes into a local vector, so it must be put back before the assertions: a failing
    // ASSERT returns from the test at once and would leave the log with a dangling reference.
    rt::setLogSink(previous);

    ASSERT_FALSE(families.empty());
    for (const std::string& family : families)
        EXPECT_EQ(family, "Noto Sans CJK SC");
    EXPECT_EQ(warnings.size(), 1u);
    EXPECT_EQ(text.measure(b).width, text.measure(plain("再见")).width);
}

TEST(TextColour, EachSpanDrawsInItsColourThroughTheTransform) {
    struct Case {
        rt::ColorTransform colour;
        Pixel first, second;
    };
    // The second case scales each channel by 0.7 and rounds: 0x41 is 65 and becomes 45.5, so 46;
    // 0xFF becomes 178.5, so 179.
    const Case cases[] = {
        {{}, {255, 0x41, 0x2A, 0x13}, {255, 0xFF, 0x33, 0x00}},
        {testing::brightness(-0.3), {255, 46, 29, 13}, {255, 179, 36, 0}},
    };
    PangoTextLayout measurer;
    // The first span measured alone gives the x where the second begins. At scale 1 that is also
    // the device column that parts the two colours.
    const double split = measurer.measure(plain("你好", 40)).width;
    for (const Case& c : cases) {
        CairoRenderer renderer;
        Canvas canvas(200, 70, 1, 0xFFFFFF);
        canvas.draw(renderer,
                    {testing::textCommand(block({{"你好", 0x412A13}, {"世界", 0xFF3300}}, 40), {},
                                          c.colour)});
        const int at = static_cast<int>(split);
        // The columns at - 1 and at are left out of both ranges, since smoothed edges of either
        // span may touch them. Each side must hold its own colour and none of the other's.
        EXPECT_GT(countNear(canvas, 0, at - 1, c.first), 10);
        EXPECT_EQ(countNear(canvas, 0, at - 1, c.second), 0);
        EXPECT_GT(countNear(canvas, at + 1, 200, c.second), 10);
        EXPECT_EQ(countNear(canvas, at + 1, 200, c.first), 0);
    }
}

TEST(TextMeasure, WidthGrowsByOneFullWidthAdvancePerCharacter) {
    PangoTextLayout text;
    const double one = text.measure(plain("あ")).width;
    EXPECT_NEAR(one, 24, 0.5);  // one em at size 24: sizes are stage pixels, not points
    // The tolerance does not grow with n, so a drift of just 0.002 per added character would fail
    // at n = 8 (7 * 0.002 = 0.014).
    for (int n = 2; n <= 8; ++n)
        EXPECT_NEAR(text.measure(plain(repeated("あ", n))).width, n * one, 0.01) << n;
}

TEST(TextMeasure, LeadingAndLetterSpacingAddUp) {
    PangoTextLayout text;
    rt::TextBlock b = plain("一二三四\r五六七八");
    const rt::TextMetrics base = text.measure(b);
    // Two lines have one gap between them, so leading counts once.
    b.format.leading = 10;
    EXPECT_NEAR(text.measure(b).height, base.height + 10, 0.01);
    b.format.letterSpacing = 5;
    EXPECT_NEAR(text.measure(b).width, base.width + 3 * 5, 0.01);  // between four characters
}

struct Wrapping {
    const char* name;
    std::string text;
    bool wordWrap;
    int lines;
};

// GoogleTest finds this by argument-dependent lookup and shows the case name in failures instead
// of the raw bytes of the struct.
void PrintTo(const Wrapping& c, std::ostream* os) {
    *os << c.name;
}

class TextWrapping : public ::testing::TestWithParam<Wrapping> {};

TEST_P(TextWrapping, GivesTheExpectedLines) {
    const Wrapping& w = GetParam();
    PangoTextLayout text;
    const rt::TextMetrics m = text.measure(plain(w.text, 20, 100, w.wordWrap));
    // The height of one line in the same format is the unit, so the check holds whatever the
    // font's own line height is.
    const rt::TextMetrics oneLine = text.measure(plain("一", 20, 100, w.wordWrap));
    EXPECT_EQ(m.lines, w.lines);
    EXPECT_NEAR(m.height, w.lines * oneLine.height, 0.01);
    if (w.wordWrap) {
        EXPECT_LE(m.width, 100);
    }
}

// Sixteen ideographs at size 20 are 320 wide; the box is 100.
const std::string kLong = "今天天气很好我们一起去公园散步吧";

// Five ideographs of 20 fill the width of 100, so sixteen wrap as 5 + 5 + 5 + 1, four lines. A
// trailing \r opens an empty line that counts in both lines and height. The names become test
// names, so they must be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextWrapping,
    ::testing::Values(Wrapping{"WrapOn", kLong, true, 4}, Wrapping{"WrapOff", kLong, false, 1},
                      Wrapping{"BreakWrapOff", "第一行\r第二行", false, 2},
                      Wrapping{"BreakWrapOn", "第一行\r第二行", true, 2},
                      Wrapping{"TrailingBreak", "第一行\r", false, 2},
                      Wrapping{"LatinWordsWrap", "glasses love humans too", true, 4}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TextMeasure, MatchesWhatIsDrawnAtAnyDeviceScale) {
    const rt::TextBlock b = plain("眼镜爱情人类\r你好", 30);
    CairoRenderer renderer;
    // Measured before and after drawing at two scales through the same renderer: a device scale
    // left behind in the shared layout would change the second result.
    const rt::TextMetrics before = renderer.textLayout().measure(b);
    Canvas one(400, 120, 1), three(1200, 360, 3);
    one.draw(renderer, {testing::textCommand(b)});
    three.draw(renderer, {testing::textCommand(b)});
    const rt::TextMetrics after = renderer.textLayout().measure(b);
    EXPECT_EQ(after.width, before.width);
    EXPECT_EQ(after.height, before.height);

    const Ink ink1 = inkOf(one), ink3 = inkOf(three);
    EXPECT_LE(ink1.right, before.width + 1);
    EXPECT_GT(ink1.right, before.width - 4);  // only the last glyph's side bearing is left
    EXPECT_LE(ink1.bottom, before.height + 1);
    EXPECT_NEAR(ink3.right / 3.0, ink1.right, 1);
    EXPECT_NEAR(ink3.left / 3.0, ink1.left, 1);
    EXPECT_NEAR(ink3.bottom / 3.0, ink1.bottom, 1);
}

TEST(TextAlign, UnwrappedLinesAlignInTheFieldBox) {
    struct Case {
        rt::TextAlign align;
        bool wordWrap;
        // Half the text width is 40, so the centre is 40 at the left, 300 / 2 = 150 in the middle
        // and 300 - 40 = 260 at the right. The tolerance of 3 covers uneven side bearings.
        double expectedCentre;
    };
    // "你好" at size 40 is 80 wide; the box is 300.
    const Case cases[] = {{rt::TextAlign::Left, false, 40},
                          {rt::TextAlign::Center, false, 150},
                          {rt::TextAlign::Right, false, 260},
                          {rt::TextAlign::Center, true, 150},
                          {rt::TextAlign::Right, true, 260}};
    for (const Case& c : cases) {
        CairoRenderer renderer;
        rt::TextBlock b = plain("你好", 40, 300, c.wordWrap);
        b.format.align = c.align;
        Canvas canvas(320, 70);
        canvas.draw(renderer, {testing::textCommand(b)});
        const Ink ink = inkOf(canvas);
        EXPECT_NEAR((ink.left + ink.right) / 2.0, c.expectedCentre, 3)
            << static_cast<int>(c.align) << " wrap " << c.wordWrap;
    }
}

TEST(TextDraw, OpacityAndTransparentTransformDrawNothingOrLess) {
    CairoRenderer renderer;
    Canvas none(200, 70), half(200, 70);
    rt::ColorTransform hidden;
    hidden.alphaMultiplier = 0;
    none.draw(renderer, {testing::textCommand(plain("你好", 40), {}, hidden)});
    EXPECT_EQ(inkOf(none).right, -1);
    half.draw(renderer, {testing::textCommand(plain("你好", 40), {}, {}, 0.5)});
    int strongest = 0;
    for (int y = 0; y < 70; ++y)
        for (int x = 0; x < 200; ++x)
            strongest = std::max(strongest, half.at(x, y).a);
    // Only pixels wholly inside a stroke reach the full opacity, 255 * 0.5 = 127.5; edge pixels
    // are weaker, hence the maximum.
    EXPECT_NEAR(strongest, 128, 1);
}

}  // namespace
}  // namespace glintory::platform
