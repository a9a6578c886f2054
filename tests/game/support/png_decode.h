// Decodes the PNG bytes the game hands to the share extension, for tests of shared pictures.
#pragma once

#include <cairo.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace glintory::test {

// Turns PNG bytes held in memory into a size and one pixel probe, by feeding them to cairo through
// a read callback that moves a cursor over the vector. The surface lives only inside the call, so
// the caller gets plain values and owns nothing.
struct DecodedPng {
    int width = 0, height = 0;  ///< 0 when the bytes are no PNG
    bool opaqueCentre = false;
};

inline DecodedPng decodePng(const std::vector<unsigned char>& bytes) {
    struct Reader {
        const std::vector<unsigned char>* bytes;
        std::size_t at = 0;
    } reader{&bytes};
    auto read = [](void* closure, unsigned char* data, unsigned int length) {
        auto* r = static_cast<Reader*>(closure);
        // A request past the end is an error, not a short read, so truncated or empty input leaves
        // the defaults in place.
        if (r->at + length > r->bytes->size()) return CAIRO_STATUS_READ_ERROR;
        std::copy_n(r->bytes->data() + r->at, length, data);
        r->at += length;
        return CAIRO_STATUS_SUCCESS;
    };
    cairo_surface_t* s = cairo_image_surface_create_from_png_stream(read, &reader);
    DecodedPng d;
    if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) {
        d.width = cairo_image_surface_get_width(s);
        d.height = cairo_image_surface_get_height(s);
        auto* row =
            cairo_image_surface_get_data(s) + d.height / 2 * cairo_image_surface_get_stride(s);
        d.opaqueCentre = (reinterpret_cast<std::uint32_t*>(row)[d.width / 2] >> 24) == 0xFF;
    }
    cairo_surface_destroy(s);
    return d;
}

}  // namespace glintory::test
