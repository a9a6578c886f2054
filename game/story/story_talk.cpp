// The story player's talk: the chapter's rows read one step at a time, what each code does, and
// how a line is shown (the speaker's name and colours).
#include "game/chara_motion_status.h"
#include "game/common/display_parts.h"
#include "game/common/talk_reader.h"
#include "game/common/text_replace.h"
#include "game/common/text_write.h"
#include "game/lib/pro.h"
#include "game/lib/script_arguments.h"
#include "game/lib/sound_master.h"
#include "game/main.h"
#include "game/story/log_talk_scene.h"
#include "game/story/story_rules.h"
#include "runtime/log.h"

namespace glintory::game {

// Plays a chapter's rows as a conversation that moves on one step per call. startLevelUpTalk loads
// the rows into currentTalkArray and starts the talkPop clip; setNextTalkText then asks for the
// next step, and action rows met on the way are carried out by actOnRow, whose reply says whether
// reading continues or waits. A line or choice goes through showRow, which settles the name and
// colours before the typewriter starts. talkID follows the code of the row last acted on or shown.
void LogTalkScene::startLevelUpTalk() {
    const RowList& rows = story_rules::chapterRows(*main_.pro, charaNo, selectNo, isHuman);
    if (rows.empty())
        rt::logError("LogTalkScene: chapter " + std::to_string(selectNo) + " of girl " +
                     std::to_string(charaNo) + " has no rows");
    currentTalkArray.reset(TalkArray::withPlaceholderFront(rows));
    textWrite->clearText();
    talkPop->gotoAndPlay(2);
}

void LogTalkScene::setNextTalkText() {
    // While a line is still being typed, a call only completes it and reads no row, so advancing
    // takes another call and no line is passed over half written.
    if (textWrite->isStart()) {
        textWrite->textAllWrite();
        return;
    }
    isChangingBackgroundRapid = false;
    textWrite->clearText();
    // actOnRow runs inside this call, so talkID, sound, background and pose may already have
    // changed by the time the returned kind is examined.
    TalkStep step = currentTalkArray.step([this](const TalkStep& s) { return actOnRow(s); });
    switch (step.kind) {
        case TalkStep::Kind::End:
            // At the end the reader is told before finishTalkText runs; for lines and choices it
            // is told after the row has been put on display.
            if (reader) reader->stepped(step);
            finishTalkText();
            return;
        case TalkStep::Kind::Line:
            talkID = step.code;
            lastText = step.text;
            showRow(step);
            if (reader) reader->stepped(step);
            return;
        case TalkStep::Kind::Choice:
            talkID = step.code;
            showSelectPop(step);
            showRow(step);
            // The text of a choice is completed at once instead of typed out, because its buttons
            // are already up.
            textWrite->textAllWrite();
            if (reader) reader->stepped(step);
            return;
        // Nothing is written for these kinds, and the text cleared above stays cleared until a
        // later step brings a line.
        case TalkStep::Kind::Waiting:
        case TalkStep::Kind::Action:
            return;
    }
}

// Carries out one action row. Codes 2 and 7, and code 8 when it fades, reply Wait because a
// transition has been started; the rest reply Continue, including unknown codes, which are thereby
// skipped.
TalkArrayPlayer::ActionReply LogTalkScene::actOnRow(const TalkStep& step) {
    using Reply = TalkArrayPlayer::ActionReply;
    talkID = step.code;
    const std::string& arg = step.text;
    SoundMaster* sound = main_.soundMaster.get();
    switch (step.code) {
        case 2:
            changeBackgroundInTalk(arg);
            return Reply::Wait;
        case 3:
            if (arg == script_arg::STOP) {
                if (sound) sound->stopSEAll();
            } else {
                playSE(arg);
            }
            return Reply::Continue;
        case 4:
            // Without a sound master the music row is dropped and the talk goes on.
            if (!sound) return Reply::Continue;
            if (arg == script_arg::STOP)
                sound->stopBGM();
            else if (arg == script_arg::PAUSE)
                sound->chudanBGM();
            else if (arg == script_arg::REPLAY)
                sound->rePlayBGM();
            else
                sound->playBGM(arg);
            return Reply::Continue;
        case 5:
            // The character as a whole is made visible before the argument is read, so INVISIBLE
            // hides only charaAnime inside it.
            if (chara) chara->setVisible(true);
            if (arg == script_arg::VISIBLE) {
                charaAnime->setVisible(true);
            } else if (arg == script_arg::INVISIBLE) {
                charaAnime->setVisible(false);
            } else if (int frame = CharaMotionStatus::frameOf(arg); frame > 0) {
                if (auto* clip = dynamic_cast<rt::MovieClip*>(chara.get()))
                    clip->gotoAndPlay(frame);
            } else {
                rt::logWarning("LogTalkScene: no pose \"" + arg + "\"");
            }
            return Reply::Continue;
        case 6:
            talkPop->gotoAndPlay(arg);
            return Reply::Continue;
        case 7:
            whiteFadeInOutView->setVisible(true);
            whiteFadeInOutView->gotoAndPlay(2);
            // The name is only stored here; the row itself does not swap the character.
            nextCharaName = arg;
            return Reply::Wait;
        case 8:
            nextBackground = arg;
            // With isFirstChangeBG unset the background is replaced on the spot and reading
            // continues. Otherwise only nextBackground is recorded, the talk window is hidden, and
            // the talk waits behind the fade chosen for the track.
            if (!isFirstChangeBG) {
                setBackgroundImage(arg);
                return Reply::Continue;
            }
            whiteFadeInOutView->setVisible(true);
            if (isHuman) {
                whiteFadeInOutView->gotoAndPlay("NormalFade");
            } else {
                whiteFadeInOutView->gotoAndPlay(2);
                playSE("changeMegane");
            }
            setTalkPopVisible(false);
            return Reply::Wait;
        case 9:
            if (arg == script_arg::BACK)
                smallImageAnime->gotoAndPlay(7);
            else
                showSmallImage(arg);
            return Reply::Continue;
        default:
            return Reply::Continue;
    }
}

void LogTalkScene::showRow(const TalkStep& step) {
    setTalkInfo(step.speaker);
    // Colours are assigned by matching text, so this must receive the same displayText that is
    // handed to the typewriter below.
    setBodyTextColor(step.speaker, step.displayText);
    textWrite->addText(step.displayText);
    textWrite->writeStart();
}

void LogTalkScene::showSelectPop(const TalkStep& step) {
    for (int i = 0; i < 3; ++i) {
        selectAnime[i]->setVisible(true);
        selectAnime[i]->gotoAndPlay(2);
        if (auto* select = selectAnime[i]->childAs<rt::MovieClip>("select")) select->gotoAndStop(1);
        if (auto* caption = selectAnime[i]->childAs<rt::TextField>("select.selectText"))
            caption->setText(step.captions[i]);
    }
    // The leading 0 shifts the values so that they are indexed from 1: the button with captions[0]
    // has its value at selectExValue[1], the third at selectExValue[3].
    selectExValue = {0, step.values[0], step.values[1], step.values[2]};
    selectPop->setVisible(true);
    setTouchable(selectPop, true);
    selectPop->gotoAndPlay(1);
}

void LogTalkScene::setTalkInfo(int speaker) {
    story_rules::Speaker s = story_rules::speakerOf(*main_.pro, speaker, charaNo);
    rt::TextFormat format = talkName->defaultTextFormat();
    // The colour goes into the default format before the replacement writes the name, so that the
    // new text is set in it.
    format.color = s.nameColour;
    talkName->setDefaultTextFormat(format);
    nameReplace->replace(
        {{"@", s.prefixed ? std::string(story_rules::NAME_PREFIX) : ""}, {"name", s.name}});
    // The narration has no name, and so no name tab.
    talkNameBack->setVisible(!talkName->text().empty());
}

void LogTalkScene::setBodyTextColor(int speaker, const std::string& text) {
    textWrite->clearColor();
    const std::string body = story_rules::bodyColour(speaker);
    // Text the typewriter leaves uncoloured (past a line break) takes the field's colour.
    rt::TextFormat format = meganeTalkText->defaultTextFormat();
    // Drops the "#" and reads the rest as hexadecimal: "#D0DCE0" becomes 0xD0DCE0. A body colour
    // without that leading sign would lose its first digit.
    format.color = static_cast<std::uint32_t>(std::stoul(body.substr(1), nullptr, 16));
    meganeTalkText->setDefaultTextFormat(format);
    // The whole line is coloured first and the girls' names after it, so that the names can stand
    // out from the body colour.
    textWrite->setColor(text, body);
    if (!story_rules::coloursNames(text)) return;
    const Pro& pro = *main_.pro;
    // Girls are numbered from 1, so entry 0 of charaNames is not used here.
    for (int girl = 1; girl <= Pro::MAX_CHARACTER; ++girl)
        textWrite->setColor(pro.charaNames[girl], TextWrite::colorCode(Pro::meganeColor(girl)));
}

}  // namespace glintory::game
