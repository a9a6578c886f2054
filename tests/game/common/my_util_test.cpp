// MyUtil: text-master readings, trimming, random integers, formats, brightness and positions.
#include "game/common/my_util.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/sim/sim_services.h"
#include "runtime/container.h"
#include "runtime/shape.h"
#include "runtime/text_field.h"

namespace glintory::game {
namespace {

using Lines = std::vector<std::string>;

TEST(MyUtil, TrimTakesSpacesAndLineEndsButKeepsTabs) {
    EXPECT_EQ(MyUtil::trim(" \r\n a b \n\r "), "a b");
    EXPECT_EQ(MyUtil::trim("\tx\t"), "\tx\t");
    EXPECT_EQ(MyUtil::trim(" \r\n"), "");
}

TEST(MyUtil, LineListStopsAtTheFirstEmptyLineUnlessReadFromZero) {
    // Trimming the whole text drops the leading "\r " and the last "\r", and the tab stops it,
    // which leaves four lines: "\ta", "b ", "" and "c".
    rt::TextField field;
    field.setText("\r \ta\rb \r\rc\r");  // the whole text is trimmed, not each line
    // The default start is 1: one empty entry stands in front so that the lines count from 1, and
    // reading ends at the empty third line, so "c" is lost. Start 3 puts three empty entries in
    // front and stops at the same place; only start 0 reads past the empty line.
    EXPECT_EQ(MyUtil::textFieldToArray(field, "\r"), (Lines{"", "\ta", "b "}));
    EXPECT_EQ(MyUtil::textFieldToArray(field, "\r", 0), (Lines{"\ta", "b ", "", "c"}));
    EXPECT_EQ(MyUtil::textFieldToArray(field, "\r", 3), (Lines{"", "", "", "\ta", "b "}));
}

TEST(MyUtil, RowTableTrimsLinesAndStopsAtEmptyLinesAndFields) {
    rt::TextField field;
    field.setText("0,a,,x\r 1,b,2 \r\r9,z");
    // The last two numbers are the index of the first row and of the first field. Row 0 is
    // therefore an empty filler, the "x" behind the empty field is dropped, and the empty line
    // ends the table before "9,z".
    auto table = MyUtil::textFieldToArrayArray(field, ",", 1, 0);
    ASSERT_EQ(table.size(), 3u);
    EXPECT_TRUE(table[0].empty());
    EXPECT_EQ(table[1], (Lines{"0", "a"}));
    EXPECT_EQ(table[2], (Lines{"1", "b", "2"}));
    auto shifted = MyUtil::textFieldToArrayArray(field, ",", 0, 2);
    EXPECT_EQ(shifted[0], (Lines{"", "", "0", "a"}));
}

TEST(MyUtil, SplitKeepsEmptyPiecesAndSplitsIntoCharactersWithoutSeparator) {
    EXPECT_EQ(MyUtil::split(",a,,", ","), (Lines{"", "a", "", ""}));
    EXPECT_EQ(MyUtil::split("", ","), (Lines{""}));
    // Without a separator the text is cut into characters, not bytes: 我 takes three bytes in UTF-8
    // and stays whole.
    EXPECT_EQ(MyUtil::split("a我b", ""), (Lines{"a", "我", "b"}));
}

TEST(MyUtil, XGetRandomCoversTheClosedRange) {
    platform::SimRandom random;
    // Four values are possible from 3 to 6, so each owns a quarter of the random range: 0.2499
    // still gives 3, 0.25 is the first to give 4, and 0.99999 gives 6 without ever reaching 7.
    for (double r : {0.0, 0.2499, 0.25, 0.99999})
        random.push(r);
    EXPECT_EQ(MyUtil::xGetRandom(random, 3, 6), 3);
    EXPECT_EQ(MyUtil::xGetRandom(random, 3, 6), 3);
    EXPECT_EQ(MyUtil::xGetRandom(random, 3, 6), 4);
    EXPECT_EQ(MyUtil::xGetRandom(random, 3, 6), 6);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(MyUtil::xGetRandom(random, 1, 1), 1);
}

TEST(MyUtil, NumberFormatGroupsThousands) {
    // The minus sign is not counted as a digit, so -1234 groups as -1,234, and 999 and 1000 stand
    // on both sides of the first comma.
    const std::pair<std::int64_t, const char*> cases[] = {
        {0, "0"},           {999, "999"},           {1000, "1,000"},
        {-1234, "-1,234"},  {1234567, "1,234,567"}, {9999999, "9,999,999"},
        {100000, "100,000"}};
    for (auto [n, text] : cases)
        EXPECT_EQ(MyUtil::numberFormat(n), text) << n;
}

TEST(MyUtil, SecToArray) {
    using Hms = std::array<std::string, 3>;
    // 3661 is one hour, one minute and one second. A negative time reads as zero, and the hours
    // are not wrapped into days: 360000 seconds give "100", three digits wide.
    EXPECT_EQ(MyUtil::secToArray(3661), (Hms{"01", "01", "01"}));
    EXPECT_EQ(MyUtil::secToArray(-5), (Hms{"00", "00", "00"}));
    EXPECT_EQ(MyUtil::secToArray(0), (Hms{"00", "00", "00"}));
    EXPECT_EQ(MyUtil::secToArray(75), (Hms{"00", "01", "15"}));
    EXPECT_EQ(MyUtil::secToArray(360000), (Hms{"100", "00", "00"}));
}

TEST(MyUtil, Han2ZenWidensDigitsOnly) {
    EXPECT_EQ(MyUtil::Han2Zen("+1,234pt"), "+１,２３４pt");
    EXPECT_EQ(MyUtil::Han2Zen("0-9 第"), "０-９ 第");
}

TEST(MyUtil, MeidoChangeDarkensOrLightensAndKeepsAlpha) {
    rt::Sprite obj;
    rt::ColorTransform start;
    // An alpha other than 1 is set first, so that a call which rebuilt the whole transform would
    // be caught.
    start.alphaMultiplier = 0.5;
    obj.setColorTransform(start);

    // Darkening only scales the colours, by 1 - 0.3 = 0.7, and adds nothing.
    MyUtil::meidoChange(obj, -0.3);
    EXPECT_DOUBLE_EQ(obj.colorTransform().redMultiplier, 0.7);
    EXPECT_DOUBLE_EQ(obj.colorTransform().blueOffset, 0);
    EXPECT_DOUBLE_EQ(obj.colorTransform().alphaMultiplier, 0.5);

    // Lightening scales by 1 - 0.4 = 0.6 and adds 0.4 * 255 = 102, which moves the colour towards
    // white. The result is 0.6 and not 0.42, so a call replaces the brightness set before instead
    // of adding to it.
    MyUtil::meidoChange(obj, 0.4);
    EXPECT_DOUBLE_EQ(obj.colorTransform().greenMultiplier, 0.6);
    EXPECT_DOUBLE_EQ(obj.colorTransform().greenOffset, 102);

    MyUtil::meidoChange(obj, 0);
    EXPECT_FALSE(obj.colorTransform().affectsColour());
    EXPECT_DOUBLE_EQ(obj.colorTransform().alphaMultiplier, 0.5);
}

TEST(MyUtil, GetGlobalPointFollowsTheParents) {
    auto root = std::make_shared<rt::Sprite>();
    auto child = std::make_shared<rt::Sprite>();
    root->setPosition(100, 50);
    root->setScale(2);
    child->setPosition(10, 5);
    root->addChild(child);
    // The child's position is scaled by the parent before the parent's own is added: 10 * 2 + 100
    // = 120 and 5 * 2 + 50 = 60.
    EXPECT_EQ(MyUtil::getGlobalPoint(*child), (rt::Point{120, 60}));
}

// A browser whose open throws, to show that webOpen keeps the exception from its caller.
class ThrowingBrowser : public platform::Browser {
public:
    bool open(const std::string&) override { throw std::runtime_error("no browser"); }
};

TEST(MyUtil, WebOpenOpensAndIgnoresFailures) {
    platform::SimBrowser browser;
    MyUtil::webOpen(browser, "https://example.org/");
    ASSERT_EQ(browser.opened.size(), 1u);
    EXPECT_EQ(browser.opened[0], "https://example.org/");
    ThrowingBrowser broken;
    EXPECT_NO_THROW(MyUtil::webOpen(broken, "https://example.org/"));
}

}  // namespace
}  // namespace glintory::game
