// Game controllers through SDL2's game-controller API: buttons and the left stick polled on the
// main loop and handed on as key presses (PadA, PadB, PadStart, the pad's directions...).
#pragma once

#include <cstdint>
#include <functional>
#include <map>

#include "platform/pad_input.h"

typedef struct _SDL_GameController SDL_GameController;

namespace glintory::platform {

class SdlGamepad {
public:
    /// `deliver` gets each press: a button or direction going down (again while held) or up.
    using Deliver = std::function<void(rt::Key key, bool down)>;
    explicit SdlGamepad(Deliver deliver);
    ~SdlGamepad();
    SdlGamepad(const SdlGamepad&) = delete;
    SdlGamepad& operator=(const SdlGamepad&) = delete;

    /// False when SDL's game-controller subsystem would not start (the game goes on without).
    bool available() const { return started_; }
    /// True while at least one controller is open.
    bool connected() const { return !open_.empty(); }
    /// Reads what the controllers did since the last call; `nowMs` paces the repeats.
    void poll(std::int64_t nowMs);

private:
    void deliver(const std::vector<PadInput::Press>& presses);
    Deliver deliver_;
    bool started_ = false;
    std::map<std::int32_t, SDL_GameController*> open_;  ///< by joystick instance id
    PadInput input_;
    double stickX_ = 0, stickY_ = 0;
};

}  // namespace glintory::platform
