// The story player's pictures: the black and white fades with their cues, figure changes, the
// small picture and the ending background.
#include <algorithm>

#include "game/common/display_parts.h"
#include "game/lib/script_arguments.h"
#include "game/lib/sound_master.h"
#include "game/main.h"
#include "game/story/log_talk_scene.h"
#include "runtime/log.h"

namespace glintory::game {

namespace {

/// Frames of the ending background: the first entrance, later pictures, the resting frame a
/// black picture leaves it on.
constexpr int kEndingFirst = 2;
constexpr int kEndingLater = 17;
/// Small pictures are drawn for this window of the frame; a larger one is scaled to fit.
constexpr double kSmallImageWidth = 520;
constexpr double kSmallImageHeight = 390;
/// Figures stand at 60 % of their size, their feet on the holder's origin.
constexpr double kFigureScale = 0.6;

/// A new display object of an asset class, or nullptr, logged, when the library has none.
std::shared_ptr<rt::DisplayObject> createAsset(Main& main, const std::string& name,
                                               const char* what) {
    if (!main.library().has(name)) {
        rt::logError(std::string("LogTalkScene: no ") + what + " \"" + name + "\"");
        return nullptr;
    }
    return main.library().create(name);
}

}  // namespace

void LogTalkScene::setTalkPopVisible(bool show) {
    talkPop->setVisible(show);
}

void LogTalkScene::changeBackgroundInTalk(const std::string& name) {
    if (name == script_arg::WHITE_FADE) {
        whiteFadeInOutView->setVisible(true);
        whiteFadeInOutView->gotoAndPlay(2);
        setTalkPopVisible(false);
        return;
    }
    fadeInOutView->setVisible(true);
    toTop(fadeInOutView);
    fadeInOutView->gotoAndPlay(2);
    whiteFadeInOutView->setVisible(false);
    nextBackground = name;
    isChangingBackground = true;
    setTalkPopVisible(false);
}

void LogTalkScene::setBackgroundImage(const std::string& name) {
    if (name == script_arg::BLACK_BACK) {
        auto black = createAsset(main_, std::string(script_arg::BLACK_BACK), "picture");
        endImage->removeChildren();
        endBeforeImage->removeChildren();
        if (!black) return;
        black->setPosition(Main::stageWidth / 2.0, Main::stageHeight / 2.0);
        endBeforeImage->addChild(black);
        beforeImage = black;
        endBackground->gotoAndStop(endBackground->totalFrames() - 1);
        return;
    }
    if (name == script_arg::REMOVE_BLACK) {
        fadeInOutView->setVisible(false);
        fadeInOutView->gotoAndStop(1);
        toTop(fadeInOutView);
        return;
    }
    if (talkID != 8) return;
    std::string picture = name == script_arg::WHITE_FADE ? std::string(DEFAULT_BACKGROUND) : name;
    auto image = createAsset(main_, picture, "picture");
    replaceContents(endImage, image);
    beforeImage = image;
    if (isFirstChangeBG) {
        endBackground->setVisible(true);
        background->setVisible(false);
        background->stop();
        smallImageAnime->setVisible(false);
        smallImageAnime->stop();
        endBackground->gotoAndPlay(kEndingFirst);
    } else {
        endBackground->gotoAndPlay(kEndingLater);
    }
}

void LogTalkScene::middleFade() {
    if (isFinishTalk) {
        fadeInOutView->stop();
        toScene();
        return;
    }
    if (!isChangingBackground) return;
    setBackgroundImage(nextBackground);
    // "removeBlack" takes this very fade away, so its end will not come: end it here.
    if (!fadeInOutView->visible()) finishFadeOutAnimation();
    setNextTalkText();
}

void LogTalkScene::finishFadeOutAnimation() {
    if (isFinishTalk || !isChangingBackground) return;
    isChangingBackground = false;
    setTalkPopVisible(true);
}

void LogTalkScene::whiteMiddleFade() {
    if (talkID == 7) {
        changeFigure();
    } else if (talkID == 8) {
        setBackgroundImage(nextBackground);
        charaAnime->setVisible(false);
    }
}

void LogTalkScene::changeFigure() {
    auto figure = createAsset(main_, nextCharaName, "figure");
    if (!figure) return;
    if (chara) charaAnime->removeChild(chara.get());
    figure->setScale(kFigureScale);
    rt::Rect r = figure->contentBounds();
    figure->setPosition(0, -(r.y + r.height) * kFigureScale);
    charaAnime->addChild(figure);
    chara = figure;
}

void LogTalkScene::finishWhiteFade() {
    // After a picture row the ending background takes the step; it may have done so already,
    // so the talk goes on only while it still waits for this fade.
    if (talkID != 8 && currentTalkArray.waiting() && !ending_) {
        setTalkPopVisible(true);
        setNextTalkText();
    }
    if (main_.soundMaster) main_.soundMaster->stopSE("changeMegane");
    // Played from its "NormalFade" label the fade stops without hiding: left up, it would take
    // every later touch.
    if (!ending_) whiteFadeInOutView->setVisible(false);
}

void LogTalkScene::finishEndingBackgroundAnime() {
    if (isFirstChangeBG) {
        isFirstChangeBG = false;
        endWhite->setVisible(false);
        if (isLogMode) backButton->setVisible(true);
        setTalkPopVisible(true);
        setNextTalkText();
    }
    if (beforeImage && beforeImage->parent() == endImage)
        endBeforeImage->addChild(endImage->removeChild(beforeImage.get()));
}

void LogTalkScene::showSmallImage(const std::string& name) {
    auto image = createAsset(main_, name, "small picture");
    if (image) {
        rt::Rect r = image->contentBounds();
        double fit = std::min({1.0, r.width > 0 ? kSmallImageWidth / r.width : 1.0,
                               r.height > 0 ? kSmallImageHeight / r.height : 1.0});
        image->setScale(fit);
        image->setPosition(-(r.x + r.width / 2) * fit, -(r.y + r.height / 2) * fit);
    }
    replaceContents(smallImage, image);
    smallImageAnime->gotoAndPlay(2);
    smallImageAnime->setVisible(true);
}

void LogTalkScene::finishSmallImageAnime() {
    if (!ending_) setTalkPopVisible(true);
}

}  // namespace glintory::game
