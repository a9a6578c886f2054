// The album's numbering.
#include "game/room/album_rules.h"

#include "game/shared_object_manager.h"

namespace glintory::game::album_rules {

// Button 3 is story 3 on tab 1 and story 10 on tab 2.
int storyOfButton(int button, int tab) {
    return tab == 2 ? button + 7 : button;
}

int storyTextIndex(int story) {
    // Tested first, since 14 % 7 is 0 and would be read as 7. Story 10 gives 3.
    if (story == 14) return 8;
    int index = story % 7;
    return index == 0 ? 7 : index;
}

// Girl 2 with story 14 gives "albumBack2-8".
std::string albumPictureName(int girl, int story) {
    if (story == 7) return "";
    if (story == 14) story = 8;
    return "albumBack" + std::to_string(girl) + "-" + std::to_string(story);
}

// Both ends are included; an empty range gives false.
bool hasStory(SharedObjectManager& so, int girl, int first, int last) {
    for (int s = first; s <= last; ++s)
        if (so.getGotStory(girl, s)) return true;
    return false;
}

}  // namespace glintory::game::album_rules
