// Talking in the room: the talk button and its countdown, the first line of a room talk, taps
// while a line is written, every kind of row, the choice with its grade and award, the order of
// the three talks and their counter, the fourth girl's silent talk and sharing a line.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/chara_motion_status.h"
#include "game/common/my_util.h"
#include "game/common/text_write.h"
#include "game/lib/pro.h"
#include "game/room/room_rules.h"
#include "game/room/talk_result_view.h"
#include "room/room_harness.h"

namespace glintory::game {
namespace {

using test::plays;
using test::RoomHarness;

/// The text as written, without the breaks the writer wraps by.
std::string unwrapped(std::string s) {
    // Only '\r' is taken out. A '\n' stays and still counts as part of the text when lines are
    // compared.
    s.erase(std::remove(s.begin(), s.end(), '\r'), s.end());
    return s;
}

// Makes a row from plain strings. The first field is the row's kind; in a spoken row, kind 0, the
// second is the line and the third tells who speaks.
TalkRow row(std::initializer_list<const char*> fields) {
    return TalkRow(fields.begin(), fields.end());
}

// While the countdown runs, the button answers with the refusing sound and opens no talk. When the
// time is over, the clock disappears and the room allows talking again, without any touch.
TEST(RoomTalk, TheCountdownHoldsTheButtonAndReadsHoursMinutesSeconds) {
    RoomHarness r;
    TraningScene& room = r.enter(RoomHarness::save(1, 2, 0));
    r.so().setTalkIntervalTime(75);
    room.isTalkTime = false;
    r.h.step();
    auto* clock = room.talkIntervalTimeAnime->childAs<rt::TextField>("body.timeText");
    EXPECT_TRUE(room.talkIntervalTimeAnime->visible());
    EXPECT_EQ(clock->text(), "00:01:15");
    r.h.sim.audio.clearRecords();
    room.onTalkButton();
    EXPECT_FALSE(room.talkPop->visible());
    EXPECT_EQ(plays(r.h.sim.audio, "NGSound"), 1);
    // Moves the simulated clock on by 75,000 milliseconds, the whole 75 seconds of the interval.
    // The step after it is needed, as the room notices the end while it is being stepped.
    r.h.sim.jump(75'000);
    r.h.step();
    EXPECT_TRUE(room.isTalkTime);
    EXPECT_FALSE(room.talkIntervalTimeAnime->visible());
}

TEST(RoomTalk, ATalkOpensOnItsThirdRowAndATapWhileWritingOnlyCompletesTheLine) {
    RoomHarness r;
    TraningScene& room = r.enter(RoomHarness::save(1, 2, 0));
    // Fixes which talk comes next, since the order is otherwise drawn at random and the expected
    // line could not be looked up.
    room.talkRandom = {1};
    room.onTalkButton();
    const RowList& segment = r.h.main->pro->normalTalks[1][1][2][0];
    // The expected line goes through the same line-break conversion as the shown one, and then
    // loses its '\r' too, so both sides are compared in the same form.
    std::string first = firstAtAsLineBreak(rowField(segment[2], 1));
    first.erase(std::remove(first.begin(), first.end(), '\r'), first.end());
    // Two steps are enough for the writing to begin and too few for it to end, which is the state
    // the first tap is meant for.
    r.h.step(2);
    ASSERT_TRUE(room.textWrite->isStart());
    EXPECT_LT(unwrapped(room.meganeTalkText->text()).size(), first.size());
    r.h.sim.audio.clearRecords();
    // The address of the current row marks the place in the talk. The first tap must leave it
    // unchanged, complete the line and make no sound; only the second moves on, with a click.
    const TalkRow* shown = room.currentTalkArray.current();
    room.onTalkPop();
    EXPECT_EQ(unwrapped(room.meganeTalkText->text()), first);
    EXPECT_EQ(room.currentTalkArray.current(), shown);
    EXPECT_EQ(plays(r.h.sim.audio, "ClickSound"), 0);
    room.onTalkPop();
    EXPECT_EQ(plays(r.h.sim.audio, "ClickSound"), 1);
    EXPECT_NE(room.currentTalkArray.current(), shown);
    EXPECT_EQ(room.talkName->text(), room.charaName);
}

// One made-up talk passes through the row kinds in order. Rows without a line of their own are
// worked off at once, until a line has to be read or a fade has to be waited for, so a single call
// or tap can run through several rows.
TEST(RoomTalk, EveryKindOfRowDoesItsPart) {
    RoomHarness r;
    TraningScene& room = r.enter(RoomHarness::save(1, 2, 0));
    TalkArray rows = TalkArray::of({
        row({"0"}),
        row({"3", "heart"}),
        row({"4", "park"}),
        row({"5", "CLOSE"}),
        row({"9", "KohalSImage1-1-1"}),
        row({"next"}),
        row({"0", "不显示", "1", "显示这一行"}),
        row({"6", "quake"}),
        row({"2", "WhiteBG"}),
        row({"0", "黑幕之后", "3"}),
        row({"7", "Heart1"}),
        row({"0", "换人之后", "2"}),
        row({"8", "TrainBG"}),
        row({"0", "finish", "1"}),
        row({"0", "不会出现", "1"}),
    });
    r.h.sim.audio.clearRecords();
    // This one call runs from the first row to the first line shown: the sound, the music, the
    // face and the rest take effect before anything is tapped. The row it stops at has two texts,
    // and the one in its fourth field is shown.
    room.startVariableTalk(rows);
    EXPECT_EQ(plays(r.h.sim.audio, "HeartSE"), 1);
    EXPECT_EQ(plays(r.h.sim.audio, "ParkBGM"), 1);
    EXPECT_EQ(room.chara->currentFrame(), CharaMotionStatus::CLOSE);
    room.textWrite->textAllWrite();
    EXPECT_EQ(unwrapped(room.meganeTalkText->text()), "显示这一行");
    // The box shakes; a background row waits for the black fade's midpoint, then the talk
    // goes on.
    room.onTalkPop();
    EXPECT_EQ(room.talkPop->currentLabel(), "quake");
    EXPECT_TRUE(room.isChangingBackground);
    EXPECT_TRUE(room.fadeInOutView->visible());
    // The exact midpoint of the black fade: after 21 steps the change is still going on, and the
    // 22nd ends it and brings the next line.
    r.h.step(21);
    EXPECT_TRUE(room.isChangingBackground);
    r.h.step();
    EXPECT_FALSE(room.isChangingBackground);
    ASSERT_NE(room.background->childAt(0), nullptr);
    EXPECT_EQ(room.talkName->text(), "");  // narration has no name
    room.textWrite->textAllWrite();
    EXPECT_EQ(unwrapped(room.meganeTalkText->text()), "黑幕之后");
    // A character swap under the white fade: the swap at its midpoint, the talk at its end.
    r.h.step(40);
    room.onTalkPop();
    EXPECT_TRUE(room.whiteFadeInOutView->visible());
    // After 32 steps the swap has hidden the girl and her bag behind the white. The fade is gone
    // only after 42 more, 74 in all, and then the next speaker has the name and the line.
    r.h.step(32);
    EXPECT_FALSE(room.chara->visible());
    EXPECT_FALSE(room.bag->visible());
    r.h.step(42);
    EXPECT_FALSE(room.whiteFadeInOutView->visible());
    room.textWrite->textAllWrite();
    EXPECT_EQ(unwrapped(room.meganeTalkText->text()), "换人之后");
    EXPECT_EQ(room.talkName->text(), r.h.main->pro->talkingCharaName[2]);
    // A background under white: the room's picture, with neither furniture nor girl.
    room.onTalkPop();
    // After 17 steps the picture has changed and the girl is hidden, but the talk box is still
    // there. It goes only after the remaining 43, when the row "finish" has been reached, so the
    // row after that one is not shown.
    r.h.step(17);
    EXPECT_FALSE(room.charaAnime->visible());
    EXPECT_TRUE(room.talkPop->visible());
    r.h.step(43);
    // "finish" ends the talk unshown; a ready-made talk only brings the footer back.
    EXPECT_FALSE(room.talkPop->visible());
    EXPECT_EQ(room.talkingStatus, "normal");
    EXPECT_TRUE(room.cleanerAria->visible());
}

// A fresh room for each of the three answers, as an answer changes the experience and the talk.
// The expected grade comes from the same rule that the rules test checks, so this test covers the
// way from the choice to the saved points and the result popup.
TEST(RoomTalk, AnAnswerIsGradedAndAwardedAndTheResultShowsIt) {
    for (int answer = 1; answer <= 3; ++answer) {
        RoomHarness r;
        TraningScene& room = r.enter(RoomHarness::save(1, 3, 2));
        room.talkRandom = {0};
        room.onTalkButton();
        // Each round completes a line and taps on. The limit of 40 makes a talk without a choice
        // fail at the assertion below instead of running for ever.
        for (int i = 0; i < 40 && !room.selectPop->visible(); ++i) {
            room.textWrite->textAllWrite();
            room.onTalkPop();
        }
        ASSERT_TRUE(room.selectPop->visible());
        // Copied before the answer is given, so the expected award doesn't depend on what onSelect
        // does to the room's own list. Index 0 is filler, hence four entries for three answers.
        std::vector<int> values = room.selectExValue;
        ASSERT_EQ(values.size(), 4u);
        // The talk box takes no taps while the choice is open, so a touch can't carry the talk
        // past an unanswered question.
        EXPECT_FALSE(room.talkPop->mouseEnabled());
        r.h.step(12);
        room.onSelect(answer);
        // The level's base plus the value of the answer. The award is added to the 2 points of the
        // save: an answer worth 3 in all would leave 5.
        int award = Pro::TALK_EX[3] + values[answer];
        int grade = room_rules::gradeAnswer(values, answer, false).status;
        EXPECT_EQ(room.bonusStatus, grade);
        r.h.step(36);  // the answer's animation ends and awards
        EXPECT_FALSE(room.selectPop->visible());
        EXPECT_EQ(r.experience(), 2 + award) << "answer " << answer;
        EXPECT_EQ(room.upValue, award);
        for (int i = 0; i < 40 && room.talkPop->visible(); ++i) {
            room.textWrite->textAllWrite();
            room.onTalkPop();
        }
        ASSERT_TRUE(room.talkResultPop->visible());
        // The result is written in full-width characters, so the digits of the award are converted
        // before the comparison.
        EXPECT_EQ(room.talkResultView->processValueText->text(),
                  "＋" + MyUtil::Han2Zen(std::to_string(award)) + "ｐｔ");
        EXPECT_EQ(room.talkResultView->bonusStatus, grade);
        EXPECT_TRUE(room.isSettingTalkInterval);
    }
}

// Starts and finishes each talk directly, without reading its rows, since only the order and the
// counter matter here. Both forms of the second girl are run, because each keeps its own record.
TEST(RoomTalk, TheThreeTalksComeInASavedOrderAndTheCounterCountsTheirSlot) {
    for (bool human : {false, true}) {
        RoomHarness r;
        TraningScene& room = r.enter(RoomHarness::save(2, 4, 0, human));
        // The counter's frame is one more than the number of talks seen: 1 for none, 4 for three.
        auto* counter = room.talkButton->childAs<rt::MovieClip>("body.talkCount");
        EXPECT_EQ(counter->currentFrame(), 1);
        std::vector<int> seen;
        for (int talk = 1; talk <= 3; ++talk) {
            room.startTalkText();
            room.finishTalkText();
            EXPECT_EQ(counter->currentFrame(), talk + 1);
            // The rest of the order is saved after every talk, so it must match the list the room
            // holds.
            EXPECT_EQ(r.so().getRandomArray().values(), room.talkRandom);
        }
        // The record of the human form lies four places after that of the first form, so the
        // second girl uses 2 and 6. The value 7 has three bits set, one for each talk, and the
        // other form's record must stay 0.
        int slot = human ? 6 : 2;
        EXPECT_EQ(r.so().getTalkCollection(slot, 4), 7) << (human ? "human" : "glasses");
        EXPECT_EQ(r.so().getTalkCollection(human ? 2 : 6, 4), 0);
        EXPECT_TRUE(room.talkRandom.empty());
        // The fourth start finds the list empty, draws a new order of three and takes one from it,
        // so two are left. The counter stays at 4, as the talks already seen still count.
        room.startTalkText();  // a new order begins
        EXPECT_EQ(room.talkRandom.size(), 2u);
        EXPECT_EQ(counter->currentFrame(), 4);
    }
}

// This talk has no choice to carry the award, so the points come when it ends: 10 + 5 = 15. The
// loop checks before each tap that no choice has appeared, and stops after 60 rounds at most.
TEST(RoomTalk, TheFourthGirlsSilentTalkAtLevelSixAwardsFiveAtItsEnd) {
    RoomHarness r;
    TraningScene& room = r.enter(RoomHarness::save(4, 6, 10));
    room.onTalkButton();
    for (int i = 0; i < 60 && room.talkPop->visible(); ++i) {
        EXPECT_FALSE(room.selectPop->visible());
        room.textWrite->textAllWrite();
        room.onTalkPop();
    }
    EXPECT_EQ(r.experience(), 15);
    EXPECT_TRUE(room.talkResultPop->visible());
}

TEST(RoomTalk, ALineIsSharedWithTheSpeakersName) {
    RoomHarness r;
    TraningScene& room = r.enter(RoomHarness::save(3, 2, 0));
    // A reference and not a copy, so the calls made later in the test are seen through it.
    const auto& shared = r.h.sim.share.calls;
    room.onTweetButtonWithText();
    EXPECT_TRUE(shared.empty()) << "no talk, nothing to share";
    room.startVariableTalk(TalkArray::of({row({"0"}), row({"0", "我们一起去吧", "1"})}));
    room.onTweetButtonWithText();
    ASSERT_EQ(shared.size(), 1u);
    // The shared text has the speaker's name followed by the line in corner brackets, on a row of
    // its own; the line breaks on both sides are part of the check.
    EXPECT_NE(shared[0].text.find("\n" + room.charaName + "「我们一起去吧」\n"), std::string::npos)
        << shared[0].text;
}

}  // namespace
}  // namespace glintory::game
