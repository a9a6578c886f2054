// The frames of the opening's animation `op` that the scene acts on, and the opening's small rules.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace glintory::game::op_frames {

inline constexpr int FIRST_TALK = 1;          ///< a talk section opens
inline constexpr int DOOR_OPENS = 2;          ///< `autoDoor` plays from its frame 2; talk closes
inline constexpr int DOOR_SOUND = 9;          ///< effect autoDoor
inline constexpr int SHOP_TALK = 56;          ///< a talk section opens
inline constexpr int TOUCHABLE = 61;          ///< `op` takes touches
inline constexpr int NOTICE = 64;             ///< effect notice
inline constexpr int KEYWORDS = 65;           ///< the words of the secret turn yellow
inline constexpr int FOOTSTEPS = 68;          ///< music op2, effect footSteps
inline constexpr int SHOP_TALK_END = 69;      ///< talk closes
inline constexpr int BACK_DOOR = 71;          ///< effect door
inline constexpr int RETURN_TALK = 95;        ///< a talk section opens
inline constexpr int RETURN_TALK_END = 103;   ///< talk closes
inline constexpr int CASE_OPENS = 104;        ///< effect paka
inline constexpr int CHOICE_TALK = 118;       ///< a talk section opens
inline constexpr int CHOICE_TALK_END = 120;   ///< talk closes
inline constexpr int PRESENTATION = 133;      ///< the four glasses are presented (again)
inline constexpr int PRESENT_SOUND = 143;     ///< effect selectMegane
inline constexpr int CHOOSING = 173;          ///< the four glasses take touches
inline constexpr int LANDING = 189;           ///< effect patan
inline constexpr int AFTER_DECISION = 190;    ///< where the animation goes on once she is chosen
inline constexpr int MEETING_TALK = 217;      ///< a talk section opens; `selectMegane` plays
inline constexpr int MEETING_TALK_END = 220;  ///< talk closes
inline constexpr int DASH = 221;              ///< music stops, effect dash
inline constexpr int ENDING_MUSIC = 234;      ///< music op3
inline constexpr int HOLD = 281;              ///< held by stepping back two frames
inline constexpr int LAST = 296;              ///< the animation waits for a last touch

/// A talk section of the animation: it opens at `open` and closes at `close`; the animation
/// stops by itself once for each row of the section, on `open` and the frames after it.
struct TalkSection {
    int open;
    int close;
    /// Which talk list its rows come from: 1 `openingText`, 2 `openingText2`.
    int list;
};
inline constexpr std::array<TalkSection, 5> TALK_SECTIONS{{{FIRST_TALK, DOOR_OPENS, 1},
                                                           {SHOP_TALK, SHOP_TALK_END, 1},
                                                           {RETURN_TALK, RETURN_TALK_END, 1},
                                                           {CHOICE_TALK, CHOICE_TALK_END, 1},
                                                           {MEETING_TALK, MEETING_TALK_END, 2}}};

}  // namespace glintory::game::op_frames

namespace glintory::game::op_rules {

/// The skip button shows once the opening has been seen (`op` 1), except in replay mode.
bool skipButtonShown(int op, bool replay);
/// The balloon's frame for a speaker: 1 the girl, 2 the player, 3 narration, 4 anyone else
/// (numbers above 4 too); a missing or unknown number below 1 is narration.
int balloonFrame(int speaker);
/// `text` with its first "○○" replaced by `name`.
std::string withGirlName(std::string text, std::string_view name);

}  // namespace glintory::game::op_rules
