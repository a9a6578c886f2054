// The opening: the skip button's rule, the rows of the balloon and their "@", one touch per row,
// the hold before the end, choosing and looking again, and what the end writes and where it leads.
#include <gtest/gtest.h>

#include <map>

#include "opening/opening_harness.h"
#include "runtime/symbol.h"

namespace glintory::game {
namespace {

using test::OpeningHarness;
using test::RoomHarness;
namespace f = op_frames;

TEST(OpeningScene, TheSkipButtonShowsOnceTheOpeningWasSeenExceptInReplayMode) {
    struct Case {
        int op;
        bool replay;
        bool shown;
    };
    const Case cases[] = {{0, false, false}, {0, true, false}, {1, false, true}, {1, true, false}};
    test::GameHarness h;
    h.start();
    for (const Case& c : cases) {
        SCOPED_TRACE("op " + std::to_string(c.op) + (c.replay ? ", replay mode" : ""));
        h.store().set("op", c.op);
        h.store().set("isReplay", c.replay);
        // The scene is created anew for each case, after the store has been set, and is checked
        // without a single step. The button's visibility must therefore be settled while the scene
        // is being built.
        auto scene = h.library->createAs<OPScene>("OPScene");
        ASSERT_NE(scene, nullptr);
        EXPECT_EQ(scene->skipButton->visible(), c.shown);
    }
}

TEST(OpeningScene, OnATallScreenTheBalloonAndTheShareButtonMoveDownAndTheSkipButtonUp) {
    struct Case {
        int width, height, shift;
    };
    // The shift is half of what the visible area has beyond 960. A 1080x1920 screen shows
    // 640x1137, which is 177 more, and half of that, 88.5, is expected as 89. For 640x1136 it is
    // exactly 88.
    for (const Case& c : {Case{640, 960, 0}, Case{1080, 1920, 89}, Case{640, 1136, 88}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        test::GameHarness h;
        h.sim.device.edit().screenWidth = c.width;
        h.sim.device.edit().screenHeight = c.height;
        h.start();
        auto scene = h.library->createAs<OPScene>("OPScene");
        ASSERT_NE(scene, nullptr);
        struct Part {
            const char* symbol;
            const char* name;
            rt::DisplayObject* object;
            int direction;
        };
        for (const Part& p : {Part{"OpAnimation", "talkPop", scene->talkPop, 1},
                              Part{"OPScene", "tweetButton", scene->tweetButton, 1},
                              Part{"OPScene", "skipButton", scene->skipButton, -1}}) {
            // The expected place is taken from the symbol's first keyframe and not written as a
            // number, so moving a part in the layout does not break the test. The lookup needs
            // that keyframe to carry a y.
            double placed = 0;
            for (const rt::LayerDef& layer : h.library->symbol(p.symbol)->layers)
                for (const rt::InstanceDef& in : layer.instances)
                    if (in.name == p.name) placed = *in.keyframes.front().y;
            EXPECT_EQ(p.object->y() - placed, p.direction * c.shift) << p.name;
        }
    }
}

TEST(OpeningScene, ARowIsWrittenWithItsFirstAtAsALineBreakAndTheChosenGirlsName) {
    OpeningHarness o;
    OPScene& s = o.fromTitle();
    const Pro& pro = *o.r.h.main->pro;
    struct Case {
        const char* what;
        TalkRow row;
        int selectNo, chosen;
        std::string text, name;
        int frame;
        bool balloonStays;
    };
    // A row holds its kind, the shared text and the speaker, then one line per girl, so girl 3's
    // own line is field 5. Her line and her name as speaker follow selectNo, while ○○ is replaced
    // from selectMeganeNo and stays when that is 0. Both ○○ and "@" are replaced at their first
    // place only. A row of kind 1 keeps the shared text even though it lists a line for girl 1.
    const Case cases[] = {
        {"two @", {"0", "甲@乙@丙", "3"}, 1, 0, "甲\r乙@丙", "", 3, true},
        {"her line as said by the one seen last",
         {"0", "嗯", "1", "一号", "二号", "三号", "四号"},
         3,
         0,
         "三号",
         pro.charaNames[3],
         1,
         true},
        {"no line of her own",
         {"0", "嗯", "1", "一号", "", "三号"},
         2,
         0,
         "嗯",
         pro.charaNames[2],
         1,
         true},
        {"the chosen girl's name",
         {"0", "是○○啊……@○○", "4"},
         2,
         2,
         "是" + pro.charaNames[2] + "啊……\r○○",
         "店员",
         4,
         true},
        {"no girl chosen yet", {"0", "○○？", "2"}, 1, 0, "○○？", "我", 2, true},
        {"the first row of the next section",
         {"1", "请看@这边", "4", "一号"},
         1,
         0,
         "请看\r这边",
         "店员",
         4,
         false},
        {"someone else", {"0", "哦", "7"}, 1, 0, "哦", pro.talkingCharaName[7], 4, true},
        {"no speaker", {"0", "……", ""}, 1, 0, "……", "", 3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        s.selectNo = c.selectNo;
        s.selectMeganeNo = c.chosen;
        // The scene is shared by the cases, so what a previous row changed is put back. Without
        // this the balloon hidden by the row of kind 1 would stay hidden for the rows after it.
        s.isStartTalk = false;
        s.talkPop->setVisible(true);
        s.currentTalkArray.reset(TalkArray::withPlaceholderFront({c.row}));
        s.setNextTalkText();
        // The rest of the row is written out at once, so the text can be compared without stepping
        // through the writing.
        s.textWrite->textAllWrite();
        EXPECT_EQ(s.meganeTalkText->text(), c.text);
        EXPECT_EQ(s.lastText, c.text);
        EXPECT_EQ(s.talkName->text(), c.name);
        EXPECT_EQ(s.talkBackground->currentFrame(), c.frame);
        EXPECT_EQ(s.talkFooter->currentFrame(), c.frame);
        EXPECT_EQ(s.talkPop->visible(), c.balloonStays);
    }
}

TEST(OpeningScene, TheShareButtonSharesTheLineInTheBalloonAndNothingWhileItIsHidden) {
    OpeningHarness o;
    OPScene& s = o.fromTitle();
    // The wait ends when a row is up and the animation takes touches again, so the tap on the
    // share button finds a line to share.
    ASSERT_TRUE(
        o.playUntil([&] { return s.op->mouseEnabled() && s.isTalk && !s.isStartTalk; }, [] {}));
    ASSERT_TRUE(s.tweetButton->visible());
    o.tap(s.tweetButton);
    const auto& shared = o.r.h.sim.share.calls;
    ASSERT_EQ(shared.size(), 1u);
    EXPECT_NE(shared[0].text.find("\n「" + s.lastText + "」\n"), std::string::npos)
        << "narration has no name: " << shared[0].text;
    s.talkPop->setVisible(false);  // as a row that opens the next section leaves it
    // The handler is called directly, so the check concerns its own rule and not whether a tap can
    // reach the button.
    s.onTweetButton();
    EXPECT_EQ(shared.size(), 1u);
}

TEST(OpeningScene, EveryRowIsShownOnceInOrderHoweverFastTheTouchesCome) {
    for (int touchEvery : {1, 5}) {
        SCOPED_TRACE("a touch every " + std::to_string(touchEvery) + " frames");
        OpeningHarness o;
        OPScene& s = o.fromTitle();
        std::vector<std::string> shown;
        for (int frame = 0; frame < 3000 && !s.isSelectingMegane; ++frame) {
            // The chapter view stops at frame 165 and needs a touch of its own to go on. Without
            // it the loop would run to its limit and no choice would be reached.
            if (s.nextStoryView->visible() && s.nextStoryView->currentFrame() == 165)
                o.tap(s.nextStoryView);
            if (frame % touchEvery == 0) o.r.h.sim.tap({320, 808});
            o.r.h.step();
            // A row stays in lastText for many frames, so a text is noted when it differs from the
            // one before. This relies on neighbouring rows having different texts. A row lost to a
            // fast touch shows up as a gap in the list.
            if (!s.lastText.empty() && (shown.empty() || shown.back() != s.lastText))
                shown.push_back(s.lastText);
        }
        ASSERT_TRUE(s.isSelectingMegane);
        std::vector<std::string> expected;
        // The loop above ends at the choice, so just the first list is expected here. The second
        // is followed in the test of choosing.
        for (const auto& row : o.r.h.main->pro->openingText.slots())
            if (row) expected.push_back(firstAtAsLineBreak(rowField(*row, 1)));
        EXPECT_EQ(shown, expected);
    }
}

TEST(OpeningScene, TheHoldAddsTwelveTwoFramePassesWhateverTheTouches) {
    for (bool touching : {false, true}) {
        SCOPED_TRACE(touching ? "touched every frame" : "untouched");
        OpeningHarness o;
        OPScene& s = o.fromTitle();
        o.r.h.stepUntil([&] { return !s.nextStoryView->visible(); }, 400);
        s.op->gotoAndPlay(f::HOLD - 6);
        // The count starts at -1 because the first visit to HOLD - 2 is the way in. With 12 passes
        // the frame is seen 13 times, which gives 12.
        int ticks = 0, holds = -1;  // the way in passes the frame held back to once
        while (s.op->currentFrame() != f::LAST && ticks < 200) {
            if (touching) o.r.h.sim.tap({320, 480});
            o.r.h.step();
            ++ticks;
            holds += s.op->currentFrame() == f::HOLD - 2;
        }
        // From HOLD - 6 to LAST the plain way takes LAST - HOLD + 6 frames. Each pass goes over
        // two frames again, so 12 passes add 24, touched or not.
        EXPECT_EQ(ticks, (f::LAST - f::HOLD + 6) + 2 * OPScene::HOLD_PASSES);
        EXPECT_EQ(holds, OPScene::HOLD_PASSES);
        EXPECT_EQ(s.opDelayCount, OPScene::HOLD_PASSES);
        o.r.h.step(3);
        EXPECT_EQ(s.op->currentFrame(), f::LAST) << "it waits at the last frame";
        EXPECT_FALSE(s.isEnd);
    }
}

TEST(OpeningChoosing, ClosingTheProfilePresentsTheGlassesAgainAndHerLinesFollowTheOneChosen) {
    OpeningHarness o;
    OPScene& s = o.fromTitle();
    // The flag alone is not enough: the animation must also have come to rest at the landing frame
    // before the glasses are tapped.
    auto choosingStarts = [&] {
        return s.isSelectingMegane && !s.op->isPlaying() && s.op->currentFrame() == f::LANDING;
    };
    ASSERT_TRUE(o.playUntil(choosingStarts, [] {}));
    for (rt::MovieClip* m : s.megane)
        EXPECT_TRUE(m->visible());
    o.tap(s.megane[2]);
    // The array counts from 0 and the girls from 1, so the glasses at index 2 are girl 3. The
    // profile texts and the picture frames below use the same 3.
    EXPECT_EQ(s.selectNo, 3);
    for (rt::MovieClip* m : s.megane)
        EXPECT_FALSE(m->visible()) << "the glasses leave room for her profile";
    // The profile opens up to frame 10, where it stops and starts to take touches. A tap on the
    // close button before that would be lost.
    o.r.h.stepUntil([&] { return s.meganeProfilePop->currentFrame() == 10; });
    MeganeProfileView& view = *s.meganeProfileView;
    EXPECT_EQ(view.charaName->currentFrame(), 3);
    EXPECT_EQ(view.charaImage->currentFrame(), 3);
    EXPECT_TRUE(view.charaSecret->visible());
    EXPECT_FALSE(view.girlImage->visible());
    EXPECT_EQ(view.detailText->text(), firstAtAsLineBreak(o.r.h.main->pro->meganeProfiles[3]));

    o.tap(view.closeButton);
    // The view leaves the queue on the last frame of the closing animation, and the scene goes on
    // just after it. The one further step lets the opening move on from the frame it was sent back
    // to.
    o.r.h.stepUntil([&] { return s.popupView->viewQueue.empty(); });
    o.r.h.step();
    EXPECT_EQ(s.op->currentFrame(), f::PRESENTATION + 1) << "the glasses are presented again";
    // Looking at a profile sets selectNo but chooses nobody: selectMeganeNo stays 0 until a girl
    // is confirmed.
    EXPECT_EQ(s.selectMeganeNo, 0);
    EXPECT_FALSE(s.megane[0]->visible());

    std::vector<std::string> shown;
    bool done = o.playUntil(
        [&] {
            // The condition doubles as the recorder, as it is asked again while the opening plays.
            // It notes a text when it changes, and then reports whether the last frame has been
            // reached.
            if (!s.lastText.empty() && (shown.empty() || shown.back() != s.lastText))
                shown.push_back(s.lastText);
            return s.op->currentFrame() == f::LAST;
        },
        o.choosing(2));
    ASSERT_TRUE(done);
    EXPECT_EQ(s.selectMeganeNo, 2);
    auto* portrait = s.selectMegane->childAs<rt::DisplayObjectContainer>("image");
    ASSERT_EQ(portrait->numChildren(), 1);
    auto* clip = dynamic_cast<rt::MovieClip*>(portrait->childAt(0));
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->symbol()->name, "OpChara2");
    // The second list, with girl 2's own line where the row has one.
    std::vector<std::string> expected;
    const Pro& pro = *o.r.h.main->pro;
    for (const auto& row : pro.openingText2.slots()) {
        if (!row) continue;
        std::string text = rowField(*row, 1);
        // Girl 2's own line is field 4. It replaces the shared text in rows of kind 0 when it is
        // not empty, so a row that opens a section keeps the shared text.
        if (rowField(*row, 0) == "0" && !rowField(*row, 4).empty()) text = rowField(*row, 4);
        expected.push_back(op_rules::withGirlName(firstAtAsLineBreak(text), pro.charaNames[2]));
    }
    // Lines noted before the second list may come first in shown, so its tail is compared. The
    // ASSERT keeps end() - expected.size() inside the vector.
    ASSERT_GE(shown.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(shown.end() - expected.size(), shown.end()), expected);
}

/// The store's keys and values, to tell what a run wrote.
std::map<std::string, platform::StoreValue> snapshot(platform::KeyValueStore& store) {
    // Comparing two such maps reveals added and removed keys as well as changed values.
    std::map<std::string, platform::StoreValue> out;
    for (const std::string& key : store.keys())
        out[key] = *store.get(key);
    return out;
}

TEST(OpeningEnd, ANewStartResetsTheChosenGirlAndPlaysHerFirstChapter) {
    struct Case {
        const char* what;
        bool overRoom;
        int girl;
    };
    // Over the room in replay mode: her route has ended, and girl 1 was human at level 7.
    const Case cases[] = {{"the first start, from the title", false, 3},
                          {"watched again once a route has ended", true, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OpeningHarness o;
        OPScene& s =
            c.overRoom
                ? o.overRoom(
                      RoomHarness::save(1, 7, 100, true),
                      [](platform::KeyValueStore& so) {
                          so.set("isReplay", true);
                          // The array is indexed by girl number, so girl 4, the one chosen in this
                          // case, begins with 9 points of experience. Finding 0 at the end proves
                          // a reset, where an empty save would prove nothing.
                          so.set("meganeExperience", platform::StoreValue::Array{0, 0, 0, 0, 9});
                      })
                : o.fromTitle();
        ASSERT_TRUE(o.playUntil([&] { return s.isEnd; }, o.choosing(c.girl)));
        SharedObjectManager& so = *o.r.h.main->soManager;
        EXPECT_EQ(so.getOp(), 1);
        EXPECT_FALSE(so.getReplay());
        EXPECT_FALSE(so.getIsHuman());
        EXPECT_EQ(so.getSelectCharaNo(), c.girl);
        EXPECT_EQ(so.getMeganeLevel(c.girl), 2);
        EXPECT_EQ(so.getMeganeExperience(c.girl), 0);
        EXPECT_EQ(so.getMeganeEmotion(c.girl), 15);
        EXPECT_EQ(so.getMeganeDust(c.girl), 0);
        EXPECT_TRUE(so.getGotStory(c.girl, 1));
        EXPECT_FALSE(so.getGotStory(c.girl, 8));
        EXPECT_TRUE(so.getNewStory());
        const Pro& pro = *o.r.h.main->pro;
        EXPECT_EQ(pro.selectLogCharaNo, c.girl);
        EXPECT_EQ(pro.selectLogStoryNo, 1);
        EXPECT_FALSE(pro.selectHuman);
        EXPECT_FALSE(pro.isLogMode);
        SceneController& sc = *o.r.h.main->sceneController;
        EXPECT_EQ(sc.targetClass, "LogTalkScene");
        // Compare the test below, where the same scene ends with changeDiv 2 because the room is
        // kept.
        EXPECT_EQ(sc.changeDiv, 0) << "a new start replaces the old room, if any";
        EXPECT_EQ(o.r.h.main->so->hasPendingChanges(), false) << "all of it is saved";
    }
}

TEST(OpeningEnd, WatchedAgainFromTheRoomItWritesNothingAndGivesTheRoomBack) {
    struct Case {
        const char* what;
        bool skip;
    };
    const Case cases[] = {{"to its end, choosing another girl", false}, {"skipped", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OpeningHarness o;
        OPScene& s = o.overRoom(RoomHarness::save(2, 3, 5));
        // The snapshot is taken once the opening is already up, so what setting up the room and
        // the scene stored does not count as a change.
        auto before = snapshot(o.r.h.store());
        ASSERT_TRUE(s.skipButton->visible());
        if (c.skip) {
            o.r.h.step(30);
            o.tap(s.skipButton);
        }
        // The skipped run goes through the same wait, since the tap on the button need not end the
        // scene in the same step. Girl 4 is picked on purpose: the room at the end must still
        // belong to girl 2.
        ASSERT_TRUE(o.playUntil([&] { return s.isEnd; }, o.choosing(4)));
        EXPECT_EQ(snapshot(o.r.h.store()), before);
        SceneController& sc = *o.r.h.main->sceneController;
        EXPECT_EQ(sc.targetClass, "TraningScene");
        EXPECT_EQ(sc.changeDiv, 2) << "a return to the waiting room";
        o.r.h.stepUntil([&] { return o.r.room() != nullptr; });
        EXPECT_EQ(o.r.room()->charaNo, 2);
    }
}

}  // namespace
}  // namespace glintory::game
