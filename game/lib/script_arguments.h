// The words of the script rows that the players act on, beside the asset, sound and motion
// names: special backgrounds, sound commands, figure visibility, the end of a talk.
#pragma once

#include <string_view>

namespace glintory::game::script_arg {

// Code 2, background: special names instead of a picture class.
/// The room fades to white and back to its own background; the story player fades to white
/// without changing the picture.
inline constexpr std::string_view WHITE_FADE = "whiteFade";
/// The room covers itself in black below the talk window.
inline constexpr std::string_view BLACK = "black";
/// The story player lays a black picture behind the talk.
inline constexpr std::string_view BLACK_BACK = "BlackBack";
/// Takes the room's black cover, or the story player's black fade, away.
inline constexpr std::string_view REMOVE_BLACK = "removeBlack";

// Codes 3 and 4, effects and music.
/// Code 3: stops every effect (story player); code 4: stops the music.
inline constexpr std::string_view STOP = "stop";
/// Code 4 in the story player: suspends and resumes the music.
inline constexpr std::string_view PAUSE = "pause";
inline constexpr std::string_view REPLAY = "replay";

// Code 5, character motion: besides the motion names, shows and hides the figure.
inline constexpr std::string_view VISIBLE = "visible";
inline constexpr std::string_view INVISIBLE = "invisible";

// Code 9, small picture: closes the picture shown.
inline constexpr std::string_view BACK = "back";

// Code 0: a line with this text ends the talk at once, unshown.
inline constexpr std::string_view FINISH = "finish";

}  // namespace glintory::game::script_arg
