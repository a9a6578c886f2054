// The part-time job: the job view with the wage, the rank and the jobs to the next rank; a job
// (the wage paid at once, the work with its bonus taps on the register, the result) and the
// rank-up popup; under the header with the money, the settings, sharing and the maker's apps.
#pragma once

#include "game/system/if_scene.h"
#include "runtime/movie_clip.h"
#include "runtime/stage.h"

namespace glintory::game {

class HeaderForRoom;
class JobRankUpView;
class JobResultView;
class JobView;
class Main;
class PopupView;
class SettingView;

class StoreScene : public rt::MovieClip, public IFScene {
public:
    /// The store's page of the part-time job (the only page the room asks for).
    static constexpr int JOB_PAGE = 4;

    explicit StoreScene(const rt::ClipArgs& args);
    ~StoreScene() override;

    // Life cycle.
    void _start() override;
    void _remove() override;
    void _delete() override {}
    void _taiki() override {}
    void _fukki() override {}
    void _chudan() override {}
    void _active() override {}
    void play_loop();

    // Touches.
    void onBackButton();
    void onSettingButton();
    void onTweetButton();
    void onMyAppButton();
    void onGoingJobButton();
    void onRapidButton();
    void onNextButton();
    void onCloseButtonForResult();
    void onJobRankUpPop();
    // The settings popup's buttons.
    void onSoundButton();
    void onPushButton();
    /// Closes the settings and opens the store's review page.
    void onReviewButton();
    void onCloseButton();

    // The popups' callbacks.
    /// The result popup has closed: open it again with the result, or give the job view its ad.
    void finishClosePop();
    void finishCloseRankupPop();
    /// The settings popup has closed: the job view gets its ad back.
    void finishPopAnimation();
    /// The result popup has opened (forwarded to its view).
    void finishShowingAnimation();
    /// Before the result is shown: the rank-up popup first when the rank rose.
    void finishLoadJob();
    static constexpr rt::Cue<StoreScene> kCues[] = {
        {"finishClosePop", &StoreScene::finishClosePop},
        {"finishCloseRankupPop", &StoreScene::finishCloseRankupPop},
        {"finishPopAnimation", &StoreScene::finishPopAnimation},
        {"finishShowingAnimation", &StoreScene::finishShowingAnimation}};

    /// Fills the job view from the save and refreshes the header's money.
    void showJobView();
    bool adsLive() const;
    void playSE(const char* name);
    Main& root() const { return main_; }

    int selectShopNo = JOB_PAGE;

    rt::MovieClip* headerAnime = nullptr;
    HeaderForRoom* headerForShopping = nullptr;
    rt::DisplayObject* backButton = nullptr;
    JobView* jobView = nullptr;  ///< the job popup `jobPop`
    rt::MovieClip* jobResultPop = nullptr;
    JobResultView* jobResultView = nullptr;
    JobRankUpView* jobRankUpView = nullptr;  ///< the rank-up popup `jobRankUpPop`
    rt::MovieClip* settingPop = nullptr;
    SettingView* settingView = nullptr;  ///< the view of `settingPop`
    PopupView* popupView = nullptr;

private:
    void findLayout();
    void registerTouches();
    Main& main_;
    rt::Stage::FrameHandlerId loop_ = 0;
};

}  // namespace glintory::game
