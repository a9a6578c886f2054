// The story player's tables, apart from its display: who speaks with which name and colours, the
// chapter frame's title, and where a chapter's rows come from.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "game/lib/script_lists.h"

namespace glintory::game {
class Pro;
}

namespace glintory::game::story_rules {

/// Written before a speaker's name ("―小春").
inline constexpr std::string_view NAME_PREFIX = "―";
/// A line holding this keeps the girls' names in the line's own colour.
inline constexpr std::string_view PRINCESS = "小春公主";

/// What the name field shows for a speaker.
struct Speaker {
    std::string name;
    std::uint32_t nameColour = 0xFFFFFF;
    /// False for the narration (speaker 3): neither name nor prefix.
    bool prefixed = true;
};

/// Speaker 1 is the girl (her name and colour); 2 the player ("我" in 90D0EF); 3 the narration,
/// unnamed; 4 and above the others of `talkingCharaName` in OTHER_COLOR; any other number takes
/// its entry of `talkingCharaName` in white.
Speaker speakerOf(const Pro& pro, int speaker, int charaNo);

/// The colour a line is written in: "#D0DCE0" for the player, "#E8FAE3" for speakers 4 to 8,
/// "#FFFFFF" otherwise.
std::string bodyColour(int speaker);

/// Whether the girls' names in `line` are written in their colours.
bool coloursNames(std::string_view line);

/// The index of a chapter's title in `storyTitle`: the chapter, or 8 for chapter 7 of the
/// human track (the title card keeps the chapter's own index).
int titleIndex(int chapter, bool human);
/// The chapter frame's title: the chapter's number, a carriage return, its title.
std::string chapterFrameTitle(const Pro& pro, int charaNo, int chapter, bool human);

/// The rows of chapter `chapter` of the girl's glasses or human track (empty when the scripts
/// hold none).
const RowList& chapterRows(const Pro& pro, int charaNo, int chapter, bool human);

}  // namespace glintory::game::story_rules
