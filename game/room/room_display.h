// Small display-list helpers the room's views share (kept with every scene's in common/).
#pragma once

#include "game/common/display_parts.h"
