// One frame of the story player while a line is written over a small picture, with a figure on
// the stage: logic (every phase of the tick) plus the Cairo drawing of the whole 640x960 stage.
// Target: under 1 ms.
#include <benchmark/benchmark.h>

#include "apps/glintory/game_root.h"
#include "bench/drawing_host.h"
#include "game/common/text_write.h"
#include "game/lib/pro.h"
#include "game/story/log_talk_scene.h"
#include "game/system/scene_controller.h"
#include "platform/cairo/cairo_renderer.h"
#include "platform/sim/sim_platform.h"
#include "runtime/picture.h"
#include "runtime/text_field.h"

using namespace glintory;

namespace {

const char* kLongLine = "那是一副红橙色的眼镜，颜色暖暖的，@像春天傍晚的天空，又像刚刚熄灭的灯笼。";

void BM_StoryLineOverSmallPicture(benchmark::State& state) {
    platform::SimPlatform sim(GLINTORY_ASSET_DIR);
    bench::InstalledRenderer installed(sim);
    std::vector<std::string> errors;
    auto library = app::loadGameAssets(GLINTORY_ASSET_DIR, errors);
    // The first chapter's first small picture once drawn, a backdrop of the right kind until then.
    const std::string picture =
        library->has("KohalSImage1-1-2") ? "KohalSImage1-1-2" : "StoryStageBG";
    auto tarn = sim.stores.open("tarn");
    for (auto& [key, value] : std::vector<std::pair<std::string, platform::StoreValue>>{
             {"ini", 1}, {"op", 1}, {"showedPush", true}, {"selectCharaNo", 1}})
        tarn->set(key, value);
    tarn->flush();
    {
        rt::Stage stage;
        app::GameRoot root(sim.backends(), stage, *library);
        sim.step(stage, 60);
        game::Pro& pro = *root.main()->pro;
        game::RowList rows = {{"7", "CharaRoot1", "0"}, {"5", "visible", "0"}, {"9", picture, "0"}};
        for (int i = 0; i < 100; ++i)
            rows.push_back({"0", kLongLine, "1"});
        game::ChapterList chapters = pro.charaStory[1];
        chapters.set(1, rows);
        pro.charaStory.set(1, chapters);
        pro.selectLogCharaNo = 1;
        pro.selectLogStoryNo = 1;
        pro.isLogMode = true;
        root.main()->sceneController->toScene("LogTalkScene");
        game::LogTalkScene* story = nullptr;
        for (int i = 0; i < 400 && !story; ++i, sim.step(stage))
            if (root.main()->sceneController->is_start)
                story = dynamic_cast<game::LogTalkScene*>(
                    root.main()->sceneController->getStartScene());
        sim.step(stage, 160);  // the cover, the frame, the figure's fade and the picture are done
        if (!story || !story->talkPop->visible() || !story->smallImageAnime->visible()) {
            state.SkipWithError("the story player did not reach its line over a picture");
            return;
        }
        bench::DrawingHost host(sim, installed.renderer);
        int frame = 0;
        for (auto _ : state) {
            if (frame % 48 == 0) {
                story->textWrite->textAllWrite();
                story->setNextTalkText();
            }
            sim.clock.advance(42);
            stage.tick(host);
            ++frame;
        }
    }
}
BENCHMARK(BM_StoryLineOverSmallPicture)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
