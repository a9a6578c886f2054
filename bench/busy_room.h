// The room at its busiest, for the benchmarks of its frames: the human form walking, a long
// line being written, ten hearts in flight and the meter filling, kept so frame after frame.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "apps/glintory/game_root.h"
#include "game/common/text_write.h"
#include "game/room/level_mater.h"
#include "game/room/traning_scene.h"
#include "game/system/scene_controller.h"
#include "platform/sim/sim_platform.h"

namespace glintory::bench {

class BusyRoom {
public:
    /// Starts the game on `sim` in the room of the first girl's human form at level 4; `room()`
    /// is null when the room did not start.
    explicit BusyRoom(platform::SimPlatform& sim)
        : library_(app::loadGameAssets(GLINTORY_ASSET_DIR, errors_)) {
        if (!library_->symbol("CharaHRoot1"))
            library_->addSymbolsFromJson(kWalkingStandIn, "bench stand-in", errors_);
        auto tarn = sim.stores.open("tarn");
        using A = platform::StoreValue::Array;
        for (auto& [key, value] : std::vector<std::pair<std::string, platform::StoreValue>>{
                 {"ini", 1},
                 {"op", 1},
                 {"showedPush", true},
                 {"selectCharaNo", 1},
                 {"isHuman", true},
                 {"meganeLevel", A{0, 4, 0, 0, 0}},
                 {"meganeExperience", A{0, 10, 0, 0, 0}}})
            tarn->set(key, value);
        tarn->flush();
        root_ = std::make_unique<app::GameRoot>(sim.backends(), stage_, *library_);
        sim.step(stage_, 60);
        root_->main()->sceneController->toScene("TraningScene");
        for (int i = 0; i < 400 && !room_; ++i, sim.step(stage_))
            if (root_->main()->sceneController->is_start)
                room_ = dynamic_cast<game::TraningScene*>(
                    root_->main()->sceneController->getStartScene());
        sim.step(stage_, 40);  // the cover has gone
        if (!room_) return;
        room_->changeCharaMotionInTalk("WALK", true);
        room_->startHeartMoving(10);
        for (std::size_t i = 0; i < room_->moveHearts.size(); ++i) {
            room_->moveHearts[i]->setVisible(true);
            room_->moveHearts[i]->setPosition(300 - 20.0 * i, 400 - 25.0 * i);
        }
    }
    BusyRoom(const BusyRoom&) = delete;
    BusyRoom& operator=(const BusyRoom&) = delete;

    game::TraningScene* room() const { return room_; }
    rt::Stage& stage() { return stage_; }

    /// Before each frame: a new line and a new fill of the meter every two seconds, the hearts
    /// bobbing.
    void keepBusy() {
        if (frame_ % 48 == 0) {
            room_->startVariableTalk(line_);
            room_->levelMater->startMaterAnimation(10, 60, 4);
            room_->levelMater->isAnimation = true;
        }
        for (auto& h : room_->moveHearts)
            h->setY(h->y() + (frame_ % 2 ? 3 : -3));
        ++frame_;
    }

private:
    /// A walking figure for the library that lacks the girls' sheets (poses from the figure kit).
    static constexpr const char* kWalkingStandIn = R"({"symbols": [{"name": "CharaHRoot1",
    "frames": 9, "scripts": {"1": ["stop"], "9": ["stop"]}, "layers": [{"name": "pose",
    "instances": [{"name": "charaMotion", "symbol": "KitH1Normal", "from": 1, "to": 8},
    {"name": "charaMotion", "symbol": "KitH1Walk", "from": 9, "to": 9}]}]}]})";

    std::vector<std::string> errors_;
    std::unique_ptr<rt::AssetLibrary> library_;
    rt::Stage stage_;  ///< after the library, before the game: torn down in that order
    std::unique_ptr<app::GameRoot> root_;
    game::TraningScene* room_ = nullptr;
    game::TalkArray line_ = game::TalkArray::of(
        {{"0"},
         {"0",
          "今天的天气真好，阳光照在镜片上闪闪发亮，让人心情也变得明朗起来。@我们一起去公园散步吧，"
          "听说那里的樱花已经开了。",
          "1"}});
    int frame_ = 0;
};

}  // namespace glintory::bench
