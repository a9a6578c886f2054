// The motion names of a code-5 row and the frames of the character figures they stand for.
#include "game/chara_motion_status.h"

#include <gtest/gtest.h>

#include "game/talking_status.h"

namespace glintory::game {
namespace {

TEST(CharaMotionStatus, NamesTheFramesOfTheFigures) {
    struct Motion {
        const char* name;
        int frame;
    };
    // Listed in the order of `NAMES`, with frames counted from 1, so the entry at index i stands
    // for frame i + 1: `WALK`, at index 8, is frame 9. That leaves 0 free as the answer for a name
    // that has no frame.
    const Motion motions[] = {{"NORMAL", 1}, {"PATAPATA", 2}, {"LIGHT", 3},
                              {"BACK", 4},   {"CLOSE", 5},    {"OPEN", 6},
                              {"JUMP", 7},   {"PATA1", 8},    {"WALK", 9}};
    // Has to stop the test when the sizes differ, because the loop below indexes `NAMES` by the
    // length of this list.
    ASSERT_EQ(CharaMotionStatus::NAMES.size(), std::size(motions));
    for (std::size_t i = 0; i < std::size(motions); ++i) {
        EXPECT_EQ(CharaMotionStatus::NAMES[i].first, motions[i].name);
        EXPECT_EQ(CharaMotionStatus::frameOf(motions[i].name), motions[i].frame) << motions[i].name;
    }
    // The constants are checked apart from the name table, since the two could drift apart. They
    // must be in the same order as `motions`, as the loop pairs them by index.
    const int constants[] = {
        CharaMotionStatus::NORMAL, CharaMotionStatus::PATAPATA, CharaMotionStatus::LIGHT,
        CharaMotionStatus::BACK,   CharaMotionStatus::CLOSE,    CharaMotionStatus::OPEN,
        CharaMotionStatus::JUMP,   CharaMotionStatus::PATA1,    CharaMotionStatus::WALK};
    for (std::size_t i = 0; i < std::size(motions); ++i)
        EXPECT_EQ(constants[i], motions[i].frame) << motions[i].name;
    // The figure's other words and near misses name no frame.
    for (const char* other : {"", "walk", "visible", "invisible", "NORMAL ", "PATA", "0"})
        EXPECT_EQ(CharaMotionStatus::frameOf(other), 0) << other;
}

// Pins the exact spelling, capitals included: `levelUp` would not match `LevelUp` or `level_up`.
// The values are held as `string_view`, so the comparison is by content and not by address.
TEST(TalkingStatus, NamesWhatTheTalkBoxRuns) {
    struct Status {
        std::string_view value;
        const char* expected;
    };
    const Status statuses[] = {
        {TalkingStatus::NORMAL, "normal"},
        {TalkingStatus::VARIABLE, "variable"},
        {TalkingStatus::DATE, "date"},
        {TalkingStatus::PRESENT, "present"},
        {TalkingStatus::LEVEL_UP, "levelUp"},
        {TalkingStatus::ENTER_SHOP, "enterShop"},
        {TalkingStatus::EXIT_SHOP, "exitShop"},
        {TalkingStatus::MOYA_PRE, "moyaPre"},
        {TalkingStatus::MOYA_BEFORE, "moyaBefore"},
        {TalkingStatus::MOYA_DURING, "moyaDuring"},
        {TalkingStatus::MOYA_AFTER, "moyaAfter"},
    };
    for (const Status& s : statuses)
        EXPECT_EQ(s.value, s.expected);
}

}  // namespace
}  // namespace glintory::game
