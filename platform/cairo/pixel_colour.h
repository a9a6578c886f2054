// Applies a colour transform to the premultiplied pixels of an ARGB32 image surface.
#pragma once

#include <cairo.h>

#include "runtime/color_transform.h"

namespace glintory::platform {

/// Transforms every pixel of `surface` in place: unpremultiplies, applies `colour` to the
/// straight colour, premultiplies again. Fully transparent pixels stay transparent unless the
/// transform adds alpha.
void applyColourTransform(cairo_surface_t* surface, const rt::ColorTransform& colour);

/// A new ARGB32 copy of `surface` with `colour` applied (the caller owns it).
cairo_surface_t* colourTransformedCopy(cairo_surface_t* surface, const rt::ColorTransform& colour);

}  // namespace glintory::platform
