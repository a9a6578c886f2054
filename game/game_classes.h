// The game's code classes, attached to their symbols of the asset library by class name.
#pragma once

#include "runtime/class_registry.h"

namespace glintory::game {

/// Registers every code class of the game, with the cues each answers (for the library check).
void registerGameClasses(rt::ClassRegistry& classes);

}  // namespace glintory::game
