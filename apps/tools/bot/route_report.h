// What a route played: its chapters and the lines they showed, talks, dates, presents, dreams,
// jobs, money, frames and simulated time, every fault the game logged, and the checks of the
// save at its end; as JSON and as a short text summary.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "apps/tools/bot/game_session.h"

namespace glintory::bot {

struct ChapterSeen {
    int story = 0;                     ///< 1..7 glasses, 8..14 human
    int lines = 0;                     ///< lines the chapter holds
    int shown = 0;                     ///< of those, lines the talk window wrote
    std::vector<std::string> missing;  ///< the first lines that were never written
    bool finished = false;             ///< played to its end
};

struct RouteReport {
    int girl = 1;
    bool human = false;
    std::string answers = "best";
    bool endingReached = false;
    std::vector<ChapterSeen> chapters;
    int talks = 0;
    int dates = 0;
    int presents = 0;
    int dreams = 0;
    int jobs = 0;
    int wipePoints = 0;  ///< experience points earned by wiping
    std::int64_t moneyEarned = 0;
    std::int64_t moneySpent = 0;
    std::uint64_t frames = 0;
    std::int64_t simMs = 0;
    std::vector<LogLine> faults;        ///< every fault the game logged
    std::vector<std::string> problems;  ///< what the route itself found wrong (save, lines, flow)
    double wallSeconds = 0;             ///< in the summary only, so the JSON of a run repeats

    /// The ending reached, every line of every chapter written, no fault, no problem.
    bool passed() const;
    /// Stable JSON (no wall time), one key a line.
    std::string json() const;
    /// "1/glasses best: PASS frames 41234 (28m 38s simulated, 3.1 s wall), chapters 7/7, ..."
    std::string summary() const;
};

/// "1/glasses" or "3/human".
std::string routeName(int girl, bool human);

}  // namespace glintory::bot
