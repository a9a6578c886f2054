// Talking in the room: the talk button and its countdown, the next room talk and its saved
// order, the row interpreter, the choice box with its grading and award, the end of a talk by its
// kind, the result popup's closing and sharing a line.
#include <algorithm>
#include <cstdio>

#include "game/common/my_tweet.h"
#include "game/common/talk_reader.h"
#include "game/common/text_write.h"
#include "game/lib/dream_murmurs.h"
#include "game/lib/pro.h"
#include "game/lib/script_arguments.h"
#include "game/lib/sound_master.h"
#include "game/main.h"
#include "game/popup_view.h"
#include "game/room/date_event_icon.h"
#include "game/room/date_view.h"
#include "game/room/room_display.h"
#include "game/room/room_rules.h"
#include "game/room/talk_result_view.h"
#include "game/room/traning_scene.h"
#include "game/shared_object_manager.h"
#include "game/system/ad.h"
#include "game/talking_status.h"
#include "runtime/log.h"

namespace glintory::game {

// Refused without a sound while hearts are in flight, and with the "ng" sound while the countdown
// runs. Otherwise it opens the talk box and lets startTalkText choose and start the talk.
void TraningScene::onTalkButton() {
    if (isMoveHeart) return;
    if (!isTalkTime) {
        playSE("ng");
        return;
    }
    talkPop->gotoAndPlay(1);
    talkPop->setVisible(true);
    tweetButton2->setVisible(true);
    setVisibleForFooterButton(false);
    startTalkText();
    // The turn is used up as the talk begins; the wait for the next one is set by
    // startTalkInterval.
    isTalkTime = false;
    setTalkCollectionText();
    playSE("click");
}

// Compares the stored opening time, in seconds, with the clock's milliseconds divided by 1000. It
// shows the time left or, once the moment is reached, opens the talk button and hides the
// countdown. When the button is already open it returns at once.
void TraningScene::setTalkIntervalTime() {
    if (isTalkTime) return;
    double opensAt = main_.soManager->getTalkIntervalTime();
    double now = main_.backends().clock->epochMillis() / 1000.0;
    if (opensAt > now) {
        talkIntervalTimeAnime->setVisible(true);
        if (auto* field = talkIntervalTimeAnime->childAs<rt::TextField>("body.timeText"))
            field->setText(room_rules::countdownText(opensAt - now));
        return;
    }
    isTalkTime = true;
    talkIntervalTimeAnime->setVisible(false);
}

void TraningScene::startTalkInterval() {
    isSettingTalkInterval = false;
    // Must be false before setTalkIntervalTime is called below, which otherwise returns without
    // showing the countdown.
    isTalkTime = false;
    // Levels beyond the table use its last interval.
    int l = std::clamp(level(), 0, static_cast<int>(Pro::TALK_INTERVAL_VALUES.size()) - 1);
    main_.soManager->setTalkIntervalTime(Pro::TALK_INTERVAL_VALUES[l]);
    setTalkIntervalTime();
}

void TraningScene::setTalkCollectionText() {
    // The counter's frames start at 1: frame 1 shows no talk seen, frame 4 all three.
    int seen = room_rules::talksSeen(main_.soManager->getTalkCollection(talkSlot(), level()));
    if (auto* counter = talkButton->childAs<rt::MovieClip>("body.talkCount"))
        counter->gotoAndStop(seen + 1);
}

// Takes the next talk from the shuffled order, splits it into its opening and three answer
// branches, starts the reader and saves the progress. level() must be at least 1, since the talks
// are indexed by level - 1.
void TraningScene::startTalkText() {
    // A new order is drawn once the old one is used up, so the talks of one order come before any
    // of the next.
    if (talkRandom.empty()) talkRandom = main_.pro->getRandomArray(3);
    // The order counts from 0 and the talks from 1: an entry of 2 is talk 3.
    int n = talkRandom.front() + 1;
    talkRandom.erase(talkRandom.begin());
    const SegmentedTalk& talk = main_.pro->normalTalks[charaNo][level() - 1][n];
    RowList rows = talk.empty() ? RowList{} : talk[0];
    // Segment 0 is the opening and 1 to 3 are the branches that onSelect loads. A missing segment
    // becomes an empty list behind its placeholder, so a short talk does not read past its end.
    auto segment = [&talk](std::size_t i) {
        return TalkArray::withPlaceholderFront(i < talk.size() ? talk[i] : RowList{});
    };
    selectArray1 = segment(1), selectArray2 = segment(2), selectArray3 = segment(3);
    if (silentGirl()) {
        // Two placeholder rows go in front because the first row is erased below and the reader
        // still expects one at the head.
        rows = {TalkRow{"0"}, TalkRow{"0"}};
        for (TalkRow& row : silentRows())
            rows.push_back(std::move(row));
    }
    if (rows.empty()) rt::logError("TraningScene: no room talk " + std::to_string(n));
    // The first row stands for the choice's values; the second is the reader's placeholder.
    selectExValue.clear();
    if (!rows.empty()) rows.erase(rows.begin());
    currentTalkArray.reset(TalkArray::of(std::move(rows)));
    textWrite->clearText();
    setNextTalkText();
    talkPop->setVisible(true);
    tweetButton2->setVisible(true);
    talkPop->gotoAndPlay(2);
    setVisibleForFooterButton(false);
    talkingStatus = TalkingStatus::NORMAL;
    setVisibleForCleanerAria(false);
    SharedObjectManager& so = *main_.soManager;
    // Talk 3 is stored as 1 << 2 = 4, one of the three bits that talksSeen counts. The mark and
    // the remaining order are written at the start of the talk, so leaving halfway does not lose
    // them.
    so.setTalkCollection(talkSlot(), level(), 1 << (n - 1));
    so.setRandomArray(talkRandom);
    main_.so->flush();
    setTalkCollectionText();
    dateEventIcon->setVisible(false);
    presentAria->setVisible(false);
    thunksPop->setVisible(false);
    changeCharaMotionInTalk("NORMAL");
}

// Plays rows chosen by the caller, leaving the shuffled order and the seen marks untouched. The
// status given here decides which ending finishTalkText runs; a dream status leaves the footer
// buttons as they are.
void TraningScene::startVariableTalk(const TalkArray& rows, std::string_view status) {
    currentTalkArray.reset(rows);
    textWrite->clearText();
    setNextTalkText();
    talkPop->setVisible(true);
    tweetButton2->setVisible(true);
    talkPop->gotoAndPlay(2);
    if (!TalkingStatus::isDream(status)) setVisibleForFooterButton(false);
    selectExValue.clear();
    talkingStatus = std::string(status);
    setVisibleForCleanerAria(false);
}

// Moves the talk on by one step. Command rows are handed to actOnRow, and the step that comes back
// is a line to show, a choice to open, the end of the talk, or a pause with nothing to show.
void TraningScene::setNextTalkText() {
    // While a line is still being typed, the call just completes it; the next call moves on.
    if (textWrite->isStart()) {
        textWrite->textAllWrite();
        return;
    }
    textWrite->clearText();
    TalkStep step = currentTalkArray.step([this](const TalkStep& s) { return actOnRow(s); });
    switch (step.kind) {
        case TalkStep::Kind::End:
            // The reader hears of the end before finishTalkText replaces the player and opens the
            // next popup.
            if (reader) reader->stepped(step);
            finishTalkText();
            lastTextString.clear();
            return;
        case TalkStep::Kind::Line:
            talkID = step.code;
            showRow(step);
            lastTextString = step.text;
            if (reader) reader->stepped(step);
            return;
        case TalkStep::Kind::Choice:
            talkID = step.code;
            showSelectPop(step.captions);
            // The leading 0 lets answer numbers 1 to 3 serve directly as indexes in gradeAnswer
            // and finishSelectAnimation.
            selectExValue = {0, step.values[0], step.values[1], step.values[2]};
            showRow(step);
            // The question is completed at once. Were it still being typed, the setNextTalkText
            // call after the choice would finish this line instead of starting the chosen branch.
            textWrite->textAllWrite();
            if (reader) reader->stepped(step);
            return;
        case TalkStep::Kind::Waiting:
        case TalkStep::Kind::Action:
            return;
    }
}

// Carries out one command row: background, sound, music, the girl's motion, the talk box's motion,
// or a fade. Commands that start a transition reply Wait, the others Continue, and an unknown code
// is passed over.
TalkArrayPlayer::ActionReply TraningScene::actOnRow(const TalkStep& step) {
    using Reply = TalkArrayPlayer::ActionReply;
    talkID = step.code;
    const std::string& arg = step.text;
    switch (step.code) {
        case 2:
            // In rapid mode the picture is swapped at once, with no transition to wait for.
            if (isChangingBackgroundRapid) {
                setBackgroundImage(arg);
                return Reply::Continue;
            }
            changeBackgroundInTalk(arg);
            return Reply::Wait;
        case 3:
            playSE(arg);
            return Reply::Continue;
        case 4:
            if (main_.soundMaster) {
                if (arg == script_arg::STOP)
                    main_.soundMaster->stopBGM();
                else
                    main_.soundMaster->playBGM(arg);
            }
            return Reply::Continue;
        case 5:
            changeCharaMotionInTalk(arg);
            return Reply::Continue;
        case 6:
            changeTalkAriaMotion(arg);
            return Reply::Continue;
        case 7:
            // The name is just stored here; the talk waits while the white fade plays. The case
            // below stores a background the same way and starts the same clip at another label.
            nextCharaName = arg;
            whiteFadeInOutView->setVisible(true);
            whiteFadeInOutView->gotoAndPlay(2);
            return Reply::Wait;
        case 8:
            nextBackground = arg;
            whiteFadeInOutView->setVisible(true);
            whiteFadeInOutView->gotoAndPlay("NormalFade");
            return Reply::Wait;
        default:
            return Reply::Continue;
    }
}

void TraningScene::showRow(const TalkStep& step) {
    std::string text = step.displayText;
    // Girl 2's lines are reworded in these two dream states. The change stays in the local text;
    // lastTextString, used for sharing, keeps the row's own wording.
    if ((talkingStatus == TalkingStatus::MOYA_BEFORE ||
         talkingStatus == TalkingStatus::MOYA_DURING) &&
        charaNo == 2)
        text = politeMurmurs(std::move(text));
    setTalkInfo(step.speaker);
    // Gets the reworded text, the same string that is typed, so that the colouring matches what
    // appears.
    setBodyTextColor(step.speaker, text);
    textWrite->addText(text);
    textWrite->writeStart();
}

void TraningScene::setTalkInfo(int speaker) {
    // Speakers 1 to 3 have frames of their own; 4 and above share frame 4.
    int frame = speaker < 4 ? speaker : 4;
    talkBackground->gotoAndStop(frame);
    talkFooter->gotoAndStop(frame);
    const auto& names = main_.pro->talkingCharaName;
    // Speaker 1 is the girl in the room and speaker 3 has a blank name. A speaker from 6 up leaves
    // the name already shown.
    if (speaker == 1)
        talkName->setText(charaName);
    else if (speaker == 2 || speaker == 4 || speaker == 5)
        talkName->setText(names[speaker]);
    else if (speaker == 3)
        talkName->setText("");
}

void TraningScene::setBodyTextColor(int speaker, const std::string& text) {
    // Clears the previous line's colours first. The body colour then covers the whole text, and
    // the girls' names get their own colours last.
    textWrite->clearColor();
    const std::string body = speaker == 2 ? "#D0DCE0" : "#FFFFFF";
    // Text the typewriter leaves uncoloured (past a line break) takes the field's colour.
    rt::TextFormat format = meganeTalkText->defaultTextFormat();
    // Drops the "#" and reads the rest as hexadecimal, so "#D0DCE0" becomes 0xD0DCE0.
    format.color = static_cast<std::uint32_t>(std::stoul(body.substr(1), nullptr, 16));
    meganeTalkText->setDefaultTextFormat(format);
    textWrite->setColor(text, body);
    const std::uint32_t colours[] = {Pro::MEGANE_COLOR1, Pro::MEGANE_COLOR2, Pro::MEGANE_COLOR3,
                                     Pro::MEGANE_COLOR4};
    const auto& names = main_.pro->charaNames;
    // Girls count from 1 and the colours from 0, so girl 1 takes colours[0].
    for (int girl = 1; girl <= 4; ++girl)
        textWrite->setColor(names[girl], TextWrite::colorCode(colours[girl - 1]));
}

void TraningScene::showSelectPop(const std::array<std::string, 3>& captions) {
    for (int i = 0; i < 3; ++i) {
        // Rewinds the answers, because onSelect leaves the chosen one stopped at frame 12 and its
        // inner clip played.
        selectAnime[i]->gotoAndPlay(2);
        if (auto* select = selectAnime[i]->childAs<rt::MovieClip>("select")) select->gotoAndStop(1);
        if (auto* caption = selectAnime[i]->childAs<rt::TextField>("select.selectText"))
            caption->setText(captions[i]);
    }
    // Keeps taps on the talk box from moving the talk on while an answer is awaited.
    setMouseEnableForTalkPop(false);
    selectPop->setVisible(true);
    setTouchable(selectPop, true);
    selectPop->gotoAndPlay(1);
    stopWideAd();
}

void TraningScene::onSelect(int key) {
    if (key < 1 || key > 3) return;
    // The three answers are set playing, then the chosen one is held at frame 12 while its inner
    // clip runs.
    for (rt::MovieClip* answer : selectAnime)
        answer->play();
    selectAnime[key - 1]->gotoAndStop(12);
    if (auto* select = selectAnime[key - 1]->childAs<rt::MovieClip>("select"))
        select->gotoAndPlay(2);
    // Blocks a second answer while the animation plays.
    setTouchable(selectPop, false);
    selectNo = key;
    if (!selectExValue.empty()) {
        auto grade =
            room_rules::gradeAnswer(selectExValue, key, talkingStatus == TalkingStatus::DATE);
        bonusStatus = grade.status;
        playSE(grade.sound);
    } else {
        playSE("select1");
    }
    const TalkArray* branches[] = {&selectArray1, &selectArray2, &selectArray3};
    // The branch is loaded now, but its first row waits for finishSelectAnimation.
    currentTalkArray.reset(*branches[key - 1]);
}

void TraningScene::finishSelectButtonAnimation() {
    setMouseEnableForTalkPop(true);
    finishSelectAnimation(selectNo);
}

void TraningScene::finishSelectAnimation(int chosen) {
    selectPop->setVisible(false);
    setMouseEnableForTalkPop(true);
    // Without values, or with a number outside them, the answer counts as 0.
    int value = chosen >= 1 && chosen < int(selectExValue.size()) ? selectExValue[chosen] : 0;
    // Worked out before the talk moves on, since finishTalkText may reset the status and the
    // values it depends on. In a room talk a level entry of 10 and a value of 3 give 13.
    int award = room_rules::choiceAward(talkingStatus, level(), dateView->selectDateNo, value);
    if (talkingStatus == TalkingStatus::NORMAL) startWideAd();
    setEXMater(main_.soManager->getMeganeExperience(charaNo), award, false);
    setNextTalkText();
}

void TraningScene::onTalkPop() {
    // Tested before the step, so the click sounds when the tap moves the talk on, not when it
    // completes a line.
    if (!textWrite->isStart()) playSE("click");
    if (reader) reader->tapped();
    setNextTalkText();
}

void TraningScene::onTweetButtonWithText() {
    if (!talkPop->visible()) return;
    playSE("click");
    share(talkShareText(talkName->text(), lastTextString), "TweetImage");
}

// Clears the finished talk, then takes the ending that belongs to its kind. A level-up comes
// first, whatever the status says.
void TraningScene::finishTalkText() {
    for (Ad* slot : {main_.ad_rectan_540, main_.ad_rectan_450})
        if (slot) slot->_reload_sec_over();
    talkPop->setVisible(false);
    tweetButton2->setVisible(false);
    presentAnime->setVisible(false);
    currentTalkArray = TalkArrayPlayer();
    selectExValue.clear();
    selectNo = 1;
    SharedObjectManager& so = *main_.soManager;
    if (isLevelUp) {
        isLevelUp = false;
        isLevelUpEnd = true;
        so.removeInterceptLevelUpTalk(charaNo);
        // The new level starts from no experience.
        so.setMeganeExperience(charaNo, 0);
        if (main_.soundMaster) main_.soundMaster->playBGM("room");
    } else if (talkingStatus == TalkingStatus::NORMAL) {
        noTouchView->setVisible(true);
        // The silent girl gets a fixed entry here, before the result view reads upValue; an
        // answered choice was already awarded in finishSelectAnimation.
        if (silentGirl()) setEXMater(so.getMeganeExperience(charaNo), Pro::TALK_EX[6], true);
        playSE("exUp");
        setVisibleForFooterButton(true);
        popupView->pushNewView(talkResultPop);
        talkResultView->showTalkResultView(upValue, bonusStatus);
        // Reset once shown, so the grade does not carry over into the next talk's result.
        bonusStatus = 0;
        // Just a mark that the wait is due; startTalkInterval clears it and sets the time.
        isSettingTalkInterval = true;
    } else if (talkingStatus == TalkingStatus::PRESENT) {
        setVisibleForFooterButton(true);
        setBackgroundImage(DEFAULT_BACKGROUND);
        playSE("exUp");
        changeCharaMotionInTalk("NORMAL");
        popupView->pushNewView(talkResultPop);
        talkResultView->showTalkResultView(upValue);
    } else if (talkingStatus == TalkingStatus::DATE) {
        noTouchView->setVisible(true);
        nextBackground = DEFAULT_BACKGROUND;
        fadeInOutView->setVisible(true);
        fadeInOutView->gotoAndPlay(2);
        isFinishDate = true;
        // Hidden a few steps above and shown again here, so the talk box stays up during the fade
        // back to the room.
        talkPop->setVisible(true);
        tweetButton2->setVisible(true);
        playSE("exUp");
    } else if (talkingStatus == TalkingStatus::VARIABLE) {
        setVisibleForFooterButton(true);
    } else if (talkingStatus == TalkingStatus::MOYA_PRE) {
        stopWideAd();
        moyaFadeAnime->setVisible(true);
        moyaFadeAnime->gotoAndPlay(2);
        playSE("smoke");
    }
    // Returns before the status is reset, so a dream keeps its state and the cleaner stays hidden.
    if (isHarfEX) {
        setNextMoya();  // a dream is pending or under way
        return;
    }
    talkingStatus = TalkingStatus::NORMAL;
    setVisibleForCleanerAria(true);
}

void TraningScene::onCloseButtonForResult() {
    onCloseButton();
}

// The meter's animation and the wide ad wait until the result popup has been removed.
void TraningScene::finishResultPopAnimation() {
    popupView->removeLastView();
    talkingStatus = TalkingStatus::NORMAL;
    startLevelmaterAnimation();
    startWideAd();
}

}  // namespace glintory::game
