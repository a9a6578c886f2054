// The wish balloon.
#include "game/room/date_event_icon.h"

namespace glintory::game {

DateEventIcon::DateEventIcon(const rt::ClipArgs& args) : MovieClip(args) {
    placeText = childAs<rt::TextField>("textMC.placeText");
}

}  // namespace glintory::game
