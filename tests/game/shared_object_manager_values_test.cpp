// The save data's arithmetic: limits, dust and washing times, talk bits, the stored arrays,
// indexes beyond an array, and values of the wrong kind.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>

#include "game/shared_object_manager.h"
#include "tests/game/save_data_test_support.h"

namespace glintory::game {
namespace {

using M = SharedObjectManager;

// One row of the limits table. Each run works on a save of its own and returns the value to
// compare, widened to 64 bits so that money and the small counters fit the same table. The text in
// what is printed when a row fails.
struct LimitCase {
    const char* what;
    std::function<std::int64_t(M&)> run;
    std::int64_t expected;
};

// The rows show which side of a value is limited and by which method. Setters and step methods
// differ: a limit kept by one is not always kept by the other, as the rows for mood and command
// level show.
TEST(SharedObjectManagerValuesTest, LimitsHoldWhereDocumentedAndNowhereElse) {
    const std::vector<LimitCase> cases = {
        {"money 5,000,000 twice",
         [](M& m) {
             // 5,000,000 + 5,000,000 is 10,000,000, one more than the cap of 9,999,999.
             m.calcHaveMoney(5'000'000);
             m.calcHaveMoney(5'000'000);
             return m.getHaveMoney();
         },
         9'999'999},
        {"money has no lower limit",
         [](M& m) {
             m.calcHaveMoney(100);
             // 100 - 500 gives -400, and the debt is kept as it is; only the upper side of money
             // is capped.
             m.calcHaveMoney(-500);
             return m.getHaveMoney();
         },
         -400},
        {"money does not overflow",
         [](M& m) {
             m.calcHaveMoney(5);
             // 5 plus the largest 64-bit value does not fit in 64 bits, and signed overflow is
             // undefined in C++. The cap therefore has to be applied without first forming that
             // sum.
             m.calcHaveMoney(std::numeric_limits<std::int64_t>::max());
             return m.getHaveMoney();
         },
         9'999'999},
        {"up from 7 stays 7",
         [](M& m) {
             m.setMeganeLevel(2, 7);
             // The level already stands at its highest value, so a step up must leave it there.
             m.upMeganeLevel(2);
             return m.getMeganeLevel(2);
         },
         7},
        {"set 9 gives 7",
         [](M& m) {
             // The setter keeps the same ceiling of 7 as the step up does, so 9 is lowered and not
             // refused.
             m.setMeganeLevel(2, 9);
             return m.getMeganeLevel(2);
         },
         7},
        {"reset and up twice",
         [](M& m) {
             m.setMeganeLevel(2, 5);
             // The level is raised to 5 first so that the reset has something to clear. Two steps
             // from 0 give 2; without the reset they would give 7.
             m.resetMeganeLevel(2);
             m.upMeganeLevel(2);
             m.upMeganeLevel(2);
             return m.getMeganeLevel(2);
         },
         2},
        {"present 3 - 5",
         [](M& m) {
             m.calcPresentsCount(4, 3);
             // 3 - 5 would be -2; the count stops at 0.
             m.calcPresentsCount(4, -5);
             return m.getPresentCount(4);
         },
         0},
        {"present 98 + 5",
         [](M& m) {
             m.calcPresentsCount(4, 98);
             // 98 + 5 would be 103; the count stops at 99.
             m.calcPresentsCount(4, 5);
             return m.getPresentCount(4);
         },
         99},
        {"cleaners + 200",
         [](M& m) {
             m.calcCleaners(9, 200);
             return m.getCleaners(9);
         },
         99},
        {"cleaners - 5",
         [](M& m) {
             m.calcCleaners(9, -5);
             return m.getCleaners(9);
         },
         0},
        {"mood 15 - 20",
         [](M& m) {
             // A fresh save starts this mood at 15, so taking 20 away would give -5, which is held
             // at 0.
             m.calcMeganeEmotion(3, -20);
             return m.getMeganeEmotion(3);
         },
         0},
        {"mood has no upper limit",
         [](M& m) {
             // 15 + 1000 is kept whole as 1015.
             m.calcMeganeEmotion(3, 1000);
             return m.getMeganeEmotion(3);
         },
         1015},
        {"mood set is not limited",
         [](M& m) {
             // The floor at 0 belongs to calcMeganeEmotion. The setter stores what it is given,
             // negative values included.
             m.setMeganeEmotion(3, -4);
             return m.getMeganeEmotion(3);
         },
         -4},
        {"cloth dust add below 0",
         [](M& m) {
             m.calcClothDust(4);
             m.calcClothDust(-9);
             return m.getClothDust();
         },
         0},
        {"cloth dust set below 0",
         [](M& m) {
             // Here the setter keeps the floor too, unlike the one for mood.
             m.setClothDust(-3);
             return m.getClothDust();
         },
         0},
        {"command level up to 10",
         [](M& m) {
             // Twelve steps from 0 go two past the ceiling, so the last two must change nothing.
             for (int i = 0; i < 12; ++i)
                 m.upCommandLevel(1);
             return m.getCommandLevel(1);
         },
         10},
        {"command level down at 0",
         [](M& m) {
             m.downCommandLevel(1);
             return m.getCommandLevel(1);
         },
         0},
        {"command level set below 0",
         [](M& m) {
             m.setCommandLevel(1, -3);
             return m.getCommandLevel(1);
         },
         0},
        {"command level set above 10",
         [](M& m) {
             // The ceiling of 10 belongs to upCommandLevel alone. The setter raises -3 to 0 but
             // lets 12 through.
             m.setCommandLevel(1, 12);
             return m.getCommandLevel(1);
         },
         12},
        {"job rank has no limit here",
         [](M& m) {
             // The same twelve steps that stop a command level at 10 count in full here.
             for (int i = 0; i < 12; ++i)
                 m.increaseJobRank();
             return m.getJobRank();
         },
         12},
        {"job shifts add",
         [](M& m) {
             m.increaseJobEx(3);
             m.increaseJobEx(4);
             return m.getJobEx();
         },
         7},
        {"job shifts reset",
         [](M& m) {
             m.increaseJobEx(3);
             m.resetJobEx();
             return m.getJobEx();
         },
         0},
        {"cleaning count",
         [](M& m) {
             m.calcCleaningCount(3);
             // The change may be negative: 3 - 1 leaves 2.
             m.calcCleaningCount(-1);
             return m.getCleaningCount();
         },
         2},
    };
    for (const LimitCase& c : cases) {
        // A new fixture for each row keeps one row's changes out of the next, and _ini fills in
        // the first-run values that rows such as mood count from.
        SaveDataFixture f;
        f.so._ini();
        EXPECT_EQ(c.run(f.so), c.expected) << c.what;
    }
}

// The dust level is not stored. It is worked out from a stored reference time and the clock, one
// level for each full 120,000 ms between them, so moving the clock is enough to raise it.
TEST(SharedObjectManagerValuesTest, DustRisesOneLevelPerTwoMinutesUpToSix) {
    SaveDataFixture f;
    f.so._ini();
    f.so.setMeganeDust(2, 3);
    EXPECT_EQ(f.so.getMeganeDust(2), 3);
    // Setting level 3 moves the reference time back by 3 x 120,000 = 360,000 ms, so that reading
    // it straight away gives 3 again.
    EXPECT_EQ(f.so.getMeganeDustTime(2), static_cast<double>(f.clock.epochMillis() - 360'000));
    // 360,000 + 119,999 = 479,999 ms is still one short of four full steps. The next millisecond
    // makes it 480,000, which is level 4.
    f.clock.advance(119'999);
    EXPECT_EQ(f.so.getMeganeDust(2), 3);
    f.clock.advance(1);
    EXPECT_EQ(f.so.getMeganeDust(2), 4);
    // Ten more minutes bring the total to 1,080,000 ms, or nine steps, which the getter holds at
    // 6.
    f.clock.advance(10 * 60'000);
    EXPECT_EQ(f.so.getMeganeDust(2), 6);
    // The first-run reference time lies in the future: level 0 for ever.
    EXPECT_EQ(f.so.getMeganeDust(1), 0);
    // The first factor is 64 bits wide so that the whole product is. Ten years are 315,360,000,000
    // ms, far beyond a 32-bit int.
    f.clock.advance(std::int64_t{10} * 365 * 24 * 3'600'000);
    EXPECT_EQ(f.so.getMeganeDust(1), 0);
}

TEST(SharedObjectManagerValuesTest, WashingCountsDownToZeroAndFinishes) {
    SaveDataFixture f;
    f.so._ini();
    // With no wash started there is nothing left to count, and the getter gives 0.
    EXPECT_EQ(f.so.getWashingReminderTime(), 0);
    f.so.setWashingStartSec(30, 4);
    EXPECT_TRUE(f.so.isWashing());
    EXPECT_EQ(f.so.getWashingNumber(), 4);
    EXPECT_EQ(f.so.getWashingReminderTime(), 30'000);
    f.clock.advance(12'500);
    // 30,000 - 12,500 = 17,500 ms are left. The time is set in seconds but read back in
    // milliseconds.
    EXPECT_EQ(f.so.getWashingReminderTime(), 17'500);
    f.clock.advance(60'000);
    // By now 72,500 ms have passed, 42,500 more than the wash takes. The remainder stops at 0 and
    // does not turn negative.
    EXPECT_EQ(f.so.getWashingReminderTime(), 0);

    f.so.finishWashing();
    EXPECT_FALSE(f.so.isWashing());
    // The store holds the live values, while committed gives those of the last flush. Finishing
    // changes only the former, so the two disagree until something else flushes.
    EXPECT_EQ(f.store.get("washingTime"), StoreValue{0.0});
    EXPECT_EQ(f.committed("isWashing"), StoreValue{true});  // not flushed by finishing
}

TEST(SharedObjectManagerValuesTest, TalkIntervalIsStoredInMillisecondsAndReadInSeconds) {
    SaveDataFixture f;
    // The save is not initialised here, so the key is missing and the getter answers NaN. NaN
    // equals nothing, itself included, so callers need isnan to notice it.
    EXPECT_TRUE(std::isnan(f.so.getTalkIntervalTime()));
    f.so.setTalkIntervalTime(12);
    // What is stored is the moment the interval ends, not its length: now plus 12 x 1000 ms. The
    // getter divides that moment by 1000, so it returns a point in time in seconds and not the
    // seconds left.
    const double due = static_cast<double>(f.clock.epochMillis() + 12'000);
    EXPECT_EQ(f.committed("talkInterval"), StoreValue{due});
    EXPECT_DOUBLE_EQ(f.so.getTalkIntervalTime(), due / 1000);
}

TEST(SharedObjectManagerValuesTest, TalkBitsAccumulateAndAResetClearsOneSlot) {
    SaveDataFixture f;
    f.so._ini();
    f.so.setTalkCollection(2, 5, 1);
    // The values are bits and are joined with those already there: 1 and 4 give 5. The next write
    // goes to slot 6 and must not touch slot 2.
    f.so.setTalkCollection(2, 5, 4);
    f.so.setTalkCollection(6, 5, 2);
    EXPECT_EQ(f.so.getTalkCollection(2, 5), 5);

    f.so.resetTalkCollection(2, true);  // the human slot of character 2
    EXPECT_EQ(f.so.getTalkCollection(6, 5), 0);
    EXPECT_EQ(f.so.getTalkCollection(2, 5), 5);
    // Seven entries cover levels 0 to 6 only. The round brackets matter, since Array{7} would be a
    // single entry holding the number 7.
    EXPECT_EQ(f.committed("talkCollection")->asArray()[6], StoreValue(Array(7)));

    // The reset slot has no entry for level 7 until one is written.
    EXPECT_EQ(f.so.getTalkCollection(6, 7), 0);
    f.so.setTalkCollection(6, 7, 7);
    EXPECT_EQ(f.so.getTalkCollection(6, 7), 7);
    // Writing level 7 grew the slot from seven entries to eight, just enough for that index.
    EXPECT_EQ(f.store.get("talkCollection")->asArray()[6].asArray().size(), 8u);
}

TEST(SharedObjectManagerValuesTest, TheTalkOrderHandleChangesTheStoreWithoutAFlush) {
    SaveDataFixture f;
    // The handle is taken before the order is written and still sees it afterwards, because it
    // reads the store on each use and holds no copy.
    StoredArray order = f.so.getRandomArray();
    EXPECT_TRUE(order.empty());
    f.so.setRandomArray({2, 0, 1});
    EXPECT_EQ(order.values(), (std::vector<int>{2, 0, 1}));

    // The count is taken after setRandomArray, so the comparison below speaks for shift alone.
    const int flushes = f.flushes();
    EXPECT_EQ(order.shift(), 2);
    EXPECT_EQ(f.store.get("randomArray"), StoreValue(Array{0, 1}));
    EXPECT_EQ(f.flushes(), flushes);
    // The committed array is still empty, so neither the new order nor the shortened one has been
    // flushed.
    EXPECT_EQ(f.committed("randomArray"), StoreValue(Array{}));

    f.so.setGotStory(1, 2, true);  // any flush saves the shortened order
    EXPECT_EQ(f.committed("randomArray"), StoreValue(Array{0, 1}));
    EXPECT_EQ(order.shift(), 0);
    EXPECT_EQ(order.shift(), 1);
    // An empty array also answers 0, just like the real entry 0 taken two lines earlier. Code that
    // must tell them apart has to ask empty first.
    EXPECT_EQ(order.shift(), 0);  // empty: nothing to take
    EXPECT_EQ(f.store.get("randomArray"), StoreValue(Array{}));
}

TEST(SharedObjectManagerValuesTest, AnArrayHandleKeepsItsKeyWhenMadeFromATemporaryName) {
    SaveDataFixture f({{"meganeLastCleaningTime", Array{0, 1, 2}}});
    TypedStore typed(f.store);
    // The joined name is destroyed at the end of this statement, while the handle is used after
    // it. The handle must therefore own its key and not merely point at the caller's text.
    StoredArray handle(typed, std::string("meganeLastCleaning") + "Time");
    // The string is as long as the key, 22 characters, which makes it likely to land in the memory
    // just released. A handle that only pointed there would then read x's.
    std::string reused(22, 'x');  // takes the place the temporary name stood in
    EXPECT_EQ(handle.key(), "meganeLastCleaningTime");
    EXPECT_EQ(handle.values(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(reused.size(), 22u);
}

TEST(SharedObjectManagerValuesTest, PresentIconsAreFlagsByPresentNumber) {
    SaveDataFixture f;
    f.so._ini();
    StoredArray icons = f.so.getPresentIcons();
    f.so.setPresentIcon(1, 4);
    f.so.setPresentIcon(1, 9);
    // Ten entries stand for presents 0 to 9, with 4 and 9 set. The handle was taken before both
    // writes and shows them.
    EXPECT_EQ(icons.values(), (std::vector<int>{0, 0, 0, 0, 1, 0, 0, 0, 0, 1}));
    icons.set(2, 1);
    EXPECT_EQ(f.store.get("presentIcons")->asArray()[2], StoreValue{1});
    f.so.resetPresentIcons();
    // The reset writes zeros and keeps the length of ten; it does not empty the array. The
    // committed copy matches, so the reset is flushed.
    EXPECT_EQ(icons.values(), std::vector<int>(10, 0));
    EXPECT_EQ(f.committed("presentIcons"), StoreValue(Array(10, StoreValue{0})));
}

TEST(SharedObjectManagerValuesTest, IndexesBeyondAnArrayReadUnsetAndWritesGrowIt) {
    // An older store whose story flags stop at story 7.
    const Array sevenStories(8, StoreValue{false});
    // Entry 0 is a filler, as characters count from 1. Characters 1 and 2 have flags for stories 0
    // to 7, and there is nothing for 3 and 4.
    SaveDataFixture f({{"gotStory", Array{0, sevenStories, sevenStories}}});
    // Story 12 lies beyond the inner array and character 4 beyond the outer one. Both read as not
    // seen.
    EXPECT_FALSE(f.so.getGotStory(1, 12));
    EXPECT_FALSE(f.so.getGotStory(4, 1));

    // Writing index 12 grows the inner array from 8 entries to 13. Entries 8 to 11 become null,
    // which reads as false, as story 10 shows.
    f.so.setGotStory(1, 12, true);
    EXPECT_TRUE(f.so.getGotStory(1, 12));
    EXPECT_FALSE(f.so.getGotStory(1, 10));
    const Array stories = f.committed("gotStory")->asArray()[1].asArray();
    ASSERT_EQ(stories.size(), 13u);
    EXPECT_TRUE(stories[10].isNull());

    // The outer array grows in the same way: slot 4 gets its own list, and slot 3, skipped over,
    // is null.
    f.so.setGotStory(4, 8, true);
    EXPECT_TRUE(f.so.getGotStory(4, 8));
    EXPECT_TRUE(f.committed("gotStory")->asArray()[3].isNull());

    f.so.setPresentIcon(1, 12);
    EXPECT_EQ(f.so.getPresentIcons().values().size(), 13u);
    // A time that is not there reads as NaN and not as 0, which would be a valid time.
    EXPECT_TRUE(std::isnan(f.so.getEmotionTime(7)));
}

TEST(SharedObjectManagerValuesTest, ANegativeIndexReadsUnsetAndWritesNothing) {
    LogCapture log;
    SaveDataFixture f;
    f.so._ini();
    // The first write has a negative outer index and the second a valid character with a negative
    // inner one. Both levels of indexing must refuse it.
    f.so.setMeganeLevel(-1, 3);
    f.so.setGotStory(1, -2, true);
    EXPECT_EQ(f.so.getMeganeLevel(-1), 0);
    EXPECT_FALSE(f.so.getGotStory(1, -2));
    // Comparing the whole array with the first-run table shows that the refused write neither
    // changed nor added an entry.
    EXPECT_EQ(f.committed("meganeLevel"), firstRunTable().at("meganeLevel"));
    // Four calls use a negative index, yet two messages are expected.
    EXPECT_EQ(log.countContaining("negative index"), 2);
}

TEST(SharedObjectManagerValuesTest, WritesToAnArrayKeyMissingFromTheStoreKeepTheOtherEntries) {
    SaveDataFixture f;
    // Nothing is initialised here, so each write has to build its array first. It starts from the
    // full default of five entries and then changes one, giving 0, 0, 0, 4, 0.
    f.so.setMeganeLevel(3, 4);
    f.so.removeInterceptLevelUpTalk(2);
    f.so.setCommandLevel(1, 2);
    EXPECT_EQ(f.committed("meganeLevel"), StoreValue(Array{0, 0, 0, 4, 0}));
    EXPECT_EQ(f.store.get("interceptLevelUp"), StoreValue(Array{0, 0, 0, 0, 0}));
    EXPECT_EQ(f.committed("commandLevel"), StoreValue(Array{0, 2, 0, 0, 0}));
    f.so.resetTalkCollection(1, false);
    // Resetting one slot creates all nine, 0 to 8, which leaves room for human slots such as 6 for
    // character 2.
    EXPECT_EQ(f.committed("talkCollection")->asArray().size(), 9u);
}

// One wrongly typed entry of the save and the getter that meets it. The getter's result is wrapped
// in a StoreValue so that numbers, flags, text and times fit one table.
struct WrongKindCase {
    const char* key;
    StoreValue stored;
    std::function<StoreValue(M&)> read;
    StoreValue expected;
};

/// A value of the wrong kind reads as unset, is reported once, and never stops the game.
TEST(SharedObjectManagerValuesTest, ValuesOfTheWrongKindReadAsUnsetAndAreLoggedOnce) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Some rows spoil the whole value and others a single entry inside an array. The fallback is
    // not 0 everywhere: the selected character and the event number read as 1, the event status as
    // noEvent, and push as enabled.
    const std::vector<WrongKindCase> cases = {
        {"haveMoney", "lots", [](M& m) { return StoreValue(m.getHaveMoney()); }, 0},
        {"selectCharaNo", "two", [](M& m) { return StoreValue(m.getSelectCharaNo()); }, 1},
        {"meganeLevel", 3.5, [](M& m) { return StoreValue(m.getMeganeLevel(1)); }, 0},
        {"meganeEmotion", Array{0, "sad", 15},
         [](M& m) { return StoreValue(m.getMeganeEmotion(1)); }, 0},
        {"gotStory", Array{0, "seen"}, [](M& m) { return StoreValue(m.getGotStory(1, 3)); }, false},
        {"talkCollection", Array{0, Array{0, true}},
         [](M& m) { return StoreValue(m.getTalkCollection(1, 1)); }, 0},
        {"isReplay", "yes", [](M& m) { return StoreValue(m.getReplay()); }, false},
        {"newStory", 1, [](M& m) { return StoreValue(m.getNewStory()); }, false},
        {"talkInterval", "soon", [](M& m) { return StoreValue(m.getTalkIntervalTime()); }, nan},
        {"emotionTime", Array{0, "noon"}, [](M& m) { return StoreValue(m.getEmotionTime(1)); },
         nan},
        {"washingTime", true, [](M& m) { return StoreValue(m.getWashingReminderTime()); }, 0.0},
        {"eventStatus", 5, [](M& m) { return StoreValue(m.getEventStatus()); }, "noEvent"},
        {"eventNo", "one", [](M& m) { return StoreValue(m.getEventNo()); }, 1},
        {"pushNg", "off", [](M& m) { return StoreValue(m.getPushEnabled()); }, true},
        {"tutorial", Array{1}, [](M& m) { return StoreValue(m.getTutorial()); }, 0},
        {"randomArray", "abc",
         [](M& m) { return StoreValue(static_cast<int>(m.getRandomArray().size())); }, 0},
        {"presentIcons", Array{0, "a", 1},
         [](M& m) { return StoreValue(m.getPresentIcons().at(1)); }, 0},
    };
    for (const WrongKindCase& c : cases) {
        SCOPED_TRACE(c.key);
        // The capture lives inside the loop so that each row counts its messages from zero.
        LogCapture log;
        SaveDataFixture f({{c.key, c.stored}});
        StoreValue first = c.read(f.so);
        // The second read must fall back in the same way but add no second message.
        StoreValue second = c.read(f.so);
        // NaN never compares equal, so the time getters need this branch.
        if (c.expected.isReal() && std::isnan(c.expected.asReal())) {
            EXPECT_TRUE(first.isReal() && std::isnan(first.asReal()));
        } else {
            EXPECT_EQ(first, c.expected);
            EXPECT_EQ(second, c.expected);
        }
        // The quotes around the key keep a longer key that contains it from being counted.
        EXPECT_EQ(log.countContaining(std::string("\"") + c.key + "\""), 1);
    }
}

TEST(SharedObjectManagerValuesTest, WritesReplaceAValueOfTheWrongKind) {
    LogCapture log;
    SaveDataFixture f({{"haveMoney", "lots"}, {"meganeLevel", "high"}, {"presentsCount", 7}});
    // The unreadable text counts as 0, so adding 300 leaves 300. The two arrays below are likewise
    // rebuilt from their defaults before one entry changes.
    f.so.calcHaveMoney(300);
    f.so.upMeganeLevel(2);
    f.so.calcPresentsCount(3, 2);
    EXPECT_EQ(f.committed("haveMoney"), StoreValue{300});
    EXPECT_EQ(f.committed("meganeLevel"), StoreValue(Array{0, 0, 1, 0, 0}));
    EXPECT_EQ(f.committed("presentsCount")->asArray()[3], StoreValue{2});
}

TEST(SharedObjectManagerValuesTest, IntegersAndRealsStandInForEachOther) {
    // A number of the other kind is accepted and does not count as wrong: 1200.0 reads as 1200, 17
    // as 17.0, and 3.9 drops its fraction and becomes 3.
    SaveDataFixture f({{"haveMoney", 1200.0}, {"eventCount", 17}, {"meganeLevel", Array{0, 3.9}}});
    LogCapture log;
    EXPECT_EQ(f.so.getHaveMoney(), 1200);
    EXPECT_EQ(f.so.getEventCount(), 17.0);
    EXPECT_EQ(f.so.getMeganeLevel(1), 3);
    EXPECT_TRUE(log.lines.empty());
    EXPECT_EQ(f.flushes(), 0);  // nothing was recreated
}

TEST(SharedObjectManagerValuesTest, AStoreRefusingFlushesKeepsTheValuesInMemoryAndIsLoggedOnce) {
    LogCapture log;
    SaveDataFixture f;
    // Flushes are refused before _ini runs, so even the first-run values exist only in memory.
    f.store.setFailFlushes(true);
    f.so._ini();
    f.so.calcHaveMoney(700);
    f.so.setGotStory(2, 1, true);
    EXPECT_EQ(f.so.getHaveMoney(), 700);
    EXPECT_TRUE(f.so.getGotStory(2, 1));
    EXPECT_TRUE(f.store.committedSnapshot().empty());
    // More than one flush is tried and refused, but the log gets a single message.
    EXPECT_EQ(log.countContaining("refused a flush"), 1);

    f.store.setFailFlushes(false);
    // 700 + 1 shows that the unsaved amount was kept. This flush writes the whole store, so the
    // first-run values that were refused earlier arrive with it.
    f.so.calcHaveMoney(1);
    EXPECT_EQ(f.committed("haveMoney"), StoreValue{701});
    EXPECT_EQ(f.committed("selectCharaNo"), StoreValue{1});
}

}  // namespace
}  // namespace glintory::game
