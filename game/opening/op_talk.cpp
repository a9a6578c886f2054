// The opening's talk: sections opened and closed by the animation, the balloon's speaker and the
// rows written into it.
#include "game/common/display_parts.h"
#include "game/common/text_write.h"
#include "game/lib/pro.h"
#include "game/main.h"
#include "game/opening/op_frames.h"
#include "game/opening/op_scene.h"

namespace glintory::game {

void OPScene::openTalk() {
    // The row reached last is shown again once the balloon has opened.
    const TalkRow* row = currentTalkArray.current();
    setTalkInfo(row ? fieldToInt(rowField(*row, 2)) : 3);
    currentTalkArray.repeatFront();
    textWrite->clearText();
    talkPop->setVisible(true);
    talkPop->gotoAndPlay(2);
    isTalk = true;
    isStartTalk = true;
    tweetButton->setVisible(true);
}

void OPScene::closeTalk() {
    talkPop->setVisible(false);
    setTouchable(talkPop, false);
    isTalk = false;
    isStartTalk = false;
    textWrite->clearText();
    tweetButton->setVisible(false);
}

void OPScene::finishTalkPopAnime() {
    // A balloon closed while it was still opening writes nothing.
    if (!isTalk || !isStartTalk) return;
    setNextTalkText();
    isStartTalk = false;
}

void OPScene::setNextTalkText() {
    textWrite->clearText();
    currentTalkArray.options().replacementField = static_cast<std::size_t>(selectNo) + 2;
    TalkStep step = currentTalkArray.step();
    // A row of kind 1 (read as a choice row) opens the next section; nothing left: the balloon
    // stays empty.
    bool opensNextSection = step.kind == TalkStep::Kind::Choice;
    if (step.kind != TalkStep::Kind::Line && !opensNextSection) return;
    std::string text = step.displayText;
    if (selectMeganeNo > 0) text = op_rules::withGirlName(std::move(text), girlName());
    lastText = text;
    setTalkInfo(step.speaker);
    textWrite->addText(text);
    textWrite->writeStart();
    if (opensNextSection && !isStartTalk) talkPop->setVisible(false);
}

void OPScene::setTalkInfo(int speaker) {
    int frame = op_rules::balloonFrame(speaker);
    talkBackground->gotoAndStop(frame);
    talkFooter->gotoAndStop(frame);
    const Pro& pro = *main_.pro;
    if (speaker == 1)
        talkName->setText(girlName());
    else if (speaker == 2)
        talkName->setText(std::string(Pro::MY_NAME));
    else if (speaker == 4)
        talkName->setText(std::string(Pro::STAFF_NAME));
    else if (speaker > 4)
        talkName->setText(pro.talkingCharaName[static_cast<std::size_t>(speaker)]);
    else
        talkName->setText("");
}

std::string OPScene::girlName() const {
    int girl = selectMeganeNo > 0 ? selectMeganeNo : selectNo;
    return main_.pro->charaNames[static_cast<std::size_t>(girl)];
}

}  // namespace glintory::game
