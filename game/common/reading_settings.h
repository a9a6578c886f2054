// How the player likes talk to be read: the text speed, the pause before a line moves on by
// itself, skipping lines not yet read and reading aloud; kept in the player's settings file.
#pragma once

#include <string>
#include <string_view>

namespace glintory::platform {
class PlayerSettings;
}

namespace glintory::game {

class TextWrite;

struct ReadingSettings {
    /// Text speeds from slow to instant; `kDefaultTextSpeed` is the typewriter's own pace.
    static constexpr int kTextSpeeds = 6;
    static constexpr int kDefaultTextSpeed = 3;
    /// Auto-advance pauses from short to long.
    static constexpr int kAutoPauses = 5;
    static constexpr int kDefaultAutoPause = 3;

    int textSpeed = kDefaultTextSpeed;  ///< 1 .. kTextSpeeds
    int autoPause = kDefaultAutoPause;  ///< 1 .. kAutoPauses
    bool skipUnseen = false;            ///< skip also fast-forwards lines not read before
    bool readAloud = false;

    /// The settings as kept; a missing or unreadable value is its default (and logged).
    static ReadingSettings load(const platform::PlayerSettings* from);
    /// Keeps every value (nothing when there is no settings service).
    void save(platform::PlayerSettings* to) const;

    /// The speed's name on the settings row ("慢" ... "瞬间").
    static std::string_view textSpeedName(int speed);
    /// The pause's name on the settings row ("很短" ... "很长").
    static std::string_view autoPauseName(int pause);

    /// Sets the typewriter's pace for the chosen speed.
    void applyTo(TextWrite& writer) const;

    /// Frames a finished line of `characters` characters stays before it moves on by itself:
    /// one second and a twelfth of a second per character at the middle pause, scaled by the
    /// chosen pause, at 24 frames a second.
    int autoPauseFrames(int characters) const;
};

}  // namespace glintory::game
