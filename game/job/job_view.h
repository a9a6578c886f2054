// The job popup: the wage of the player's rank, its name and the jobs to the next rank, and the
// button that goes to work.
#pragma once

#include "runtime/movie_clip.h"
#include "runtime/text_field.h"

namespace glintory::game {

class StoreScene;

/// The code class of the popup clip `jobPop`: it opens from frame 2 and at frame 6 stops and
/// answers `finishAnimation`. Its `panel` holds `jobValueText`, `jobRankName`, the title
/// `rankUpTitle` with `rankUpCountText`, `goJobButton`, and the ad area `ad` over `adBack`, or the
/// hint `adBackSinsa` without ads.
class JobView : public rt::MovieClip {
public:
    explicit JobView(const rt::ClipArgs& args);

    /// Keeps the scene and registers the go button with it.
    void _ini(StoreScene& store);
    /// Fills the texts from the save's rank and jobs.
    void showJobView();
    /// The opening has ended: the blue in-feed ad shows in `ad` when ads are live.
    void finishAnimation();
    static constexpr rt::Cue<JobView> kCues[] = {{"finishAnimation", &JobView::finishAnimation}};

    rt::TextField* jobValueText = nullptr;
    rt::TextField* jobRankName = nullptr;
    rt::DisplayObject* rankUpTitle = nullptr;
    rt::TextField* rankUpCountText = nullptr;
    rt::DisplayObject* goJobButton = nullptr;
    rt::DisplayObject* ad = nullptr;
    rt::DisplayObject* adBack = nullptr;
    rt::DisplayObject* adBackSinsa = nullptr;  ///< the hint shown when no ad can come

private:
    StoreScene* store_ = nullptr;
};

}  // namespace glintory::game
