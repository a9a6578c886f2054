// The result popup.
#include "game/room/talk_result_view.h"

#include "game/common/my_util.h"
#include "game/main.h"
#include "game/room/room_display.h"
#include "game/room/traning_scene.h"
#include "game/system/ad.h"
#include "game/system/my_click_manager.h"

namespace glintory::game {

TalkResultView::TalkResultView(const rt::ClipArgs& args) : MovieClip(args) {
    closeButton = childByPath("panel.closeButton");
    mpTitle = childAs<rt::MovieClip>("panel.mpTitle");
    statusImage = childAs<rt::MovieClip>("panel.statusImage");
    processValueAnime = childAs<rt::MovieClip>("panel.processValueAnime");
    processValueText = childAs<rt::TextField>("panel.processValueAnime.processValueText");
    ad = childByPath("panel.ad");
    adBack = childByPath("panel.adBack");
}

// The pictures are made once and kept for the view's lifetime. Slot 0 holds picture 1, so a grade
// is looked up one below its number.
void TalkResultView::_ini(TraningScene& room) {
    room_ = &room;
    Main& main = room.root();
    for (int i = 0; i < 3; ++i)
        statusPictures_[i] = main.library().create("TRStatusImage" + std::to_string(i + 1));
    if (closeButton)
        main.myClickManager->addEventListener(
            closeButton, [this](MyEvent&) { room_->onCloseButtonForResult(); });
}

// The award must be stored before `setInfoText` writes it. Grade 2 takes slot 1; grade 0 leaves
// the holder's picture alone, and the stamp is not played later.
void TalkResultView::showTalkResultView(int award, int grade) {
    processValue = award;
    bonusStatus = grade;
    setInfoText();
    if (grade > 0 && grade <= 3 && statusImage && statusPictures_[grade - 1]) {
        replaceContents(statusImage->childAs<rt::DisplayObjectContainer>("image"),
                        statusPictures_[grade - 1]);
    }
    // Title, stamp and number stay hidden while the popup opens, and are revealed in turn by the
    // cue methods below.
    if (statusImage) statusImage->setVisible(false);
    if (mpTitle) mpTitle->setVisible(false);
    if (processValueAnime) processValueAnime->setVisible(false);
    if (!room_) return;
    room_->stopWideAd();
    if (adBack) adBack->setVisible(room_->adsLive());
}

void TalkResultView::setInfoText() {
    if (processValueText)
        processValueText->setText("＋" + MyUtil::Han2Zen(MyUtil::numberFormat(processValue)) +
                                  "ｐｔ");
}

// Runs once the popup stands open, which is when the ad gets its place. With a grade, the close
// button is locked and the stamp plays; its own cue then starts the number. Without one, the
// number starts right away.
void TalkResultView::finishShowAnimation() {
    if (room_ && room_->adsLive() && room_->root().ad_rectan_450 && ad)
        room_->root().ad_rectan_450->_start(ad);
    if (bonusStatus > 0 && statusImage) {
        statusImage->setVisible(true);
        statusImage->gotoAndPlay(2);
        if (closeButton) setTouchable(closeButton, false);
        return;
    }
    startProcessValueAnimation();
}

// The stamp's last step hands over to the number, joining the path that an ungraded result takes
// directly.
void TalkResultView::finishShowAnimationForStatusImage() {
    startProcessValueAnimation();
}

// The title and the number start together; the number's cue ends the sequence in
// `finishProcessValueAnime`.
void TalkResultView::startProcessValueAnimation() {
    if (mpTitle) mpTitle->setVisible(true), mpTitle->gotoAndPlay(2);
    if (processValueAnime) processValueAnime->setVisible(true), processValueAnime->gotoAndPlay(2);
}

// Gives back the touch that `finishShowAnimation` took away, so this cue has to arrive before a
// graded result can be closed.
void TalkResultView::finishProcessValueAnime() {
    if (closeButton) setTouchable(closeButton, true);
}

}  // namespace glintory::game
