// The story player: a new chapter and a replay from start to end, what taps do while a line is
// written and while a fade runs, the speakers' names and colours, and where it leaves for.
#include <gtest/gtest.h>

#include <map>

#include "game/room/next_story_view.h"
#include "game/story/log_talk_scene.h"
#include "story/story_harness.h"

namespace glintory::game {
namespace {

using test::row;
using test::StoryHarness;

/// A short chapter: music, a small picture, lines and the end.
RowList shortChapter() {
    // A row holds a code, an argument and a third field, which for a line is its speaker. Code 4
    // starts music, 9 handles the small picture and 0 is a line. The picture comes before the
    // first line because its cue brings up the talk window.
    return {row({"4", "kohalMain", "0"}), row({"9", "StoryPhotoMat", "0"}),
            row({"0", "第一行。", "3"}),  row({"0", "第二行。", "2"}),
            row({"9", "back", "0"}),      row({"0", "第三行。", "1"})};
}

/// Every key of the store with its value.
std::map<std::string, platform::StoreValue> contents(platform::KeyValueStore& so) {
    // The values are copied into a map sorted by key, so two snapshots can be compared whatever
    // order the store lists its keys in.
    std::map<std::string, platform::StoreValue> all;
    for (const auto& key : so.keys())
        all[key] = *so.get(key);
    return all;
}

TEST(LogTalkScene, ANewChapterWaitsOnItsCardPlaysToItsEndAndOwesNothingAfterwards) {
    StoryHarness s;
    // Slot 2 holds 3, meaning that girl 2 still owes chapter 3, the one entered here. Playing it
    // to the end must set the slot to 0.
    LogTalkScene& scene = s.enter({.girl = 2, .chapter = 3, .rows = shortChapter()}, [](auto& so) {
        so.set("interceptLevelUp", platform::StoreValue::Array{0, 0, 3, 0, 0});
    });
    EXPECT_TRUE(scene.nextStoryView->visible());
    EXPECT_EQ(scene.nextStoryView->chapterText->text(), "第３章");
    EXPECT_EQ(scene.titleText->text(), "第３章\r" + s.h.main->pro->storyTitle[2][3]);
    // 200 steps are more than the 165 frames the card needs, so a card that did not stop would be
    // past that frame.
    s.h.step(200);
    EXPECT_EQ(scene.nextStoryView->currentFrame(), 165) << "the card waits for a tap";
    s.passTitleCard();
    EXPECT_FALSE(scene.backButton->visible()) << "a new chapter has no back button";
    EXPECT_EQ(s.plays("KohalMainBGM"), 1);
    // The talk window is not there from the start. It appears when the small picture's animation
    // has ended, so the test waits for it and does not count frames.
    ASSERT_TRUE(s.h.stepUntil([&] { return scene.talkPop->visible(); }))
        << "the small picture's cue shows the talk window";
    s.waitForLine();
    EXPECT_EQ(s.shownText(), "第一行。");
    s.tapTalk();
    s.waitForLine();
    EXPECT_EQ(s.shownText(), "第二行。");
    // The player has left once scene() gives null. From here on the scene reference must not be
    // used.
    ASSERT_TRUE(s.playUntil([&] { return s.scene() == nullptr; }));
    // Leaving and starting the next scene are separate moments; is_start turns true again when the
    // new one runs, and only then is its class asked for.
    ASSERT_TRUE(s.h.stepUntil([&] { return s.h.main->sceneController->is_start; }, 400));
    EXPECT_EQ(s.h.main->sceneController->getStartClass(), "TraningScene");
    EXPECT_EQ(s.so().getInterceptLevelUpTalkCharaLevel(2), 0);
    EXPECT_FALSE(s.h.main->pro->selectHuman);
}

TEST(LogTalkScene, AReplayOpensWithoutCardShowsTheBackButtonOnceOpenAndWritesNothing) {
    StoryHarness s;
    LogTalkScene& scene =
        s.enter({.girl = 1, .chapter = 7, .human = true, .logMode = true, .rows = shortChapter()},
                [](auto& so) {
                    // Girl 1 owes the very chapter that is replayed. A replay that wrongly settled
                    // the debt would show up when the store is compared at the end.
                    so.set("interceptLevelUp", platform::StoreValue::Array{0, 7, 0, 0, 0});
                });
    // The snapshot is taken after the scene is entered, so the arranged save is already part of
    // it.
    auto before = contents(s.h.store());
    EXPECT_FALSE(scene.nextStoryView->visible());
    // Chapter 7 of the human track is titled as an ending and takes its title from entry 8, not
    // entry 7.
    EXPECT_EQ(scene.titleText->text(), "结局\r" + s.h.main->pro->storyTitle[1][8]);
    EXPECT_FALSE(scene.backButton->visible());
    s.waitForFrameOpened();
    EXPECT_TRUE(scene.backButton->visible());
    bool sawBlackFade = false;
    // The fade is visible only for a while, so it is looked for on every step. The null check is
    // needed because the condition also runs on the step after the scene has gone.
    ASSERT_TRUE(s.playUntil([&] {
        if (s.scene() && s.scene()->fadeInOutView->visible()) sawBlackFade = true;
        return s.scene() == nullptr;
    }));
    EXPECT_TRUE(sawBlackFade) << "chapter 7 of a replay ends like any other";
    EXPECT_EQ(contents(s.h.store()), before);
    EXPECT_FALSE(s.h.main->pro->isLogMode);
    EXPECT_FALSE(s.h.main->pro->selectHuman);
}

TEST(LogTalkScene, TheBackButtonOfAReplayLeavesAtOnce) {
    StoryHarness s;
    LogTalkScene& scene = s.enter({.logMode = true, .rows = shortChapter()});
    s.waitForFrameOpened();
    s.h.tap(scene.backButton);
    s.h.step();
    EXPECT_EQ(s.scene(), nullptr);
    // After a single step the next scene need not have started, so the test asks for the target
    // the controller is heading to.
    EXPECT_EQ(s.h.main->sceneController->targetClass, "TraningScene");
}

TEST(LogTalkScene, ATapWhileALineIsWrittenCompletesItSilentlyTheNextGoesOnWithAClick) {
    StoryHarness s;
    LogTalkScene& scene =
        s.enter({.logMode = true,
                 .rows = {row({"9", "StoryPhotoMat", "0"}),
                          row({"0", "一行写得很慢很慢的字。", "3"}), row({"0", "下一行。", "3"})}});
    s.waitForFrameOpened();
    // Stepping stops as soon as the window shows, when the long line has only begun. That gives
    // the first tap something to complete.
    s.h.stepUntil([&] { return scene.talkPop->visible(); });
    ASSERT_TRUE(scene.textWrite->isStart());
    // Counting from here leaves out clicks made on the way into the scene.
    int clicks = s.plays("ClickSound");
    s.tapTalk();
    EXPECT_FALSE(scene.textWrite->isStart());
    EXPECT_EQ(s.shownText(), "一行写得很慢很慢的字。");
    EXPECT_EQ(s.plays("ClickSound"), clicks);
    // The line is now complete, so this tap moves on to the next row, and only this one makes the
    // click.
    s.tapTalk();
    EXPECT_EQ(s.plays("ClickSound"), clicks + 1);
    s.waitForLine();
    EXPECT_EQ(s.shownText(), "下一行。");
}

TEST(LogTalkScene, NamesAndColoursFollowTheSpeakerAndThePrincessRule) {
    struct Case {
        const char* line;
        const char* speaker;
        const char* name;
        std::uint32_t nameColour;
        const char* body;   ///< colour of the line's first character
        const char* reika;  ///< colour of "丽" where the line names her, else ""
    };
    // Yellow, #ffff66, marks the name inside a line of another colour, as in the first row. In the
    // second the whole line is yellow already. In the last, which speaks of a princess, the name
    // keeps the white of the line.
    const Case cases[] = {
        {"你好，丽华。", "2", "―我", 0x90D0EF, "#D0DCE0", "#ffff66"},
        {"丽华来了。", "3", "", 0xFFFFFF, "#ffff66", "#ffff66"},
        {"欢迎光临。", "5", "―店长", 0x66FF66, "#E8FAE3", ""},
        {"我是小春公主，丽华。", "1", "―小春", 0xFF3300, "#FFFFFF", "#FFFFFF"},
    };
    for (const Case& c : cases) {
        StoryHarness s;
        LogTalkScene& scene =
            s.enter({.logMode = true,
                     .rows = {row({"9", "StoryPhotoMat", "0"}), row({"0", c.line, c.speaker})}});
        s.waitForFrameOpened();
        s.waitForLine();
        EXPECT_EQ(scene.talkName->text(), c.name) << c.line;
        EXPECT_EQ(scene.talkName->defaultTextFormat().color, c.nameColour) << c.line;
        // The plate behind the name is shown only when there is a name, so it is hidden for
        // speaker 3.
        EXPECT_EQ(scene.talkNameBack->visible(), *c.name != '\0') << c.line;
        const auto& chars = scene.textWrite->retArray;
        const auto& colours = scene.textWrite->colorMojiArray;
        // The check has to stop the test, because front on an empty list is undefined.
        ASSERT_FALSE(colours.empty()) << c.line;
        EXPECT_EQ(colours.front(), c.body) << c.line;
        // The two lists run in parallel: entry i of one is a character and entry i of the other
        // its colour. Rows without an expected colour for the name skip the loop.
        for (std::size_t i = 0; i < chars.size() && *c.reika; ++i)
            if (chars[i] == "丽") {
                EXPECT_EQ(colours[i], c.reika) << c.line;
            }
    }
}

TEST(LogTalkScene, OnlyTheFirstAtOfALineBreaksIt) {
    StoryHarness s;
    s.enter(
        {.logMode = true, .rows = {row({"9", "StoryPhotoMat", "0"}), row({"0", "一@二@三", "3"})}});
    s.waitForFrameOpened();
    s.waitForLine();
    // The first mark becomes a line break and the second stays in the text as it is.
    EXPECT_EQ(s.shownText(), "一\r二@三");
}

TEST(LogTalkScene, ABackgroundRowFadesToBlackAndBackWithoutChangingAPicture) {
    StoryHarness s;
    LogTalkScene& scene =
        s.enter({.logMode = true,
                 .rows = {row({"9", "StoryPhotoMat", "0"}), row({"0", "前。", "3"}),
                          row({"2", "GlassesShopBG", "0"}), row({"0", "后。", "3"})}});
    s.waitForFrameOpened();
    s.waitForLine();
    // The line is complete, so the tap takes the background row, which starts the fade and hides
    // the talk window.
    s.tapTalk();
    EXPECT_TRUE(scene.fadeInOutView->visible());
    // The last child is drawn on top, so the fade covers everything else in the scene.
    EXPECT_EQ(scene.childIndex(scene.fadeInOutView), scene.numChildren() - 1);
    EXPECT_FALSE(scene.talkPop->visible());
    s.tapTalk();  // taps during the fade are not steps
    // Frame 25 is just past the middle of the fade. The next line has been started by then, though
    // its window stays hidden until the fade ends.
    s.h.stepUntil([&] { return scene.fadeInOutView->currentFrame() == 25; });
    // The line may be short enough to be finished already, so both states are accepted.
    EXPECT_TRUE(scene.textWrite->isStart() || s.shownText() == "后。");
    EXPECT_FALSE(scene.talkPop->visible());
    s.h.stepUntil([&] { return !scene.fadeInOutView->visible(); });
    EXPECT_TRUE(scene.talkPop->visible());
    EXPECT_FALSE(scene.isChangingBackground);
    EXPECT_FALSE(scene.endBackground->visible());
    EXPECT_TRUE(scene.background->visible());
    // The row names a picture, yet none is added.
    EXPECT_EQ(scene.endImage->numChildren(), 0);
    s.waitForLine();
    EXPECT_EQ(s.shownText(), "后。");
}

TEST(LogTalkScene, AShortAbsenceResumesTheChapterALongOneReplaysItFromTheTitle) {
    using Kind = platform::SimPlatform::InputKind;
    StoryHarness s;
    // Girl 1 stands at level 3 and owes chapter 2, so an interrupted chapter can be told from a
    // finished one by whether the 2 is still there.
    auto owed = [](auto& so) {
        so.set("interceptLevelUp", platform::StoreValue::Array{0, 2, 0, 0, 0});
        so.set("meganeLevel", platform::StoreValue::Array{0, 3, 0, 0, 0});
    };
    LogTalkScene& scene = s.enter({.girl = 1, .chapter = 2, .rows = shortChapter()}, owed);
    s.passTitleCard();
    s.waitForLine();
    // The step after Deactivate lets the game notice that it is leaving before the clock jumps.
    // The jump itself runs no frames, and the three steps after Activate give the game time to
    // react.
    auto away = [&](std::int64_t ms) {
        s.h.sim.queue(Kind::Deactivate);
        s.h.step();
        s.h.sim.jump(ms);
        s.h.sim.queue(Kind::Activate);
        s.h.step(3);
    };
    away(60'000);
    // The addresses are compared, so a new scene showing the same chapter would not pass.
    ASSERT_EQ(s.scene(), &scene) << "a minute away: the chapter is where it was";
    EXPECT_EQ(s.shownText(), "第一行。");
    s.tapTalk();
    s.waitForLine();
    EXPECT_EQ(s.shownText(), "第二行。");

    // Sixteen minutes are long enough to send the player to the title, where one minute was not.
    // The old scene is gone afterwards, so the rest asks s.scene() again.
    away(16 * 60'000);
    ASSERT_TRUE(s.h.stepUntil(
        [&] { return s.h.main->sceneController->getStartClass() == "TitleScene"; }, 400));
    EXPECT_EQ(s.so().getInterceptLevelUpTalkCharaLevel(1), 2) << "the chapter is still owed";
    // The title's start button plays it again.
    s.h.stepUntil(
        [&] {
            return s.h.main->sceneController->getStartScene()
                       ->childAs<rt::MovieClip>("titleMC")
                       ->currentFrame() == 76;
        },
        400);
    s.h.tap(s.h.main->sceneController->getStartScene()->childByPath("titleMC.startButton"));
    ASSERT_TRUE(s.h.stepUntil([&] { return s.scene() != nullptr; }, 400));
    // The same chapter is back as a new one and not as a replay, since only the former can settle
    // the debt.
    EXPECT_EQ(s.scene()->selectNo, 2);
    EXPECT_FALSE(s.scene()->isLogMode);
}

}  // namespace
}  // namespace glintory::game
