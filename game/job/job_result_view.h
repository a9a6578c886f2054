// The result popup's content: first the work (the progress meter, the two working figures and
// the register that takes bonus taps), then the result (wage, bonus and the jobs to the next rank).
#pragma once

#include <memory>

#include "game/common/text_replace.h"
#include "runtime/movie_clip.h"
#include "runtime/text_field.h"

namespace glintory::game {

class StoreScene;

/// The code class of `jobResultView` in the result popup's panel. Its own timeline reveals the
/// result: frame 1 stops and cues `hideResultInfo`, 16 `showMoneyInfo`, 32 `showBonusInfo`, 47
/// `showRankUpTitle`, 71 `showRankUpCount` and `finishResultAnimation`, and stops. The meter
/// `jobLoadMator` (96 frames) cues `finishLoad` at its last frame.
///
/// Children: the backdrop `back` and the title `jobTitle` (frame 1 work, 2 result, 3 work done);
/// the work animation `jobAnimation` with the figures `hito1` and `hito2`; the meter; the
/// register button `jobRapidButton` holding the register `regiAnime`, the coins `coin1`..`coin4`
/// and the rising `bonusUp` with its text `bonusUpText`; the result block `jobInfo` holding
/// `moneyTitle`, `moneyText`, `bonusTitle`, `bonusText`, `rankUpTitle`, `rankUpCountText`;
/// `nextButton`, `closeButton`; the ad areas `ad` (over `adBack`) and `ad2` (over `adBack2`),
/// `adBackSinsa` shown instead of the second ad, and `buttonBack` behind the register when no
/// ad takes its place.
class JobResultView : public rt::MovieClip {
public:
    static constexpr int BONUS_UP_VALUE = 10;
    /// Where the register stands when no ad is shown above the work.
    static constexpr double RAPID_BUTTON_Y_WITHOUT_AD = 15;

    explicit JobResultView(const rt::ClipArgs& args);

    /// Keeps the scene and registers the register, next and close buttons with it.
    void _ini(StoreScene& store);
    /// Prepares the work part of a job that paid `wage`.
    void showJobResultView(int wage);
    /// The popup has opened: the work starts, or (with the result) its ad shows.
    void finishShowingAnimation();
    void startLoad();
    void play_loop();
    /// One bonus tap on the register (only while the work runs).
    void onRapidButton();
    /// The meter is full: the work ends, the next button shows 25 frames later.
    void finishLoad();
    /// Shows the result (after the popup has opened again) and pays the bonus.
    void setLoadedInfo();
    /// The result has been revealed: the close button takes touches.
    void finishResultAnimation();
    void hideResultInfo();
    void showMoneyInfo();
    void showBonusInfo();
    void showRankUpTitle();
    void showRankUpCount();
    static constexpr rt::Cue<JobResultView> kCues[] = {
        {"finishLoad", &JobResultView::finishLoad},
        {"finishResultAnimation", &JobResultView::finishResultAnimation},
        {"hideResultInfo", &JobResultView::hideResultInfo},
        {"showMoneyInfo", &JobResultView::showMoneyInfo},
        {"showBonusInfo", &JobResultView::showBonusInfo},
        {"showRankUpTitle", &JobResultView::showRankUpTitle},
        {"showRankUpCount", &JobResultView::showRankUpCount}};

    /// True while taps on the register count.
    bool rapidButtonTakesTaps() const;
    /// True once the result may be closed.
    bool closeButtonTakesTaps() const;
    void setCloseButtonTakesTaps(bool takes);

    int moneyValue = 0;
    int bonusValue = 0;
    int rapidButtonCount = 0;
    int rapidSpeed = 0;
    int showNextButtonCount = 0;
    int maxShowNextButtonCount = 24;
    bool isRankUp = false;
    bool isLoaded = false;
    bool isCountForShowNextButton = false;

    rt::MovieClip* back = nullptr;
    rt::MovieClip* jobTitle = nullptr;
    rt::MovieClip* jobAnimation = nullptr;
    rt::MovieClip* jobLoadMator = nullptr;
    rt::MovieClip* jobRapidButton = nullptr;
    rt::MovieClip* regiAnime = nullptr;
    rt::MovieClip* coins[4] = {};
    rt::MovieClip* bonusUp = nullptr;
    rt::TextField* bonusUpText = nullptr;
    rt::DisplayObject* jobInfo = nullptr;
    rt::DisplayObject* moneyTitle = nullptr;
    rt::TextField* moneyText = nullptr;
    rt::DisplayObject* bonusTitle = nullptr;
    rt::TextField* bonusText = nullptr;
    rt::DisplayObject* rankUpTitle = nullptr;
    rt::TextField* rankUpCountText = nullptr;
    rt::DisplayObject* nextButton = nullptr;
    rt::DisplayObject* closeButton = nullptr;
    rt::DisplayObject* ad = nullptr;
    rt::DisplayObject* ad2 = nullptr;
    rt::DisplayObject* adBack = nullptr;
    rt::DisplayObject* adBack2 = nullptr;
    rt::DisplayObject* adBackSinsa = nullptr;
    rt::DisplayObject* buttonBack = nullptr;

private:
    void setBonusUpText(int bonus);
    StoreScene* store_ = nullptr;
    std::unique_ptr<TextReplace> moneyReplace_;
    std::unique_ptr<TextReplace> bonusReplace_;
    double rapidButtonY_ = 0;  ///< its place in the layout, under the ad
    bool rapidTouchable_ = false;
    bool closeTouchable_ = false;
    bool workEndedThisFrame_ = false;
};

}  // namespace glintory::game
