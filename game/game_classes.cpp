// The game's code classes.
#include "game/game_classes.h"

#include "game/extend_button.h"
#include "game/popup_view.h"
#include "game/room/header_for_room.h"
#include "game/room/level_mater.h"
#include "game/room/megane_pt_maters.h"
#include "game/room/next_story_view.h"
#include "game/room/talk_result_view.h"
#include "game/room/traning_scene.h"
#include "game/story/log_talk_scene.h"
#include "game/system/loading.h"
#include "game/title/start_scene.h"
#include "game/title/title_animation.h"
#include "game/title/title_scene.h"

namespace glintory::game {

void registerGameClasses(rt::ClassRegistry& classes) {
    classes.add<PopupView>("PopupView");
    classes.add<ExtendButton>("ExtendButton");
    classes.add<Loading>("Loading", {Loading::kLeaveCue});
    classes.add<TitleAnimation>("TitleAnimation", {"startTitleLights"});
    classes.add<TitleScene>("TitleScene", {"finishTitleAnimation", "finishPopAnimation"});
    classes.add<StartScene>("StartScene");
    classes.add<TraningScene>(
        "TraningScene",
        {"finishCharaMotion", "middleFade", "finishFadeOutAnimation", "whiteMiddleFade",
         "finishWhiteFade", "finishSelectButtonAnimation", "finishResultPopAnimation",
         "showFinishChapterPop", "finishPopAnimation", "talkPopOpened"});
    classes.add<HeaderForRoom>("HeaderForRoom");
    classes.add<LevelMater>("LevelMater");
    classes.add<MeganePtMaters>("MeganePtMaters");
    classes.add<TalkResultView>(
        "TalkResultView",
        {"finishShowAnimation", "finishShowAnimationForStatusImage", "finishProcessValueAnime"});
    classes.add<NextStoryView>("NextStoryView", {"hideStoryTitle", "showStoryTitle",
                                                 "startStoryBackground", "finishNextStoryView"});
    classes.add<LogTalkScene>(
        "LogTalkScene",
        {"finishBackgroundAnime", "middleFade", "finishFadeOutAnimation", "whiteMiddleFade",
         "finishWhiteFade", "finishFinalFadeAnime", "finishEndingBackgroundAnime",
         "finishSmallImageAnime", "finishCharaMotion"});
}

}  // namespace glintory::game
