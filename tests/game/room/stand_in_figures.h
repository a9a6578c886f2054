// A stand-in for the girls' figure sheets, for tests run before the sheets are in the library.
#pragma once

#include <string>

namespace glintory::test {

/// The figure stand-in: pose frames 1..9 hold a box whose width tells the pose; the reaction
/// poses (3 shine, 5 close, 7 jump, 8 one flap) hold `charaMotion`, which cues
/// `finishCharaMotion` after `reactionFrames` frames.
inline std::string standInFigures(int reactionFrames = 12) {
    std::string s = "{\"symbols\": [";
    s += "{\"name\": \"StandInReaction\", \"frames\": " + std::to_string(reactionFrames) +
         ", \"scripts\": {\"" + std::to_string(reactionFrames) +
         "\": [\"stop\", {\"cue\": \"finishCharaMotion\"}]}, \"layers\": []}";
    for (const char* root : {"CharaRoot", "CharaHRoot"})
        for (int n = 1; n <= 4; ++n) {
            s += ", {\"name\": \"" + std::string(root) + std::to_string(n) +
                 "\", \"frames\": 9, \"scripts\": {";
            for (int f = 1; f <= 9; ++f)
                s += (f > 1 ? ", " : "") + ("\"" + std::to_string(f) + "\": [\"stop\"]");
            s += "}, \"layers\": [{\"name\": \"pose\", \"instances\": [";
            for (int f = 1; f <= 9; ++f) {
                bool reaction = f == 3 || f == 5 || f == 7 || f == 8;
                int w = 200 + 10 * f;
                std::string span =
                    "\"from\": " + std::to_string(f) + ", \"to\": " + std::to_string(f);
                if (f > 1) s += ", ";
                if (reaction)
                    s += "{\"name\": \"charaMotion\", \"symbol\": \"StandInReaction\", " + span +
                         "}, ";
                s += "{\"name\": \"box" + std::to_string(f) + "\", " + span +
                     ", \"shape\": [{\"rect\": [" + std::to_string(-w / 2) + ", 0, " +
                     std::to_string(w) + ", 220], \"fill\": \"#FF3300\"}]}";
            }
            s += "]}]}";
        }
    return s + "]}";
}

}  // namespace glintory::test
