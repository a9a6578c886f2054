// How fast the game runs headless without rendering, as the bot plays it: frames per second of
// the room at its busiest (target: at least 2,000), and a whole route played by the bot from a
// fresh store to its ending (target: under 10 s of wall time).
#include <benchmark/benchmark.h>

#include <chrono>

#include "apps/tools/bot/route_player.h"
#include "bench/busy_room.h"
#include "bench/drawing_host.h"

using namespace glintory;

namespace {

void BM_HeadlessRoomBusiest(benchmark::State& state) {
    platform::SimPlatform sim(GLINTORY_ASSET_DIR);
    bench::InstalledRenderer installed(sim);  // text is laid out as on the desktop
    bench::BusyRoom busy(sim);
    if (!busy.room()) {
        state.SkipWithError("the room did not start");
        return;
    }
    for (auto _ : state) {
        busy.keepBusy();
        sim.step(busy.stage());
    }
    state.counters["frames_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_HeadlessRoomBusiest)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

/// Argument: the girl; her glasses route with the best answers.
void BM_BotWholeRoute(benchmark::State& state) {
    std::vector<std::string> errors;
    auto library = app::loadGameAssets(GLINTORY_ASSET_DIR, errors);
    bot::ScriptGuide guide(GLINTORY_ASSET_DIR, errors);
    std::uint64_t frames = 0;
    bool passed = true;
    for (auto _ : state) {
        bot::GameSession session(*library, {GLINTORY_ASSET_DIR});
        bot::RouteOptions options;
        options.girl = static_cast<int>(state.range(0));
        bot::RouteReport report = bot::RoutePlayer(session, guide, options).play();
        frames += report.frames;
        passed = passed && report.passed();
    }
    if (!passed) state.SkipWithError("the route did not pass");
    state.counters["frames"] = static_cast<double>(frames / state.iterations());
    state.counters["frames_per_s"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BotWholeRoute)
    ->DenseRange(1, 4)
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

}  // namespace
