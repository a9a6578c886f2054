// The soak's checks of progress: what a restart, play and a kill may and may not take back.
#include "apps/tools/bot/progress.h"

#include <gtest/gtest.h>

#include <functional>

namespace glintory::bot {
namespace {

/// A player well into the first girl's route.
Progress underWay() {
    Progress p = Progress::of({});
    p.ini = p.op = 1;
    p.gotStory[1][1] = p.gotStory[1][2] = true;
    p.level[1] = 3;
    p.experience[1] = 12;
    p.talkBits[1][2] = 0b101;
    p.presentIcons[4] = 1;
    p.money = 5200;
    p.jobRank = 2;
    p.jobEx = 3;
    return p;
}

struct Case {
    const char* what;
    std::function<void(Progress&)> change;
    bool lostOnRestart, lostInPlay, lostOnKill;
};

TEST(BotProgress, EachCheckCatchesWhatItMustAndLetsPlayGoOn) {
    const Case cases[] = {
        {"nothing changed", [](Progress&) {}, false, false, false},
        {"a chapter taken back", [](Progress& p) { p.gotStory[1][2] = false; }, true, true, true},
        {"the opening unseen again", [](Progress& p) { p.op = 0; }, true, true, true},
        {"the job rank lower", [](Progress& p) { p.jobRank = 1; }, true, true, true},
        // Play may spend money, start her over at the glasses change and so on.
        {"money spent", [](Progress& p) { p.money = 200; }, true, false, true},
        {"her level back to 1", [](Progress& p) { p.level[1] = 1; }, true, false, true},
        {"a talk seen forgotten", [](Progress& p) { p.talkBits[1][2] = 0b001; }, true, false,
         false},
        {"a present gone", [](Progress& p) { p.presentIcons[4] = 0; }, true, false, true},
        {"job experience lower", [](Progress& p) { p.jobEx = 1; }, true, false, true},
        {"replay mode cleared", [](Progress& p) { p.replay = false; }, false, false, false},
        // Further than before is never a loss, except on a kill where the medium must hold the
        // money the game held.
        {"more money", [](Progress& p) { p.money = 9000; }, false, false, true},
        {"a chapter more", [](Progress& p) { p.gotStory[1][3] = true; }, false, false, false},
    };
    for (const Case& c : cases) {
        Progress before = underWay(), after = underWay();
        c.change(after);
        EXPECT_EQ(!lostOnRestart(before, after).empty(), c.lostOnRestart) << c.what;
        EXPECT_EQ(!lostInPlay(before, after).empty(), c.lostInPlay) << c.what;
        // On a kill, `before` is what the game held and `after` what the medium holds.
        EXPECT_EQ(!lostOnKill(before, after).empty(), c.lostOnKill) << c.what;
    }
    Progress replaying = underWay();
    replaying.replay = true;
    EXPECT_FALSE(lostOnRestart(replaying, underWay()).empty()) << "replay mode cleared";
}

}  // namespace
}  // namespace glintory::bot
