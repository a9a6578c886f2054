// The cover that hides every change of scene.
#include "game/system/loading.h"

namespace glintory::game {

Loading::Loading(const rt::ClipArgs& args) : MovieClip(args) {
}

void Loading::leaveDisplay() {
    if (parent()) parent()->removeChild(this);
}

}  // namespace glintory::game
