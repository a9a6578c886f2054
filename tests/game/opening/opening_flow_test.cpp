// End to end on the sim backends, from a fresh store: the title's new start, the whole opening
// played as a player would, each of the four girls chosen in turn, and her first chapter asked of
// the story player.
#include <gtest/gtest.h>

#include "game/shared_object_manager.h"
#include "opening/opening_harness.h"

namespace glintory::game {
namespace {

TEST(OpeningFlow, AFirstStartLeadsThroughTheOpeningIntoTheChosenGirlsFirstChapter) {
    for (int girl = 1; girl <= 4; ++girl) {
        SCOPED_TRACE("girl " + std::to_string(girl));
        test::OpeningHarness o;
        OPScene& s = o.fromTitle();
        EXPECT_FALSE(s.skipButton->visible());
        EXPECT_TRUE(s.nextStoryView->visible()) << "the card comes first";
        SceneController& sc = *o.r.h.main->sceneController;
        ASSERT_TRUE(
            o.playUntil([&] { return sc.targetClass == "LogTalkScene"; }, o.choosing(girl)));
        EXPECT_EQ(s.op->currentFrame(), op_frames::LAST);
        const Pro& pro = *o.r.h.main->pro;
        EXPECT_EQ(pro.selectLogCharaNo, girl);
        EXPECT_EQ(pro.selectLogStoryNo, 1);
        SharedObjectManager& so = *o.r.h.main->soManager;
        EXPECT_EQ(so.getSelectCharaNo(), girl);
        EXPECT_EQ(so.getMeganeLevel(girl), 2);
        EXPECT_TRUE(so.getGotStory(girl, 1));
    }
}

}  // namespace
}  // namespace glintory::game
