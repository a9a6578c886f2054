// The soak: a long run of random touches, rubs and waits, with the window minimised and
// restored, the clock jumping, and the game closed or killed and started again on the same
// store; after every restart the store must load and no progress may have gone backwards.
#pragma once

#include <cstdint>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "apps/tools/bot/game_session.h"
#include "apps/tools/bot/script_guide.h"

namespace glintory::bot {

struct SoakOptions {
    std::uint64_t seed = 1;
    std::uint64_t frames = 20'000;
    /// Frames played as a player would before the random part (a girl the seed picks, in her
    /// human form when the store starts with her glasses route cleared), so that the soak starts
    /// deep in the game; purposeful stretches also come now and then.
    std::uint64_t leadIn = 0;
    /// Each action as it is taken (nullptr: none), and the whole screen at the frames of
    /// `dumpAt` while the player plays.
    std::ostream* trace = nullptr;
    std::set<std::uint64_t> dumpAt;
};

struct SoakReport {
    std::uint64_t seed = 0;
    std::uint64_t frames = 0;
    std::int64_t simMs = 0;
    std::uint64_t leadIn = 0;
    int taps = 0, rubs = 0, waits = 0, clockJumps = 0, suspends = 0, closes = 0, kills = 0;
    int played = 0;  ///< purposeful stretches
    int launches = 0;
    std::set<std::string> scenes;       ///< every scene seen
    std::vector<LogLine> faults;        ///< every fault the game logged
    std::vector<std::string> problems;  ///< lost progress, a store that did not load
    double wallSeconds = 0;             ///< in the summary only

    bool passed() const { return faults.empty() && problems.empty(); }
    std::string json() const;
    std::string summary() const;
};

/// `guide` is the player's for the purposeful stretches.
SoakReport runSoak(GameSession& session, const ScriptGuide& guide, const SoakOptions& options);

}  // namespace glintory::bot
