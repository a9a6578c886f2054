// The opening on the sim backends: entered from the title on a first start or pushed over the
// room, and played as a player would, touching whenever the animation waits.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/common/text_write.h"
#include "game/lib/pro.h"
#include "game/opening/megane_profile_view.h"
#include "game/opening/op_frames.h"
#include "game/opening/op_scene.h"
#include "game/popup_view.h"
#include "game/room/next_story_view.h"
#include "game/system/scene_controller.h"
#include "game/title/title_scene.h"
#include "room/room_harness.h"

namespace glintory::test {

class OpeningHarness {
public:
    explicit OpeningHarness(RoomHarness::StoryPlayer story = RoomHarness::StoryPlayer::StandIn)
        : r(story) {
        r.h.addStandInScenes();
    }

    /// A first start: the title's new-start button leads into the opening.
    game::OPScene& fromTitle() {
        r.h.start();
        auto title = [&]() -> game::TitleScene* {
            auto* sc = r.h.main->sceneController.get();
            return sc->is_start ? dynamic_cast<game::TitleScene*>(sc->getStartScene()) : nullptr;
        };
        r.h.stepUntil([&] { return title() && title()->titleMC->currentFrame() >= 25; }, 400);
        tap(title()->titleMC->getChildByName("initializeButton"));
        return waitForScene();
    }
    /// From the room's album: the opening pushed over the room of `arrange`'s save.
    game::OPScene& overRoom(const RoomHarness::Arrange& arrange,
                            const RoomHarness::Arrange& more = {}) {
        r.enter(arrange, more);
        r.h.main->sceneController->addScene("OPScene");
        return waitForScene();
    }
    game::OPScene& waitForScene() {
        r.h.stepUntil([&] { return scene() != nullptr; }, 400);
        return *scene();
    }
    game::OPScene* scene() const {
        auto* sc = r.h.main->sceneController.get();
        return sc->is_start ? dynamic_cast<game::OPScene*>(sc->getStartScene()) : nullptr;
    }

    /// One touch of the balloon (it lies inside the animation, so the animation takes it).
    void touchOpening() { tapAt({320, 808}); }
    void tapAt(rt::Point p) {
        r.h.sim.tap(p);
        r.h.step();
    }
    void tap(rt::DisplayObject* o) {
        r.h.tap(o);
        r.h.step();
    }

    /// Plays on as a player would until `done` holds: the card is touched when it waits, the
    /// animation whenever it stands still (a first touch finishes a line being written), and
    /// when the glasses wait, `choose` decides what is touched. False after `limit` frames.
    bool playUntil(const std::function<bool()>& done, const std::function<void()>& choose,
                   int limit = 3000) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            game::OPScene* s = scene();
            if (!s) {
                r.h.step();
                continue;
            }
            if (s->nextStoryView->visible() && !s->nextStoryView->isPlaying() &&
                s->nextStoryView->currentFrame() == 165) {
                tap(s->nextStoryView);
            } else if (s->isSelectingMegane && !s->op->isPlaying() &&
                       s->op->currentFrame() == game::op_frames::LANDING &&
                       s->popupView->viewQueue.empty() && s->selectMeganeNo == 0) {
                choose();
            } else if (!s->op->isPlaying() && s->op->mouseEnabled() &&
                       ((s->isTalk && !s->isStartTalk) ||
                        s->op->currentFrame() == game::op_frames::LAST)) {
                touchOpening();
            } else {
                r.h.step();
            }
        }
        return done();
    }
    /// Chooses girl `n`: her glasses, then, once her profile stands open, its decide button.
    std::function<void()> choosing(int n) {
        return [this, n] {
            game::OPScene& s = *scene();
            tap(s.megane[n - 1]);
            r.h.stepUntil([&] { return s.meganeProfilePop->currentFrame() == 10; });
            tap(s.meganeProfileView->desideButton);
        };
    }

    RoomHarness r;
};

}  // namespace glintory::test
