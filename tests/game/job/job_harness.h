// The job scene on the sim backends, entered from a save with the rank, the jobs done at it and
// the money a test wants, with the steps of a job a player takes: go, tap the register, see the
// result (through the rank-up popup when the rank rises) and close it.
#pragma once

#include <cstdint>
#include <stdexcept>

#include "game/job/job_rank_up_view.h"
#include "game/job/job_result_view.h"
#include "game/job/job_view.h"
#include "game/job/store_scene.h"
#include "game/lib/pro.h"
#include "game/shared_object_manager.h"
#include "room/room_harness.h"
#include "support/game_harness.h"

namespace glintory::test {

class JobHarness {
public:
    static RoomHarness::Arrange jobSave(int rank, int done, std::int64_t money) {
        return [=](platform::KeyValueStore& so) {
            so.set("jobRank", rank);
            so.set("jobEx", done);
            so.set("haveMoney", money);
        };
    }
    /// Straight into the job scene from a save past the opening.
    game::StoreScene& enter(int rank, int done, std::int64_t money) {
        h.restartWith([&](platform::KeyValueStore& so) {
            RoomHarness::save(1, 1, 0)(so);
            jobSave(rank, done, money)(so);
        });
        h.main->pro->selectShopNo = game::StoreScene::JOB_PAGE;
        h.main->sceneController->toScene("StoreScene");
        return arrived();
    }
    /// Into the room, then to the job by its button.
    game::StoreScene& fromRoom(int rank, int done, std::int64_t money,
                               const RoomHarness::Arrange& more = {}) {
        game::TraningScene& room = r.enter(RoomHarness::save(2, 1, 0), [&](auto& so) {
            jobSave(rank, done, money)(so);
            if (more) more(so);
        });
        // The footer slides in first; its buttons take touches once it is up.
        h.stepUntil([&] { return room.jobButton->mouseEnabled(); });
        h.tap(room.jobButton);
        return arrived();
    }
    /// Waits until a scene change has reached the room again.
    game::TraningScene* backInRoom() {
        h.stepUntil([&] { return r.room() != nullptr; }, 400);
        h.stepUntil([&] {
            auto& cover = h.main->sceneController->loading;
            return !cover || !cover->stage() || !cover->visible();
        });
        return r.room();
    }
    game::StoreScene* scene() const {
        if (!h.main || !h.main->sceneController->is_start) return nullptr;
        return dynamic_cast<game::StoreScene*>(h.main->sceneController->getStartScene());
    }
    game::JobResultView& result() { return *scene()->jobResultView; }
    game::SharedObjectManager& so() { return *h.main->soManager; }

    /// Touches "go" and waits until the work runs (the register takes taps).
    void go() {
        h.tap(scene()->jobView->goJobButton);
        h.step();
        h.stepUntil([&] { return result().rapidButtonTakesTaps(); });
    }
    /// Taps the register `taps` times, a few frames apart, while the work runs.
    void tapRegister(int taps) {
        for (int i = 0; i < taps; ++i) {
            h.tap(result().jobRapidButton);
            h.step(3);
        }
    }
    /// Waits for the next button and touches it; passes the rank-up popup if one opens; waits
    /// until the result may be closed.
    void seeResult() {
        h.stepUntil([&] { return result().nextButton->visible(); }, 200);
        h.tap(result().nextButton);
        h.stepUntil([&] {
            return result().closeButtonTakesTaps() || scene()->jobRankUpView->currentFrame() == 13;
        });
        if (!result().closeButtonTakesTaps()) {
            h.tap(scene()->jobRankUpView->closeButton);
            h.stepUntil([&] { return result().closeButtonTakesTaps(); });
        }
    }
    /// Closes the result and waits for the job view under it to take touches again.
    void closeResult() {
        h.tap(result().closeButton);
        h.stepUntil([&] { return !scene()->jobResultPop->visible(); });
    }
    void job(int taps) {
        go();
        tapRegister(taps);
        seeResult();
        closeResult();
    }

    RoomHarness r;
    GameHarness& h = r.h;

private:
    game::StoreScene& arrived() {
        h.stepUntil([&] { return scene() != nullptr; }, 400);
        if (!scene()) throw std::runtime_error("the job scene did not start");
        h.stepUntil([&] {
            auto& cover = h.main->sceneController->loading;
            return !cover || !cover->stage() || !cover->visible();
        });
        h.stepUntil([&] { return scene()->jobView->currentFrame() == 6; });
        return *scene();
    }
};

}  // namespace glintory::test
