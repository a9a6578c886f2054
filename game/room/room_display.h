// Small display-list helpers the room's views share (kept with every scene's in common/).
#pragma once

#include <cstdint>
#include <string>

#include "game/common/display_parts.h"
#include "runtime/text_field.h"

namespace glintory::game {

/// Writes `text` into `field` in the colour `rgb` (0xRRGGBB) throughout.
inline void setColouredText(rt::TextField* field, const std::string& text, std::uint32_t rgb) {
    if (!field) return;
    rt::TextFormat format = field->defaultTextFormat();
    format.color = rgb;
    field->setDefaultTextFormat(format);
    field->setText(text);
}

}  // namespace glintory::game
