// The dream at a level's half mark (glasses form): the notice when ads are live, the opening
// words and the smoke, then three texts between white fades (before, over a white backdrop;
// during, over the dream picture; after, back in the room), and the room's return to normal.
// Nothing of the dream is saved but the experience at the half mark: a dream cut short by closing
// the app is not played again.
#include <algorithm>
#include <string>

#include "game/lib/pro.h"
#include "game/lib/sound_master.h"
#include "game/main.h"
#include "game/popup_view.h"
#include "game/room/level_mater.h"
#include "game/room/moya.h"
#include "game/room/traning_scene.h"
#include "game/system/ad.h"
#include "game/talking_status.h"
#include "runtime/log.h"

namespace glintory::game {

namespace {

constexpr rt::Point kStageCentre{320, 480};

}  // namespace

bool TraningScene::inDream() const {
    return isHarfEX && TalkingStatus::isDream(talkingStatus);
}

TalkArray TraningScene::dreamPiece(int piece) const {
    const DreamSection& section = main_.pro->moyaText[static_cast<std::size_t>(level())];
    if (piece < 0 || piece >= static_cast<int>(section.size())) {
        rt::logError("TraningScene: no dream piece " + std::to_string(piece) + " at level " +
                     std::to_string(level()));
        return TalkArray::withPlaceholderFront({});
    }
    return section[static_cast<std::size_t>(piece)];
}

void TraningScene::openDream() {
    if (adsLive()) {
        startShowingEventPop();
        return;
    }
    setVisibleForFooterButton(false);
    startVariableTalk(main_.pro->noCleaningText, TalkingStatus::MOYA_PRE);
}

void TraningScene::startShowingEventPop() {
    popupView->setAlpha(1);
    popupView->pushNewView(eventPop);
    stopWideAd();
}

void TraningScene::showEventPop() {
    if (main_.ad_rectan_450)
        if (auto* area = eventPop->childByPath("panel.ad")) main_.ad_rectan_450->_start(area);
}

void TraningScene::onNextButton() {
    popupView->popView();
    if (main_.ad_rectan_450) main_.ad_rectan_450->_stop();
    setVisibleForFooterButton(false);
    startVariableTalk(main_.pro->noCleaningText, TalkingStatus::MOYA_PRE);
    playSE("close");
}

void TraningScene::playWhiteFade() {
    whiteFadeInOutView->setVisible(true);
    whiteFadeInOutView->gotoAndPlay("NormalFade");
}

void TraningScene::setNextMoya() {
    if (talkingStatus == TalkingStatus::MOYA_BEFORE) {
        playWhiteFade();
    } else if (talkingStatus == TalkingStatus::MOYA_DURING) {
        // The text ended before the picture: the picture stops where it is and fades out.
        if (auto* moya = dynamic_cast<Moya*>(moyaMC.get())) moya->stop();
        leaveDreamPicture();
    } else if (talkingStatus == TalkingStatus::MOYA_AFTER) {
        talkingStatus = TalkingStatus::NORMAL;
        setVisibleForCleanerAria(true);
        setVisibleForFooterButton(true);
        setVisibleForIcons(true);
        if (main_.soundMaster) main_.soundMaster->playBGM("room");
        isHarfEX = false;
        headerAnimation->gotoAndPlay(2);
        startWideAd();
        for (rt::DisplayObject* o :
             {static_cast<rt::DisplayObject*>(fadeInOutView),
              static_cast<rt::DisplayObject*>(whiteFadeInOutView), noTouchView})
            raiseToTop(o);
    }
}

void TraningScene::finishMoyaAnime() {
    if (talkingStatus == TalkingStatus::MOYA_PRE)
        playWhiteFade();  // the smoke has covered the room
    else if (talkingStatus == TalkingStatus::MOYA_DURING)
        leaveDreamPicture();  // the picture ended before its text: the rest is skipped
}

void TraningScene::leaveDreamPicture() {
    // Whichever of the text's end and the picture's end comes first leads out; a text tapped
    // through while the fade into the picture still runs leaves when that fade has ended.
    if (leavingDreamPicture_) return;
    leavingDreamPicture_ = true;
    if (isMoyaTalk) playWhiteFade();
}

void TraningScene::placeDreamPicture(const std::string& asset) {
    if (moyaMC) removeChild(moyaMC.get());
    moyaMC = main_.library().create(asset);
    if (!moyaMC) {
        rt::logError("TraningScene: no dream picture \"" + asset + "\"");
        return;
    }
    moyaMC->setPosition(kStageCentre.x, kStageCentre.y);
    addChild(moyaMC);
    for (rt::DisplayObject* o :
         {static_cast<rt::DisplayObject*>(talkPop), static_cast<rt::DisplayObject*>(tweetButton2),
          static_cast<rt::DisplayObject*>(fadeInOutView),
          static_cast<rt::DisplayObject*>(whiteFadeInOutView), noTouchView, sideR, sideL})
        raiseToTop(o);
}

void TraningScene::dreamMiddleFade() {
    if (talkingStatus == TalkingStatus::MOYA_PRE) {
        if (main_.soundMaster) main_.soundMaster->stopBGM();
        startVariableTalk(dreamPiece(0), TalkingStatus::MOYA_BEFORE);
        moyaFadeAnime->setVisible(false);
        levelMater->stopExMaxAnimation();
        placeDreamPicture("WhiteMC");
    } else if (talkingStatus == TalkingStatus::MOYA_BEFORE) {
        placeDreamPicture("Moya");
        leavingDreamPicture_ = false;
        if (auto* moya = dynamic_cast<Moya*>(moyaMC.get())) {
            for (int hidden : {0, 2})
                if (moya->kiri[hidden]) moya->kiri[hidden]->setVisible(false);
            int glimpse = std::clamp(level() - 1, 1, 6);
            moya->setChara(main_.library().create("MoyaChara" + std::to_string(charaNo) + "-" +
                                                  std::to_string(glimpse)));
        }
        if (main_.soundMaster) main_.soundMaster->playBGM("moya");
        startVariableTalk(dreamPiece(1), TalkingStatus::MOYA_DURING);
    } else if (talkingStatus == TalkingStatus::MOYA_DURING) {
        talkPop->setVisible(false);
        tweetButton2->setVisible(false);
        setVisibleForFooterButtonNoMove(false);
        if (moyaMC) removeChild(moyaMC.get());
        moyaMC.reset();
        if (main_.soundMaster) main_.soundMaster->stopBGM();
    }
}

void TraningScene::dreamFinishFade() {
    if (talkingStatus != TalkingStatus::MOYA_DURING) return;
    if (!isMoyaTalk) {
        isMoyaTalk = true;
        if (leavingDreamPicture_) playWhiteFade();
        return;
    }
    isMoyaTalk = false;
    startVariableTalk(dreamPiece(2), TalkingStatus::MOYA_AFTER);
}

}  // namespace glintory::game
