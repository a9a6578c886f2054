// The game's sounds as its registry plays them: name, asset class, kind, start offset, loops and
// volume, read from the registry itself so that the checks never keep a copy of its table.
#pragma once

#include <string>
#include <vector>

namespace glintory::soundcheck {

struct RegisteredSound {
    std::string name;
    std::string assetClass;
    bool music = false;
    double startMs = 0;  ///< where every play and every loop starts
    int loops = 1;       ///< more than one: the sound repeats from `startMs` when it ends
    double volume = 0;   ///< the level it plays at (its envelope's loudest, where it has one)
};

/// Every registered sound, effects first, each kind by name.
std::vector<RegisteredSound> registeredSounds();

}  // namespace glintory::soundcheck
