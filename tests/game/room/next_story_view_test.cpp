// The chapter title card: what it writes for a story and for the opening, and what its timeline
// tells the scene that holds it, frame by frame.
#include "game/room/next_story_view.h"

#include <gtest/gtest.h>

#include "game/lib/pro.h"
#include "game/system/scene_controller.h"
#include "support/game_harness.h"

namespace glintory::game {
namespace {

TEST(NextStoryView, TheCardShowsTheChapterAndTellsItsHolderWhenToGoOn) {
    test::GameHarness h;
    h.start();
    h.stepUntil([&] { return h.main->sceneController != nullptr; });
    auto card = h.library->createAs<NextStoryView>("NextStoryView");
    ASSERT_NE(card, nullptr);
    h.main->addChild(card);
    int backgrounds = 0, closed = 0;
    card->_iniForTalk({[&] { ++backgrounds; }, [&] { ++closed; }}, 2, 7);
    card->showNextStoryView();
    EXPECT_EQ(card->chapterText->text(), "结局");
    EXPECT_EQ(card->titleText->text(), h.main->pro->storyTitle[2][7]);
    EXPECT_EQ(card->chapterText->mask(), card->chapterMask);
    h.step();
    EXPECT_FALSE(card->chapterText->visible()) << "frame 1 hides the texts";
    card->gotoAndPlay(2);
    h.step(46);
    EXPECT_FALSE(card->titleText->visible());
    h.step();  // frame 49
    EXPECT_TRUE(card->titleText->visible());
    h.step(116);  // frame 165 waits for a touch
    EXPECT_EQ(card->currentFrame(), 165);
    EXPECT_TRUE(card->mouseEnabled());
    card->play();
    h.step(27);  // frame 192
    EXPECT_EQ(backgrounds, 1);
    EXPECT_EQ(closed, 0);
    h.step(65);  // frame 257
    EXPECT_EQ(closed, 1);
    card->_iniForOPScene({});
    card->showOPStoryView();
    EXPECT_EQ(card->chapterText->text(), "片头");
    EXPECT_EQ(card->titleText->text(), "");
}

}  // namespace
}  // namespace glintory::game
