// Running frame scripts: their actions in order, with gotos issued meanwhile queued.
#pragma once

#include <functional>
#include <vector>

#include "runtime/symbol.h"

namespace glintory::rt {

class MovieClip;

class FrameScriptRunner {
public:
    /// Runs `actions` on `clip`. Gotos issued while any script runs (by an action, or by code a
    /// cue calls) are queued and run in order once the outermost script has finished.
    static void run(MovieClip& clip, const std::vector<FrameAction>& actions);
    /// True while a frame script (or code called from one) is running.
    static bool running();
    static void defer(std::function<void()> goto_);

private:
    static void runActions(MovieClip& clip, const std::vector<FrameAction>& actions);
};

}  // namespace glintory::rt
