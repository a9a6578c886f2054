// What the job scene takes from the asset library beyond the children it finds when it is built:
// the frames of its clips and the cues they must send on the frames the scene waits for, the two
// working figures of the work animation, the coins of the register and the frames each tap steps.
#include <gtest/gtest.h>

#include "job/job_harness.h"
#include "runtime/symbol.h"
#include "support/frame_script_cues.h"

namespace glintory::game {
namespace {

using test::cuesAt;

TEST(JobAssets, TheJobsClipsHaveTheFramesAndCuesTheSceneWaitsFor) {
    test::JobHarness j;
    StoreScene& scene = j.enter(0, 0, 0);
    struct Case {
        const char* path;
        int frames;       ///< exactly
        int cueFrame;     ///< a frame that must cue...
        const char* cue;  ///< ...this ("" none)
    };
    const Case cases[] = {
        {"jobPop", 6, 6, "finishAnimation"},
        {"jobResultPop", 19, 13, "finishShowingAnimation"},
        {"jobResultPop", 19, 19, "finishClosePop"},
        {"jobRankUpPop", 19, 19, "finishCloseRankupPop"},
        {"settingPop", 19, 19, "finishPopAnimation"},
        {"jobResultPop.panel.jobResultView", 71, 1, "hideResultInfo"},
        {"jobResultPop.panel.jobResultView", 71, 16, "showMoneyInfo"},
        {"jobResultPop.panel.jobResultView", 71, 32, "showBonusInfo"},
        {"jobResultPop.panel.jobResultView", 71, 47, "showRankUpTitle"},
        {"jobResultPop.panel.jobResultView", 71, 71, "showRankUpCount"},
        {"jobResultPop.panel.jobResultView", 71, 71, "finishResultAnimation"},
        {"jobResultPop.panel.jobResultView.jobLoadMator", 96, 96, "finishLoad"},
        {"jobResultPop.panel.jobResultView.jobAnimation", 96, 0, ""},
        {"jobResultPop.panel.jobResultView.jobTitle", 3, 0, ""},
        {"jobResultPop.panel.jobResultView.back", 2, 0, ""},
    };
    for (const Case& c : cases) {
        auto* clip = scene.childAs<rt::MovieClip>(c.path);
        ASSERT_NE(clip, nullptr) << c.path;
        EXPECT_EQ(clip->symbol()->frames, c.frames) << c.path;
        if (*c.cue) {
            EXPECT_TRUE(cuesAt(*clip->symbol(), c.cueFrame, c.cue)) << c.path << " " << c.cue;
        }
    }
    // The rank-up popup takes touches only while it is open (frame 13).
    JobRankUpView& rankUp = *scene.jobRankUpView;
    for (int frame : {1, 2, 13, 14}) {
        rankUp.gotoAndStop(frame);
        EXPECT_EQ(rankUp.mouseEnabled() && rankUp.mouseChildren(), frame == 13) << frame;
    }
    rankUp.gotoAndStop(1);
    // The two figures at work, each with its own poses to start and stop at.
    JobResultView& view = j.result();
    for (const char* figure : {"hito1", "hito2"}) {
        auto* clip = view.jobAnimation->childAs<rt::MovieClip>(figure);
        ASSERT_NE(clip, nullptr) << figure;
        EXPECT_GT(clip->totalFrames(), 1) << figure;
    }
    // A register that steps through at least three frames, coins that rest at frame 1 and fly.
    EXPECT_GE(view.regiAnime->totalFrames(), 3);
    for (rt::MovieClip* coin : view.coins) {
        EXPECT_EQ(coin->currentFrame(), 1);
        EXPECT_GT(coin->totalFrames(), 2);
    }
    EXPECT_GT(view.bonusUp->totalFrames(), 2);
    EXPECT_TRUE(j.h.library->has("TweetImage"));
}

}  // namespace
}  // namespace glintory::game
