// The album's numbering: stories 1..7 of the glasses route and 8..14 of the human route, the
// title and summary each shows, and the picture of each.
#pragma once

#include <string>

namespace glintory::game {
class SharedObjectManager;
}

namespace glintory::game::album_rules {

/// The story a story button stands for on a tab: button 1..7 on tab 1, button + 7 on tab 2.
int storyOfButton(int button, int tab);
/// The entry of `storyTitle` and `storySummaryText` a story shows: its number mod 7 (0 read as
/// 7), and 8 for the human route's last story (14).
int storyTextIndex(int story);
/// The picture a story's card shows: "albumBack" girl "-" story; none for story 7, and story 8's
/// for story 14.
std::string albumPictureName(int girl, int story);
/// Whether `girl` has obtained any of the stories first..last (1..7 the glasses route, 8..14 the
/// human route).
bool hasStory(SharedObjectManager& so, int girl, int first, int last);

}  // namespace glintory::game::album_rules
