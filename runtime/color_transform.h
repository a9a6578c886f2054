// Per-channel colour multipliers and offsets (offsets in 0..255 units), applied to straight colour.
#pragma once

#include <algorithm>
#include <cstdint>

namespace glintory::rt {

struct ColorTransform {
    double redMultiplier = 1, greenMultiplier = 1, blueMultiplier = 1, alphaMultiplier = 1;
    double redOffset = 0, greenOffset = 0, blueOffset = 0, alphaOffset = 0;

    bool isIdentity() const { return *this == ColorTransform{}; }
    /// False when only the alpha channel changes (the renderer can then use plain opacity).
    bool affectsColour() const {
        return redMultiplier != 1 || greenMultiplier != 1 || blueMultiplier != 1 ||
               redOffset != 0 || greenOffset != 0 || blueOffset != 0 || alphaOffset != 0;
    }

    /// The transform of applying `inner` first and this one after it.
    ColorTransform concat(const ColorTransform& in) const {
        return {redMultiplier * in.redMultiplier,
                greenMultiplier * in.greenMultiplier,
                blueMultiplier * in.blueMultiplier,
                alphaMultiplier * in.alphaMultiplier,
                redMultiplier * in.redOffset + redOffset,
                greenMultiplier * in.greenOffset + greenOffset,
                blueMultiplier * in.blueOffset + blueOffset,
                alphaMultiplier * in.alphaOffset + alphaOffset};
    }

    /// Transforms a straight (not premultiplied) 0xAARRGGBB colour.
    std::uint32_t apply(std::uint32_t argb) const {
        auto ch = [](std::uint32_t v, int shift, double mul, double off) {
            double c = ((v >> shift) & 0xFF) * mul + off;
            return static_cast<std::uint32_t>(std::clamp(c, 0.0, 255.0) + 0.5) << shift;
        };
        return ch(argb, 24, alphaMultiplier, alphaOffset) | ch(argb, 16, redMultiplier, redOffset) |
               ch(argb, 8, greenMultiplier, greenOffset) | ch(argb, 0, blueMultiplier, blueOffset);
    }

    friend bool operator==(const ColorTransform&, const ColorTransform&) = default;
};

}  // namespace glintory::rt
