// Flushing the whole save data to SQLite: every key of the table after the first run, with one
// key changed (the money) and with all keys written again (the first run itself).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "game/shared_object_manager.h"
#include "platform/desktop/sqlite_store.h"
#include "platform/sim/sim_clock.h"
#include "platform/sim/sim_services.h"

namespace glintory::game {
namespace {

/// The save data after its first run, in a directory removed afterwards.
class InitialisedSaveData {
public:
    InitialisedSaveData() {
        std::string pattern = std::filesystem::temp_directory_path() / "glintory-save-XXXXXX";
        if (mkdtemp(pattern.data())) directory_ = pattern;
        platform::SqliteStoreProvider stores(directory_);
        store_ = SharedObjectManager::openSaveStore(stores);
        so_ = std::make_unique<SharedObjectManager>(*store_, clock_, device_);
        so_->_ini();
    }
    ~InitialisedSaveData() {
        so_.reset();
        store_.reset();
        std::filesystem::remove_all(directory_);
    }
    SharedObjectManager& so() { return *so_; }
    platform::KeyValueStore& store() { return *store_; }

private:
    std::filesystem::path directory_;
    platform::SimClock clock_;
    platform::SimDevice device_;
    std::shared_ptr<platform::KeyValueStore> store_;
    std::unique_ptr<SharedObjectManager> so_;
};

void BM_SaveDataFlushOneChangedKey(benchmark::State& state) {
    InitialisedSaveData data;
    state.counters["keys"] = static_cast<double>(data.store().keys().size());
    for (auto _ : state) {
        data.so().calcHaveMoney(1);
    }
    if (data.store().hasPendingChanges()) state.SkipWithError("a flush failed");
}
BENCHMARK(BM_SaveDataFlushOneChangedKey)->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_SaveDataFlushAllKeysChanged(benchmark::State& state) {
    InitialisedSaveData data;
    state.counters["keys"] = static_cast<double>(data.store().keys().size());
    for (auto _ : state) {
        data.so()._ini();
    }
    if (data.store().hasPendingChanges()) state.SkipWithError("a flush failed");
}
BENCHMARK(BM_SaveDataFlushAllKeysChanged)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace glintory::game
