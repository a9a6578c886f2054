// The room's menus: the buttons and the popups they open, the settings and their saved keys, the
// review prompt's rule, the notice of a new story, and what the room starts when popups close.
#include <gtest/gtest.h>

#include <set>

#include "game/lib/pro.h"
#include "game/lib/sound_master.h"
#include "game/popup_view.h"
#include "game/room/album_view.h"
#include "game/room/back_story_view.h"
#include "game/room/header_for_room.h"
#include "game/room/review_view.h"
#include "game/room/setting_view.h"
#include "game/system/ad.h"
#include "game/system/ad_manager.h"
#include "game/system/my_sound.h"
#include "game/system/my_sound_manager.h"
#include "room/room_harness.h"

namespace glintory::game {
namespace {

using test::plays;
using test::RoomHarness;
using test::roomSlots;

/// Levels of the four girls (index 1..4), the first girl chosen.
RoomHarness::Arrange levels(std::array<int, 5> l) {
    // The array is captured by value, because the returned function is run later, inside enter,
    // when the parameter l is gone. It writes the whole row at once, so a caller must fill index 0
    // too, although no girl stands there.
    return [l](platform::KeyValueStore& so) {
        so.set("meganeLevel", platform::StoreValue::Array(l.begin(), l.end()));
    };
}

// Sets the manager's flag by hand, so a test chooses the moment the ads go live. The tests here
// call it after enter and before the step that reads the flag; set earlier, it could let the
// review prompt come up at the room's start and use up its one showing.
void liveAds(RoomHarness& r) {
    r.h.main->adManager->checkOKFlg = 1;
}

// Taps real buttons through the harness instead of calling the handlers, so the path from the
// touch to the popup queue is covered as well. The tweet and job buttons open no popup of the room
// and are checked by what they leave behind: a share call and the chosen shop page.
TEST(RoomMenus, EachButtonOfTheRoomOpensWhatItShould) {
    RoomHarness r;
    TraningScene& room = r.enter(RoomHarness::save(1, 3, 0));
    r.h.step(30);  // the header and the footer have come in
    struct Case {
        const char* what;
        // Both members are functions, so the pointers are read at the time of use. The popup in
        // particular is asked for after the tap, and a pointer that the tap itself sets is
        // compared by its new value.
        std::function<rt::DisplayObject*()> button;
        std::function<rt::MovieClip*()> opens;
    };
    Case cases[] = {
        {"settings", [&] { return room.headerForRoom->settingButton; },
         [&] { return room.settingPop; }},
        {"album", [&] { return static_cast<rt::DisplayObject*>(room.presentButton); },
         [&] { return room.albumPop; }},
    };
    for (const Case& c : cases) {
        r.h.tap(c.button());
        r.h.step();
        // An assertion that ends the test, since back() on an empty queue in the next line would
        // be undefined.
        ASSERT_FALSE(room.popupView->viewQueue.empty()) << c.what;
        EXPECT_EQ(room.popupView->viewQueue.back().get(), c.opens()) << c.what;
        // Puts the stack back by hand, without playing a closing: the queue is emptied and the
        // opacity set to 1. Otherwise the popup of this case would still be in the queue when the
        // next button is tapped.
        room.popupView->removeAllView();
        room.popupView->setAlpha(1);
    }
    // Cleared first, so that the count of one below belongs to this tap alone.
    r.h.sim.share.calls.clear();
    r.h.tap(room.headerForRoom->tweetButton);
    r.h.step();
    ASSERT_EQ(r.h.sim.share.calls.size(), 1u);
    EXPECT_NE(r.h.sim.share.calls[0].text.find("你喜欢哪个女友？"), std::string::npos);
    EXPECT_EQ(r.h.sim.share.calls[0].format, "png");
    r.h.tap(room.jobButton);
    r.h.step();
    EXPECT_EQ(r.h.main->pro->selectShopNo, 4) << "the store opens on its job page";
}

// Calls the handlers directly and reads three things after each touch: the saved key, the button's
// frame and, for the sound, the icon's frame. Frame 1 stands for on and frame 2 for off, in both
// the sound row and the reminder row.
TEST(RoomMenus, TheSoundSwitchFlipsTheSavedKeyAndTheVolumesAndItsButtonFollows) {
    RoomHarness r;
    TraningScene& room = r.enter(RoomHarness::save(1, 3, 0));
    room.onSettingButton();
    SettingView& view = *room.settingView;
    // The view holds its buttons as plain display objects, so the frame can be read only after a
    // cast. The result is not checked for null: a button that is not a MovieClip would crash here.
    auto frame = [](rt::DisplayObject* o) {
        return dynamic_cast<rt::MovieClip*>(o)->currentFrame();
    };
    EXPECT_EQ(frame(view.soundButton), 1);
    // The records are emptied just before the switch is touched, so a click sound made while the
    // settings opened can't spoil the count of zero.
    r.h.sim.audio.clearRecords();
    room.onSoundButton();
    EXPECT_EQ(r.so().getSoundNg(), 1);
    EXPECT_EQ(frame(view.soundButton), 2);
    EXPECT_EQ(view.soundIcon->currentFrame(), 2);
    EXPECT_EQ(plays(r.h.sim.audio, "ClickSound"), 0) << "the switch has no sound of its own";
    room.onSoundButton();
    EXPECT_EQ(r.so().getSoundNg(), 0);
    EXPECT_EQ(frame(view.soundButton), 1);
    // Reminders: unset counts as on; one touch turns them off, another on again.
    EXPECT_FALSE(r.h.store().get("pushNg").has_value());
    EXPECT_EQ(frame(view.pushButton), 1);
    room.onPushButton();
    // Despite its name, pushNg holds true for reminders on and false for off, the opposite sense
    // to soundNg, where 1 is off. Unset, true and true again after two touches give the same frame
    // 1.
    EXPECT_EQ(r.h.store().get("pushNg")->asBool(), false);
    EXPECT_EQ(frame(view.pushButton), 2);
    room.onPushButton();
    EXPECT_EQ(r.h.store().get("pushNg")->asBool(), true);
    EXPECT_EQ(frame(view.pushButton), 1);
}

// The key is saved before the room is entered, so this covers the start with sound off, where the
// test above covers only switching it off by hand.
TEST(RoomMenus, WithSoundOffSavedTheSwitchShowsOffAndOneTouchBringsTheSoundBack) {
    RoomHarness r;
    TraningScene& room =
        r.enter(RoomHarness::save(1, 3, 0), [](auto& so) { so.set("soundNg", 1); });
    room.onSettingButton();
    EXPECT_EQ(dynamic_cast<rt::MovieClip*>(room.settingView->soundButton)->currentFrame(), 2);
    MySoundManager& sound = r.h.main->soundMaster->mySoundManager;
    // Ends the test if the room's music was not registered, as the next line reads through the
    // pointer.
    ASSERT_NE(sound.findBGM("room"), nullptr);
    EXPECT_EQ(sound.findBGM("room")->offFlg, 1) << "muted from the start";
    room.onSoundButton();
    EXPECT_EQ(r.so().getSoundNg(), 0);
    // One touch has to clear the flag on the music and on the sound effects alike; each sound
    // carries its own offFlg, so both kinds are looked at.
    EXPECT_EQ(sound.findBGM("room")->offFlg, 0);
    EXPECT_EQ(sound.findSE("click")->offFlg, 0);
}

// The two rows depend on different things: the reminder row on the device's maker, the review row
// on the ads flag. The three cases change one of them at a time, from Linux without ads to Linux
// with ads to iOS with ads, so a mix-up of the two conditions shows.
TEST(RoomMenus, TheSettingsShowTheReminderRowOutsideIosAndTheReviewRowOnlyWithAdsLive) {
    struct Case {
        const char* manufacturer;
        bool adsLive;
    };
    for (Case c : {Case{"Linux", false}, Case{"Linux", true}, Case{"iOS", true}}) {
        RoomHarness r;
        // The maker is set before enter and the ads flag after it, but both before
        // onSettingButton, after which the rows are read.
        r.h.sim.device.edit().manufacturer = c.manufacturer;
        TraningScene& room = r.enter(RoomHarness::save(1, 3, 0));
        if (c.adsLive) liveAds(r);
        room.onSettingButton();
        SettingView& view = *room.settingView;
        bool ios = std::string(c.manufacturer) == "iOS";
        std::string where = std::string(c.manufacturer) + (c.adsLive ? " live" : "");
        EXPECT_EQ(view.pushButton->visible(), !ios) << where;
        EXPECT_EQ(view.pushTitleText->visible(), !ios) << where;
        EXPECT_EQ(view.pushIcon->visible(), !ios) << where;
        // The frame around a row is not hidden with its contents but changes its look: 1 with the
        // row shown, 2 with it gone. The review row below follows the same rule.
        EXPECT_EQ(view.pushWaku->currentFrame(), ios ? 2 : 1) << where;
        EXPECT_EQ(view.reviewButton->visible(), c.adsLive) << where;
        EXPECT_EQ(view.reviewWaku->currentFrame(), c.adsLive ? 1 : 2) << where;
    }
}

// Three conditions must hold together: ads live, a level sum above 2, and a saved review key of 0.
// The sums are 2 for the new game, 3 for one girl at level 3, and 2 + 2 = 4 for two girls; the
// last two cases have a sum of 3 and fail on the ads and on the key.
TEST(RoomMenus, TheReviewPromptComesOnceWhenAdsAreLiveAndTheLevelsSumToMoreThanTwo) {
    struct Case {
        std::array<int, 5> levels;
        bool adsLive;
        int review;
        bool shown;
    };
    Case cases[] = {
        {{0, 2, 0, 0, 0}, true, 0, false},  // a new game: her level 2 alone
        {{0, 3, 0, 0, 0}, true, 0, true},   {{0, 2, 2, 0, 0}, true, 0, true},
        {{0, 3, 0, 0, 0}, false, 0, false}, {{0, 3, 0, 0, 0}, true, 1, false},
    };
    for (const Case& c : cases) {
        RoomHarness r;
        // save is given only the first girl's level, so levels writes the whole row as well; the
        // case of 2 + 2 needs the second girl's entry.
        TraningScene& room = r.enter(RoomHarness::save(1, c.levels[1], 0), [&](auto& so) {
            levels(c.levels)(so);
            so.set("review", c.review);
        });
        // Ads become live once a page has loaded; the prompt is asked at the room's start.
        if (c.adsLive) liveAds(r);
        // Brings the room back to the state the case describes, whatever its start has done: no
        // prompt, an empty queue and the key at the case's value. Only then is showReviewPopIfDue
        // called, so its effect alone is judged.
        room.reviewPop.reset();
        room.popupView->removeAllView();
        r.so().setReview(c.review);
        room.showReviewPopIfDue();
        std::string where = std::to_string(c.levels[1]) + "," + std::to_string(c.levels[2]);
        EXPECT_EQ(room.reviewPop != nullptr, c.shown) << where;
        // The key turns to 1 when the prompt is shown, not when it is answered. Where nothing is
        // shown it keeps its value, so a player whose ads were not live yet can still be asked
        // later.
        EXPECT_EQ(r.so().getReview(), c.shown ? 1 : c.review) << where;
        if (!c.shown) continue;
        EXPECT_EQ(room.popupView->viewQueue.back().get(), room.reviewPop.get());
        EXPECT_EQ(room.reviewPop->parent(), &room);
        // A second call with the same levels and ads must add nothing. The key that the first call
        // saved is what holds it back, as the case with review 1 shows, and the queue stays at one
        // popup.
        room.showReviewPopIfDue();
        EXPECT_EQ(room.popupView->viewQueue.size(), 1u) << "asked once";
    }
}

// Follows the prompt through a level-up: it is put in the queue first, the notice of the new story
// comes on top, and the prompt can be answered once the notice is gone. Yes opens one page in the
// browser, and the popup leaves the room when its closing has played.
TEST(RoomMenus, ThePromptsYesOpensTheReviewPageAndItsCloseTakesItOutOfTheRoom) {
    RoomHarness r;
    TraningScene& room = r.enter(RoomHarness::save(1, 2, 0), levels({0, 2, 0, 0, 0}));
    liveAds(r);
    EXPECT_EQ(room.reviewPop, nullptr) << "a level-2 start asks nothing";
    // She rises to level 3 and her chapter returns to the room.
    r.so().setMeganeLevel(1, 3);
    // The state a level-up story leaves is set by hand, so the story itself need not be played.
    // The new level is saved before this, as the prompt sums the saved levels: 2 was too low, 3 is
    // enough.
    room.talkingStatus = "levelUp";
    room.isLevelUp = true;
    room.finishLevelUpStory();
    ASSERT_NE(room.reviewPop, nullptr) << "asked when the chapter returns";
    EXPECT_EQ(r.so().getReview(), 1);
    EXPECT_EQ(room.popupView->viewQueue.back().get(), room.backStroyPop)
        << "the notice of the new story opens over it";
    // Takes off the notice alone, which makes the prompt the top popup again.
    room.popupView->removeLastView();
    // Frame 13 is where this popup stands open. The tap on yes waits for it, so the button is
    // touched in its final place and not in the middle of the opening.
    ASSERT_TRUE(r.h.stepUntil([&] { return room.reviewPop->currentFrame() == 13; }));
    r.h.tap(dynamic_cast<ReviewView*>(room.reviewPop.get())->yesButton);
    // The pointer is cleared at the end of the closing, some steps after the tap, so the test
    // steps until it is null before it looks at the queue and the ad.
    ASSERT_TRUE(r.h.stepUntil([&] { return room.reviewPop == nullptr; }));
    ASSERT_EQ(r.h.sim.browser.opened.size(), 1u);
    EXPECT_NE(r.h.sim.browser.opened[0].find("/api_v1/review.php?app_id=96"), std::string::npos);
    EXPECT_TRUE(room.popupView->viewQueue.empty());
    EXPECT_EQ(r.h.main->ad_wide->StartFlg, 1) << "the wide ad comes back";
}

// Level 2 shows the title's frame 2, meant for the time right after her first chapter, and level 4
// shows frame 1. Each level gets a fresh room, with the newStory flag saved before it is entered.
TEST(RoomMenus, ANewStoryIsAnnouncedAtTheStartAndItsCloseClearsTheFlag) {
    for (int level : {2, 4}) {
        RoomHarness r;
        TraningScene& room =
            r.enter(RoomHarness::save(2, level, 0), [](auto& so) { so.set("newStory", true); });
        ASSERT_FALSE(room.popupView->viewQueue.empty()) << level;
        EXPECT_EQ(room.popupView->viewQueue.back().get(), room.backStroyPop);
        EXPECT_EQ(room.backStoryView->title->currentFrame(), level == 2 ? 2 : 1)
            << "right after her first chapter";
        ASSERT_TRUE(r.h.stepUntil([&] { return room.backStroyPop->currentFrame() == 13; }));
        EXPECT_EQ(r.h.main->ad_rectan_420->StartFlg, 1);
        // Set to 0 on purpose: the 1 expected at the end then proves that the closing restored the
        // opacity, and not that it was never changed.
        room.popupView->setAlpha(0);
        room.onCloseButtonForBackView();
        // The flag and the ad slot change in the close call itself, before a single step is taken.
        // The popup leaves the queue only when its closing animation is over, hence the stepping
        // below.
        EXPECT_FALSE(r.so().getNewStory());
        EXPECT_EQ(r.h.main->ad_rectan_420->StartFlg, 0);
        ASSERT_TRUE(r.h.stepUntil([&] { return room.popupView->viewQueue.empty(); }));
        EXPECT_EQ(room.popupView->alpha(), 1);
    }
}

// Checks a close in two halves. The slots are all set to 1 before the close, so those it stops
// show as 0; then all are set to 0 while the closing plays, so the one slot started at its end
// shows as 1. With a single setting, a slot left alone could not be told from one that was started
// or stopped.
TEST(RoomMenus, EachCloseStopsItsSlotsAndItsEndStartsTheNextAd) {
    using Step = std::function<void(TraningScene&)>;
    struct Case {
        const char* what;
        // open brings up the popup with everything it needs under it, and close is the handler
        // under test. Both take the room as an argument, so the table can be written before the
        // room exists.
        Step open, close;
        // Names as roomSlots gives them. A name missing here is a check too: that slot must keep
        // its 1, as with the story card, whose close stops none.
        std::set<std::string> stops;
        double backdrop;          ///< the popup stack's opacity once closed
        const char* startsAtEnd;  ///< the slot the end of the closing starts
    };
    Step album = [](TraningScene& t) { t.onAlubumButton(); };
    // The girl's page opens from the album, so the album stays under it. That is why its close
    // expects an opacity of 0 and starts the slot of the album below, while a close that empties
    // the stack gives 1 and starts the wide ad.
    Step girl = [](TraningScene& t) { t.onAlubumButton(), t.onAlbumCharaButton(1); };
    // Shared by the settings and the review prompt, since both close through onCloseButton.
    const std::set<std::string> settingStops{"ad_feed", "ad_feed_Blue", "ad_rectan_540",
                                             "ad_rectan_450"};
    Case cases[] = {
        {"settings", [](TraningScene& t) { t.onSettingButton(); },
         [](TraningScene& t) { t.onCloseButton(); }, settingStops, 1, "ad_wide"},
        {"review, no", [](TraningScene& t) { t.showReviewPopIfDue(); },
         [](TraningScene& t) { t.onCloseButton(); }, settingStops, 1, "ad_wide"},
        {"album",
         album,
         [](TraningScene& t) { t.onCloseButtonForAlbum(); },
         {"ad_feed", "ad_feed_BlueM", "ad_rectan"},
         1,
         "ad_wide"},
        {"girl's album",
         girl,
         [](TraningScene& t) { t.onCloseButtonForAlbum2(); },
         {"ad_feed"},
         0,
         "ad_feed_BlueM"},
        {"story card",
         [&](TraningScene& t) { girl(t), t.onStoryButton(1); },
         [](TraningScene& t) { t.onCloseButtonForStory(); },
         {},
         0,
         "ad_feed_BlueM"},
        {"back story",
         [](TraningScene& t) { t.openBackStoryPop(); },
         [](TraningScene& t) { t.onCloseButtonForBackView(); },
         {"ad_feed", "ad_feed_Blue", "ad_rectan_540", "ad_rectan_450", "ad_rectan_420"},
         1,
         "ad_wide"},
    };
    RoomHarness r;
    TraningScene& room = r.enter(RoomHarness::save(1, 3, 0));
    // Made live only after enter: at the start the prompt is not yet due, so it is still unused
    // when its own case asks for it. One room serves the whole table.
    liveAds(r);
    for (const Case& c : cases) {
        room.popupView->removeAllView();  // what the case before left open
        room.popupView->setAlpha(1);
        c.open(room);
        r.h.step(30);  // every popup has come to its open frame
        // Taken before the close, as the stack's depth differs between cases. One close must lower
        // it by exactly one, so with two popups open one has to remain.
        std::size_t open = room.popupView->viewQueue.size();
        ASSERT_GT(open, 0u) << c.what;
        for (auto& [name, slot] : roomSlots(*r.h.main))
            slot->StartFlg = 1;
        r.h.sim.audio.clearRecords();
        c.close(room);
        EXPECT_EQ(plays(r.h.sim.audio, "CloseSound"), 1) << c.what;
        // The stopped slots are read before any step, so they must change in the close call and
        // not at the end of the animation.
        for (auto& [name, slot] : roomSlots(*r.h.main))
            EXPECT_EQ(slot->StartFlg, c.stops.count(name) ? 0 : 1) << c.what << ": " << name;
        for (auto& [name, slot] : roomSlots(*r.h.main))
            slot->StartFlg = 0;
        ASSERT_TRUE(r.h.stepUntil([&] { return room.popupView->viewQueue.size() < open; }))
            << c.what;
        EXPECT_EQ(room.popupView->viewQueue.size(), open - 1) << c.what;
        EXPECT_EQ(room.popupView->alpha(), c.backdrop) << c.what;
        for (auto& [name, slot] : roomSlots(*r.h.main))
            EXPECT_EQ(slot->StartFlg, name == c.startsAtEnd ? 1 : 0) << c.what << ": " << name;
    }
}

// Opening the settings leaves the wide ad stopped, and the end of the closing starts it again,
// except when a date is about to begin.
TEST(RoomMenus, ClosingTheLastPopupStartsTheWideAdUnlessADateIsStarting) {
    for (bool dateStarting : {false, true}) {
        RoomHarness r;
        TraningScene& room = r.enter(RoomHarness::save(1, 3, 0));
        liveAds(r);
        room.onSettingButton();
        EXPECT_EQ(r.h.main->ad_wide->StartFlg, 0);
        ASSERT_TRUE(r.h.stepUntil([&] { return room.settingPop->currentFrame() == 13; }));
        // Set while the popup is still open, because the flag has to be in place when the closing
        // ends, where the ad is either started or left alone.
        room.isStartDate = dateStarting;
        room.onCloseButton();
        ASSERT_TRUE(r.h.stepUntil([&] { return room.popupView->viewQueue.empty(); }));
        EXPECT_EQ(r.h.main->ad_wide->StartFlg, dateStarting ? 0 : 1) << dateStarting;
    }
}

}  // namespace
}  // namespace glintory::game
