// The girl's wishes: the real-time rules (restored after a restart, the pause, the wish's 60
// seconds), the alternation of dates and presents, the offers' queues by level and girl, and
// the rules of their own against tables.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "game/lib/pro.h"
#include "game/room/wish_rules.h"
#include "room/room_harness.h"

namespace glintory::game {
namespace {

using test::RoomHarness;

double now(RoomHarness& r) {
    return r.h.sim.clock.epochMillis() / 1000.0;
}

/// A wish of `status` and `number` shown `ago` seconds before the room is built again, with
/// the pause start `pauseStart` seconds from then (the largest real: a present under way).
RoomHarness::Arrange wish(RoomHarness& r, const char* status, int number, double ago,
                          double pauseStart = -200) {
    // The clock is read when the returned function runs, not when it is made, so the times fit the
    // moment of saving. It holds `r` by reference, and `r` must therefore outlive it.
    return [&r, status, number, ago, pauseStart](platform::KeyValueStore& so) {
        double t = now(r);
        so.set("eventStatus", status);
        so.set("eventNo", number);
        so.set("eventCount", t - ago);
        // The marker for a present under way is stored unchanged, while any other value is an
        // offset: the default -200 puts the pause start 200 seconds in the past, longer than the
        // 90 a new wish waits for.
        so.set("eventRemoveCount", pauseStart == wish_rules::NO_WISH_UNTIL_FURTHER_NOTICE
                                       ? pauseStart
                                       : t + pauseStart);
    };
}

/// Steps once after moving the clock to `seconds` since the epoch.
void stepAt(RoomHarness& r, double seconds) {
    // The clock moves by a difference in whole milliseconds, so the target is rounded rather than
    // cut off. The step after it lets the room act on the new time.
    r.h.sim.jump(static_cast<std::int64_t>(std::llround((seconds - now(r)) * 1000)));
    r.h.step();
}

TEST(WishRules, ASavedWishIsRestoredByHowLongAgoItWasShown) {
    constexpr double kNow = 1'000'000;
    constexpr double kForever = wish_rules::NO_WISH_UNTIL_FURTHER_NOTICE;
    struct Case {
        const char* status;
        double ago, pauseStart;
        bool showAgain, clearStatus, randomTurn;
        double expectedPause;  ///< NaN: left as saved
    };
    const double keep = std::nan("");
    // A wish younger than 60 seconds is shown again and its pause stays as saved. At 100 or 120
    // seconds the pause starts now, at 200 it is dated back 30 seconds. Without a wish, a pause
    // start lying in the future is brought back to now, while one 50 seconds old is kept.
    Case cases[] = {
        {"dateEvent", 30, kNow - 200, true, false, false, keep},
        {"presentEvent", 59, kForever, true, false, false, keep},
        {"dateEvent", 100, kNow - 200, false, true, true, kNow},
        {"presentEvent", 120, kForever, false, true, true, kNow},
        {"presentEvent", 200, kForever, false, true, true, kNow - 30},
        {"noEvent", 500, kForever, false, false, false, kNow},
        {"noEvent", 500, kNow - 50, false, false, false, keep},
        {"garbage", 10, kNow + 5, false, false, false, kNow},
    };
    for (const Case& c : cases) {
        auto r = wish_rules::restore(c.status, kNow - c.ago, c.pauseStart, kNow);
        std::string where = std::string(c.status) + " " + std::to_string(c.ago);
        EXPECT_EQ(r.showAgain, c.showAgain) << where;
        EXPECT_EQ(r.clearStatus, c.clearStatus) << where;
        EXPECT_EQ(r.randomTurn, c.randomTurn) << where;
        // When the turn is drawn at random, `dateTurn` decides nothing, and for a wish shown again
        // it is not checked here. Only the cases without a wish have a fixed answer.
        if (!c.showAgain && !c.randomTurn) {
            EXPECT_FALSE(r.dateTurn) << where << ": after no wish a present comes next";
        }
        // NaN never compares equal, not even to itself, so "left as saved" needs its own test;
        // EXPECT_EQ would fail on it.
        if (std::isnan(c.expectedPause)) {
            EXPECT_TRUE(std::isnan(r.pauseStart)) << where;
        } else {
            EXPECT_EQ(r.pauseStart, c.expectedPause) << where;
        }
    }
}

TEST(WishRules, TheOffersGrowWithTheLevelAndTheSecondGirlSkipsTwoDatesAtLevelSix) {
    using V = std::vector<int>;
    struct Case {
        int girl, level;
        V dates, presents;
    };
    // The lists run to level + 1 for dates and level + 2 for presents: level 2 gives 3 and 4. Girl
    // 2 still has dates 4 and 6 at level 5 and loses both at level 6, while girl 3 keeps them
    // there.
    Case cases[] = {
        {1, 2, {1, 2, 3}, {1, 2, 3, 4}},
        {2, 5, {1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 6, 7}},
        {2, 6, {1, 2, 3, 5, 7}, {1, 2, 3, 4, 5, 6, 7, 8}},
        {3, 6, {1, 2, 3, 4, 5, 6, 7}, {1, 2, 3, 4, 5, 6, 7, 8}},
        {4, 7, {1, 2, 3, 4, 5, 6, 7, 8}, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(wish_rules::dateChoices(c.girl, c.level), c.dates) << c.girl << "/" << c.level;
        EXPECT_EQ(wish_rules::presentChoices(c.level), c.presents) << c.level;
    }
    // The second list holds positions counted from 0: 2, 0 and 1 pick 6, 4 and 5. Position 7 lies
    // beyond the three values and is skipped.
    EXPECT_EQ(wish_rules::inOrder({4, 5, 6}, {2, 0, 1, 7}), (V{6, 4, 5}));
}

TEST(RoomWishes, AWishShownThirtySecondsAgoIsShownAgainAndGoesThirtySecondsLater) {
    RoomHarness r;
    double shownAt = 0;
    TraningScene& room = r.enter(RoomHarness::save(1, 3, 0), [&](platform::KeyValueStore& so) {
        wish(r, "dateEvent", 2, 30)(so);
        // Taken inside the arranging function, so it matches the time saved by the line above; a
        // value read before entering could differ from it.
        shownAt = now(r) - 30;
    });
    EXPECT_TRUE(room.isShowDateEvent);
    EXPECT_TRUE(room.dateEventIcon->visible());
    EXPECT_EQ(room.dateEventIcon->dateNo, 2);
    EXPECT_EQ(room.dateEventIcon->placeText->text(), r.h.main->pro->datePlaceNames[2] + "好想去…");
    EXPECT_FALSE(room.isDateEventTurn) << "a present is wished for next";
    // The two jumps fall one second on either side of the wish's 60, counted from when it was
    // first shown and not from the room's opening.
    stepAt(r, shownAt + 59);
    EXPECT_TRUE(room.isShowDateEvent);
    stepAt(r, shownAt + 61);
    EXPECT_FALSE(room.isShowDateEvent);
    EXPECT_EQ(r.so().getEventStatus(), "noEvent");
    EXPECT_NEAR(r.so().getEventRemoveCount(), shownAt + 61, 0.1) << "the pause starts";
    EXPECT_EQ(room.dateEventIcon->currentLabel(), "DateEventClose");
}

TEST(RoomWishes, AfterALongAbsenceTheNextWishComesAfterNinetyOrSixtySeconds) {
    struct Case {
        double ago, wait;
    };
    // After 100 seconds away the pause starts as the room is built, and the full 90 seconds
    // follow. After 200 it is dated back by 30, which leaves 60.
    for (Case c : {Case{100, 90}, Case{200, 60}}) {
        RoomHarness r;
        TraningScene& room = r.enter(RoomHarness::save(1, 3, 0), wish(r, "presentEvent", 4, c.ago));
        EXPECT_FALSE(room.isShowDateEvent || room.isShowPresentEvent) << c.ago;
        EXPECT_EQ(r.so().getEventStatus(), "noEvent") << c.ago;
        // For the longer absence the saved pause start lies 30 seconds before the building, so 30
        // is added back. Both cases then measure their wait from the same moment.
        double built = r.so().getEventRemoveCount() + (c.wait == 60 ? 30 : 0);
        stepAt(r, built + c.wait - 1);
        EXPECT_FALSE(room.isShowDateEvent || room.isShowPresentEvent) << c.ago;
        stepAt(r, built + c.wait + 1);
        // The turn was drawn at random, so either kind of wish may come and the check accepts
        // both.
        EXPECT_TRUE(room.isShowDateEvent || room.isShowPresentEvent) << c.ago;
        EXPECT_NEAR(r.so().getEventCount(), built + c.wait + 1, 0.1) << "the wish time is saved";
    }
}

TEST(RoomWishes, APresentTalkCutShortIsOfferedAgainWithinSixtySecondsAndForgottenAfter) {
    struct Case {
        double ago;
        bool offeredAgain;
        double pauseFromStart;  ///< the new pause start, from the room's building
    };
    for (Case c : {Case{30, true, 0}, Case{90, false, 0}, Case{150, false, -30}}) {
        RoomHarness r;
        // Bought: the wish's status stays and the pause waits until further notice.
        TraningScene& room =
            r.enter(RoomHarness::save(1, 3, 0),
                    wish(r, "presentEvent", 3, c.ago, wish_rules::NO_WISH_UNTIL_FURTHER_NOTICE));
        EXPECT_EQ(room.isShowPresentEvent, c.offeredAgain) << c.ago;
        if (c.offeredAgain) {
            EXPECT_EQ(room.dateEventIcon->presentNo, 3);
            continue;
        }
        EXPECT_EQ(r.so().getEventStatus(), "noEvent") << c.ago;
        // `now` is read after the room has opened, so the margin allows for time spent on
        // entering. Six seconds is still far less than the 30 that separate the last two cases.
        EXPECT_NEAR(r.so().getEventRemoveCount(), now(r) + c.pauseFromStart, 6) << c.ago;
    }
}

TEST(RoomWishes, WishesAlternateAndEachOfferComesOnceBeforeAnyRepeats) {
    RoomHarness r;
    TraningScene& room = r.enter(RoomHarness::save(1, 2, 0));
    // No wish was saved, so a present came first while the room was opening; start afresh.
    room.isShowDateEvent = room.isShowPresentEvent = room.isDateEventTurn = false;
    // The present shown on entry was already taken from this queue. Emptying it makes the first
    // four presents below one whole round.
    room.randomPresentNumber.clear();
    std::vector<int> dates, presents;
    for (int i = 0; i < 12; ++i) {
        // A pause start 91 seconds ago is just past the 90 to wait, so a wish is due at once
        // without moving the clock.
        r.so().setEventRemoveCount(now(r) - 91);
        bool dateTurn = room.isDateEventTurn;
        EXPECT_EQ(dateTurn, i % 2 == 1) << i;
        room.updateEvent();
        ASSERT_TRUE(dateTurn ? room.isShowDateEvent : room.isShowPresentEvent) << i;
        (dateTurn ? dates : presents)
            .push_back(dateTurn ? room.dateEventIcon->dateNo : room.dateEventIcon->presentNo);
        // Clearing the flags by hand takes the wish away without its 60 seconds. While one of them
        // is set, the next turn could not bring a new wish.
        room.isShowDateEvent = room.isShowPresentEvent = false;
    }
    auto cycle = [](const std::vector<int>& v, std::size_t from, std::size_t n) {
        return std::set<int>(v.begin() + from, v.begin() + from + n);
    };
    // Twelve turns give six of each kind: two full rounds of the three dates, but only one of the
    // four presents, so the last two presents are left unchecked. Sets are compared because the
    // order within a round is free.
    EXPECT_EQ(cycle(dates, 0, 3), (std::set<int>{1, 2, 3}));
    EXPECT_EQ(cycle(dates, 3, 3), (std::set<int>{1, 2, 3}));
    EXPECT_EQ(cycle(presents, 0, 4), (std::set<int>{1, 2, 3, 4}));
    // The last turn, i = 11, was a date, and clearing the flags did not touch the saved status.
    EXPECT_EQ(r.so().getEventStatus(), "dateEvent");
}

TEST(RoomWishes, TheSecondGirlAtLevelSixIsNeverOfferedDatesFourOrSix) {
    RoomHarness r;
    TraningScene& room = r.enter(RoomHarness::save(2, 6, 0));
    room.isShowPresentEvent = false;
    std::set<int> offered;
    // Fifteen turns are three rounds of the five dates allowed, so a 4 or 6 in the queue would
    // have come up.
    for (int i = 0; i < 15; ++i) {
        r.so().setEventRemoveCount(now(r) - 91);
        // Set on each pass because a date wish hands the next turn to a present.
        room.isDateEventTurn = true;
        room.updateDateEvent();
        offered.insert(room.dateEventIcon->dateNo);
        room.isShowDateEvent = false;
    }
    EXPECT_EQ(offered, (std::set<int>{1, 2, 3, 5, 7}));
}

TEST(RoomWishes, NoWishComesWhileSomethingElseGoesOnAndAShowingOneStillGoesAfterSixtySeconds) {
    RoomHarness r;
    double shownAt = 0;
    TraningScene& room = r.enter(RoomHarness::save(1, 3, 0), [&](platform::KeyValueStore& so) {
        wish(r, "presentEvent", 1, 10)(so);
        shownAt = now(r) - 10;
    });
    ASSERT_TRUE(room.isShowPresentEvent);
    room.isWipeMode = true;
    stepAt(r, shownAt + 61);
    EXPECT_FALSE(room.isShowPresentEvent) << "taken away during a wipe";
    // 200 seconds is well over the 90 of the pause, so only the wipe can be holding the wish back.
    stepAt(r, shownAt + 61 + 200);
    EXPECT_FALSE(room.isShowDateEvent) << "no new wish during a wipe";
    room.isWipeMode = false;
    // The pause is long over, so each flag is tested alone as the one thing in the way. The step
    // after the loop, with all of them down, brings the wish at once; it is a date because a
    // present came before.
    for (bool* blocker : {&room.isLevelUpStart, &room.isHarfEX, &room.isResetEventCount}) {
        *blocker = true;
        r.h.step();
        EXPECT_FALSE(room.isShowDateEvent);
        *blocker = false;
    }
    r.h.step();
    EXPECT_TRUE(room.isShowDateEvent);
}

}  // namespace
}  // namespace glintory::game
