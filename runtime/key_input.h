// Keys and gamepad buttons as the game hears them, the events that carry them and the wheel,
// and the names the headless runner's scripts give them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "runtime/event.h"

namespace glintory::rt {

enum class Key {
    Tab,
    Enter,
    Space,
    Escape,
    Left,
    Right,
    Up,
    Down,
    PageUp,
    PageDown,
    Home,
    End,
    L,
    F11,
    Q,
    Ctrl,  ///< either Ctrl key, as a key of its own (held to skip lines read before)
    // A game controller's buttons (its left stick arrives as the pad's directions).
    PadA,
    PadB,
    PadX,
    PadY,
    PadStart,
    PadBack,
    PadUp,
    PadDown,
    PadLeft,
    PadRight,
    PadRightShoulder,
};

struct KeyPress {
    Key key = Key::Enter;
    bool shift = false;
    bool ctrl = false;
    friend bool operator==(const KeyPress&, const KeyPress&) = default;
};

/// "Tab", "Shift+Tab", "Enter" (or "Return"), "Space", "Escape", "Left", "Right", "Up", "Down",
/// "PageUp", "PageDown", "Home", "End", "L", "F11", "Ctrl+Q", "Ctrl" (the key itself); modifiers
/// "Shift+" and "Ctrl+" before any of them. Letters in either case.
std::optional<KeyPress> keyFromName(std::string_view name);
/// The pad's "A", "B", "X", "Y", "Start", "Back", "Up", "Down", "Left", "Right",
/// "RightShoulder".
std::optional<Key> padButtonFromName(std::string_view name);
std::string keyName(const KeyPress& press);

namespace KeyEvent {
inline constexpr const char* DOWN = "keyDown";
inline constexpr const char* UP = "keyUp";
}  // namespace KeyEvent
inline constexpr const char* WHEEL = "wheel";

/// Raised on the stage's root: a key or pad button went down (`repeat` while it is held) or up.
class KeyboardEvent : public Event {
public:
    KeyboardEvent(const char* type, KeyPress press, bool repeat = false)
        : Event(type, false), press(press), repeat(repeat) {}
    KeyPress press;
    bool repeat;
};

/// Raised on the stage's root at the pointer's place: the wheel turned `steps` notches, negative
/// away from the player (scrolling up).
class WheelEvent : public Event {
public:
    explicit WheelEvent(double steps) : Event(WHEEL, false), steps(steps) {}
    double steps;
};

}  // namespace glintory::rt
