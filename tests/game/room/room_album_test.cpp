// The album: its numbering against a table, the girls' buttons and pictures locked or not, a
// girl's album on its two tabs, the story card's picture, title and summary, and the replay it
// asks the story player for; the opening replayed over the room with the album left open.
#include <gtest/gtest.h>

#include "game/lib/pro.h"
#include "game/popup_view.h"
#include "game/room/album_rules.h"
#include "game/room/album_view.h"
#include "game/room/album_view_for_chara.h"
#include "game/room/story_view.h"
#include "game/system/ad.h"
#include "game/system/ad_manager.h"
#include "room/room_harness.h"
#include "runtime/symbol.h"

namespace glintory::game {
namespace {

using test::RoomHarness;
using test::StoryPlayerStandIn;

/// The stories each girl has obtained (girl -> story numbers).
RoomHarness::Arrange obtained(std::map<int, std::vector<int>> got) {
    // The map is captured by value, because the returned function runs later, when the harness
    // arranges the save, and by then the argument is gone.
    return [got](platform::KeyValueStore& so) {
        using A = platform::StoreValue::Array;
        A all;
        // The outer array is indexed by girl number, so row 0 is there just to keep girls 1 to 4
        // at their own index.
        for (int girl = 0; girl <= 4; ++girl) {
            // Fifteen flags cover story numbers 0 to 14, used directly as indices: {{2, {1, 2}}}
            // sets all[2][1] and all[2][2]. A number above 14 would write past the end.
            A stories(15, platform::StoreValue(false));
            if (auto it = got.find(girl); it != got.end())
                for (int s : it->second)
                    stories[s] = true;
            all.push_back(stories);
        }
        so.set("gotStory", all);
    };
}

// Gives "" for a null pointer, for an object that is not a clip and for a clip without a symbol,
// so a comparison with an expected name fails cleanly in each case.
std::string symbolName(rt::DisplayObject* o) {
    auto* clip = dynamic_cast<rt::MovieClip*>(o);
    return clip && clip->symbol() ? clip->symbol()->name : "";
}

TEST(AlbumRules, StoriesAreNumberedAndPicturedAsTheAlbumShowsThem) {
    struct Case {
        int story, textIndex;
        const char* picture;  ///< of girl 2
    };
    // Stories 8 to 13 reuse the texts of 1 to 6, so story 10 has text 10 - 7 = 3, but keep
    // pictures under their own number. The two ends break the pattern: 7 has a text and no
    // picture, and 14 has text 8, where subtracting would give 7, and shares the picture of 8.
    Case cases[] = {{1, 1, "albumBack2-1"}, {6, 6, "albumBack2-6"},   {7, 7, ""},
                    {8, 1, "albumBack2-8"}, {10, 3, "albumBack2-10"}, {13, 6, "albumBack2-13"},
                    {14, 8, "albumBack2-8"}};
    for (const Case& c : cases) {
        EXPECT_EQ(album_rules::storyTextIndex(c.story), c.textIndex) << c.story;
        EXPECT_EQ(album_rules::albumPictureName(2, c.story), c.picture) << c.story;
    }
    // The second tab starts seven stories further on: button 3 is story 3 on tab 1 and 3 + 7 = 10
    // on tab 2.
    EXPECT_EQ(album_rules::storyOfButton(3, 1), 3);
    EXPECT_EQ(album_rules::storyOfButton(3, 2), 10);
}

TEST(RoomAlbum, TheAlbumLocksGirlsWithoutAStoryAndMarksTheChosenOneAndTheHumanRoutes) {
    RoomHarness r;
    // Girl 2 is the room's own, girl 3 has stories beyond the first seven, and girls 1 and 4 have
    // none, so each mark checked below has girls with it and girls without it.
    TraningScene& room =
        r.enter(RoomHarness::save(2, 3, 0), obtained({{2, {1, 2}}, {3, {1, 7, 8}}}));
    room.onAlubumButton();
    EXPECT_EQ(room.popupView->viewQueue.back().get(), room.albumPop);
    EXPECT_EQ(room.popupView->alpha(), 0) << "no dimming under the album";
    AlbumView& album = *room.albumView;
    for (int n = 1; n <= 4; ++n) {
        auto* image = album.buttons[n - 1]->childAs<rt::MovieClip>("image");
        ASSERT_NE(image, nullptr);
        // Frame 1 is the open picture and frame 3 the locked one.
        EXPECT_EQ(image->currentFrame(), n == 2 || n == 3 ? 1 : 3) << n;
        EXPECT_EQ(image->getChildByName("nowGirl")->visible(), n == 2) << n;
        // Girl 2 has stories too but no human mark; just girl 3, whose list reaches story 8, the
        // first of the second tab, gets it.
        EXPECT_EQ(album.charaHito[n - 1]->visible(), n == 3) << n;
    }
    // The popup layer is shared with the room's other popups, so the alpha the album set to 0 has
    // to be back at 1 once it closes.
    room.onCloseButtonForAlbum();
    EXPECT_EQ(room.popupView->alpha(), 1);
}

TEST(RoomAlbum, AGirlsAlbumShowsTheStoriesOfEachTabAndHerLockedPictureWhereThereAreNone) {
    struct Case {
        std::vector<int> stories;
        std::vector<int> buttonsTab1, buttonsTab2;
        bool figureOnTab2;
    };
    // In the last row story numbers 1 to 7 fill the first tab and 8 and 9 become buttons 1 and 2
    // of the second, since 8 - 7 = 1 and 9 - 7 = 2.
    Case cases[] = {
        {{}, {}, {}, false},
        {{1}, {1}, {}, false},  // after the opening
        {{1, 2, 3, 4, 5, 6, 7, 8, 9}, {1, 2, 3, 4, 5, 6, 7}, {1, 2}, true},
    };
    for (const Case& c : cases) {
        RoomHarness r;
        // The room belongs to girl 1 while the album opened is girl 4's, which is why her picture
        // must not carry the mark of the present girl.
        TraningScene& room = r.enter(RoomHarness::save(1, 3, 0), obtained({{4, c.stories}}));
        room.onAlubumButton();
        room.onAlbumCharaButton(4);
        AlbumViewForChara& view = *room.albumViewForChara;
        EXPECT_EQ(view.charaNo, 4);
        ASSERT_NE(view.picture, nullptr);
        EXPECT_EQ(view.picture->symbol()->name, "AlbumCharaPicture4");
        EXPECT_FALSE(view.picture->getChildByName("nowGirl")->visible());
        EXPECT_EQ(view.detailText->text(), firstAtAsLineBreak(r.h.main->pro->meganeProfiles[4]));
        for (int tab : {1, 2}) {
            // Tab 1 is not tapped: with the room's girl not in human form the album has to open on
            // it by itself.
            if (tab == 2) room.onTabButton(2);
            const auto& shown = tab == 1 ? c.buttonsTab1 : c.buttonsTab2;
            std::string where = std::to_string(c.stories.size()) + " tab " + std::to_string(tab);
            for (int i = 1; i <= 7; ++i) {
                bool expect = std::find(shown.begin(), shown.end(), i) != shown.end();
                EXPECT_EQ(view.storyButtons[i - 1]->visible(), expect) << where << " " << i;
                EXPECT_EQ(view.storyButtons[i - 1]->currentFrame(), tab) << where;
            }
            // The picture has four frames in use: 1 and 2 for a tab with stories, 3 and 4 for an
            // empty one. With story 1 alone, tab 1 shows frame 1 and the empty tab 2 shows 2 + 2 =
            // 4.
            EXPECT_EQ(view.picture->currentFrame(), shown.empty() ? tab + 2 : tab) << where;
            EXPECT_EQ(view.background->currentFrame(), tab) << where;
            EXPECT_EQ(view.isHuman, tab == 2) << where;
            if (tab == 2) {
                EXPECT_EQ(view.miniCharaStand->visible(), c.figureOnTab2) << where;
            }
        }
        EXPECT_EQ(room.tabNumber, 2);
    }
}

TEST(RoomAlbum, WithTheRoomsGirlInHumanFormEveryGirlsAlbumOpensOnTheHumanTab) {
    RoomHarness r;
    // Only girl 1 has stories here, so for girls 2 to 4 the second tab opens although it is empty:
    // the choice follows the form of the room's girl and not what the girl looked at has obtained.
    TraningScene& room = r.enter(RoomHarness::save(1, 3, 0, true), obtained({{1, {1, 7, 8}}}));
    room.onAlubumButton();
    for (int n = 1; n <= 4; ++n) {
        room.onAlbumCharaButton(n);
        EXPECT_EQ(room.tabNumber, 2) << n;
        EXPECT_TRUE(room.albumViewForChara->isHuman) << n;
        EXPECT_EQ(room.albumViewForChara->background->currentFrame(), 2) << n;
        // Takes this girl's album off again, so that the next one opens over the main album as it
        // would for a player.
        room.popupView->removeLastView();
    }
}

TEST(RoomAlbum, AStoryCardShowsItsPictureTitleAndSummary) {
    struct Case {
        int tab, button;
        const char* picture;  ///< "" none
        int textIndex;
    };
    // The rows turn into stories 2, 7, 10 and 14 by way of the tab and button. The second row,
    // without a picture, follows one with a picture on the same card, so a picture left over from
    // the card before would be caught.
    Case cases[] = {{1, 2, "albumBack3-2", 2},
                    {1, 7, "", 7},
                    {2, 3, "albumBack3-10", 3},
                    {2, 7, "albumBack3-8", 8}};
    RoomHarness r;
    std::vector<int> all{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14};
    TraningScene& room = r.enter(RoomHarness::save(3, 3, 0), obtained({{3, all}}));
    room.onAlubumButton();
    room.onAlbumCharaButton(3);
    const Pro& pro = *r.h.main->pro;
    for (const Case& c : cases) {
        room.onTabButton(c.tab);
        room.onStoryButton(c.button);
        StoryView& card = *room.storyView;
        std::string where = std::to_string(c.tab) + "/" + std::to_string(c.button);
        EXPECT_EQ(room.popupView->viewQueue.back().get(), room.storyPop) << where;
        if (*c.picture) {
            // Exactly one child: the new picture has to replace the previous one, not lie on top
            // of it.
            ASSERT_EQ(card.image->numChildren(), 1) << where;
            EXPECT_EQ(symbolName(card.image->childAt(0)), c.picture) << where;
        } else {
            EXPECT_EQ(card.image->numChildren(), 0) << where;
        }
        EXPECT_EQ(card.titleText->text(), pro.storyTitle[3][c.textIndex]) << where;
        EXPECT_EQ(card.summaryText->text(), pro.storySummaryText[3][c.textIndex]) << where;
        room.popupView->removeLastView();
    }
}

TEST(RoomAlbum, ReplayingAStoryAsksTheStoryPlayerForItInLogModeWithTheRoomWaiting) {
    for (int tab : {1, 2}) {
        RoomHarness r;
        // Both story 3 and story 10 are obtained, so button 3 is a real story on either tab.
        TraningScene& room =
            r.enter(RoomHarness::save(1, 4, 5), obtained({{1, {1, 2, 3, 8, 9, 10}}}));
        room.onAlubumButton();
        room.onAlbumCharaButton(1);
        room.onTabButton(tab);
        room.onStoryButton(3);
        room.onStoryPlayButton();
        Pro& pro = *r.h.main->pro;
        EXPECT_EQ(pro.selectLogCharaNo, 1);
        // On tab 2 the button stands for album story 10, yet the player is given 3, and
        // selectHuman alone tells the two routes apart.
        EXPECT_EQ(pro.selectLogStoryNo, 3) << "the chapter, not the story's album number";
        EXPECT_EQ(pro.selectHuman, tab == 2);
        EXPECT_TRUE(pro.isLogMode);
        ASSERT_TRUE(r.h.stepUntil([&] { return StoryPlayerStandIn::starts == 1; }, 400));
        // Comparing addresses shows that the room was kept during the replay and not built again
        // from the save.
        ASSERT_TRUE(r.h.stepUntil([&] { return r.room() == &room; }, 400)) << "the same room";
        // Still the 5 it was saved with: a replay must not add experience.
        EXPECT_EQ(r.experience(), 5);
        EXPECT_EQ(room.talkingStatus, "normal");
    }
}

TEST(RoomAlbum, TheOpeningReplaysOverTheRoomAndTheAlbumIsStillOpenAfterIt) {
    RoomHarness r;
    rt::Symbol opening;
    opening.name = "OPScene";
    opening.className = "StoryPlayerStandIn";
    r.h.library->addSymbol(std::move(opening));
    TraningScene& room = r.enter(RoomHarness::save(1, 3, 0), obtained({{1, {1}}}));
    Main& m = *r.h.main;
    // With ads live, the album's slot is expected to run again on return.
    m.adManager->checkOKFlg = 1;
    room.onAlubumButton();
    // Frame 7 is where the album cues that it has opened, so the tap waits for it.
    ASSERT_TRUE(r.h.stepUntil([&] { return room.albumPop->currentFrame() == 7; }));
    // Set by hand, so that the zero below proves the replay stopped this slot and not that it was
    // idle anyway.
    m.ad_feed->StartFlg = 1;
    r.h.tap(room.albumPop->childByPath("panel.opButton"));
    r.h.step();
    EXPECT_EQ(m.ad_feed->StartFlg, 0);
    EXPECT_EQ(m.ad_feed_BlueM->StartFlg, 0);
    ASSERT_TRUE(r.h.stepUntil([&] { return StoryPlayerStandIn::starts == 1; }, 400));
    ASSERT_TRUE(r.h.stepUntil([&] { return r.room() == &room; }, 400)) << "the same room";
    // One entry, the album: the opening leaves nothing behind in the queue, and the album is not
    // pushed a second time.
    EXPECT_EQ(room.popupView->viewQueue.size(), 1u);
    EXPECT_EQ(room.popupView->viewQueue.back().get(), room.albumPop);
    EXPECT_EQ(m.ad_feed_BlueM->StartFlg, 1) << "the album's ad comes back";
    EXPECT_EQ(m.ad_fotter->StartFlg, 1);
}

}  // namespace
}  // namespace glintory::game
