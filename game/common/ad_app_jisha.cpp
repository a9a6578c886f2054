// The own-app wall's page holder.
#include "game/common/ad_app_jisha.h"

namespace glintory::game {

void AdAppJisha::_start() {
    AdPageHolder::_start();
    if (ngFlg != 0) request();
}

}  // namespace glintory::game
