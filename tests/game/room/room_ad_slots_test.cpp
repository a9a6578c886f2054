// Where the room starts its ad slots: at its start and when it is resumed, and in the area of
// each popup once it has opened, some only while ads are live; and the taps that reach the
// room's handlers from the popups' own buttons.
#include <gtest/gtest.h>

#include "game/popup_view.h"
#include "game/room/album_view_for_chara.h"
#include "game/room/story_view.h"
#include "game/room/talk_result_view.h"
#include "game/system/ad.h"
#include "game/system/ad_manager.h"
#include "game/talking_status.h"
#include "room/room_harness.h"

namespace glintory::game {
namespace {

using test::RoomHarness;

TEST(RoomAdSlots, TheFooterBannerRunsFromTheStartAndComesBackWhenTheRoomIsResumed) {
    RoomHarness r;
    TraningScene& room = r.enter(RoomHarness::save(1, 3, 0));
    Main& m = *r.h.main;
    EXPECT_EQ(m.ad_fotter->StartFlg, 1);
    EXPECT_EQ(m.ad_wide->StartFlg, 0) << "ads are not live yet";
    m.ad_fotter->_stop();
    room._fukki();
    EXPECT_EQ(m.ad_fotter->StartFlg, 1);
}

TEST(RoomAdSlots, EachPopupStartsItsSlotOnceOpenAndTheWideAdStops) {
    using Step = std::function<void(TraningScene&)>;
    struct Case {
        const char* what;
        Step open;
        Ad* Main::*slot;
        bool onlyLive;  ///< started only while ads are live
    };
    Case cases[] = {
        {"date offer",
         [](TraningScene& t) {
             t.showEventIcon(4, TraningScene::DATE_EVENT);
             t.onDateEventIcon();
         },
         &Main::ad_feed_Blue, true},
        {"present offer",
         [](TraningScene& t) {
             t.showEventIcon(6, TraningScene::PRESENT_EVENT);
             t.onDateEventIcon();
         },
         &Main::ad_feed, true},
        {"talk result",
         [](TraningScene& t) {
             t.popupView->pushNewView(t.talkResultPop);
             t.talkResultView->showTalkResultView(5);
         },
         &Main::ad_rectan_450, true},
        {"dream notice", [](TraningScene& t) { t.startShowingEventPop(); }, &Main::ad_rectan_450,
         false},
        {"finish chapter", [](TraningScene& t) { t.startShowingFinishChapterPop(); },
         &Main::ad_rectan_450, false},
        {"new story", [](TraningScene& t) { t.openBackStoryPop(); }, &Main::ad_rectan_420, false},
    };
    RoomHarness r;
    TraningScene& room = r.enter(RoomHarness::save(1, 3, 0), [](auto& so) {
        so.set("haveMoney", 30000);
        so.set("eventRemoveCount", 1798027200);  // no wish of her own in the way
    });
    Main& m = *r.h.main;
    for (bool live : {true, false}) {
        m.adManager->checkOKFlg = live ? 1 : 0;
        for (const Case& c : cases) {
            std::string where = std::string(c.what) + (live ? ", live" : "");
            room.popupView->removeAllView();
            room.popupView->setAlpha(1);
            for (auto& [name, slot] : test::roomSlots(m))
                slot->_stop();
            m.ad_wide->StartFlg = 1;
            c.open(room);
            ASSERT_FALSE(room.popupView->viewQueue.empty()) << where;
            rt::MovieClip* popup = room.popupView->viewQueue.back().get();
            ASSERT_TRUE(r.h.stepUntil([&] { return popup->currentFrame() == 13; }, 60)) << where;
            EXPECT_EQ(m.ad_wide->StartFlg, 0) << where;
            EXPECT_EQ((m.*c.slot)->StartFlg, live || !c.onlyLive ? 1 : 0) << where;
        }
    }
}

TEST(RoomAdSlots, ThePopupsOwnButtonsReachTheRoomsHandlers) {
    RoomHarness r;
    TraningScene& room = r.enter(RoomHarness::save(1, 3, 0), [](auto& so) {
        using A = platform::StoreValue::Array;
        A got(15, platform::StoreValue(false));
        got[1] = true;
        so.set("gotStory", A{A{}, got, A{}, A{}, A{}});
    });
    auto openAndWait = [&](rt::MovieClip* popup, int frame) {
        return r.h.stepUntil([&] { return popup->currentFrame() == frame; }, 60);
    };
    // The album, the first girl, her first story: each by its button.
    r.h.step(30);
    r.h.tap(room.presentButton);
    ASSERT_TRUE(openAndWait(room.albumPop, 7));
    r.h.tap(room.albumPop->childByPath("panel.button1"));
    ASSERT_TRUE(openAndWait(room.albumPopForChara, 9));
    EXPECT_EQ(room.albumViewForChara->charaNo, 1);
    r.h.tap(room.albumPopForChara->childByPath("panel.storyButton1"));
    ASSERT_TRUE(openAndWait(room.storyPop, 13));
    EXPECT_EQ(room.storyNo, 1);
    // The card's close, then the girl's back button and the album's close.
    r.h.tap(room.storyView->closeButton);
    ASSERT_TRUE(r.h.stepUntil([&] { return room.popupView->viewQueue.size() == 2; }));
    r.h.tap(room.albumPopForChara->childByPath("panel.backButton"));
    ASSERT_TRUE(r.h.stepUntil([&] { return room.popupView->viewQueue.size() == 1; }));
    r.h.tap(room.albumPop->childByPath("panel.closeButton"));
    ASSERT_TRUE(r.h.stepUntil([&] { return room.popupView->viewQueue.empty(); }));
    EXPECT_EQ(room.popupView->alpha(), 1);
    // The dream's notice: its button starts the talk before the dream.
    room.startShowingEventPop();
    ASSERT_TRUE(openAndWait(room.eventPop, 13));
    r.h.tap(room.eventPop->childByPath("panel.nextButton"));
    r.h.step();
    EXPECT_EQ(room.talkingStatus, TalkingStatus::MOYA_PRE);
}

}  // namespace
}  // namespace glintory::game
