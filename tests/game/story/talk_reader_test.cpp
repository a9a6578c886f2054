// Skip, auto-advance and read aloud in the story player's talk window, on the sim backends: where
// skipping stops, that a new start keeps what was read, the auto pause and the choice it never
// answers, and what the voice is asked to say.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/common/reading_comforts.h"
#include "game/common/talk_reader.h"
#include "game/glasses_change/megane_change_scene.h"
#include "game/opening/megane_profile_view.h"
#include "runtime/key_input.h"
#include "story/story_harness.h"

namespace glintory::game {
namespace {

using test::row;
using test::StoryHarness;

/// A small picture (which opens the talk window), five lines, a choice, a sixth line.
RowList chapterWithChoice() {
    return {row({"9", "StoryPhotoMat", "0"}),
            row({"0", "一。", "3"}),
            row({"0", "二。", "1"}),
            row({"0", "三。", "3"}),
            row({"0", "四。", "1"}),
            row({"0", "五。", "3"}),
            row({"1", "问？", "1", "甲", "乙", "丙", "1", "2", "3"}),
            row({"0", "六。", "3"})};
}

/// A small picture, four lines and the end.
RowList chapterOfLines() {
    return {row({"9", "StoryPhotoMat", "0"}), row({"0", "一。", "3"}), row({"0", "二。", "1"}),
            row({"0", "三。", "3"}), row({"0", "四。", "1"})};
}

/// Reads the chapter's first `lines` lines (the choice counts as one), then starts the game
/// again and enters the chapter anew, its first line written; the store of lines seen is kept
/// beside the save, and the harness keeps its stores over a restart.
LogTalkScene& readThenEnterAgain(StoryHarness& s, const RowList& rows, int lines,
                                 const ReadingSettings& settings = {}) {
    if (lines > 0) {
        s.enter({.rows = rows});
        s.passTitleCard();
        s.waitForLine();
        for (int i = 1; i < lines; ++i) {
            s.tapTalk();
            s.waitForLine();
        }
        s.h.stop();
    }
    s.enter({.rows = rows});
    s.h.main->reading->change(settings);
    s.passTitleCard();
    s.waitForLine();
    return *s.scene();
}

/// Steps while the reader skips; false when it still skips after `limit` frames.
bool skipUntilStopped(StoryHarness& s, int limit = 200) {
    return s.h.stepUntil([&] { return !s.scene() || !s.scene()->reader->skipping(); }, limit);
}

TEST(TalkReader, SkipStopsAtTheFirstUnseenLineAtAChoiceAndAtTheChaptersEnd) {
    struct Case {
        const char* name;
        RowList rows;
        int readBefore;
        bool skipUnseen;
        std::string stopsOn;  ///< the text on show once skipping has stopped; "" the end
    };
    const Case cases[] = {
        {"two lines read", chapterWithChoice(), 2, false, "三。"},
        {"nothing read", chapterWithChoice(), 0, false, "二。"},
        {"read to the choice", chapterWithChoice(), 6, false, "问？"},
        {"read past the choice", chapterWithChoice(), 7, false, "问？"},
        {"unseen lines skipped too", chapterWithChoice(), 0, true, "问？"},
        {"every line read", chapterOfLines(), 4, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StoryHarness s;
        ReadingSettings settings;
        settings.skipUnseen = c.skipUnseen;
        LogTalkScene& scene = readThenEnterAgain(s, c.rows, c.readBefore, settings);
        ASSERT_EQ(s.shownText(), "一。");
        scene.reader->toggleSkip();
        ASSERT_TRUE(skipUntilStopped(s));
        if (c.stopsOn.empty()) {
            EXPECT_TRUE(scene.fadeInOutView->visible()) << "the chapter's end";
            continue;
        }
        s.waitForLine();
        EXPECT_EQ(s.shownText(), c.stopsOn);
        EXPECT_EQ(scene.selectPop->visible(), c.stopsOn == "问？");
        s.h.step(100);
        EXPECT_EQ(s.shownText(), c.stopsOn) << "nothing moves on by itself";
    }
}

TEST(TalkReader, HoldingSkipStopsLikeTheButtonAndSkipsAgainOnlyOnceHeldAnew) {
    StoryHarness s;
    LogTalkScene& scene = readThenEnterAgain(s, chapterWithChoice(), 2);
    scene.reader->holdSkip(true);
    ASSERT_TRUE(skipUntilStopped(s));
    s.waitForLine();
    EXPECT_EQ(s.shownText(), "三。");
    s.tapTalk();
    s.waitForLine();
    s.h.step(10);
    EXPECT_EQ(s.shownText(), "四。") << "still held: the stop holds";
    scene.reader->holdSkip(false);
    scene.reader->holdSkip(true);
    EXPECT_TRUE(scene.reader->skipping());
    ASSERT_TRUE(skipUntilStopped(s));
    s.waitForLine();
    EXPECT_EQ(s.shownText(), "五。") << "the next unseen line";
}

TEST(TalkReader, HeldCtrlOrRightShoulderSkipsReadLinesAndStopsAtTheFirstUnseenOneOrAChoice) {
    struct Case {
        rt::Key key;
        int readBefore;
        std::string stopsOn;
    };
    for (const Case& c :
         {Case{rt::Key::Ctrl, 4, "五。"}, Case{rt::Key::PadRightShoulder, 2, "三。"},
          Case{rt::Key::Ctrl, 7, "问？"}}) {
        SCOPED_TRACE(c.stopsOn);
        StoryHarness s;
        LogTalkScene& scene = readThenEnterAgain(s, chapterWithChoice(), c.readBefore);
        s.h.sim.queueKey({c.key}, true);
        s.h.step();
        EXPECT_TRUE(scene.reader->skipping() || s.shownText() == c.stopsOn);
        EXPECT_EQ(scene.reader->skipButton()->currentFrame(), scene.reader->skipping() ? 2 : 1);
        ASSERT_TRUE(skipUntilStopped(s));
        s.waitForLine();
        EXPECT_EQ(s.shownText(), c.stopsOn);
        EXPECT_EQ(scene.reader->skipButton()->currentFrame(), 1) << "the button goes dark";
        s.h.step(60);
        EXPECT_EQ(s.shownText(), c.stopsOn) << "still held, nothing moves on";
        s.h.sim.queueKey({c.key}, false);
        s.h.step();
    }
}

TEST(TalkReader, LettingGoOfCtrlStopsSkippingWhereItIs) {
    StoryHarness s;
    LogTalkScene& scene = readThenEnterAgain(s, chapterWithChoice(), 7);
    s.h.sim.queueKey({rt::Key::Ctrl}, true);
    s.h.step(2);
    ASSERT_TRUE(scene.reader->skipping());
    s.h.sim.queueKey({rt::Key::Ctrl}, false);
    s.h.step();
    EXPECT_FALSE(scene.reader->skipping());
    s.waitForLine();
    const std::string stopped = s.shownText();
    EXPECT_NE(stopped, "问？");
    EXPECT_NE(stopped, "一。");
    s.h.step(60);
    EXPECT_EQ(s.shownText(), stopped);
    // Either key keeps skipping while the other is still held.
    s.h.sim.queueKey({rt::Key::Ctrl}, true);
    s.h.sim.queueKey({rt::Key::PadRightShoulder}, true);
    s.h.sim.queueKey({rt::Key::Ctrl}, false);
    s.h.step();
    EXPECT_TRUE(scene.reader->skipping());
    s.h.sim.queueKey({rt::Key::PadRightShoulder}, false);
    s.h.step();
    EXPECT_FALSE(scene.reader->skipping());
}

TEST(TalkReader, ANewStartOfTheGirlKeepsTheLinesSeen) {
    StoryHarness s;
    // Her first chapter as shipped, read to its end at once-a-line speed.
    s.enter({.girl = 1, .chapter = 1});
    ReadingSettings instant;
    instant.textSpeed = ReadingSettings::kTextSpeeds;
    s.h.main->reading->change(instant);
    s.passTitleCard();
    ASSERT_TRUE(s.playUntil([&] { return s.scene() == nullptr; }));
    ASSERT_TRUE(s.h.stepUntil([&] { return s.h.main->sceneController->is_start; }, 400));
    // A new start of the same girl from the glasses change plays the chapter again.
    s.h.main->sceneController->toScene("MeganeChangeScene");
    ASSERT_TRUE(s.h.stepUntil(
        [&] {
            return s.h.main->sceneController->is_start &&
                   dynamic_cast<MeganeChangeScene*>(s.h.main->sceneController->getStartScene());
        },
        400));
    s.h.step(40);
    auto& change = dynamic_cast<MeganeChangeScene&>(*s.h.main->sceneController->getStartScene());
    s.h.tap(change.charaButton[1]);
    s.h.step(12);
    s.h.tap(change.meganeProfileView->desideButton);
    ASSERT_TRUE(s.h.stepUntil([&] { return s.scene() != nullptr; }, 400));
    s.passTitleCard();
    s.waitForLine();
    LogTalkScene& scene = *s.scene();
    scene.reader->toggleSkip();
    int lines = 0;
    std::string last;
    ASSERT_TRUE(s.h.stepUntil(
        [&] {
            if (s.shownText() != last) ++lines, last = s.shownText();
            return !scene.reader->skipping();
        },
        2000));
    EXPECT_TRUE(scene.fadeInOutView->visible()) << "skipped to the end after " << lines << " lines";
    EXPECT_GT(lines, 10);
}

TEST(TalkReader, AutoAdvanceWaitsThePauseOfEachLineAndNeverAnswersAChoice) {
    StoryHarness s;
    s.enter({.rows = chapterWithChoice()});
    s.h.main->reading->autoAdvance = true;
    s.passTitleCard();
    LogTalkScene& scene = *s.scene();
    const ReadingSettings& settings = s.h.main->reading->settings();
    std::vector<std::string> shown;
    int writtenAt = -1;
    for (int frame = 0; frame < 1200 && !scene.selectPop->visible(); ++frame) {
        std::size_t row = scene.currentTalkArray.frontIndex();
        std::string text = s.shownText();
        s.h.step();
        if (writtenAt < 0 && !text.empty() && !scene.textWrite->isStart()) writtenAt = frame;
        if (scene.currentTalkArray.frontIndex() != row && writtenAt >= 0) {
            // The line stood written for its pause, then the next step came (the first one
            // waits for the talk window to have opened, too).
            shown.push_back(text);
            if (shown.size() > 1) {
                EXPECT_EQ(frame - writtenAt, settings.autoPauseFrames(2)) << text;
            }
            writtenAt = -1;
        }
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"一。", "二。", "三。", "四。", "五。"}));
    ASSERT_TRUE(scene.selectPop->visible());
    s.h.step(400);
    EXPECT_TRUE(scene.selectPop->visible()) << "a choice waits for the player";
    EXPECT_EQ(s.shownText(), "问？");
}

TEST(TalkReader, TheWindowsButtonsToggleAndLightWithoutTakingAStep) {
    StoryHarness s;
    LogTalkScene& scene = readThenEnterAgain(s, chapterOfLines(), 0);
    rt::MovieClip* autoButton = scene.reader->autoButton();
    ASSERT_TRUE(autoButton && scene.reader->skipButton());
    EXPECT_EQ(autoButton->currentFrame(), 1);
    s.h.tap(autoButton);
    s.h.step();
    EXPECT_TRUE(scene.reader->autoAdvancing());
    EXPECT_EQ(autoButton->currentFrame(), 2);
    EXPECT_EQ(s.shownText(), "一。") << "the tap stayed with the button";
    s.h.tap(scene.reader->skipButton());
    s.h.step();
    EXPECT_EQ(scene.reader->skipButton()->currentFrame(), 1) << "stopped at once: two is unseen";
    s.waitForLine();
    EXPECT_EQ(s.shownText(), "二。");
}

TEST(TalkReader, ReadAloudSaysEachLineWithItsSpeakerOnceAndIsCutOffBySkipping) {
    StoryHarness s;
    s.enter({.rows = chapterOfLines()});
    ReadingSettings aloud;
    aloud.readAloud = true;
    s.h.main->reading->change(aloud);
    s.passTitleCard();
    s.waitForLine();
    platform::SimSpeech& voice = s.h.sim.speech;
    ASSERT_EQ(voice.spoken.size(), 1u);
    EXPECT_TRUE(voice.speaking());
    s.h.step(60);
    EXPECT_FALSE(voice.speaking()) << "two characters said";
    s.tapTalk();
    s.waitForLine();
    const std::string name = s.scene()->talkName->text();
    s.tapTalk();  // the second line is cut off at once
    s.waitForLine();
    s.h.step(2);
    EXPECT_EQ(voice.cancels, 1);
    s.scene()->reader->toggleSkip();  // three is on show, four unseen
    ASSERT_TRUE(skipUntilStopped(s));
    EXPECT_EQ(voice.cancels, 2) << "the line being said stops when skipped";
    ASSERT_EQ(voice.spoken.size(), 4u);
    EXPECT_EQ(voice.spoken[0], "一。") << "narration has no name";
    ASSERT_FALSE(name.empty());
    EXPECT_EQ(voice.spoken[1], name + "：二。");
    EXPECT_EQ(voice.spoken[2], "三。");
    EXPECT_EQ(voice.spoken[3], name + "：四。") << "the line skipping stopped on";
}

TEST(TalkReader, ReadAloudStaysOffWithoutASpeechService) {
    StoryHarness s;
    s.h.sim.speech.present = false;
    s.enter({.rows = chapterOfLines()});
    ReadingSettings aloud;
    aloud.readAloud = true;
    s.h.main->reading->change(aloud);
    EXPECT_FALSE(s.h.main->reading->speechAvailable());
    EXPECT_FALSE(s.h.main->reading->settings().readAloud);
    EXPECT_EQ(s.h.sim.settings.values["read_aloud"], "false");
}

}  // namespace
}  // namespace glintory::game
