// The frame of every character figure for each motion name (a code-5 row's argument).
#pragma once

#include <array>
#include <string_view>
#include <utility>

namespace glintory::game {

struct CharaMotionStatus {
    static constexpr int NORMAL = 1;
    static constexpr int PATAPATA = 2;
    static constexpr int LIGHT = 3;
    static constexpr int BACK = 4;
    static constexpr int CLOSE = 5;
    static constexpr int OPEN = 6;
    static constexpr int JUMP = 7;
    static constexpr int PATA1 = 8;
    static constexpr int WALK = 9;

    static constexpr std::array<std::pair<std::string_view, int>, 9> NAMES{{
        {"NORMAL", NORMAL},
        {"PATAPATA", PATAPATA},
        {"LIGHT", LIGHT},
        {"BACK", BACK},
        {"CLOSE", CLOSE},
        {"OPEN", OPEN},
        {"JUMP", JUMP},
        {"PATA1", PATA1},
        {"WALK", WALK},
    }};

    /// The frame of a motion name; 0 for a name outside the table (names are case-sensitive).
    static constexpr int frameOf(std::string_view name) {
        for (const auto& [motion, frame] : NAMES)
            if (motion == name) return frame;
        return 0;
    }
};

}  // namespace glintory::game
