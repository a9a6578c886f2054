// Motion names map to the figure's frames; unknown names to 0.
#include "game/chara_motion_status.h"

#include <gtest/gtest.h>

#include "game/talking_status.h"

namespace glintory::game {
namespace {

TEST(CharaMotionStatus, MapsNamesToFrames) {
    EXPECT_EQ(CharaMotionStatus::frameOf("NORMAL"), 1);
    EXPECT_EQ(CharaMotionStatus::frameOf("PATA1"), 8);
    EXPECT_EQ(CharaMotionStatus::frameOf("WALK"), 9);
    for (const char* unknown : {"", "walk", "visible", "invisible", "NORMAL "})
        EXPECT_EQ(CharaMotionStatus::frameOf(unknown), 0) << unknown;
    static_assert(CharaMotionStatus::frameOf("LIGHT") == CharaMotionStatus::LIGHT);
    EXPECT_EQ(TalkingStatus::LEVEL_UP, "levelUp");
}

}  // namespace
}  // namespace glintory::game
