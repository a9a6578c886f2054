// Pixel work on image surfaces: colour transforms of premultiplied ARGB32 pixels, and opaque
// images without their alpha.
#pragma once

#include <cairo.h>

#include "runtime/color_transform.h"

namespace glintory::platform {

/// Transforms every pixel of `surface` in place: unpremultiplies, applies `colour` to the
/// straight colour, premultiplies again. Fully transparent pixels stay transparent unless the
/// transform adds alpha.
void applyColourTransform(cairo_surface_t* surface, const rt::ColorTransform& colour);

/// The image as an RGB24 copy when every one of its pixels is opaque (Cairo then paints it as a
/// copy instead of a blend, to the same pixels), else the image itself. Takes over `surface`.
cairo_surface_t* withoutAlphaIfOpaque(cairo_surface_t* surface);

/// A new ARGB32 copy of `surface` with `colour` applied (the caller owns it).
cairo_surface_t* colourTransformedCopy(cairo_surface_t* surface, const rt::ColorTransform& colour);

}  // namespace glintory::platform
