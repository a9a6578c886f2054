// End to end on the sim backends, from a fresh store: the title's new start, the whole opening
// played as a player would, each of the four girls chosen in turn, her first chapter played to
// its end in the story player, and her room.
#include <gtest/gtest.h>

#include "game/shared_object_manager.h"
#include "game/story/log_talk_scene.h"
#include "opening/opening_harness.h"

namespace glintory::game {
namespace {

LogTalkScene* storyPlayer(test::OpeningHarness& o) {
    SceneController& sc = *o.r.h.main->sceneController;
    return sc.is_start ? dynamic_cast<LogTalkScene*>(sc.getStartScene()) : nullptr;
}

/// Plays the chapter on screen as a player would (the card when it waits, the talk window while
/// it shows) until the room has started; false when it does not within `limit` frames.
bool playChapterIntoTheRoom(test::OpeningHarness& o, int limit = 8000) {
    for (int i = 0; i < limit; ++i) {
        if (o.r.room()) return true;
        LogTalkScene* s = storyPlayer(o);
        if (s && s->nextStoryView->visible() && s->nextStoryView->currentFrame() == 165)
            o.r.h.tap(s->nextStoryView);
        else if (s && s->talkPop->visible() && i % 3 == 0)
            o.r.h.tap(s->talkTouchAria);
        o.r.h.step();
    }
    return o.r.room() != nullptr;
}

TEST(OpeningFlow, AFirstStartLeadsThroughTheOpeningAndTheChosenGirlsFirstChapterToHerRoom) {
    for (int girl = 1; girl <= 4; ++girl) {
        SCOPED_TRACE("girl " + std::to_string(girl));
        test::OpeningHarness o(test::RoomHarness::StoryPlayer::Real);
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

        ASSERT_TRUE(playChapterIntoTheRoom(o));
        TraningScene& room = *o.r.room();
        EXPECT_EQ(room.charaNo, girl);
        EXPECT_FALSE(room.isHuman);
        SharedObjectManager& so = *o.r.h.main->soManager;
        EXPECT_EQ(so.getSelectCharaNo(), girl);
        EXPECT_EQ(so.getMeganeLevel(girl), 2);
        EXPECT_EQ(so.getMeganeExperience(girl), 0);
        EXPECT_TRUE(so.getGotStory(girl, 1));
        EXPECT_EQ(so.getInterceptLevelUpTalkCharaLevel(girl), 0) << "no chapter is owed";
    }
}

}  // namespace
}  // namespace glintory::game
