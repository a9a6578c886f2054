// Flushing a store shaped like the save data (~60 keys, arrays of 5 to 30 entries) to SQLite.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/desktop/sqlite_store.h"

namespace glintory::platform {
namespace {

using Array = StoreValue::Array;

// Measures how long a SQLite store takes to flush after one key or all keys have been set. A fixed
// set of entries imitates the save data, and a fixture writes it to a new temporary directory and
// flushes it once, before timing starts. Each timed iteration then sets its keys and flushes once.
// Nested arrays are made by repeating one entry, which can itself be an array.
Array repeated(std::size_t count, const StoreValue& entry) {
    return Array(count, entry);
}

// Yields 60 entries with distinct names, so setting them all touches 60 keys.
std::vector<std::pair<std::string, StoreValue>> saveDataShape() {
    std::vector<std::pair<std::string, StoreValue>> entries;
    for (int i = 0; i < 20; ++i)
        entries.emplace_back("int" + std::to_string(i), i * 1000);
    for (int i = 0; i < 8; ++i)
        entries.emplace_back("flag" + std::to_string(i), i % 2 == 0);
    for (int i = 0; i < 6; ++i)
        entries.emplace_back("time" + std::to_string(i), 1.7e12 + i);
    entries.emplace_back("status", "presentEvent");
    entries.emplace_back("washNumber", 1);
    for (int i = 0; i < 12; ++i) {
        entries.emplace_back("perCharacter" + std::to_string(i), repeated(5, 15));
    }
    // The value is the largest finite double, the longest kind of number the store has to keep.
    for (int i = 0; i < 4; ++i)
        entries.emplace_back("realsPerCharacter" + std::to_string(i),
                             repeated(5, 1.7976931348623157e308));
    entries.emplace_back("stories", repeated(5, repeated(15, false)));
    entries.emplace_back("talkCollection", repeated(9, repeated(8, 7)));
    entries.emplace_back("presentsCount", repeated(10, 3));
    entries.emplace_back("cleaners", repeated(10, 0));
    entries.emplace_back("presentIcons", repeated(10, 1));
    entries.emplace_back("commandLevel", repeated(5, 2));
    entries.emplace_back("randomArray", repeated(30, 11));
    entries.emplace_back("ngArray", repeated(20, "https://ads.example/ng"));
    return entries;
}

/// A store filled with the save-data shape and flushed once, in a directory removed afterwards.
class FilledStore {
  public:
    FilledStore() {
        std::string pattern = std::filesystem::temp_directory_path() / "glintory-bench-XXXXXX";
        // mkdtemp replaces the X characters in place, so it needs the string's own writable
        // buffer, and the path is taken only after it succeeds.
        if (mkdtemp(pattern.data())) directory_ = pattern;
        // The provider is a temporary that ends with this statement; the shared pointer keeps the
        // store.
        store_ = SqliteStoreProvider(directory_).open("tarn");
        for (const auto& [key, value] : saveDataShape())
            store_->set(key, value);
        // Leaves the initial entries out of the first timed flush.
        store_->flush();
    }
    ~FilledStore() {
        // Members are destroyed only after this body, so without the reset the store would still
        // be held while its directory is deleted.
        store_.reset();
        std::filesystem::remove_all(directory_);
    }
    KeyValueStore& store() { return *store_; }

  private:
    std::filesystem::path directory_;
    std::shared_ptr<KeyValueStore> store_;
};

void BM_SqliteFlushOneChangedKey(benchmark::State& state) {
    FilledStore filled;
    std::int64_t money = 0;
    for (auto _ : state) {
        // Counts up from 1 while the fixture stored 0, so every flush has a new value to write.
        filled.store().set("int0", ++money);
        if (!filled.store().flush()) state.SkipWithError("flush failed");
    }
}
// Real time is reported because waiting for the disk uses no processor time.
BENCHMARK(BM_SqliteFlushOneChangedKey)->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_SqliteFlushAllKeysChanged(benchmark::State& state) {
    FilledStore filled;
    // Built once outside the loop, so only the set calls and the flush are timed.
    const auto shape = saveDataShape();
    state.counters["keys"] = static_cast<double>(shape.size());
    for (auto _ : state) {
        // The values equal those the fixture wrote; the difference from the one-key case is 60 set
        // calls before the single flush.
        for (const auto& [key, value] : shape)
            filled.store().set(key, value);
        if (!filled.store().flush()) state.SkipWithError("flush failed");
    }
}
BENCHMARK(BM_SqliteFlushAllKeysChanged)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace glintory::platform
