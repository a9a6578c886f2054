// Colour transforms on raster pixels, through per-channel lookup tables.
#include "platform/cairo/pixel_colour.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace glintory::platform {

namespace {

using Table = std::array<std::uint8_t, 256>;

// Recolours premultiplied ARGB32 pixels through one 256-entry table per channel, and turns fully
// opaque images into RGB24. applyColourTransform() divides the alpha out of each pixel, looks the
// channels up and multiplies by the new alpha; colourTransformedCopy() runs it on a duplicate.
// Pixels are accessed directly in the image data, so Cairo's pending drawing is flushed before a
// source is read and a surface is marked dirty after it is written.
Table channelTable(double multiplier, double offset) {
    Table t{};
    // Clamping comes before the rounding, so the largest value is 255.5, which truncates to 255
    // and fits the byte. With multiplier 0.5 and offset 10, 101 gives 60.5 and is stored as 61.
    for (int v = 0; v < 256; ++v)
        t[v] = static_cast<std::uint8_t>(std::clamp(v * multiplier + offset, 0.0, 255.0) + 0.5);
    return t;
}

}  // namespace

void applyColourTransform(cairo_surface_t* surface, const rt::ColorTransform& colour) {
    cairo_surface_flush(surface);
    const Table alphaT = channelTable(colour.alphaMultiplier, colour.alphaOffset);
    const Table redT = channelTable(colour.redMultiplier, colour.redOffset);
    const Table greenT = channelTable(colour.greenMultiplier, colour.greenOffset);
    const Table blueT = channelTable(colour.blueMultiplier, colour.blueOffset);

    // Straight value of a premultiplied channel `c` under alpha `a` is c * 255 / a, rounded.
    std::array<std::uint32_t, 256> inverse{};
    // Reciprocals in 16.16 fixed point, which spare a division per channel. For a = 128 the entry
    // is 130560, and c = 64 gives 128 (127.5 rounded). The largest product, 255 * 255 * 65536,
    // still fits 32 bits. Entry 0 stays 0 and is not used.
    for (int a = 1; a < 256; ++a)
        inverse[a] = (255u << 16) / static_cast<std::uint32_t>(a);
    auto straight = [&](std::uint32_t c, std::uint32_t a) {
        // The cap keeps the result a valid table index even if a channel exceeds its alpha.
        return std::min<std::uint32_t>(255, (c * inverse[a] + (1u << 15)) >> 16);
    };
    auto premultiply = [](std::uint32_t c, std::uint32_t a) {
        // Computes c * a / 255, rounded, without dividing: 128 * 128 gives 64.
        std::uint32_t t = c * a + 128;
        return (t + (t >> 8)) >> 8;
    };

    unsigned char* data = cairo_image_surface_get_data(surface);
    const int width = cairo_image_surface_get_width(surface);
    const int height = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < height; ++y) {
        auto* row =
            reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < width; ++x) {
            const std::uint32_t p = row[x];
            const std::uint32_t a = p >> 24;
            // A transparent pixel has no colour to recover and counts as black, so if the
            // transform adds alpha it takes the colour offsets alone.
            std::uint32_t r = 0, g = 0, b = 0;
            if (a != 0) {
                r = straight((p >> 16) & 0xFF, a);
                g = straight((p >> 8) & 0xFF, a);
                b = straight(p & 0xFF, a);
            }
            const std::uint32_t na = alphaT[a];
            if (na == 0) {
                row[x] = 0;
                continue;
            }
            row[x] = na << 24 | premultiply(redT[r], na) << 16 | premultiply(greenT[g], na) << 8 |
                     premultiply(blueT[b], na);
        }
    }
    cairo_surface_mark_dirty(surface);
}

cairo_surface_t* colourTransformedCopy(cairo_surface_t* surface, const rt::ColorTransform& colour) {
    cairo_surface_flush(surface);
    const int width = cairo_image_surface_get_width(surface);
    const int height = cairo_image_surface_get_height(surface);
    cairo_surface_t* copy = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    // On failure the caller gets Cairo's error surface, not nullptr, and has to check its status.
    if (cairo_surface_status(copy) != CAIRO_STATUS_SUCCESS) return copy;
    const int from = cairo_image_surface_get_stride(surface);
    const int to = cairo_image_surface_get_stride(copy);
    const unsigned char* src = cairo_image_surface_get_data(surface);
    unsigned char* dst = cairo_image_surface_get_data(copy);
    // Copied row by row because the two strides may differ. Four bytes per pixel are assumed of
    // the source.
    for (int y = 0; y < height; ++y)
        std::memcpy(dst + static_cast<std::ptrdiff_t>(y) * to,
                    src + static_cast<std::ptrdiff_t>(y) * from,
                    static_cast<std::size_t>(width) * 4);
    cairo_surface_mark_dirty(copy);
    applyColourTransform(copy, colour);
    return copy;
}

cairo_surface_t* withoutAlphaIfOpaque(cairo_surface_t* surface) {
    if (cairo_image_surface_get_format(surface) != CAIRO_FORMAT_ARGB32) return surface;
    cairo_surface_flush(surface);
    const int width = cairo_image_surface_get_width(surface);
    const int height = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    for (int y = 0; y < height; ++y) {
        auto* row =
            reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < width; ++x)
            if (row[x] >> 24 != 0xFF) return surface;
    }
    cairo_surface_t* copy = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    // The single memcpy below relies on equal strides. On either failure the original goes back,
    // so the caller still owns exactly one surface.
    if (cairo_surface_status(copy) != CAIRO_STATUS_SUCCESS ||
        cairo_image_surface_get_stride(copy) != stride) {
        cairo_surface_destroy(copy);
        return surface;
    }
    // The alpha bytes come along: a reader of the copy's pixels still finds them opaque.
    std::memcpy(cairo_image_surface_get_data(copy), data,
                static_cast<std::size_t>(stride) * static_cast<std::size_t>(height));
    cairo_surface_mark_dirty(copy);
    // Releases the reference passed in; from here on only the returned pointer may be used.
    cairo_surface_destroy(surface);
    return copy;
}

}  // namespace glintory::platform
