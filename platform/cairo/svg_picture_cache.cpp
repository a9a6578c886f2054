// SVG pictures rasterised by librsvg once per (file, size, scale), with colour-transformed copies
// and pixel hit tests.
#include <librsvg/rsvg.h>

#include <array>
#include <cmath>
#include <compare>
#include <map>
#include <string>

#include "platform/cairo/cairo_renderer.h"
#include "platform/cairo/pixel_colour.h"
#include "platform/cairo/raster_scale.h"
#include "platform/cairo/surface_cache.h"
#include "runtime/log.h"

namespace glintory::platform {

namespace {

// Loads SVG documents, keeps rasters of them and hands these out for drawing and hit tests. A
// request becomes a RasterKey in keyFor, which reads the document on first use and settles size
// and scale; the raster is then found in the cache or drawn by rasterise. For colour transforms,
// rasterFor keeps a second cache of copies made from the plain rasters. The surfaces handed out
// belong to the caches, so a later request or a smaller budget may free them unless the caller
// holds its own reference.
constexpr std::size_t kMiB = 1024 * 1024;
constexpr double kLargestSide = 8192;  // device pixels
// At four bytes a pixel this is 64 MiB, a quarter of the initial raster budget.
constexpr double kLargestArea = 4096.0 * 4096.0;
// fittingScale stops lowering here, even if the raster is still too large.
constexpr double kSmallestScale = 1.0 / 32;
/// Alpha above which a raster pixel counts as touched.
constexpr unsigned kOpaqueThreshold = 8;

// Scales and sizes compare exactly, so the slightest difference makes another raster.
struct RasterKey {
    std::string path;
    double width = 0;
    double height = 0;
    double scale = 1;
    auto operator<=>(const RasterKey&) const = default;
};

// Contains the whole raster key, so copies made from rasters of different scales stay apart.
struct TransformedKey {
    RasterKey raster;
    std::array<double, 8> colour{};
    auto operator<=>(const TransformedKey&) const = default;
};

std::array<double, 8> colourKey(const rt::ColorTransform& c) {
    return {c.redMultiplier, c.greenMultiplier, c.blueMultiplier, c.alphaMultiplier,
            c.redOffset,     c.greenOffset,     c.blueOffset,     c.alphaOffset};
}

/// Lowers `scale` until a raster of `width` × `height` units fits the size limits.
double fittingScale(double scale, double width, double height) {
    auto fits = [&](double s) {
        double w = std::ceil(width * s), h = std::ceil(height * s);
        return w <= kLargestSide && h <= kLargestSide && w * h <= kLargestArea;
    };
    // Each step divides by about 1.09, and eight steps halve the scale. A 10000 × 100 picture at
    // scale 1 goes through widths of about 9170 and 8409 to 7711, which fits, at a scale of about
    // 0.77.
    while (!fits(scale) && scale > kSmallestScale)
        scale /= std::exp2(1.0 / 8);
    return scale;
}

}  // namespace

struct SvgPictureCache::Impl {
    std::map<std::string, RsvgHandle*> documents;  // nullptr: the file could not be read
    SurfaceCache<RasterKey> rasters{256 * kMiB};
    SurfaceCache<TransformedKey> transformed{64 * kMiB};
    RepeatedScales repeated;
    // Read when a raster is made; those already cached stay as they are.
    bool opaqueRasters = true;

    ~Impl() {
        for (auto& [path, handle] : documents)
            if (handle) g_object_unref(handle);
    }

    // Failures are remembered as well, so a missing file is tried and logged once, and one that
    // appears later is not picked up.
    RsvgHandle* document(const std::string& path) {
        auto it = documents.find(path);
        if (it != documents.end()) return it->second;
        GError* error = nullptr;
        RsvgHandle* handle = rsvg_handle_new_from_file(path.c_str(), &error);
        if (!handle) {
            rt::logError("picture " + path +
                         " cannot be read: " + (error ? error->message : "unknown error"));
            g_clear_error(&error);
        }
        documents.emplace(path, handle);
        return handle;
    }

    /// The key of the picture's raster at `scale`, its size in stage units being its own when
    /// given, else the document's. False when the file cannot be read.
    bool keyFor(const rt::PictureInfo& picture, double scale, RasterKey* key) {
        RsvgHandle* handle = document(picture.path);
        if (!handle) return false;
        double width = picture.width, height = picture.height;
        // The picture's own size counts only if both sides are positive; one missing side makes
        // both come from the document. The negated test also catches values that are not numbers.
        if (!(width > 0 && height > 0) &&
            !(rsvg_handle_get_intrinsic_size_in_pixels(handle, &width, &height) && width > 0 &&
              height > 0))
            return false;
        *key = RasterKey{picture.path, width, height, fittingScale(scale, width, height)};
        return true;
    }

    cairo_surface_t* rasterise(const RasterKey& key) {
        // The small subtraction absorbs rounding noise: 100 × 0.07 comes out just above 7 and
        // would otherwise give 8 pixels. At least one pixel remains for tiny scales.
        int w = std::max(1, static_cast<int>(std::ceil(key.width * key.scale - 1e-9)));
        int h = std::max(1, static_cast<int>(std::ceil(key.height * key.scale - 1e-9)));
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
        if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
            rt::logError("picture " + key.path + ": no memory for a raster");
            cairo_surface_destroy(surface);
            return nullptr;
        }
        cairo_t* cr = cairo_create(surface);
        // Uses the unrounded size, so the drawing keeps the exact scale of the key and the last
        // pixel may be covered in part.
        RsvgRectangle viewport{0, 0, key.width * key.scale, key.height * key.scale};
        GError* error = nullptr;
        // The document must have been loaded by keyFor, or `at` throws. After a failed drawing the
        // raster is cached all the same, so the attempt is not repeated each frame.
        if (!rsvg_handle_render_document(documents.at(key.path), cr, &viewport, &error)) {
            rt::logError("picture " + key.path +
                         " cannot be drawn: " + (error ? error->message : "unknown error"));
            g_clear_error(&error);
        }
        cairo_destroy(cr);
        cairo_surface_flush(surface);
        if (opaqueRasters) surface = withoutAlphaIfOpaque(surface);
        return rasters.insert(key, {surface})->surface;
    }

