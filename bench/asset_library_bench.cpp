// Reading the shipped asset library (every symbol file and the size of every picture), which the
// window waits for before it can build the title.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "runtime/asset_library.h"

namespace {

void BM_AssetLibraryLoad(benchmark::State& state) {
    for (auto _ : state) {
        std::vector<std::string> errors;
        auto library = glintory::rt::AssetLibrary::load(GLINTORY_ASSET_DIR, errors);
        benchmark::DoNotOptimize(library);
        if (!errors.empty()) {
            state.SkipWithError(errors.front().c_str());
            break;
        }
    }
}
BENCHMARK(BM_AssetLibraryLoad)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace
