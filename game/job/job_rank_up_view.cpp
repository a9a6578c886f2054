// The rank-up popup.
#include "game/job/job_rank_up_view.h"

#include "game/common/display_parts.h"
#include "game/job/job_rules.h"
#include "game/job/store_scene.h"
#include "game/lib/pro.h"
#include "game/main.h"
#include "game/system/my_click_manager.h"

namespace glintory::game {

// Fills the popup that announces a higher job rank, showing the old and new wage and rank name.
// The constructor finds the fields inside `panel`, `_ini` links the close button to the scene, and
// `setRankUpViewText` writes the texts.
JobRankUpView::JobRankUpView(const rt::ClipArgs& args) : MovieClip(args) {
    beforeMoneyText = need<rt::TextField>(*this, "panel.beforeMoneyText");
    afterMoneyText = need<rt::TextField>(*this, "panel.afterMoneyText");
    jobRankName = need<rt::TextField>(*this, "panel.jobRankName");
    closeButton = need<rt::DisplayObject>(*this, "panel.closeButton");
}

// The listener holds the scene by reference, so the scene must outlive it.
void JobRankUpView::_ini(StoreScene& store) {
    store.root().myClickManager->addEventListener(closeButton,
                                                  [&store](MyEvent&) { store.onJobRankUpPop(); });
}

void JobRankUpView::setRankUpViewText(int rank) {
    // Both ends are clamped before they index the name table: a rise to 1 shows ranks 0 and 1,
    // while a rank of 0 gives 0 on both sides.
    int to = job_rules::validRank(rank);
    int from = job_rules::validRank(to - 1);
    const Pro& pro = *Main::getInstance()->pro;
    beforeMoneyText->setText(job_rules::rankUpBeforeText(to));
    afterMoneyText->setText(job_rules::rankUpAfterText(to));
    jobRankName->setText(pro.jobRankNames[static_cast<std::size_t>(from)] + "→" +
                         pro.jobRankNames[static_cast<std::size_t>(to)]);
}

}  // namespace glintory::game
