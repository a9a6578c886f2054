// The save data's key table: first-run values and order, creation of keys missing from older
// stores, and which operations flush.
#include "game/shared_object_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "tests/game/save_data_test_support.h"

namespace glintory::game {
namespace {

using ::testing::ElementsAreArray;

// Checks the outcome of _ini() on an empty store: the values, the absence of other keys, and a
// single flush for all the writes. The order of the writes is left to the recording test below.
TEST(SharedObjectManagerTest, FirstRunWritesTheWholeKeyTableAndFlushesOnce) {
    SaveDataFixture f;
    f.so._ini();

    EXPECT_EQ(f.flushes(), 1);
    EXPECT_FALSE(f.store.hasPendingChanges());
    const auto expected = firstRunTable();
    for (const auto& [key, value] : expected) {
        // committed() sees flushed data only and gives an empty optional for a missing key, so a
        // key that was never written or never flushed fails here by name.
        EXPECT_EQ(f.committed(key), value) << key;
    }
    // Nothing else: install, pushNg, talkInterval, isWashing, eventStatus, ... stay unset.
    EXPECT_EQ(f.store.committedSnapshot().size(), expected.size());
}

/// Records the order of writes and flushes.
class RecordingStore : public platform::MemoryStore {
public:
    // Uses the save data's store name, like the fixture, but starts empty.
    RecordingStore() : MemoryStore("tarn") {}
    void set(const std::string& key, StoreValue value) override {
        // Only the key is noted, not the value, so a key written twice appears twice.
        events.push_back(key);
        MemoryStore::set(key, std::move(value));
    }
    bool flush() override {
        // Flushes go into the same list as writes, which makes their relative order visible. The
        // base class still does the real work, so the manager sees an ordinary memory store.
        events.push_back("(flush)");
        return MemoryStore::flush();
    }
    std::vector<std::string> events;
};

TEST(SharedObjectManagerTest, FirstRunWritesInItsFixedOrderThenFlushes) {
    RecordingStore store;
    platform::SimClock clock;
    platform::SimDevice device;
    SharedObjectManager(store, clock, device)._ini();

    // selectCharaNo stands here twice on purpose: it is written first and again after the 26 keys
    // of the main block, followed by the four flags. That makes 31 writes for the 30 keys of the
    // table, and then one flush.
    const std::vector<std::string> order = {"selectCharaNo",
                                            "haveMoney",
                                            "localPushTime",
                                            "gotStory",
                                            "meganeLevel",
                                            "meganeExperience",
                                            "meganeEmotion",
                                            "emotionTime",
                                            "talkCollection",
                                            "isHumanArray",
                                            "meganeLastCleaningTime",
                                            "jobEx",
                                            "jobRank",
                                            "interceptLevelUp",
                                            "presentsCount",
                                            "commandLevel",
                                            "clothDust",
                                            "cleaners",
                                            "washingTime",
                                            "washNumber",
                                            "randomArray",
                                            "cleaningCount",
                                            "presentIcons",
                                            "newStory",
                                            "eventCount",
                                            "eventRemoveCount",
                                            "selectCharaNo",
                                            "isHuman",
                                            "isReplay",
                                            "isLevelUpIntercept",
                                            "showedPush",
                                            "(flush)"};
    // The match needs the same length as well as the same order, so an extra write, a repeated one
    // or an early flush fails the test.
    EXPECT_THAT(store.events, ElementsAreArray(order));
}

TEST(SharedObjectManagerTest, ShowedPushStartsFalseOnlyWhereTheManufacturerSaysIOS) {
    struct Case {
        std::string manufacturer;
        bool showedPush;
    };
    // "Apple iOS 17" shows that iOS may stand anywhere in the manufacturer's name; an exact
    // comparison would get that case wrong.
    for (const Case& c : std::vector<Case>{
             {"iOS", false}, {"Apple iOS 17", false}, {"Android", true}, {"Linux", true}}) {
        SaveDataFixture f;
        // The fixture has already built its manager at this point, so the manufacturer must be
        // looked up when _ini() runs and not remembered from construction.
        f.device.edit().manufacturer = c.manufacturer;
        f.so._ini();
        EXPECT_EQ(f.committed("showedPush"), StoreValue{c.showedPush}) << c.manufacturer;
    }
}

// No _ini() here: the getters alone have to supply the defaults on an empty store, whether or not
// they write them.
TEST(SharedObjectManagerTest, FreshStoreReadsTheFirstRunValuesWithoutAFirstRun) {
    SaveDataFixture f;
    EXPECT_EQ(f.so.getSelectCharaNo(), 1);
    // Characters count from 1 to 4. Entry 0 of the per-character arrays is only a filler.
    for (int c = 1; c <= 4; ++c) {
        EXPECT_EQ(f.so.getMeganeEmotion(c), 15) << c;
        // The first-run cleaning time is the largest double, far in the future, and it has to read
        // as no dust.
        EXPECT_EQ(f.so.getMeganeDust(c), 0) << c;
        EXPECT_FALSE(f.so.getGotStory(c, 12)) << c;
    }
    EXPECT_EQ(f.so.getEventStatus(), "noEvent");
    EXPECT_EQ(f.so.getEventNo(), 1);
    // Both defaults are written and flushed by their first read.
    EXPECT_EQ(f.committed("eventStatus"), StoreValue{"noEvent"});
    // committed() would not show a pending write, so this also proves the flush.
    EXPECT_EQ(f.committed("eventNo"), StoreValue{1});

    // Keys without a first-run value read as unset.
    EXPECT_TRUE(std::isnan(f.so.getTalkIntervalTime()));
    // NaN is unequal even to itself, so these two checks need isnan() and could not use EXPECT_EQ.
    EXPECT_TRUE(std::isnan(f.so.getWashingNumber()));
    // An unset push setting counts as enabled, unlike the flags below, which read as false when
    // unset.
    EXPECT_TRUE(f.so.getPushEnabled());
    EXPECT_FALSE(f.so.getReplay());
    EXPECT_FALSE(f.so.isWashing());
    EXPECT_FALSE(f.so.getNewStory());
    EXPECT_FALSE(f.so.getIsHumanArray(1));
    // The tutorial step falls back to 0 and not to NaN as the two numbers above do.
    EXPECT_EQ(f.so.getTutorial(), 0);
}

// One getter run twice on a store that lacks its key: the first call creates the key, the second
// finds it there.
struct LazyCase {
    const char* operation;
    std::function<void(SharedObjectManager&)> call;
    // Must be a key of firstRunTable(), because the expected value is looked up there with at(),
    // which throws for an unknown key.
    const char* key;
    // Flushes made by the first call. With 0 the new key is readable at once but stays pending.
    int flushesWhenCreating;
    // Further flushes made by the second call. Only the two job counters have 1 here, as they
    // flush on each read.
    int flushesOnceCreated;
};

/// A store from before these keys existed: the read creates its key with the first-run value,
/// flushed at once where the table says so, and leaves the keys that were there alone.
TEST(SharedObjectManagerTest, ReadsCreateMissingKeysWithTheirFirstRunValues) {
    using M = SharedObjectManager;
    // The flush count belongs to the operation and not to the key: getMeganeLevel() creates
    // meganeLevel without a flush, while getTotalMeganeLevel() creates the same key and flushes
    // it. A change to how one getter creates its key must therefore not be carried over to others
    // that share it.
    const std::vector<LazyCase> cases = {
        {"getSelectCharaNo", [](M& m) { m.getSelectCharaNo(); }, "selectCharaNo", 1, 0},
        {"getHaveMoney", [](M& m) { m.getHaveMoney(); }, "haveMoney", 0, 0},
        {"getLocalPushTime", [](M& m) { m.getLocalPushTime(2); }, "localPushTime", 0, 0},
        {"getGotStory", [](M& m) { m.getGotStory(2, 3); }, "gotStory", 1, 0},
        {"getMeganeLevel", [](M& m) { m.getMeganeLevel(2); }, "meganeLevel", 0, 0},
        {"getTotalMeganeLevel", [](M& m) { m.getTotalMeganeLevel(); }, "meganeLevel", 1, 0},
        {"getMeganeExperience", [](M& m) { m.getMeganeExperience(2); }, "meganeExperience", 0, 0},
        {"getMeganeEmotion", [](M& m) { m.getMeganeEmotion(2); }, "meganeEmotion", 0, 0},
        {"getTalkCollection", [](M& m) { m.getTalkCollection(6, 3); }, "talkCollection", 1, 0},
        {"getEmotionTime", [](M& m) { m.getEmotionTime(2); }, "emotionTime", 1, 0},
        {"getMeganeDust", [](M& m) { m.getMeganeDust(2); }, "meganeLastCleaningTime", 1, 0},
        {"getMeganeDustTime", [](M& m) { m.getMeganeDustTime(2); }, "meganeLastCleaningTime", 1, 0},
        {"getJobRank", [](M& m) { m.getJobRank(); }, "jobRank", 1, 1},
        {"getJobEx", [](M& m) { m.getJobEx(); }, "jobEx", 1, 1},
        {"isInterceptLevelUpTalk", [](M& m) { m.isInterceptLevelUpTalk(2); }, "interceptLevelUp", 1,
         0},
        {"getInterceptLevelUpTalkCharaLevel", [](M& m) { m.getInterceptLevelUpTalkCharaLevel(2); },
         "interceptLevelUp", 1, 0},
        {"getPresentCount", [](M& m) { m.getPresentCount(4); }, "presentsCount", 1, 0},
        {"getCommandLevel", [](M& m) { m.getCommandLevel(1); }, "commandLevel", 1, 0},
        {"getClothDust", [](M& m) { m.getClothDust(); }, "clothDust", 1, 0},
        {"getCleaners", [](M& m) { m.getCleaners(4); }, "cleaners", 1, 0},
        {"getWashingReminderTime", [](M& m) { m.getWashingReminderTime(); }, "washingTime", 1, 0},
        {"getRandomArray", [](M& m) { m.getRandomArray(); }, "randomArray", 1, 0},
        {"getCleaningCount", [](M& m) { m.getCleaningCount(); }, "cleaningCount", 0, 0},
        {"getPresentIcons", [](M& m) { m.getPresentIcons(); }, "presentIcons", 1, 0},
        {"getEventCount", [](M& m) { m.getEventCount(); }, "eventCount", 1, 0},
        {"getEventRemoveCount", [](M& m) { m.getEventRemoveCount(); }, "eventRemoveCount", 1, 0},
    };
    const auto table = firstRunTable();
    for (const LazyCase& c : cases) {
        SCOPED_TRACE(c.operation);
        // isReplay is true here but false in the first-run table, so a getter that ran the whole
        // first run, and not just the creation of its own key, would be caught below.
        SaveDataFixture f({{"op", 1}, {"isReplay", true}});
        c.call(f.so);
        // Read through the store and not through committed(), so that values still waiting for a
        // flush are compared too.
        EXPECT_EQ(f.store.get(c.key), table.at(c.key));
        EXPECT_EQ(f.flushes(), c.flushesWhenCreating);
        // The key may be in the committed data only if the first call flushed. getHaveMoney(),
        // with 0 flushes, must leave it out.
        EXPECT_EQ(f.committed(c.key).has_value(), c.flushesWhenCreating > 0);
        c.call(f.so);
        // The total over both calls: 1 + 1 = 2 for getJobRank(), 1 + 0 = 1 for getGotStory(), 0 +
        // 0 = 0 for getHaveMoney().
        EXPECT_EQ(f.flushes(), c.flushesWhenCreating + c.flushesOnceCreated);
        EXPECT_EQ(f.store.get("op"), StoreValue{1});
        EXPECT_EQ(f.store.get("isReplay"), StoreValue{true});
    }
}

TEST(SharedObjectManagerTest, ReadsLeaveKeysThatExistAlone) {
    // The level array is deliberately short: the filler, then levels for characters 1 and 2 only,
    // as a save with fewer entries would hold.
    SaveDataFixture f({{"selectCharaNo", 3},
                       {"haveMoney", 500},
                       {"meganeLevel", Array{0, 4, 2}},
                       {"randomArray", Array{2, 1}}});
    EXPECT_EQ(f.so.getSelectCharaNo(), 3);
    EXPECT_EQ(f.so.getHaveMoney(), 500);
    EXPECT_EQ(f.so.getMeganeLevel(1), 4);
    EXPECT_EQ(f.so.getMeganeLevel(4), 0);  // beyond the stored entries
    // 4 + 2, with the missing characters 3 and 4 adding nothing.
    EXPECT_EQ(f.so.getTotalMeganeLevel(), 6);
    EXPECT_EQ(f.so.getRandomArray().values(), (std::vector<int>{2, 1}));
    EXPECT_EQ(f.flushes(), 0);
    // Nothing pending means that the short array was not padded out in the store either; the zeros
    // exist only in the answers.
    EXPECT_FALSE(f.store.hasPendingChanges());
}

// One operation and the flushes a single call makes once the whole table exists, so that creating
// keys cannot blur the count.
struct FlushCase {
    const char* operation;
    std::function<void(SharedObjectManager&)> call;
    int flushes;
};

/// On an initialised store: operations that flush save their change at once; the others
/// leave it pending in memory for the next flush of any kind.
TEST(SharedObjectManagerTest, EachWriteFlushesOrStaysPendingAsDocumented) {
    using M = SharedObjectManager;
    // This list pins down which changes survive a sudden end of the game. Moving an operation from
    // 0 to 1 or back also changes which earlier pending writes it saves, since a flush covers the
    // whole store. The crash test on SQLite relies on it: there setMeganeExperience() must save
    // the four writes before it, and those must not flush on their own.
    const std::vector<FlushCase> cases = {
        {"setSelectCharaNo", [](M& m) { m.setSelectCharaNo(3); }, 1},
        {"setReplay", [](M& m) { m.setReplay(true); }, 0},
        {"calcHaveMoney", [](M& m) { m.calcHaveMoney(100); }, 1},
        {"setPushEnabled", [](M& m) { m.setPushEnabled(false); }, 0},
        {"setLocalPushTime", [](M& m) { m.setLocalPushTime(1, 5); }, 0},
        {"setGotStory", [](M& m) { m.setGotStory(1, 8, true); }, 1},
        {"upMeganeLevel", [](M& m) { m.upMeganeLevel(1); }, 1},
        {"setMeganeLevel", [](M& m) { m.setMeganeLevel(1, 3); }, 1},
        {"resetMeganeLevel", [](M& m) { m.resetMeganeLevel(1); }, 1},
        {"setMeganeExperience", [](M& m) { m.setMeganeExperience(1, 9); }, 1},
        {"setMeganeEmotion", [](M& m) { m.setMeganeEmotion(1, 9); }, 1},
        {"calcMeganeEmotion", [](M& m) { m.calcMeganeEmotion(1, -2); }, 1},
        {"setTalkCollection", [](M& m) { m.setTalkCollection(1, 2, 4); }, 0},
        {"resetTalkCollection", [](M& m) { m.resetTalkCollection(1, false); }, 1},
        {"setTalkIntervalTime", [](M& m) { m.setTalkIntervalTime(10); }, 1},
        {"setEmotionTime", [](M& m) { m.setEmotionTime(1); }, 0},
        {"setMeganeDust", [](M& m) { m.setMeganeDust(1, 2); }, 0},
        {"increaseJobRank", [](M& m) { m.increaseJobRank(); }, 1},
        {"increaseJobEx", [](M& m) { m.increaseJobEx(1); }, 1},
        {"resetJobEx", [](M& m) { m.resetJobEx(); }, 1},
        {"setInterceptLevelUpTalk", [](M& m) { m.setInterceptLevelUpTalk(1, 3); }, 1},
        {"removeInterceptLevelUpTalk", [](M& m) { m.removeInterceptLevelUpTalk(1); }, 0},
        {"calcPresentsCount", [](M& m) { m.calcPresentsCount(1, 2); }, 1},
        {"upCommandLevel", [](M& m) { m.upCommandLevel(1); }, 1},
        {"downCommandLevel", [](M& m) { m.downCommandLevel(1); }, 1},
        {"setCommandLevel", [](M& m) { m.setCommandLevel(1, 4); }, 1},
        {"calcClothDust", [](M& m) { m.calcClothDust(3); }, 1},
        {"setClothDust", [](M& m) { m.setClothDust(3); }, 1},
        {"calcCleaners", [](M& m) { m.calcCleaners(1, 3); }, 1},
        {"setWashingStartSec", [](M& m) { m.setWashingStartSec(60, 2); }, 1},
        {"finishWashing", [](M& m) { m.finishWashing(); }, 0},
        {"setRandomArray",
         [](M& m) {
             m.setRandomArray({1, 0});
         },
         0},
        {"calcCleaningCount", [](M& m) { m.calcCleaningCount(2); }, 1},
        {"resetCleaningCount", [](M& m) { m.resetCleaningCount(); }, 1},
        {"setPresentIcon", [](M& m) { m.setPresentIcon(1, 3); }, 1},
        {"resetPresentIcons", [](M& m) { m.resetPresentIcons(); }, 1},
        {"setNewStory", [](M& m) { m.setNewStory(true); }, 0},
        {"setEventCount", [](M& m) { m.setEventCount(5); }, 1},
        {"setEventRemoveCount", [](M& m) { m.setEventRemoveCount(5); }, 1},
        {"setEventStatus", [](M& m) { m.setEventStatus("dateEvent"); }, 1},
        {"setEventNo", [](M& m) { m.setEventNo(4); }, 1},
        {"finishTutorial", [](M& m) { m.finishTutorial(); }, 0},
        // Reads flush nothing once their keys exist, except the two job counters.
        {"getJobRank", [](M& m) { m.getJobRank(); }, 1},
        {"getJobEx", [](M& m) { m.getJobEx(); }, 1},
        {"getGotStory", [](M& m) { m.getGotStory(1, 1); }, 0},
        {"getMeganeDust", [](M& m) { m.getMeganeDust(1); }, 0},
        {"getPresentIcons", [](M& m) { m.getPresentIcons(); }, 0},
        {"getWashingReminderTime", [](M& m) { m.getWashingReminderTime(); }, 0},
    };
    for (const FlushCase& c : cases) {
        SCOPED_TRACE(c.operation);
        // A new fixture for each case keeps a pending write of one operation from being saved, and
        // counted, in the next.
        SaveDataFixture f;
        f.so._ini();
        // _ini() leaves eventStatus and eventNo unset, and their first read writes and flushes
        // them. Reading both here gets that done before the baseline is taken.
        f.so.getEventStatus();
        f.so.getEventNo();
        // Held as a copy, so later flushes cannot change it.
        const auto before = f.store.committedSnapshot();
        const int flushesBefore = f.flushes();

        c.call(f.so);
        // Only the difference counts, because the first run and the two event reads have already
        // flushed.
        EXPECT_EQ(f.flushes() - flushesBefore, c.flushes);
        // An operation that flushes must do so after its last write, or part of its change would
        // still be pending. The reverse is not demanded, since some cases with 0 flushes are plain
        // reads that leave nothing pending.
        EXPECT_FALSE(f.store.hasPendingChanges() && c.flushes > 0);
        if (c.flushes == 0) {
            // For setReplay(true), isReplay must still be false in the committed data after the
            // call.
            EXPECT_EQ(f.store.committedSnapshot(), before);
        }
    }
}

TEST(SharedObjectManagerTest, UnflushedWritesAreSavedByTheNextFlushOfAnyKind) {
    SaveDataFixture f;
    f.so._ini();
    // Three writes that don't flush, to three different keys, wait together in memory.
    f.so.setReplay(true);
    f.so.setNewStory(true);
    f.so.setTalkCollection(2, 3, 1);
    EXPECT_EQ(f.committed("isReplay"), StoreValue{false});

    // This call changes only the money, yet its flush has to carry the three waiting keys along.
    f.so.calcHaveMoney(10);
    EXPECT_EQ(f.committed("isReplay"), StoreValue{true});
    EXPECT_EQ(f.committed("newStory"), StoreValue{true});
    f.store.flush();
    // Stands for a restart of the game: the new store receives committed data only, so whatever
    // was still pending would be lost here.
    platform::MemoryStore reopened("tarn", f.store.committedSnapshot());
    platform::SimClock clock;
    platform::SimDevice device;
    SharedObjectManager again(reopened, clock, device);
    // The value set before the money changed has survived through a flush that another operation
    // made.
    EXPECT_EQ(again.getTalkCollection(2, 3), 1);
    EXPECT_EQ(again.getHaveMoney(), 10);
}

}  // namespace
}  // namespace glintory::game