    /// The plain raster for drawing at `deviceScale` × `objectScale`.
    cairo_surface_t* plain(const rt::PictureInfo& picture, double deviceScale, double objectScale,
                           RasterKey* key) {
        RasterKey exact;
        if (!keyFor(picture, deviceScale * objectScale, &exact)) return nullptr;
        // An exact raster is used without asking `repeated`, which therefore sees just the scales
        // that missed.
        if (const CachedSurface* hit = rasters.find(exact)) {
            *key = exact;
            return hit->surface;
        }
        if (!keyFor(picture, deviceScale * steppedScale(objectScale), key)) return nullptr;
        // A repeated scale is worth its own sharp raster; until then the stepped key set above
        // stays in force.
        if (repeated.seenBefore(picture.path, exact.scale)) *key = exact;
        if (const CachedSurface* hit = rasters.find(*key)) return hit->surface;
        return rasterise(*key);
    }
};

SvgPictureCache::SvgPictureCache() : impl_(std::make_unique<Impl>()) {
}
SvgPictureCache::~SvgPictureCache() = default;

cairo_surface_t* SvgPictureCache::raster(const rt::PictureInfo& picture, double scale,
                                         double* usedScale) {
    RasterKey key;
    if (!impl_->keyFor(picture, steppedScale(scale), &key)) return nullptr;
    // May differ from the requested scale through stepping and the size limits, so callers must
    // place the surface by this value.
    if (usedScale) *usedScale = key.scale;
    if (const CachedSurface* hit = impl_->rasters.find(key)) return hit->surface;
    return impl_->rasterise(key);
}

cairo_surface_t* SvgPictureCache::rasterFor(const rt::PictureInfo& picture, double deviceScale,
                                            double objectScale, const rt::ColorTransform& colour,
                                            double* usedScale) {
    // The negated comparison also turns a scale that is not a number into 1.
    if (!(deviceScale > 0) || !std::isfinite(deviceScale)) deviceScale = 1;
    RasterKey key;
    cairo_surface_t* surface = impl_->plain(picture, deviceScale, objectScale, &key);
    if (!surface) return nullptr;
    if (usedScale) *usedScale = key.scale;
    if (!colour.affectsColour()) return surface;

    TransformedKey tkey{key, colourKey(colour)};
    if (const CachedSurface* hit = impl_->transformed.find(tkey)) return hit->surface;
    cairo_surface_t* copy = colourTransformedCopy(surface, colour);
    // Without memory for the copy the picture is shown in its plain colours instead of vanishing.
    if (cairo_surface_status(copy) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(copy);
        return surface;
    }
    return impl_->transformed.insert(tkey, {copy})->surface;
}

bool SvgPictureCache::opaqueAt(const rt::PictureInfo& picture, rt::Point local) {
    const bool sized = picture.width > 0 && picture.height > 0;
    const bool inBox = rt::Rect{0, 0, picture.width, picture.height}.contains(local);
    // Points outside a known size are turned away before a raster is made.
    if (sized && !inBox) return false;
    double scale = 1;
    cairo_surface_t* surface = rasterFor(picture, 1, 1, rt::ColorTransform{}, &scale);
    // With no pixels to look at, the box alone decides.
    if (!surface) return inBox;
    double x = std::floor(local.x * scale), y = std::floor(local.y * scale);
    // Checked before the casts below, which would be undefined for values that are not numbers; a
    // picture without its own size is bounded here.
    if (!(x >= 0 && y >= 0 && x < cairo_image_surface_get_width(surface) &&
          y < cairo_image_surface_get_height(surface)))
        return false;
    const unsigned char* row =
        cairo_image_surface_get_data(surface) +
        static_cast<std::ptrdiff_t>(y) * cairo_image_surface_get_stride(surface);
    std::uint32_t pixel = reinterpret_cast<const std::uint32_t*>(row)[static_cast<int>(x)];
    // The alpha is the top byte of the pixel: 9 counts as touched, 8 does not.
    return (pixel >> 24) > kOpaqueThreshold;
}

bool SvgPictureCache::drawnSize(const rt::PictureInfo& picture, double* width, double* height) {
    RasterKey key;
    // Any scale would do, as the size in the key does not depend on it. On failure the outputs are
    // left untouched.
    if (!impl_->keyFor(picture, 1, &key)) return false;
    *width = key.width;
    *height = key.height;
    return true;
}

std::size_t SvgPictureCache::cachedCount() const {
    return impl_->rasters.size();
}
std::size_t SvgPictureCache::cachedTransformedCount() const {
    return impl_->transformed.size();
}

std::size_t SvgPictureCache::cachedBytes() const {
    return impl_->rasters.bytes() + impl_->transformed.bytes();
}

void SvgPictureCache::keepOpaqueRastersWithoutAlpha(bool keep) {
    impl_->opaqueRasters = keep;
}

// Smaller budgets take effect at once and free the least recently used surfaces, though each cache
// keeps its newest entry.
void SvgPictureCache::setBudgets(std::size_t rasterBytes, std::size_t transformedBytes) {
    impl_->rasters.setBudget(rasterBytes);
    impl_->transformed.setBudget(transformedBytes);
}

}  // namespace glintory::platform
