// Text formats, coloured spans and the laid-out block a text field hands to the renderer.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace glintory::rt {

inline constexpr const char* kDefaultFontFamily = "Noto Sans CJK SC";

enum class TextAlign { Left, Center, Right };

struct TextFormat {
    std::string font = kDefaultFontFamily;
    double size = 24;                ///< pixels (stage units)
    std::uint32_t color = 0x412A13;  ///< 0xRRGGBB
    TextAlign align = TextAlign::Left;
    bool bold = false;
    double leading = 0;        ///< extra space between lines
    double letterSpacing = 0;  ///< extra space between characters
    friend bool operator==(const TextFormat&, const TextFormat&) = default;
};

/// A run of text in one colour. A '\r' inside `text` ends a line (a paragraph).
struct TextSpan {
    std::string text;
    std::uint32_t color = 0x412A13;
    friend bool operator==(const TextSpan&, const TextSpan&) = default;
};

/// Everything needed to lay out and draw the content of a text field.
struct TextBlock {
    std::vector<TextSpan> spans;
    TextFormat format;
    double width = 100;  ///< the field's box
    double height = 100;
    bool multiline = false;
    bool wordWrap = false;
    /// The whole text with spans joined, '\r' between lines.
    std::string plainText() const {
        std::string s;
        for (auto& sp : spans)
            s += sp.text;
        return s;
    }
};

struct TextMetrics {
    double width = 0;   ///< widest line, in stage units
    double height = 0;  ///< all lines
    int lines = 0;
};

/// Measures laid-out text. The platform supplies the real one (Pango); FixedTextMetrics below is
/// a deterministic stand-in for tests and for runs without a text backend.
class TextLayoutEngine {
public:
    virtual ~TextLayoutEngine() = default;
    virtual TextMetrics measure(const TextBlock& block) = 0;
};

/// Every East Asian character is `size` wide, every other one half of it; lines are
/// 1.25 × size + leading high. Wraps at the box width when wordWrap is on.
class FixedTextMetrics : public TextLayoutEngine {
public:
    TextMetrics measure(const TextBlock& block) override;
};

}  // namespace glintory::rt
