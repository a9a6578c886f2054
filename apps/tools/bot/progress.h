// A player's progress as the save holds it, and the ways it can go backwards.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/sim/memory_store.h"

namespace glintory::bot {

struct Progress {
    std::int64_t ini = 0, op = 0;
    std::vector<std::vector<bool>> gotStory;          ///< [girl 1..4][story 1..14]
    std::vector<std::int64_t> level, experience;      ///< by girl 1..4
    std::vector<std::int64_t> intercept;              ///< the chapter owed, by girl
    std::vector<std::vector<std::int64_t>> talkBits;  ///< [slot 1..8][level 1..7]
    std::vector<std::int64_t> presentIcons;           ///< by present 1..9
    std::int64_t money = 0, jobRank = 0, jobEx = 0;
    bool replay = false;

    /// Reads it from a save.
    static Progress of(const platform::MemoryStore::Map& save);
};

/// What `after` lost of `before` though nothing was played between them (a restart): every
/// value must be as it was, or further.
std::vector<std::string> lostOnRestart(const Progress& before, const Progress& after);
/// What `after` lost of `before` whatever was played between them: a chapter once got, the job
/// rank and the opening seen are never taken back.
std::vector<std::string> lostInPlay(const Progress& before, const Progress& after);
/// What the medium (`saved`) lacks of what the game held (`live`) when the process was killed:
/// levels, experience, chapters, money, presents and jobs are saved as they are earned.
std::vector<std::string> lostOnKill(const Progress& live, const Progress& saved);

}  // namespace glintory::bot
