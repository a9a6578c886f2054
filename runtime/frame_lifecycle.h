// The phases of one tick of the stage, in the order they run. Stage::tick() reads as this list.
#pragma once

namespace glintory::rt {

enum class TickPhase {
    /// Due one-shot and repeating timers fire (the host's timer queue, moved by its clock).
    Timers,
    /// Pointer and application events gathered since the last tick are delivered, in order.
    Input,
    /// Every playing clip on the stage moves to its next frame (wrapping at the end) and its
    /// children are placed for that frame. Clips off the stage do not advance, nor clips that
    /// have not yet been through a script phase: whichever phase a new clip was attached in
    /// (before the first tick, by a timer, a touch, a frame handler or a script), it is first
    /// drawn on frame 1 with frame 1's script run, or on the frame code sent it to.
    FrameAdvance,
    /// Frame scripts of every clip that entered a frame run, parents before children. A goto
    /// issued from a script is queued and runs when the script that issued it has finished.
    FrameScripts,
    /// Per-frame handlers (the scenes' loops) run in the order they subscribed.
    EnterFrame,
    /// Clips created or moved by the handlers and scripts above run the scripts of the frame
    /// they are on, pass after pass while scripts run, so nothing is drawn before its first
    /// script (a self-hiding clip never flashes).
    LateFrameScripts,
    /// The display list becomes a command list; the host draws it if anything changed.
    Render,
};

inline constexpr TickPhase kTickPhases[] = {
    TickPhase::Timers,       TickPhase::Input,      TickPhase::FrameAdvance,
    TickPhase::FrameScripts, TickPhase::EnterFrame, TickPhase::LateFrameScripts,
    TickPhase::Render,
};

/// The phase's name as the log writes it.
inline const char* phaseName(TickPhase phase) {
    switch (phase) {
        case TickPhase::Timers:
            return "timers";
        case TickPhase::Input:
            return "input";
        case TickPhase::FrameAdvance:
            return "frame advance";
        case TickPhase::FrameScripts:
            return "frame scripts";
        case TickPhase::EnterFrame:
            return "enter frame";
        case TickPhase::LateFrameScripts:
            return "late frame scripts";
        case TickPhase::Render:
            return "render";
    }
    return "unknown";
}

}  // namespace glintory::rt
