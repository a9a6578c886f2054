// Offers, dates and presents: the offers' texts, the refusal when money is short, a date from
// its offer to the meter in either form, a present handed over, standing in the room and
// speaking, and the fourth girl's silence at level 6.
#include <gtest/gtest.h>

#include "game/common/text_write.h"
#include "game/lib/pro.h"
#include "game/popup_view.h"
#include "game/room/date_view.h"
#include "game/room/level_mater.h"
#include "game/room/present_detail_view.h"
#include "game/room/talk_result_view.h"
#include "game/room/wish_rules.h"
#include "room/room_harness.h"

namespace glintory::game {
namespace {

using test::plays;
using test::RoomHarness;

/// A save with `money` and a wish of `status` for `number`, shown just now.
RoomHarness::Arrange wishing(RoomHarness& r, std::int64_t money, const char* status, int number) {
    // The harness is captured by reference and the status as a bare pointer, so both must outlive
    // the returned function; the callers pass string literals.
    return [&r, money, status, number](platform::KeyValueStore& so) {
        // The clock is read when the save is arranged, not when this function is called, so the
        // wish is fresh at that moment. The store keeps seconds, hence the division.
        double t = r.h.sim.clock.epochMillis() / 1000.0;
        so.set("haveMoney", static_cast<int>(money));
        so.set("eventStatus", status);
        so.set("eventNo", number);
        so.set("eventCount", t);
        so.set("eventRemoveCount", t - 200);
    };
}

/// Taps the talk box until `done` holds (a line being written is completed first).
bool talkUntil(RoomHarness& r, const std::function<bool()>& done, int taps = 80) {
    // Up to 80 rounds of four frames, 320 in all, with the condition asked before each tap.
    for (int i = 0; i < taps && !done(); ++i) {
        // An open choice is never tapped past: the caller has to answer it with `onSelect`. If a
        // choice appears that the test did not expect, the rounds run out and the result is false.
        if (r.room()->talkPop->visible() && !r.room()->selectPop->visible()) r.room()->onTalkPop();
        r.h.step(4);
    }
    return done();
}

/// Closes the result popup and waits for the meter to have filled.
void closeResultAndFill(RoomHarness& r) {
    TraningScene& room = *r.room();
    // The popup has to finish opening before its button is pressed. A failed assertion in this
    // helper ends only the helper, and the calling test goes on.
    ASSERT_TRUE(r.h.stepUntil([&] { return room.talkResultPop->currentFrame() == 13; }));
    room.onCloseButtonForResult();
    ASSERT_TRUE(r.h.stepUntil([&] { return room.popupView->viewQueue.empty(); }));
    // Hearts, meter and lit hearts follow one another, so all three must be at rest before the
    // room counts as settled.
    ASSERT_TRUE(r.h.stepUntil(
        [&] { return !room.isMoveHeart && !room.levelMater->isAnimation && !room.isHeartLighting; },
        120));
}

int choiceValue(const RowList& segment, int answer) {
    // The choice is the segment's last row, and its values start after field 5: answer 1 is read
    // from field 6. The segment must not be empty.
    return fieldToInt(rowField(segment.back(), 5 + answer));
}

TEST(RoomGifts, TheOffersTellPriceAndGainAndThePresentsPriceTurnsRedWhenItIsTooDear) {
    // The two sums sit on either side of the price of 3,600: one short turns it red, the exact sum
    // does not.
    for (std::int64_t money : {std::int64_t{3599}, std::int64_t{3600}}) {
        RoomHarness r;
        TraningScene& room =
            r.enter(RoomHarness::save(2, 3, 0), wishing(r, money, "presentEvent", 3));
        room.onDateEventIcon();
        PresentDetailView& view = *room.presentDetailView;
        EXPECT_EQ(room.popupView->viewQueue.back().get(), room.presentDetailPop);
        EXPECT_EQ(view.titleText->text(), r.h.main->pro->presentNames[3]);
        EXPECT_EQ(view.priceText->text(), "3,600元");
        EXPECT_EQ(view.upValueText->text(), "好感度　＋8");
        EXPECT_EQ(view.presentThumbnail->currentFrame(), 3);
        ASSERT_EQ(view.detailIcon->numChildren(), 1);
        std::uint32_t colour = money < 3600 ? 0xCC0000 : 0x412A13;
        EXPECT_EQ(view.priceText->defaultTextFormat().color, colour) << money;
        EXPECT_EQ(view.priceTitleText->defaultTextFormat().color, colour) << money;
        EXPECT_EQ(view.priceTitleText->text(), "费用　");
    }
    // A second harness for a date, with far too little money: the offer still opens and tells its
    // price, since money is checked when the button is pressed.
    RoomHarness r;
    TraningScene& room = r.enter(RoomHarness::save(2, 3, 0), wishing(r, 100, "dateEvent", 5));
    room.onDateEventIcon();
    EXPECT_EQ(room.popupView->viewQueue.back().get(), room.datePop);
    EXPECT_EQ(room.popupView->background->currentFrame(), 2);
    const Pro& pro = *r.h.main->pro;
    EXPECT_EQ(room.dateView->titleText->text(),
              "要和" + pro.charaNames[2] + "一起去" + pro.datePlaceNames[5] + "吗？");
    EXPECT_EQ(room.dateView->priceText->text(), "6,000元");
    // The gain is given as a rough figure because a date's award depends on the answer chosen
    // during it, while a present's is fixed.
    EXPECT_EQ(room.dateView->upExText->text(), "20左右");
    EXPECT_TRUE(room.dateView->adBackSinsa->visible()) << "no ad: the plate shows";
}

TEST(RoomGifts, WithTooLittleMoneyTheOfferSaysNoAndStaysOpen) {
    struct Case {
        const char* status;
        std::int64_t money;
    };
    for (Case c : {Case{"dateEvent", 999}, Case{"presentEvent", 1199}}) {
        RoomHarness r;
        TraningScene& room = r.enter(RoomHarness::save(1, 3, 0), wishing(r, c.money, c.status, 1));
        room.onDateEventIcon();
        // The offer gets time to open before its button is pressed.
        r.h.step(14);
        // Opening the offer may have made sounds of its own; clearing the records leaves just the
        // button's to be counted.
        r.h.sim.audio.clearRecords();
        if (std::string(c.status) == "dateEvent")
            room.onGoDateButton();
        else
            room.onBuyPresentButton();
        EXPECT_EQ(plays(r.h.sim.audio, "NGSound"), 1) << c.status;
        EXPECT_EQ(r.so().getHaveMoney(), c.money) << c.status;
        EXPECT_EQ(room.popupView->viewQueue.size(), 1u) << c.status;
        // The popup is looked at again ten frames later because a closing that had only begun
        // would not yet have emptied the queue.
        r.h.step(10);
        EXPECT_EQ(room.popupView->viewQueue.size(), 1u) << c.status;
        EXPECT_FALSE(room.isStartDate || room.presentAnime->visible()) << c.status;
    }
}

TEST(RoomGifts, ADateIsPaidPlayedAndAwardedAndTheRoomComesBackInEitherForm) {
    for (bool human : {false, true}) {
        RoomHarness r;
        TraningScene& room =
            r.enter(RoomHarness::save(1, 3, 0, human), wishing(r, 5000, "dateEvent", 2));
        // The figure's place is remembered because the date moves it down by 130 and has to put it
        // back afterwards.
        double charaY = room.charaAnime->y();
        room.onDateEventIcon();
        r.h.step(14);
        room.onGoDateButton();
        // The price of 2,000 is taken at the press, before any of the date is shown.
        EXPECT_EQ(r.so().getHaveMoney(), 3000);
        EXPECT_TRUE(room.isStartDate);
        EXPECT_FALSE(room.isShowDateEvent);
        EXPECT_EQ(r.so().getEventStatus(), "dateEvent") << "kept until the pause starts again";
        ASSERT_TRUE(r.h.stepUntil([&] { return room.talkPop->visible(); }, 60));
        EXPECT_EQ(room.talkingStatus, "date");
        EXPECT_EQ(room.charaAnime->y(), charaY + 130);
        EXPECT_FALSE(room.levelMaterAnime->visible());
        // While the date runs, the wish timer holds a marker instead of a time, so no new wish can
        // come up in the middle of it.
        EXPECT_EQ(r.so().getEventRemoveCount(), wish_rules::NO_WISH_UNTIL_FURTHER_NOTICE);
        // The talk box is already up while the start is still under way, so the place's name is
        // checked only after this second wait.
        ASSERT_TRUE(r.h.stepUntil([&] { return !room.isStartDate; }, 60));
        EXPECT_TRUE(room.dateNameAnime->visible());
        EXPECT_EQ(room.dateNameText->text(), r.h.main->pro->datePlaceNames[2]);
        ASSERT_TRUE(talkUntil(r, [&] { return room.selectPop->visible(); }));
        room.onSelect(1);
        ASSERT_TRUE(r.h.stepUntil([&] { return !room.selectPop->visible(); }, 60));
        // The text is picked by girl, then by date, then by piece; the opening piece ends in the
        // choice answered above.
        const RowList& opening = r.h.main->pro->dateTalk[1][2][0];
        // The answer's value says how many times the date's step is taken off the full award: 0
        // leaves it whole, 1 costs one step. The save began at 0, so the experience equals the
        // award.
        int award = Pro::KOHAL_PRESENT_EX[2] - Pro::DATE_EX[2] * choiceValue(opening, 1);
        EXPECT_EQ(r.experience(), award);
        // The flag rises when the talk has ended and falls when the room is back, so the two waits
        // bracket the return.
        ASSERT_TRUE(talkUntil(r, [&] { return room.isFinishDate; }));
        ASSERT_TRUE(r.h.stepUntil([&] { return !room.isFinishDate; }, 80));
        EXPECT_FALSE(room.talkPop->visible());
        EXPECT_FALSE(room.dateNameAnime->visible());
        EXPECT_EQ(room.charaAnime->y(), charaY);
        EXPECT_EQ(room.adBack->visible(), !human) << "the human form keeps the ad backing hidden";
        EXPECT_EQ(room.talkResultView->processValue, award);
        closeResultAndFill(r);
        EXPECT_FALSE(room.isResetEventCount);
        EXPECT_NEAR(r.so().getEventRemoveCount(), r.h.sim.clock.epochMillis() / 1000.0, 5)
            << "the pause starts when the meter has filled";
        EXPECT_EQ(room.talkingStatus, "normal");
    }
}

TEST(RoomGifts, APresentIsHandedOverSpokenOfAndThenStandsInTheRoomAndSpeaks) {
    RoomHarness r;
    TraningScene& room = r.enter(RoomHarness::save(1, 3, 0), wishing(r, 50000, "presentEvent", 3));
    // The icons count from 0 and the presents from 1, so present 3 is icon 2. The saved list is
    // indexed by the present's own number.
    EXPECT_FALSE(room.presentIcons[2]->visible());
    room.onDateEventIcon();
    r.h.step(14);
    room.onBuyPresentButton();
    // No frame passes between the button and these checks: money, present and experience are all
    // saved within the call, so ending the process during the show loses nothing.
    EXPECT_EQ(r.so().getHaveMoney(), 50000 - 3600);
    EXPECT_EQ(r.so().getPresentIcons().at(3), 1);
    EXPECT_EQ(r.experience(), 8) << "saved before anything shows it";
    EXPECT_TRUE(room.presentAnime->visible());
    EXPECT_TRUE(room.noTouchView->visible());
    EXPECT_FALSE(room.talkPop->visible());
    EXPECT_EQ(r.so().getEventRemoveCount(), wish_rules::NO_WISH_UNTIL_FURTHER_NOTICE);
    ASSERT_EQ(room.presentImage->numChildren(), 1);
    ASSERT_TRUE(r.h.stepUntil([&] { return room.talkPop->visible(); }, 60));
    EXPECT_FALSE(room.noTouchView->visible());
    const Pro& pro = *r.h.main->pro;
    room.textWrite->textAllWrite();
    std::string line = room.meganeTalkText->text();
    // The talk's text carries the placeholder "presentName". The name must have taken its place,
    // and no trace of the placeholder may be left.
    EXPECT_NE(line.find(pro.presentNames[3]), std::string::npos) << line;
    EXPECT_EQ(line.find("presentName"), std::string::npos) << line;
    ASSERT_TRUE(talkUntil(r, [&] { return !room.talkPop->visible(); }));
    EXPECT_EQ(room.talkResultView->processValue, 8);
    closeResultAndFill(r);
    EXPECT_TRUE(room.presentAria->visible());
    EXPECT_TRUE(room.presentIcons[2]->visible());
    // The marker set at the purchase must be gone once the meter has filled, or no wish would ever
    // come again.
    EXPECT_NE(r.so().getEventRemoveCount(), wish_rules::NO_WISH_UNTIL_FURTHER_NOTICE);
    r.h.sim.audio.clearRecords();
    room.onPresentIcon(3);
    EXPECT_EQ(plays(r.h.sim.audio, "OnPresentSound"), 1);
    EXPECT_TRUE(room.thunksPop->visible());
    EXPECT_EQ(room.thunksPop->childAs<rt::TextField>("imagePop.fukidashiText")->text(),
              pro.noDetailText[1][3]);
    r.h.step(73);
    EXPECT_FALSE(room.isThunkPop) << "the balloon goes after three seconds";
}

TEST(RoomGifts, PresentsStandWhereTheSaveSaysAndSmallerInTheHumanForm) {
    for (bool human : {false, true}) {
        RoomHarness r;
        TraningScene& room = r.enter(RoomHarness::save(3, 4, 0, human), [](auto& so) {
            // Slot 0 is not a present; slots 1 and 9 are set, the two ends of the range, so an
            // index off by one shows up.
            so.set("presentIcons", platform::StoreValue::Array{0, 1, 0, 0, 0, 0, 0, 0, 0, 1});
        });
        for (int i = 1; i <= 9; ++i) {
            EXPECT_EQ(room.presentIcons[i - 1]->visible(), i == 1 || i == 9) << i;
            // The scale is checked on the hidden icons too, since it depends on the form and not
            // on what the girl owns.
            EXPECT_DOUBLE_EQ(room.presentIcons[i - 1]->scaleX(), human ? 0.75 : 1) << i;
        }
        // The area's frame follows the girl's number, here 3.
        EXPECT_EQ(room.presentAria->currentFrame(), 3);
    }
}

TEST(RoomGifts, TheFourthGirlAtLevelSixIsSilentOnADateWhoseExperienceComesAtItsStart) {
    RoomHarness r;
    TraningScene& room = r.enter(RoomHarness::save(4, 6, 0), wishing(r, 50000, "dateEvent", 3));
    room.onDateEventIcon();
    r.h.step(14);
    room.onGoDateButton();
    ASSERT_TRUE(r.h.stepUntil([&] { return room.talkPop->visible(); }, 60));
    // At this level the award comes as the talk opens, since there will be no answer to weigh it
    // by.
    EXPECT_EQ(r.experience(), Pro::DATE_EX[3]);
    // If a choice did open, the helper would stop tapping and this would fail, so the wait itself
    // proves that the date runs through without one.
    ASSERT_TRUE(talkUntil(r, [&] { return room.isFinishDate; }));
    EXPECT_FALSE(room.selectPop->visible());
    EXPECT_EQ(r.experience(), Pro::DATE_EX[3]) << "no answer, no second award";
    // The handler is called directly, so the present need not stand in the room for her reply to
    // be checked.
    room.onPresentIcon(2);
    EXPECT_EQ(room.thunksPop->childAs<rt::TextField>("imagePop.fukidashiText")->text(), "……");
}

TEST(RoomGifts, TheFourthGirlAtLevelSixKeepsThePresentsAward) {
    RoomHarness r;
    TraningScene& room = r.enter(RoomHarness::save(4, 6, 0), wishing(r, 50000, "presentEvent", 2));
    room.onDateEventIcon();
    r.h.step(14);
    room.onBuyPresentButton();
    // Unlike her date, the present pays the same table value as for the other girls, saved at the
    // press. The result popup after the talk must show the same number.
    EXPECT_EQ(r.experience(), Pro::KOHAL_PRESENT_EX[2]);
    ASSERT_TRUE(r.h.stepUntil([&] { return room.talkPop->visible(); }, 60));
    ASSERT_TRUE(talkUntil(r, [&] { return !room.talkPop->visible(); }));
    EXPECT_EQ(room.talkResultView->processValue, Pro::KOHAL_PRESENT_EX[2]);
}

}  // namespace
}  // namespace glintory::game
