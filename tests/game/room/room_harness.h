// The room on the sim backends, entered from a save arranged by the test. Small stand-ins take
// the places of the girls' figure sheets until those are in the library (a figure of nine pose
// frames whose reaction poses cue `finishCharaMotion`), and of the story player unless a test
// asks for the real one (a scene that returns to the room a few frames after it started).
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "game/lib/pro.h"
#include "game/main.h"
#include "game/room/date_event_icon.h"
#include "game/room/traning_scene.h"
#include "game/shared_object_manager.h"
#include "game/system/if_scene.h"
#include "game/system/scene_controller.h"
#include "platform/store_value.h"
#include "support/game_harness.h"
#include "tests/game/room/stand_in_figures.h"

namespace glintory::test {

/// The ad slots the room starts and stops, by name.
inline std::vector<std::pair<std::string, game::Ad*>> roomSlots(game::Main& m) {
    return {{"ad_wide", m.ad_wide},
            {"ad_fotter", m.ad_fotter},
            {"ad_feed", m.ad_feed},
            {"ad_feed_Blue", m.ad_feed_Blue},
            {"ad_feed_BlueM", m.ad_feed_BlueM},
            {"ad_rectan", m.ad_rectan},
            {"ad_rectan_420", m.ad_rectan_420},
            {"ad_rectan_450", m.ad_rectan_450},
            {"ad_rectan_540", m.ad_rectan_540}};
}

/// How often the sound of `assetClass` was started since the audio's records were cleared.
inline int plays(const platform::SimAudio& audio, const std::string& assetClass) {
    int n = 0;
    for (const auto& r : audio.records())
        n += r.kind == platform::SimAudio::Kind::Play && r.assetClass == assetClass;
    return n;
}

/// Stands in for the story player: returns to the room `framesToReturn` frames after its start.
class StoryPlayerStandIn : public rt::MovieClip, public game::IFScene {
public:
    explicit StoryPlayerStandIn(const rt::ClipArgs& args) : MovieClip(args) {}
    ~StoryPlayerStandIn() override { stopLoop(); }
    static inline int framesToReturn = 6;
    static inline int starts = 0;
    void _start() override {
        ++starts;
        game::Main& main = *game::Main::getInstance();
        loop_ = main.mainStage().addFrameHandler([this, &main] {
            if (++frames_ == framesToReturn) main.sceneController->toTaikiFukki(false);
        });
    }
    void _remove() override { stopLoop(); }
    void _delete() override {}
    void _taiki() override {}
    void _fukki() override {}
    void _chudan() override {}
    void _active() override {}

private:
    void stopLoop() {
        if (loop_ && game::Main::getInstance())
            game::Main::getInstance()->mainStage().removeFrameHandler(loop_);
        loop_ = 0;
    }
    rt::Stage::FrameHandlerId loop_ = 0;
    int frames_ = 0;
};

class RoomHarness {
public:
    using Arrange = std::function<void(platform::KeyValueStore&)>;

    /// The room's own tests keep to the room: a level-up's chapter is the stand-in's unless a
    /// test follows the game into the real story player.
    enum class StoryPlayer { StandIn, Real };

    explicit RoomHarness(StoryPlayer story = StoryPlayer::StandIn) {
        std::vector<std::string> errors;
        if (!h.library->symbol("CharaRoot1"))
            h.library->addSymbolsFromJson(standInFigures(), "stand-in figures", errors);
        if (story == StoryPlayer::StandIn) {
            rt::Symbol standIn;
            standIn.name = "LogTalkScene";
            standIn.className = "StoryPlayerStandIn";
            h.library->addSymbol(std::move(standIn));
            h.library->classes().add<StoryPlayerStandIn>("StoryPlayerStandIn");
        }
        StoryPlayerStandIn::starts = 0;
    }

    /// A save past the opening: girl `girl` at `level` with `experience`, in either form.
    static Arrange save(int girl, int level, int experience, bool human = false) {
        return [=](platform::KeyValueStore& so) {
            using A = platform::StoreValue::Array;
            A levels{0, 0, 0, 0, 0}, exps{0, 0, 0, 0, 0};
            levels[girl] = level;
            exps[girl] = experience;
            so.set("op", 1);
            so.set("showedPush", true);
            so.set("selectCharaNo", girl);
            so.set("meganeLevel", levels);
            so.set("meganeExperience", exps);
            so.set("isHuman", human);
        };
    }

    /// Keeps the save in `provider` (a desktop SQLite folder, say) instead of the sim's memory.
    void useStores(platform::StoreProvider& provider) {
        stores_ = &provider;
        h.sim.backends().stores = &provider;
    }
    platform::KeyValueStore& saveStore() {
        if (!stores_) return h.store();
        if (!save_) save_ = stores_->open("tarn");
        return *save_;
    }

    /// Runs a first start, arranges the save, starts again and enters the room.
    game::TraningScene& enter(const Arrange& arrange, const Arrange& more = {}) {
        h.start();
        h.stepUntil([&] { return h.main->sceneController->is_start; });
        h.stop();
        arrange(saveStore());
        if (more) more(saveStore());
        saveStore().flush();
        h.sim.stores.restart();
        return reenter();
    }
    /// Starts the process again on what was flushed and enters the room.
    game::TraningScene& reenter() {
        if (h.main) h.stop();
        h.start();
        h.stepUntil([&] { return h.main->sceneController->is_start; });
        h.main->sceneController->toScene("TraningScene");
        h.stepUntil([&] { return room() != nullptr; }, 400);
        // The loading cover opens over the room and takes touches until it has gone.
        h.stepUntil([&] {
            auto& cover = h.main->sceneController->loading;
            return !cover || !cover->stage() || !cover->visible();
        });
        return *room();
    }
    game::TraningScene* room() const {
        if (!h.main || !h.main->sceneController->is_start) return nullptr;
        return dynamic_cast<game::TraningScene*>(h.main->sceneController->getStartScene());
    }
    game::SharedObjectManager& so() { return *h.main->soManager; }
    int experience() { return so().getMeganeExperience(so().getSelectCharaNo()); }
    /// Presses on the girl's lenses, rubs for `frames` frames and lifts the finger.
    void rub(int frames) {
        rt::Point p = lenses();
        h.sim.queue(platform::SimPlatform::InputKind::Press, p);
        for (int i = 0; i < frames; ++i) {
            h.sim.queue(platform::SimPlatform::InputKind::Move, {p.x + (i % 2 ? 6 : -6), p.y});
            h.step();
        }
        h.sim.queue(platform::SimPlatform::InputKind::Release, p);
        h.step();
    }
    /// A stage point on the girl where the cloth counts.
    rt::Point lenses() const {
        game::TraningScene& r = *room();
        return r.charaAnime->localToGlobal({0, 40});
    }

    GameHarness h;

private:
    platform::StoreProvider* stores_ = nullptr;
    std::shared_ptr<platform::KeyValueStore> save_;
};

}  // namespace glintory::test
