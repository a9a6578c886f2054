// Checks that the parsed scenario scripts have the shape the game plays: four characters, seven
// chapters, nine dates, six level sections of three talks, nine present reactions and six dreams
// of three pieces; talks and dates made of an opening ending in a choice and three branches.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/lib/script_lists.h"

namespace glintory::game {
class Pro;
}  // namespace glintory::game

namespace glintory::lint {

using game::CharaChapterLists;
using game::CharaDateLists;
using game::CharaNormalTalks;
using game::DreamList;

/// Each problem names its file and entry ("Date.csv: character 2, date 5: ...").
using ScriptProblems = std::vector<std::string>;

void checkChapterShape(const CharaChapterLists& chapters, const std::string& file,
                       ScriptProblems& problems);
void checkDateShape(const CharaDateLists& dateTalk, ScriptProblems& problems);
void checkTalkShape(const CharaNormalTalks& normalTalks, ScriptProblems& problems);
void checkPresentShape(const CharaChapterLists& presentReactions, ScriptProblems& problems);
void checkDreamShape(const DreamList& moyaText, ScriptProblems& problems);

/// Every check over the lists of a master data whose six loads have completed.
ScriptProblems checkScriptShapes(const game::Pro& pro);

/// Reads the six files through `read` ("TextFile/Story.csv" → its bytes, nullopt when missing),
/// parses them and returns what their parsing noted and every shape problem.
ScriptProblems lintScriptFiles(
    const std::function<std::optional<std::string>(const std::string& path)>& read);

}  // namespace glintory::lint
