// What a symbol's frame scripts send: for tests of the clips a scene waits on.
#pragma once

#include <string>

#include "runtime/symbol.h"

namespace glintory::test {

/// True when the script of `frame` of `s` sends `cue`.
inline bool cuesAt(const rt::Symbol& s, int frame, const std::string& cue) {
    auto it = s.scripts.find(frame);
    if (it == s.scripts.end()) return false;
    for (const rt::FrameAction& a : it->second)
        if (a.kind == rt::FrameAction::Kind::Cue && a.label == cue) return true;
    return false;
}

}  // namespace glintory::test
