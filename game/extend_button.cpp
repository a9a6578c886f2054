// The invisible touch area.
#include "game/extend_button.h"

namespace glintory::game {

ExtendButton::ExtendButton(const rt::ClipArgs& args) : rt::MovieClip(args) {
    setAlpha(0);
}

}  // namespace glintory::game
