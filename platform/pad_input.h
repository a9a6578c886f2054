// A game controller's buttons and left stick as key presses for the stage: the stick pushed past
// a threshold is a direction held, and a held direction repeats as a held key does.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "runtime/key_input.h"

namespace glintory::platform {

class PadInput {
public:
    struct Press {
        rt::Key key;
        bool down;
        friend bool operator==(const Press&, const Press&) = default;
    };
    /// A held direction repeats after this long, then at this pace.
    static constexpr std::int64_t kRepeatDelayMs = 400, kRepeatEveryMs = 130;
    /// The stick counts as pushed beyond this part of its travel, and as let go below the other.
    static constexpr double kPushed = 0.55, kLetGo = 0.35;

    /// A button (PadA ... PadRight) went down or up.
    void button(rt::Key key, bool down, std::int64_t nowMs, std::vector<Press>& out);
    /// The left stick's position, each axis -1 (left, up) .. 1 (right, down).
    void stick(double x, double y, std::int64_t nowMs, std::vector<Press>& out);
    /// Repeats of the held directions that are due by `nowMs`.
    void tick(std::int64_t nowMs, std::vector<Press>& out);
    /// Every held button and direction let go (the controller went away).
    void releaseAll(std::vector<Press>& out);

private:
    struct Held {
        rt::Key key;
        std::int64_t nextRepeatMs;
    };
    void hold(rt::Key key, bool down, std::int64_t nowMs, std::vector<Press>& out);
    std::optional<rt::Key> stickX_, stickY_;
    std::vector<Held> held_;
};

}  // namespace glintory::platform
