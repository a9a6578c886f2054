// The game's code classes.
#include "game/game_classes.h"

#include "game/common/tweet_image.h"
#include "game/extend_button.h"
#include "game/job/job_rank_up_view.h"
#include "game/job/job_result_view.h"
#include "game/job/job_view.h"
#include "game/job/store_scene.h"
#include "game/glasses_change/megane_change_scene.h"
#include "game/opening/megane_profile_view.h"
#include "game/opening/op_scene.h"
#include "game/popup_view.h"
#include "game/room/album_view.h"
#include "game/room/album_view_for_chara.h"
#include "game/room/back_story_view.h"
#include "game/room/date_event_icon.h"
#include "game/room/date_view.h"
#include "game/room/header_for_room.h"
#include "game/room/level_mater.h"
#include "game/room/megane_pt_maters.h"
#include "game/room/moya.h"
#include "game/room/next_story_view.h"
#include "game/room/present_detail_view.h"
#include "game/room/review_view.h"
#include "game/room/setting_view.h"
#include "game/room/story_view.h"
#include "game/room/talk_result_view.h"
#include "game/room/traning_scene.h"
#include "game/story/log_talk_scene.h"
#include "game/system/loading.h"
#include "game/title/start_scene.h"
#include "game/title/title_scene.h"

namespace glintory::game {

// Ties class names used in the asset library to the C++ types that implement them. Registration is
// one flat run of calls on the registry passed in; the function keeps no state of its own. The
// string is the lookup key and the template argument the type behind it, so a renamed C++ class
// can keep its string, while a changed string no longer matches its symbol. A new code class needs
// its header above and a line here.
void registerGameClasses(rt::ClassRegistry& classes) {
    // The cues each class answers come from its own table (kCues).
    classes.add<PopupView>("PopupView");
    classes.add<ExtendButton>("ExtendButton");
    classes.add<Loading>("Loading");
    // MeganeChangeScene passes this same string to the scene controller when the player goes back.
    classes.add<TitleScene>("TitleScene");
    classes.add<StartScene>("StartScene");
    classes.add<TweetImage>("TweetImage");
    // The spelling is part of the key: correcting it here alone would break the match with the
    // symbol.
    classes.add<TraningScene>("TraningScene");
    classes.add<StoreScene>("StoreScene");
    // The three job popup classes are constructed from clip arguments alone, so they get their
    // StoreScene later, through `_ini`.
    classes.add<JobView>("JobView");
    classes.add<JobResultView>("JobResultView");
    classes.add<JobRankUpView>("JobRankUpView");
    classes.add<HeaderForRoom>("HeaderForRoom");
    classes.add<LevelMater>("LevelMater");
    classes.add<DateEventIcon>("DateEventIcon");
    classes.add<DateView>("DateView");
    classes.add<PresentDetailView>("PresentDetailView");
    classes.add<MeganePtMaters>("MeganePtMaters");
    classes.add<Moya>("Moya");
    classes.add<SettingView>("SettingView");
    classes.add<ReviewView>("ReviewView");
    classes.add<AlbumView>("AlbumView");
    classes.add<AlbumViewForChara>("AlbumViewForChara");
    classes.add<StoryView>("StoryView");
    classes.add<BackStoryView>("BackStoryView");
    classes.add<TalkResultView>("TalkResultView");
    classes.add<NextStoryView>("NextStoryView");
    classes.add<LogTalkScene>("LogTalkScene");
    classes.add<OPScene>("OPScene");
    classes.add<MeganeProfileView>("MeganeProfileView");
    classes.add<MeganeChangeScene>("MeganeChangeScene");
}

}  // namespace glintory::game
