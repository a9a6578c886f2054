// One frame of the room at its busiest: a line being written, ten hearts in flight, the meter
// filling and the girl walking in the human form. Logic (every phase of the tick) plus the Cairo
// drawing of the whole 640x960 stage. Target: under 1 ms.
#include <benchmark/benchmark.h>

#include "apps/glintory/game_root.h"
#include "bench/drawing_host.h"
#include "game/common/text_write.h"
#include "game/room/level_mater.h"
#include "game/room/traning_scene.h"
#include "game/system/scene_controller.h"
#include "platform/cairo/cairo_renderer.h"
#include "platform/sim/sim_platform.h"
#include "runtime/picture.h"
#include "runtime/text_field.h"

using namespace glintory;

namespace {

/// A walking figure for the library that lacks the girls' sheets (poses from the figure kit).
const char* kWalkingStandIn = R"({"symbols": [{"name": "CharaHRoot1", "frames": 9,
    "scripts": {"1": ["stop"], "9": ["stop"]}, "layers": [{"name": "pose", "instances": [
    {"name": "charaMotion", "symbol": "KitH1Normal", "from": 1, "to": 8},
    {"name": "charaMotion", "symbol": "KitH1Walk", "from": 9, "to": 9}]}]}]})";

const char* kLongLine =
    "今天的天气真好，阳光照在镜片上闪闪发亮，让人心情也变得明朗起来。@我们一起去公园散步吧，"
    "听说那里的樱花已经开了。";

void BM_RoomBusiestFrame(benchmark::State& state) {
    platform::SimPlatform sim(GLINTORY_ASSET_DIR);
    bench::InstalledRenderer installed(sim);
    std::vector<std::string> errors;
    auto library = app::loadGameAssets(GLINTORY_ASSET_DIR, errors);
    if (!library->symbol("CharaHRoot1"))
        library->addSymbolsFromJson(kWalkingStandIn, "bench stand-in", errors);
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
    {
        rt::Stage stage;
        app::GameRoot root(sim.backends(), stage, *library);
        sim.step(stage, 60);
        root.main()->sceneController->toScene("TraningScene");
        game::TraningScene* room = nullptr;
        for (int i = 0; i < 400 && !room; ++i, sim.step(stage))
            if (root.main()->sceneController->is_start)
                room = dynamic_cast<game::TraningScene*>(
                    root.main()->sceneController->getStartScene());
        sim.step(stage, 40);  // the cover has gone
        if (!room) {
            state.SkipWithError("the room did not start");
            return;
        }
        game::TalkArray line = game::TalkArray::of({{"0"}, {"0", kLongLine, "1"}});
        room->changeCharaMotionInTalk("WALK", true);
        room->startHeartMoving(10);
        for (std::size_t i = 0; i < room->moveHearts.size(); ++i) {
            room->moveHearts[i]->setVisible(true);
            room->moveHearts[i]->setPosition(300 - 20.0 * i, 400 - 25.0 * i);
        }
        bench::DrawingHost host(sim, installed.renderer);
        int frame = 0;
        for (auto _ : state) {
            if (frame % 48 == 0) {
                room->startVariableTalk(line);
                room->levelMater->startMaterAnimation(10, 60, 4);
                room->levelMater->isAnimation = true;
            }
            for (auto& h : room->moveHearts)
                h->setY(h->y() + (frame % 2 ? 3 : -3));
            sim.clock.advance(42);
            stage.tick(host);
            ++frame;
        }
    }
}
BENCHMARK(BM_RoomBusiestFrame)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
