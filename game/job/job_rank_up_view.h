// The rank-up popup: the old and the new wage and rank name.
#pragma once

#include "runtime/movie_clip.h"
#include "runtime/text_field.h"

namespace glintory::game {

class StoreScene;

/// The code class of the popup clip `jobRankUpPop` (untouchable at frames 1 and 2, open and
/// touchable at 13, closing from 14, at 19 cueing the scene's `finishCloseRankupPop`). Its
/// `panel` holds `beforeMoneyText`, `afterMoneyText`, `jobRankName` and `closeButton`.
class JobRankUpView : public rt::MovieClip {
public:
    explicit JobRankUpView(const rt::ClipArgs& args);

    /// Keeps the scene and registers the close button with its `onJobRankUpPop`.
    void _ini(StoreScene& store);
    /// The texts of a rise to `rank`.
    void setRankUpViewText(int rank);

    rt::TextField* beforeMoneyText = nullptr;
    rt::TextField* afterMoneyText = nullptr;
    rt::TextField* jobRankName = nullptr;
    rt::DisplayObject* closeButton = nullptr;
};

}  // namespace glintory::game
