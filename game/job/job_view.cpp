// The job popup.
#include "game/job/job_view.h"

#include <string>

#include "game/common/display_parts.h"
#include "game/job/job_rules.h"
#include "game/job/store_scene.h"
#include "game/lib/pro.h"
#include "game/main.h"
#include "game/shared_object_manager.h"
#include "game/system/ad.h"
#include "game/system/my_click_manager.h"

namespace glintory::game {

// Shows the current wage, rank and jobs left before the player goes to work. The scene is handed
// over by `_ini`, `showJobView` fills the panel from the save, and `finishAnimation` starts the
// ad.
JobView::JobView(const rt::ClipArgs& args) : MovieClip(args) {
    jobValueText = need<rt::TextField>(*this, "panel.jobValueText");
    jobRankName = need<rt::TextField>(*this, "panel.jobRankName");
    rankUpTitle = need<rt::DisplayObject>(*this, "panel.rankUpTitle");
    rankUpCountText = need<rt::TextField>(*this, "panel.rankUpCountText");
    goJobButton = need<rt::DisplayObject>(*this, "panel.goJobButton");
    ad = need<rt::DisplayObject>(*this, "panel.ad");
    adBack = need<rt::DisplayObject>(*this, "panel.adBack");
    adBackSinsa = need<rt::DisplayObject>(*this, "panel.adBackSinsa");
}

// Must precede `showJobView`, which uses `store_` without a check.
void JobView::_ini(StoreScene& store) {
    store_ = &store;
    store.root().myClickManager->addEventListener(goJobButton,
                                                  [&store](MyEvent&) { store.onGoingJobButton(); });
}

void JobView::showJobView() {
    SharedObjectManager& so = *store_->root().soManager;
    // Clamped once here because the value also indexes the name table directly.
    int rank = job_rules::validRank(so.getJobRank());
    int done = so.getJobEx();
    jobValueText->setText(job_rules::moneyText(job_rules::wage(rank)));
    jobRankName->setText(store_->root().pro->jobRankNames[static_cast<std::size_t>(rank)]);
    // At the top rank the heading goes, while the count field stays and carries the top-rank
    // message instead.
    rankUpTitle->setVisible(!job_rules::isTopRank(rank));
    rankUpCountText->setText(job_rules::jobViewCountText(rank, done));
    // The ad's plate where an ad can come, else the bonus hint.
    adBack->setVisible(store_->adsLive());
    // The two plates exclude each other, so exactly one is visible.
    adBackSinsa->setVisible(!store_->adsLive());
}

void JobView::finishAnimation() {
    // Tolerates a call before `_ini`, when there is no scene to ask about ads.
    if (!store_) return;
    Main& main = store_->root();
    if (store_->adsLive() && main.ad_feed_Blue) main.ad_feed_Blue->_start(ad);
}

}  // namespace glintory::game
