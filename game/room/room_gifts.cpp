// What a wish leads to: the two offers and their payment, the date with its place banner and
// talk between two black fades, the present handed over with her reaction, and the presents
// that then stand in her room and make her speak when touched.
#include <string>

#include "game/common/text_write.h"
#include "game/lib/pro.h"
#include "game/lib/sound_master.h"
#include "game/main.h"
#include "game/popup_view.h"
#include "game/room/date_event_icon.h"
#include "game/room/date_view.h"
#include "game/room/header_for_room.h"
#include "game/room/present_detail_view.h"
#include "game/room/room_display.h"
#include "game/room/room_rules.h"
#include "game/room/talk_result_view.h"
#include "game/room/traning_scene.h"
#include "game/room/wish_rules.h"
#include "game/shared_object_manager.h"
#include "game/system/ad.h"
#include "game/talking_status.h"
#include "runtime/log.h"

namespace glintory::game {

namespace {

// Size of the presents standing in the room in the human form. In the other form their scale is
// not touched.
constexpr double kHumanPresentScale = 0.75;

// Replaces one occurrence, the first, and returns the text unchanged if `key` is not in it.
std::string replaceFirst(std::string text, std::string_view key, const std::string& value) {
    std::size_t at = text.find(key);
    if (at != std::string::npos) text.replace(at, key.size(), value);
    return text;
}

// Slots may be null and are then passed over, so callers can list them without checking.
void stopSlots(std::initializer_list<Ad*> slots) {
    for (Ad* slot : slots)
        if (slot) slot->_stop();
}

}  // namespace

// This girl at this level does not speak. The date, the present and the touched presents each ask
// here and use silent rows or "……" instead of her lines.
bool TraningScene::silentGirl() const {
    return charaNo == 4 && level() == 6;
}

// Copies the rows and leaves out empty slots, so the result can be appended to any talk.
RowList TraningScene::silentRows() const {
    RowList rows;
    for (const auto& row : main_.pro->mayuSpecialText.slots())
        if (row) rows.push_back(*row);
    return rows;
}

// ---- the date ------------------------------------------------------------------------------

void TraningScene::onCloseButtonForDate() {
    popupView->popView();
    playSE("close");
    stopSlots({main_.ad_feed, main_.ad_feed_Blue, main_.ad_rectan_450, main_.ad_rectan_540});
}

void TraningScene::onGoDateButton() {
    int date = dateEventIcon->dateNo;
    int price = room_rules::datePrice(date);
    SharedObjectManager& so = *main_.soManager;
    // A price equal to the money she may spend is accepted: 500 is enough for 500. A refusal
    // leaves the popup open and the money untouched.
    if (price > so.getHaveMoney()) {
        playSE("ng");
        return;
    }
    so.calcHaveMoney(-price);
    popupView->popView();
    // Carries the date through the fade: `middleFade` sees it and calls `beginDateInRoom`, and
    // `finishFadeOutAnimation` lowers it and shows the place banner.
    isStartDate = true;
    fadeInOutView->setVisible(true);
    fadeInOutView->gotoAndPlay(2);
    raiseToTop(fadeInOutView);
    headerForRoom->setHaveMoney();
    playSE("click");
    // The wish is fulfilled; its saved status and number stay until the pause starts again.
    isShowDateEvent = isShowPresentEvent = false;
    dateEventIcon->gotoAndPlay(DateEventIcon::CLOSE_LABEL);
    // Makes `finishLevelMaterAnimation` start the pause before the next wish, once the experience
    // has been shown.
    isResetEventCount = true;
    if (dateNameText) dateNameText->setText(main_.pro->datePlaceNames[date]);
    stopWideAd();
    stopSlots({main_.ad_feed, main_.ad_feed_Blue});
}

// Runs while the screen is dark, so the change of place and the hidden parts of the room are not
// seen happening.
void TraningScene::beginDateInRoom() {
    startDateTalk();
    // `endDateInRoom` takes off the same distance. The two must stay paired, or she would drift
    // down or up with each date.
    charaAnime->setY(charaAnime->y() + datePositionDis);
    if (isHuman) changeCharaMotionInTalk("NORMAL");
    for (rt::DisplayObject* o :
         {static_cast<rt::DisplayObject*>(charaAnime), static_cast<rt::DisplayObject*>(presentAria),
          static_cast<rt::DisplayObject*>(dateEventIcon),
          static_cast<rt::DisplayObject*>(levelMaterAnime), adBack,
          static_cast<rt::DisplayObject*>(thunksPop)})
        o->setVisible(false);
}

void TraningScene::startDateTalk() {
    // Raised just while the opening rows are set up, and lowered again before this method returns.
    isChangingBackgroundRapid = true;
    int date = dateView->selectDateNo;
    const SegmentedTalk& talk = main_.pro->dateTalk[charaNo][date];
    // The first segment is the opening talk. It is a copy, so the changes below leave the shared
    // text in `Pro` as it was.
    RowList rows = talk.empty() ? RowList{} : talk[0];
    if (silentGirl()) {
        // She keeps the date's music and place, says nothing, and gives its experience at once.
        RowList quiet{TalkRow{"0"}};
        // Rows 1 and 2 are taken over behind the leading "0" row, as far as the talk has them.
        for (std::size_t i = 1; i <= 2 && i < rows.size(); ++i)
            quiet.push_back(rows[i]);
        for (TalkRow& row : silentRows())
            quiet.push_back(std::move(row));
        rows = std::move(quiet);
        setEXMater(main_.soManager->getMeganeExperience(charaNo), room_rules::dateLoss(date),
                   false);
    }
    // The first row is only a placeholder, so fewer than two rows means nothing to say. One "……"
    // line then stands in, and the date can still run to its end.
    if (rows.size() < 2) {
        rt::logError("TraningScene: no talk for date " + std::to_string(date));
        rows = {TalkRow{"0"}, Pro::getTalkText("……", 3)};
    }
    // The status first, so that even a talk that ends at once ends as a date.
    talkingStatus = TalkingStatus::DATE;
    // The new rows have to be in place before `setNextTalkText` asks for the first of them.
    currentTalkArray.reset(TalkArray::of(std::move(rows)));
    textWrite->clearText();
    setNextTalkText();
    talkPop->setVisible(true);
    tweetButton2->setVisible(true);
    talkPop->gotoAndPlay(2);
    setVisibleForFooterButton(false);
    // No new wish may come up during the date. The pause gets a real starting time in
    // `finishLevelMaterAnimation`.
    main_.soManager->setEventRemoveCount(wish_rules::NO_WISH_UNTIL_FURTHER_NOTICE);
    setVisibleForCleanerAria(false);
    // Segments 1 to 3 go to the three choices. One the talk does not have becomes an array with
    // only its placeholder: a talk of three segments leaves `selectArray3` so.
    auto segment = [&talk](std::size_t i) {
        return TalkArray::withPlaceholderFront(i < talk.size() ? talk[i] : RowList{});
    };
    selectArray1 = segment(1), selectArray2 = segment(2), selectArray3 = segment(3);
    isChangingBackgroundRapid = false;
    changeCharaMotionInTalk("NORMAL");
}

// Undoes `beginDateInRoom` in the dark half of the closing fade. The presents are not shown here:
// they return with `finishLevelMaterAnimation`.
void TraningScene::endDateInRoom() {
    setBackgroundImage(DEFAULT_BACKGROUND);
    setVisibleForFooterButton(true);
    charaAnime->setY(charaAnime->y() - datePositionDis);
    changeCharaMotionInTalk("NORMAL");
    talkPop->setVisible(false);
    tweetButton2->setVisible(false);
    dateNameAnime->setVisible(false);
    charaAnime->setVisible(true);
    levelMaterAnime->setVisible(true);
    // The ad plate belongs to the glasses form, so it does not come back in the human form.
    adBack->setVisible(!isHuman);
    if (main_.soundMaster) main_.soundMaster->playBGM("room");
}

// ---- the present ---------------------------------------------------------------------------

void TraningScene::onCloseButtonForPresentDetail() {
    popupView->popView();
    playSE("close");
    stopSlots({main_.ad_feed, main_.ad_feed_Blue, main_.ad_rectan_540});
}

void TraningScene::onBuyPresentButton() {
    int present = presentDetailView->presentNo;
    int price = room_rules::presentPrice(present);
    SharedObjectManager& so = *main_.soManager;
    // Tested before anything changes, so a refused purchase leaves money, popup and wish as they
    // were.
    if (price > so.getHaveMoney()) {
        playSE("ng");
        return;
    }
    so.calcHaveMoney(-price);
    stopSlots({main_.ad_feed, main_.ad_feed_Blue, main_.ad_rectan_540});
    popupView->popView();
    startTakingPresent(present);
    // Stored before `showPresentIcon`, which reads the flags back from the save and would
    // otherwise miss the new present.
    so.setPresentIcon(1, present);
    showPresentIcon();
    headerForRoom->setHaveMoney();
    isShowDateEvent = isShowPresentEvent = false;
    dateEventIcon->gotoAndPlay(DateEventIcon::CLOSE_LABEL);
    so.setEventRemoveCount(wish_rules::NO_WISH_UNTIL_FURTHER_NOTICE);
}

void TraningScene::startTakingPresent(int present) {
    replaceContents(presentImage,
                    main_.library().create("PresentDetailItem" + std::to_string(present)));
    // The gain is saved before she says a word, so closing the app during the talk does not lose
    // it. The hearts and meter follow later.
    setEXMater(main_.soManager->getMeganeExperience(charaNo),
               room_rules::presentGain(charaNo, present), false);
    // The idle motion waits its full time again.
    motionCount = 0;
    startPresentTalkText();
    playSE("click");
    isResetEventCount = true;
}

void TraningScene::startPresentTalkText() {
    const Pro& pro = *main_.pro;
    int present = presentDetailView->presentNo;
    // The girl's name goes in first, then the present's, each at the first place where its key
    // stands.
    std::string line = replaceFirst(pro.takePresentText, GIRLS_NAME, charaName);
    line = replaceFirst(std::move(line), PRESENTS_NAME, pro.presentNames[present]);
    // A placeholder row, then the line about the handing over. Her reaction is added behind them.
    RowList rows{TalkRow{"0"}, Pro::getTalkText(line, 3)};
    const RowList& reaction = pro.presentReactions[charaNo][present];
    if (silentGirl()) {
        // The silent girl keeps only the first row of the reaction, and the silent rows follow it.
        if (!reaction.empty()) rows.push_back(reaction.front());
        for (TalkRow& row : silentRows())
            rows.push_back(std::move(row));
    } else {
        rows.insert(rows.end(), reaction.begin(), reaction.end());
    }
    // The talk is ready here, but its first line waits for `finishPresentAnimation`.
    currentTalkArray.reset(TalkArray::of(std::move(rows)));
    setVisibleForFooterButton(false);
    selectExValue.clear();
    talkingStatus = TalkingStatus::PRESENT;
    startPresentAnimation();
    setVisibleForCleanerAria(false);
    dateEventIcon->setVisible(false);
    presentAria->setVisible(false);
    thunksPop->setVisible(false);
    changeCharaMotionInTalk("NORMAL");
    main_.soManager->setEventRemoveCount(wish_rules::NO_WISH_UNTIL_FURTHER_NOTICE);
}

void TraningScene::startPresentAnimation() {
    presentAnime->gotoAndPlay(2);
    presentAnime->setVisible(true);
    raiseToTop(presentAnime);
    noTouchView->setVisible(true);
    // Raised after the animation, so the blocker lies on top and no touch gets through while the
    // present is handed over.
    raiseToTop(noTouchView);
}

// Frees the touches, then sets the first line before the talk box opens, so the box does not open
// on old text.
void TraningScene::finishPresentAnimation() {
    noTouchView->setVisible(false);
    textWrite->clearText();
    setNextTalkText();
    talkPop->setVisible(true);
    tweetButton2->setVisible(true);
    talkPop->gotoAndPlay(2);
}

// ---- presents in the room ------------------------------------------------------------------

void TraningScene::showPresentIcon() {
    StoredArray flags = main_.soManager->getPresentIcons();
    for (int i = 1; i <= Pro::MAX_ROOM_PRESENT; ++i) {
        // Presents count from 1 and the icons from 0: present 3 is `presentIcons[2]`, with its
        // flag at 3.
        rt::DisplayObject* icon = presentIcons[i - 1];
        if (!icon) continue;
        icon->setVisible(flags.at(i) != 0);
        if (isHuman) icon->setScale(kHumanPresentScale);
    }
}

void TraningScene::onPresentIcon(int key) {
    // The key is used as an index into her lines, so a number outside the presents is turned away
    // first.
    if (key < 1 || key > Pro::MAX_ROOM_PRESENT) return;
    wipeAlert->setVisible(false);
    playSE("present");
    isThunkPop = true;
    // Touching another present while the bubble is open changes the line and starts its time
    // again.
    thunkTimerCount = 0;
    thunksPop->setVisible(true);
    thunksPop->gotoAndPlay(2);
    std::string line = silentGirl() ? "……" : main_.pro->noDetailText[charaNo][key];
    if (auto* field = thunksPop->childAs<rt::TextField>("imagePop.fukidashiText"))
        field->setText(line);
}

}  // namespace glintory::game
