// The dream at a level's half mark: its texts and picture by level, the notice when ads are live,
// the room standing still while it plays, the during text cut by the picture's end or freezing
// it, the second girl's polite murmurs, the room's return, and a white fade of a talk that is
// not the dream's while a dream is pending.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/common/text_write.h"
#include "game/lib/dream_murmurs.h"
#include "game/lib/pro.h"
#include "game/lib/sound_master.h"
#include "game/popup_view.h"
#include "game/room/level_mater.h"
#include "game/room/moya.h"
#include "game/room/room_rules.h"
#include "game/system/ad.h"
#include "game/system/ad_manager.h"
#include "room/room_harness.h"
#include "runtime/symbol.h"

namespace glintory::game {
namespace {

using test::RoomHarness;

/// Taps the talk box (two taps a line: complete, then advance) until `done` holds.
bool dreamUntil(RoomHarness& r, const std::function<bool()>& done, int frames = 2400) {
    // The condition is asked before each tap, so no tap goes in once the awaited state is reached.
    // That matters because one extra tap could carry the talk past the state the caller wants to
    // look at.
    for (int i = 0; i < frames && !done(); ++i) {
        // A tap goes in every fourth frame, so the default 2400 frames leave room for at most 600
        // taps. While the box is hidden the frames still pass, which lets fades and pictures run
        // on by themselves.
        if (i % 4 == 0 && r.room()->talkPop->visible()) r.room()->onTalkPop();
        r.h.step();
    }
    // Running out of frames is reported as false and not as a failure here, so callers wrap the
    // call in an assertion.
    return done();
}

/// Waits, without touching anything, until `done` holds.
bool waitUntil(RoomHarness& r, const std::function<bool()>& done, int frames = 600) {
    return r.h.stepUntil(done, frames);
}

std::string unwrapped(std::string s) {
    // Only carriage returns go; the comparison needs this because the writer's own wrapping would
    // otherwise differ from the source text.
    s.erase(std::remove(s.begin(), s.end(), '\r'), s.end());
    return s;
}

/// The first line of a dream piece as the talk box writes it.
std::string firstLine(const TalkArray& piece) {
    // Slots can be empty, hence the null check before the row's code is read. The first row with
    // code 0 gives its field 1, and a piece without such a row gives an empty string.
    for (const auto& row : piece.slots())
        if (row && talkCode(*row) == 0) return unwrapped(firstAtAsLineBreak(rowField(*row, 1)));
    return "";
}

/// The line on screen, written out, without the breaks the writer wraps by.
std::string shownText(TraningScene& room) {
    // Completing the line first is needed because the box types it out over time. This changes the
    // writer's state: the next tap finds a finished line and advances at once.
    room.textWrite->textAllWrite();
    return unwrapped(room.meganeTalkText->text());
}

/// From the meter's stop at the half mark of `girl` at `level`, with ads not live.
TraningScene& reachHalfMark(RoomHarness& r, int girl, int level) {
    TraningScene& room = r.enter(RoomHarness::save(girl, level, 0));
    // The mark is taken from the level's maximum, so the helper serves any level. Level 3 has a
    // maximum of 48, which puts the mark at 24.
    int half = room_rules::levelMaximum(*r.h.main->pro, level) / 2;
    // The award starts one point below the mark and is large enough to cross it: at level 3, 23
    // and 5 would make 28, but the experience stops at 24. The start is passed in here, which is
    // why the save can hold 0.
    room.setEXMater(half - 1, 5, false);
    room.startLevelmaterAnimation();
    return room;
}

TEST(RoomDream, EachLevelDreamsItsOwnTextsAndPictureOfTheGirl) {
    struct Case {
        int girl, level;
    };
    // Girl and level vary together, so a text or picture looked up by the wrong one of the two
    // shows up as a mismatch.
    for (Case c : {Case{1, 2}, Case{2, 4}, Case{3, 5}, Case{4, 7}}) {
        RoomHarness r;
        TraningScene& room = reachHalfMark(r, c.girl, c.level);
        std::string where = std::to_string(c.girl) + "/" + std::to_string(c.level);
        const DreamSection& dream = r.h.main->pro->moyaText[c.level];
        // The pieces are used by position: 0 before the picture, 1 during it and 2 after it.
        ASSERT_EQ(dream.size(), 3u) << where;
        // No taps here, because the hearts, the meter and the lit hearts have to run out by
        // themselves before the opening words come.
        ASSERT_TRUE(waitUntil(r, [&] { return room.talkingStatus == "moyaPre"; })) << where;
        EXPECT_EQ(shownText(room), firstLine(r.h.main->pro->noCleaningText)) << where;
        ASSERT_TRUE(dreamUntil(r, [&] { return room.talkingStatus == "moyaBefore"; })) << where;
        ASSERT_NE(room.moyaMC, nullptr);
        // In this phase `moyaMC` holds a plain white clip. The real picture takes its place by
        // "moyaDuring", so the cast to `Moya` is made only after that wait.
        EXPECT_EQ(static_cast<rt::MovieClip*>(room.moyaMC.get())->symbol()->name, "WhiteMC");
        std::string before = firstLine(dream[0]);
        // The second girl's expected line goes through the same conversion as the room's. This
        // proves that the conversion is applied, not what it makes of a given text.
        if (c.girl == 2) before = unwrapped(politeMurmurs(firstLine(dream[0])));
        EXPECT_EQ(shownText(room), before) << where;
        ASSERT_TRUE(dreamUntil(r, [&] { return room.talkingStatus == "moyaDuring"; })) << where;
        auto* moya = dynamic_cast<Moya*>(room.moyaMC.get());
        ASSERT_NE(moya, nullptr) << where;
        ASSERT_EQ(moya->charaImage->numChildren(), 1) << where;
        auto* figure = dynamic_cast<rt::MovieClip*>(moya->charaImage->childAt(0));
        ASSERT_NE(figure, nullptr) << where;
        // The picture's number is one below the level: girl 4 at level 7 must show "MoyaChara4-6".
        EXPECT_EQ(figure->symbol()->name,
                  "MoyaChara" + std::to_string(c.girl) + "-" + std::to_string(c.level - 1))
            << where;
        EXPECT_FALSE(moya->kiri[0]->visible());
        EXPECT_FALSE(moya->kiri[2]->visible());
        EXPECT_TRUE(moya->kiri[1]->visible());
        // `moya` and `figure` are borrowed pointers into the picture, which the room has dropped
        // once this wait succeeds, so neither may be used below.
        ASSERT_TRUE(dreamUntil(r, [&] { return room.talkingStatus == "moyaAfter"; })) << where;
        EXPECT_EQ(room.moyaMC, nullptr) << "the picture is gone";
        EXPECT_EQ(shownText(room), firstLine(dream[2])) << where;
        ASSERT_TRUE(dreamUntil(r, [&] { return !room.isHarfEX; })) << where;
        EXPECT_EQ(room.talkingStatus, "normal");
    }
}

TEST(RoomDream, TheRoomStandsStillWhileSheDreamsAndComesBackAtHalfTheMaximum) {
    RoomHarness r;
    TraningScene& room = reachHalfMark(r, 1, 3);
    // The last wish is put 500 seconds back so that a new one is already due. Without this, seeing
    // no wish during the dream would prove nothing.
    r.so().setEventRemoveCount(r.h.sim.clock.epochMillis() / 1000.0 - 500);
    ASSERT_TRUE(waitUntil(r, [&] { return room.talkingStatus == "moyaPre"; }));
    int frames = 0;
    bool wished = false, moved = false, wipeable = false;
    int startFrame = room.chara->currentFrame();
    // The condition doubles as an observer that runs on each frame and once more on return. The
    // flags only ever turn on, so a single bad frame anywhere in the dream is remembered until the
    // checks below.
    ASSERT_TRUE(dreamUntil(r, [&] {
        ++frames;
        // Frames are judged only while the dream is pending; on the frame where the flag falls,
        // wiping may already be allowed again.
        if (room.isHarfEX) {
            wished = wished || room.dateEventIcon->visible();
            moved = moved || room.isCharaMotion || room.chara->currentFrame() != startFrame;
            wipeable = wipeable || room.cleanerAria->visible();
        }
        return !room.isHarfEX;
    }));
    EXPECT_GT(frames, 200) << "the dream lasted";
    EXPECT_FALSE(wished) << "no wish during the dream";
    EXPECT_FALSE(moved) << "no idle motion during the dream";
    EXPECT_FALSE(wipeable) << "no wiping during the dream";
    EXPECT_TRUE(room.cleanerAria->visible());
    EXPECT_TRUE(room.presentAria->visible());
    EXPECT_EQ(r.experience(), 24);
    EXPECT_EQ(room.levelMater->nextStroyText->text(), "离下一个故事还有");
    EXPECT_EQ(room.levelMater->exValueText->text(), "24/48");
    EXPECT_EQ(r.h.main->soundMaster->mySoundManager.nowBGM, "room");
    r.h.step();
    EXPECT_TRUE(room.dateEventIcon->visible()) << "a wish comes as soon as the pause allows";
}

TEST(RoomDream, WithAdsLiveANoticeOpensFirstAndItsButtonStartsTheDream) {
    RoomHarness r;
    // Level 2 has its half mark at 10, so an award of 3 on top of 9 crosses it.
    TraningScene& room = r.enter(RoomHarness::save(3, 2, 9));
    // This flag is what separates this test from the others, where the dream's opening words come
    // without a notice.
    r.h.main->adManager->checkOKFlg = 1;
    room.setEXMater(9, 3, false);
    room.startLevelmaterAnimation();
    ASSERT_TRUE(waitUntil(r, [&] { return !room.popupView->viewQueue.empty(); }));
    EXPECT_EQ(room.popupView->viewQueue.back().get(), room.eventPop);
    EXPECT_EQ(room.popupView->alpha(), 1);
    ASSERT_TRUE(waitUntil(r, [&] { return room.eventPop->currentFrame() == 13; }));
    EXPECT_EQ(r.h.main->ad_rectan_450->StartFlg, 1) << "the notice's rectangle ad";
    EXPECT_FALSE(room.talkPop->visible());
    // No frame is stepped between the button and the checks, so the ad has to stop and the talk
    // has to open within the call itself.
    room.onNextButton();
    EXPECT_EQ(r.h.main->ad_rectan_450->StartFlg, 0);
    EXPECT_EQ(room.talkingStatus, "moyaPre");
    EXPECT_TRUE(room.talkPop->visible());
}

TEST(RoomDream, ALongDuringTextIsCutByThePicturesEndAndAShortOneFreezesThePicture) {
    // Text and picture run side by side and either can finish first. Forty lines that nobody taps
    // outlast the picture, while a single tapped line ends well before it.
    for (bool longText : {true, false}) {
        RoomHarness r;
        TraningScene& room = reachHalfMark(r, 1, 2);
        RowList rows{TalkRow{"0"}};
        for (int i = 0; i < (longText ? 40 : 1); ++i)
            rows.push_back(Pro::getTalkText("……", 3));
        // Only the middle piece is replaced, and it has to happen before the dream reaches it. The
        // texts before and after stay, so the phases around the picture still play as usual.
        r.h.main->pro->moyaText.set(2,
                                    {r.h.main->pro->moyaText[2][0], TalkArray::of(std::move(rows)),
                                     r.h.main->pro->moyaText[2][2]});
        ASSERT_TRUE(waitUntil(r, [&] { return room.talkingStatus == "moyaPre"; }));
        ASSERT_TRUE(dreamUntil(r, [&] { return room.talkingStatus == "moyaDuring"; }));
        auto* moya = dynamic_cast<Moya*>(room.moyaMC.get());
        ASSERT_NE(moya, nullptr);
        if (longText) {
            // Nobody taps: the picture runs out and takes the rest of the text with it.
            ASSERT_TRUE(waitUntil(
                r, [&] { return moya->currentFrame() == Moya::LAST_FRAME; }, 400));
            EXPECT_TRUE(room.talkPop->visible());
            EXPECT_TRUE(room.whiteFadeInOutView->visible());
            ASSERT_TRUE(waitUntil(
                r, [&] { return room.talkingStatus == "moyaAfter"; }, 120));
            EXPECT_GT(room.currentTalkArray.remaining(), 0u);
        } else {
            ASSERT_TRUE(dreamUntil(r, [&] { return !moya->isPlaying(); }));
            EXPECT_FALSE(room.isMoyaTalk) << "tapped through while the fade into it still ran";
            int frozen = moya->currentFrame();
            EXPECT_LT(frozen, Moya::LAST_FRAME);
            // Ten frames are stepped with the fade still up, so `moya` is still alive when its
            // frame is compared. After "moyaAfter" the pointer must not be used.
            r.h.step(10);
            EXPECT_EQ(moya->currentFrame(), frozen) << "the picture stands still as it fades";
            EXPECT_TRUE(room.whiteFadeInOutView->visible());
            ASSERT_TRUE(waitUntil(
                r, [&] { return room.talkingStatus == "moyaAfter"; }, 120));
        }
        EXPECT_TRUE(room.talkPop->visible()) << "the after text plays in the room";
    }
}

TEST(RoomDream, AWhiteFadeOfATalkThatIsNotTheDreamsWorksAsUsualWhileADreamIsPending) {
    RoomHarness r;
    TraningScene& room = r.enter(RoomHarness::save(1, 3, 0));
    // The flag is set by hand and the meter is never started, so the dream is pending but nothing
    // has begun it.
    room.isHarfEX = true;  // a present's award reached the half mark
    // The second row changes the background under a white fade, and the text row after it shows
    // whether the talk carries on once the fade has gone.
    TalkArray rows =
        TalkArray::of({TalkRow{"0"}, TalkRow{"8", "WhiteBG"}, Pro::getTalkText("……", 1)});
    room.startVariableTalk(rows, "present");
    ASSERT_TRUE(room.whiteFadeInOutView->visible());
    // Nobody taps during this wait, so the fade has to clear without help.
    ASSERT_TRUE(waitUntil(
        r, [&] { return !room.whiteFadeInOutView->visible(); }, 200));
    EXPECT_FALSE(room.charaAnime->visible()) << "the background changed under the fade";
    EXPECT_EQ(shownText(room), "……") << "and the talk went on";
    EXPECT_TRUE(room.isHarfEX) << "the dream still waits";
}

}  // namespace
}  // namespace glintory::game
