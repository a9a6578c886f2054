// The deterministic text metric used when no platform text layout is installed.
#include "runtime/text_format.h"

#include <algorithm>

#include "runtime/utf8.h"

namespace glintory::rt {

// Measures text without fonts: a wide character advances by the full size, others by half, plus
// letter spacing. At size 20 and leading 0, "ab" is 20 wide and 25 high; empty text still counts
// as one line.
TextMetrics FixedTextMetrics::measure(const TextBlock& block) {
    const TextFormat& f = block.format;
    double lineHeight = f.size * 1.25 + f.leading;
    TextMetrics m;
    double line = 0;
    int lines = 1;
    auto endLine = [&] {
        m.width = std::max(m.width, line);
        line = 0;
    };
    for (char32_t c : decodeUtf8(block.plainText())) {
        if (c == '\r' || c == '\n') {
            endLine();
            ++lines;
            continue;
        }
        double w = (isWideCharacter(c) ? f.size : f.size * 0.5) + f.letterSpacing;
        // Wraps between characters, not words; `line > 0` keeps an overwide character from leaving
        // an empty line before it.
        if (block.wordWrap && line > 0 && line + w > block.width) {
            endLine();
            ++lines;
        }
        line += w;
    }
    endLine();
    m.lines = lines;
    m.height = lines * lineHeight;
    return m;
}

}  // namespace glintory::rt
