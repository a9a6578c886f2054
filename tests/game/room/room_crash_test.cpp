// The end of the process in the middle of an award, on the desktop's SQLite save: on the next
// start the award is there exactly once, and an award that reached the full mark goes on into the
// level-up.
#include <gtest/gtest.h>
#include <unistd.h>

#include "kill_child.h"
#include "platform/desktop/sqlite_store.h"
#include "room/room_harness.h"
#include "tests/platform/desktop/store_test_support.h"

namespace glintory::game {
namespace {

using test::RoomHarness;

struct Case {
    const char* what;
    int level, experience;
    int talksSeen;  ///< collection bits of the level
    std::function<void(RoomHarness&)> award;
    int saved;  ///< the experience after the award
    bool levelUpOnRestart;
};

TEST(RoomCrash, AnAwardCutShortIsResumedNeitherLostNorDoubled) {
    Case cases[] = {
        {"a wipe point in flight", 2, 13, 1, [](RoomHarness& r) { r.rub(25); }, 14, false},
        {"a wipe point reaching the full mark", 2, 19, 7, [](RoomHarness& r) { r.rub(25); }, 20,
         true},
        {"a talk's award before its result closed", 3, 30, 7,
         [](RoomHarness& r) {
             r.room()->setEXMater(30, 6, false);  // the answer's award
             r.room()->finishTalkText();          // the result popup opens
             r.h.step(5);
         },
         36, false},
    };
    for (const Case& c : cases) {
        platform::ScratchDirectory scratch;
        std::string failure = test::killChildMidWork(
            [&](int ready) {
                platform::SqliteStoreProvider stores(scratch.path());
                RoomHarness r;
                r.useStores(stores);
                r.enter(RoomHarness::save(1, c.level, c.experience), [&](auto& so) {
                    using A = platform::StoreValue::Array;
                    A levels(c.level + 1, platform::StoreValue(0));
                    levels[c.level] = c.talksSeen;
                    so.set("talkCollection", A{A{}, levels});
                });
                c.award(r);
                char byte = 1;
                (void)!write(ready, &byte, 1);
                for (;;)
                    pause();  // killed here, with the award saved and not yet shown
            },
            2000);
        ASSERT_EQ(failure, "") << c.what;
        platform::SqliteStoreProvider stores(scratch.path());
        RoomHarness r;
        r.useStores(stores);
        TraningScene& room = r.reenter();
        EXPECT_EQ(r.experience(), c.saved) << c.what;
        EXPECT_EQ(room.isLevelUpStart, c.levelUpOnRestart) << c.what;
        EXPECT_FALSE(r.saveStore().get("isLevelUpIntercept")->asBool()) << c.what;
        if (c.levelUpOnRestart) continue;
        r.h.step(120);
        EXPECT_EQ(r.experience(), c.saved) << c.what << ": nothing added later";
    }
}

}  // namespace
}  // namespace glintory::game
