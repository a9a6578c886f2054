// Shared pieces of the save-data tests: the first-run table as the game documents it, a
// manager over a memory store with a sim clock, and a capture of log lines.
#pragma once

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <string>
#include <vector>

#include "game/shared_object_manager.h"
#include "platform/sim/memory_store.h"
#include "platform/sim/sim_clock.h"
#include "platform/sim/sim_services.h"
#include "runtime/log.h"

namespace glintory::game {

using platform::StoreValue;
using Array = StoreValue::Array;

/// Every key of "tarn" after the first run (non-iOS), written out independently of the code.
inline std::map<std::string, StoreValue> firstRunTable() {
    const double far = std::numeric_limits<double>::max();
    const StoreValue noStories = Array(15, StoreValue{false});
    const StoreValue emptySlot = Array(8, StoreValue{});
    return {
        {"selectCharaNo", 1},
        {"isHuman", false},
        {"isReplay", false},
        {"isLevelUpIntercept", false},
        {"showedPush", true},
        {"haveMoney", 0},
        {"localPushTime", Array{0, 0, 0, 0, 0}},
        {"gotStory", Array{0, noStories, noStories, noStories, noStories}},
        {"meganeLevel", Array{0, 0, 0, 0, 0}},
        {"meganeExperience", Array{0, 0, 0, 0, 0}},
        {"meganeEmotion", Array{0, 15, 15, 15, 15}},
        {"emotionTime", Array{0, far, far, far, far}},
        {"talkCollection", Array(9, emptySlot)},
        {"isHumanArray", Array{0, false, false, false, false}},
        {"meganeLastCleaningTime", Array{0, far, far, far, far}},
        {"jobEx", 0},
        {"jobRank", 0},
        {"interceptLevelUp", Array{0, 0, 0, 0, 0}},
        {"presentsCount", Array(10, StoreValue{0})},
        {"commandLevel", Array(5, StoreValue{0})},
        {"clothDust", 0},
        {"cleaners", Array(10, StoreValue{0})},
        {"washingTime", 0.0},
        {"washNumber", 1},
        {"randomArray", Array{}},
        {"cleaningCount", 0},
        {"presentIcons", Array(10, StoreValue{0})},
        {"newStory", false},
        {"eventCount", 0.0},
        {"eventRemoveCount", 0.0},
    };
}

/// A manager over the memory store "tarn", holding `committed` as if flushed earlier.
struct SaveDataFixture {
    explicit SaveDataFixture(platform::MemoryStore::Map committed = {})
        : store("tarn", std::move(committed)) {}

    int flushes() const { return store.flushCount(); }
    std::optional<StoreValue> committed(const std::string& key) const {
        auto found = store.committedSnapshot().find(key);
        if (found == store.committedSnapshot().end()) return std::nullopt;
        return found->second;
    }

    platform::MemoryStore store;
    platform::SimClock clock;
    platform::SimDevice device;
    SharedObjectManager so{store, clock, device};
};

/// Collects the log lines written while it lives.
class LogCapture {
public:
    LogCapture() {
        previous_ =
            rt::setLogSink([this](rt::LogLevel, const std::string& m) { lines.push_back(m); });
    }
    ~LogCapture() { rt::setLogSink(std::move(previous_)); }
    int countContaining(const std::string& text) const {
        int count = 0;
        for (const auto& line : lines)
            count += line.find(text) != std::string::npos;
        return count;
    }

    std::vector<std::string> lines;

private:
    rt::LogSink previous_;
};

}  // namespace glintory::game
