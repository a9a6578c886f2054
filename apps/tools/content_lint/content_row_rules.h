// The rules of a single talk row as the scene that plays it reads it: its code, its speaker, its
// choice captions and values, and its argument against the sound table, the poses and the assets.
#pragma once

#include <cstddef>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "game/lib/script_lists.h"

namespace glintory::rt {
class AssetLibrary;
}  // namespace glintory::rt

namespace glintory::lint {
class LineWidths;
}  // namespace glintory::lint

namespace glintory::lint {

using game::rowField;
using game::TalkRow;

/// The names content may use. An asset name is present once the asset library holds it, and
/// until then when the content manifest lists it.
class ContentNames {
public:
    const rt::AssetLibrary* library = nullptr;
    std::set<std::string, std::less<>> manifest;
    std::vector<std::string> talkingCharaName;  ///< by speaker number; entry 0 unused
    /// The talk window every line of the room and the story player must fit; null while the
    /// library lacks one of the windows (the check is skipped).
    LineWidths* lineWidths = nullptr;
    /// False while the lines are only measured.
    bool enforceLineWidth = true;

    bool hasAsset(const std::string& name) const;
    /// The speaker's entry of `talkingCharaName`, "" when it has none.
    const std::string& speakerName(int speaker) const;

    /// Every name asked for, split by where it was found.
    std::size_t namesInLibrary() const { return inLibrary_.size(); }
    std::size_t namesInManifestOnly() const { return inManifestOnly_.size(); }

private:
    mutable std::set<std::string, std::less<>> inLibrary_;
    mutable std::set<std::string, std::less<>> inManifestOnly_;
};

/// Which scene plays a row, and so which names it shows and which arguments it knows.
enum class RowPlayer {
    Story,    ///< the story player: speakers named by `talkingCharaName`, its special backgrounds
    Room,     ///< the room: speakers 1 to 5 only, its special backgrounds
    Opening,  ///< the opening: kinds 0 and 1, speakers 1 to 4, variant texts in fields 3..6
};

struct RowRules {
    RowPlayer player = RowPlayer::Story;
    bool choices = false;  ///< a choice row may stand here
    int minValue = 0;      ///< range of the choice values
    int maxValue = 0;
    /// Played while a dream is pending: a white fade would be taken by the dream and stall the
    /// talk.
    bool dream = false;
    /// Fields per row of a script file; 0 for a text-master row table, whose rows keep only their
    /// fields up to the first empty one.
    std::size_t width = 0;
    /// "○○" is shown as it stands (no girl has been chosen yet).
    bool noChosenGirl = false;
};

/// What is wrong with one talk row (problems), and what is doubtful (warnings).
struct RowFindings {
    std::vector<std::string> problems;
    std::vector<std::string> warnings;
};
RowFindings checkTalkRow(const TalkRow& row, const RowRules& rules, const ContentNames& names);

/// A text a row puts on screen; `inTalkWindow` is false for a choice caption (a button).
struct ShownText {
    std::string_view text;
    bool inTalkWindow = true;
};
/// The texts a row shows, as its player reads it.
std::vector<ShownText> shownTexts(const TalkRow& row, RowPlayer player);

/// True for "0".."9", the codes a reader acts on or skips by design.
bool isKnownCode(std::string_view field);
/// A decimal integer written without spaces; false for anything else.
bool parseStrictInt(std::string_view text, int& value);
/// The text a line row shows: field 3 when it is not empty, else field 1.
const std::string& lineText(const TalkRow& row);
/// Characters (code points) a row puts on screen: a line's text without its line-break mark, or a
/// choice's prompt and captions; 0 for other rows and for "finish".
std::size_t shownCharacters(const TalkRow& row);
/// Whether the player's line repeats a choice caption: equal once trailing punctuation
/// ("。", "！", "？", "…", "～", "♪", "、", "，" and their ASCII forms) is removed from both.
bool repeatsCaption(std::string_view line, std::string_view caption);

}  // namespace glintory::lint
