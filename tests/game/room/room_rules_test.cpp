// The room's arithmetic against tables written from the rules: grades, awards, the marks, the
// hearts, the gauge, the countdown and the places of the cloth, the wish balloon and the margins.
#include "game/room/room_rules.h"

#include <gtest/gtest.h>

#include <string>

namespace glintory::game::room_rules {
namespace {

// The values start at index 1, with index 0 as filler. The highest value gets 3, the second 2 and
// the rest 1; with {2, 2, 1} both twos get 3, and the 1 is below the top two and gets 1. On a date
// the scale is turned round: of 2, 0 and 1 the 0 gets 3, the 1 gets 2 and the 2 gets 1. Without
// values the grade is 0, but a sound is still given.
TEST(RoomRules, AnswersAreGradedAgainstTheTopTwoValuesAndDatesTheOtherWayRound) {
    struct Case {
        std::vector<int> values;
        int answer;
        bool date;
        int grade;
        std::string sound;
    };
    Case cases[] = {
        {{0, 3, 2, 1}, 1, false, 3, "select1"}, {{0, 3, 2, 1}, 2, false, 2, "select2"},
        {{0, 3, 2, 1}, 3, false, 1, "select3"}, {{0, 2, 2, 1}, 1, false, 3, "select1"},
        {{0, 2, 2, 1}, 2, false, 3, "select1"}, {{0, 2, 2, 1}, 3, false, 1, "select3"},
        {{0, 2, 0, 1}, 1, true, 1, "select3"},  {{0, 2, 0, 1}, 2, true, 3, "select1"},
        {{0, 2, 0, 1}, 3, true, 2, "select2"},  {{}, 2, false, 0, "select1"},
    };
    for (const Case& c : cases) {
        Grade g = gradeAnswer(c.values, c.answer, c.date);
        EXPECT_EQ(g.status, c.grade) << "answer " << c.answer << (c.date ? " date" : "");
        EXPECT_EQ(std::string(g.sound), c.sound) << "answer " << c.answer;
    }
}

// A talk adds the value to a base set by the level: at level 2 a value of 3 gives 4, so the base
// is 1. At level 42 only the value itself is left. A date multiplies its number by 6 less the
// value: 8 × 6 = 48, 8 × 5 = 40, 8 × 4 = 32. A ready-made talk, "variable", gives nothing.
TEST(RoomRules, AChoiceIsWorthItsTalkOrDateValue) {
    struct Case {
        const char* status;
        int level, date, value, award;
    };
    Case cases[] = {
        {"normal", 2, 0, 3, 4},   {"normal", 3, 0, 1, 3},  {"normal", 7, 0, 3, 9},
        {"date", 0, 8, 0, 48},    {"date", 0, 8, 1, 40},   {"date", 0, 8, 2, 32},
        {"variable", 4, 0, 3, 0}, {"normal", 42, 0, 1, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(choiceAward(c.status, c.level, c.date, c.value), c.award)
            << c.status << " level " << c.level << " date " << c.date << " value " << c.value;
}

// The gauge can't jump over a mark. From 8 an award of 5 would reach 13, but the half of 20 is 10,
// so the goal is 10. From 10 the half is already reached, and 15 more would make 25, which stops
// at 20. The human form has only the full mark, so 29 + 5 passes 30 freely.
TEST(RoomRules, AnAwardStopsAtTheMarkItReachesAndIsAtLeastOne) {
    struct Case {
        int start;
        double award;
        int max;
        bool human;
        // counted is the award after rounding down and raising to at least 1, not the distance
        // travelled: from 8 to 10 it is still 5, and at a full gauge it is still 1. So goal minus
        // start must not be used in its place.
        int goal, counted;
        bool harf, atMark;
    };
    Case cases[] = {
        {8, 5, 20, false, 10, 5, true, true},      // the half mark, the rest is lost
        {10, 15, 20, false, 20, 15, false, true},  // past the half mark to the full one
        {12, 3, 20, false, 15, 3, false, false},
        {29, 5, 60, true, 34, 5, false, false},  // no half mark in the human form
        {58, 5, 60, true, 60, 5, false, true},
        {3, 0, 20, false, 4, 1, false, false},  // nothing counts as one
        {3, 0.4, 20, false, 4, 1, false, false},
        {3, 2.9, 20, false, 5, 2, false, false},  // rounded down
        {20, 1, 20, false, 20, 1, false, true},   // already full
    };
    for (const Case& c : cases) {
        AwardPlan p = planAward(c.start, c.award, c.max, c.human);
        std::string what = std::to_string(c.start) + "+" + std::to_string(c.award);
        EXPECT_EQ(p.goal, c.goal) << what;
        EXPECT_EQ(p.award, c.counted) << what;
        EXPECT_EQ(p.harf, c.harf) << what;
        EXPECT_EQ(p.atMark, c.atMark) << what;
    }
}

// The number of hearts follows the award up to a limit of ten, and an award of 0 sends none.
TEST(RoomRules, AtMostTenHeartsFlyOneAfterAnother) {
    EXPECT_EQ(heartCount(25), 10);
    EXPECT_EQ(heartCount(10), 10);
    EXPECT_EQ(heartCount(1), 1);
    EXPECT_EQ(heartCount(0), 0);
    EXPECT_EQ(MOVE_HEART_COUNT, 38);
    // Each heart starts two counts after the one before and takes 24 for the way. At count 12 the
    // first is at 12 / 24 = 0.5, and the fourth, index 3, at (12 - 6) / 24 = 0.25.
    EXPECT_DOUBLE_EQ(heartProgress(12, 0), 0.5);
    EXPECT_DOUBLE_EQ(heartProgress(12, 3), 0.25);
    EXPECT_DOUBLE_EQ(heartProgress(37, 9), (37 - 18) / 24.0);  // the last heart nearly there
}

// Each heart holds a quarter of the maximum. With 18 of 48 a quarter is 12, so the first is full,
// the second has 6 / 12 = 0.5 and the others are empty. The backs of the last two stay on frame 2
// until the half is reached, at 24 of 48; in the human form, which has no half mark, they are on
// frame 1 from the beginning.
TEST(RoomRules, TheGaugeFillsItsFourHeartsInTurn) {
    struct Case {
        double exp;
        int max;
        bool human;
        std::array<double, 4> shares;
        std::array<int, 4> backs;
    };
    Case cases[] = {
        {18, 48, false, {1, 0.5, 0, 0}, {1, 1, 2, 2}},  // level 3: q 12
        {18, 48, true, {1, 0.5, 0, 0}, {1, 1, 1, 1}},  {24, 48, false, {1, 1, 0, 0}, {1, 1, 1, 1}},
        {12, 48, false, {1, 0, 0, 0}, {1, 1, 2, 2}},  // exactly q: the heart is full
        {60, 48, false, {1, 1, 1, 1}, {1, 1, 1, 1}},  // never beyond the maximum
        {0, 20, false, {0, 0, 0, 0}, {1, 1, 2, 2}},   // level 2: q 5
        {7, 20, false, {1, 0.4, 0, 0}, {1, 1, 2, 2}},
    };
    for (const Case& c : cases)
        for (int i = 0; i < 4; ++i) {
            auto hearts = gaugeHearts(c.exp, c.max, c.human);
            EXPECT_DOUBLE_EQ(hearts[i].share, c.shares[i]) << c.exp << "/" << c.max << " " << i;
            EXPECT_EQ(hearts[i].backFrame, c.backs[i]) << c.exp << "/" << c.max << " " << i;
        }
}

// Below the half mark the meter counts towards it, so 8 of 20 reads 8/10; at 10 it turns to the
// full mark and reads 10/20. The human form counts towards the full mark even at 30 of 120.
// Experience beyond the maximum is shown as the maximum, 99 as 20/20.
TEST(RoomRules, TheMeterCountsTowardsTheNextMark) {
    struct Case {
        int exp, max;
        bool human;
        const char* caption;
        const char* value;
    };
    Case cases[] = {
        {8, 20, false, "到中间节点还有", "8/10"},
        {10, 20, false, "离下一个故事还有", "10/20"},
        {30, 120, true, "离下一个故事还有", "30/120"},
        {99, 20, false, "离下一个故事还有", "20/20"},
    };
    for (const Case& c : cases) {
        MeterTexts t = meterTexts(c.exp, c.max, c.human);
        EXPECT_EQ(t.caption, c.caption) << c.exp;
        EXPECT_EQ(t.value, c.value) << c.exp;
    }
}

// Rounding up keeps the clock from showing zero while time is left: 0.01 still reads one second,
// and 74.2 reads as 75. A negative rest reads as zero. The hours are not limited to two digits, so
// 360000 seconds give 100:00:00.
TEST(RoomRules, TheCountdownRoundsUpToWholeSeconds) {
    struct Case {
        double left;
        const char* text;
    };
    for (Case c :
         {Case{75, "00:01:15"}, Case{74.2, "00:01:15"}, Case{0.01, "00:00:01"}, Case{0, "00:00:00"},
          Case{-3, "00:00:00"}, Case{3725, "01:02:05"}, Case{360000, "100:00:00"}})
        EXPECT_EQ(countdownText(c.left), c.text) << c.left;
    EXPECT_EQ(talksSeen(0), 0);
    // Each talk is one bit, so 0b101 is two talks seen, whichever two they are.
    EXPECT_EQ(talksSeen(0b101), 2);
    EXPECT_EQ(talksSeen(0b1111), 3);  // only the three talks of a level count
}

TEST(RoomRules, TheClothTheBalloonAndTheMarginsKeepTheirPlaces) {
    struct Cloth {
        bool human;
        rt::Point touch, at;
    };
    // Left of a border the cloth can't be put higher than a lowest allowed y. In the first form, x
    // 334.7 lifts a touch at 465.9 to 465.95, while x 334.75 is already past the border and keeps
    // its 100. The human form has its own numbers, with the y limit at 445.95.
    for (Cloth c :
         {Cloth{false, {334.7, 465.9}, {334.7, 465.95}}, Cloth{false, {334.75, 100}, {334.75, 100}},
          Cloth{false, {10, 465.95}, {10, 465.95}}, Cloth{true, {294.7, 445.9}, {294.7, 445.95}},
          Cloth{true, {300, 100}, {300, 100}}})
        EXPECT_EQ(clothPosition(c.touch, c.human), c.at) << c.touch.x << "," << c.touch.y;
    struct Balloon {
        rt::Point chara, at;
    };
    // The balloon stands 164.5 to the right of the girl, held between 277.4 and 535.4. From 300 it
    // goes to 464.5; from 50 it would be at 214.5 and is moved to 277.4; from 400 it would be at
    // 564.5 and is moved back to 535.4.
    for (Balloon b : {Balloon{{300, 600}, {464.5, 506}}, Balloon{{50, 500}, {277.4, 453}},
                      Balloon{{400, 300}, {535.4, 320.65}}, Balloon{{400, 900}, {535.4, 741.5}},
                      Balloon{{320, 900}, {484.5, 741.5}}})
        EXPECT_EQ(wishBalloonPosition(b.chara), b.at) << b.chara.x << "," << b.chara.y;
    // Half of the height beyond 960, with halves rounded up: 1093 leaves 133, half is 66.5, and
    // the shift is 67, the same as for 1094. A shorter screen gives 0 and not a negative shift.
    for (auto [height, shift] : {std::pair{960, 0}, {1093, 67}, {1094, 67}, {1095, 68}, {900, 0}})
        EXPECT_EQ(tallScreenShift(height), shift) << height;
}

}  // namespace
}  // namespace glintory::game::room_rules
