// One frame of the room at its busiest: a line being written, ten hearts in flight, the meter
// filling and the girl walking in the human form. Logic (every phase of the tick) plus the Cairo
// drawing of the whole 640x960 stage. Target: under 1 ms.
#include <benchmark/benchmark.h>

#include "bench/busy_room.h"
#include "bench/drawing_host.h"

using namespace glintory;

namespace {

void BM_RoomBusiestFrame(benchmark::State& state) {
    platform::SimPlatform sim(GLINTORY_ASSET_DIR);
    bench::InstalledRenderer installed(sim);
    bench::BusyRoom busy(sim);
    if (!busy.room()) {
        state.SkipWithError("the room did not start");
        return;
    }
    bench::DrawingHost host(sim, installed.renderer);
    for (auto _ : state) {
        busy.keepBusy();
        sim.clock.advance(42);
        busy.stage().tick(host);
    }
}
BENCHMARK(BM_RoomBusiestFrame)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
