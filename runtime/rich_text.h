// The rich-text markup of text fields: <P ALIGN> paragraphs and nested <FONT FACE SIZE COLOR>
// spans, '\r' or <BR> for line breaks, and the five XML entities.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "runtime/text_format.h"

namespace glintory::rt {

/// Reads markup into coloured spans; text outside any FONT COLOR takes `base.color`.
/// Unknown tags are ignored and unbalanced closing tags are harmless.
std::vector<TextSpan> parseMarkup(std::string_view markup, const TextFormat& base);

/// Writes spans as markup: one <P><FONT ...> pair per line, with inner <FONT COLOR> for spans
/// whose colour differs from the base.
std::string toMarkup(const std::vector<TextSpan>& spans, const TextFormat& base);

/// "#RRGGBB" for 0xRRGGBB.
std::string colourText(std::uint32_t rgb);
/// Escapes &, < and > for use inside markup.
std::string escapeMarkup(std::string_view text);

}  // namespace glintory::rt
