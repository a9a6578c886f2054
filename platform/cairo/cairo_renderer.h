// Draws a render command list with Cairo: SVG pictures through librsvg (rasterised once per
// scale and cached), shapes, and text through Pango, all under their colour transforms.
#pragma once

#include <cairo.h>

#include <filesystem>
#include <memory>

#include "runtime/picture.h"
#include "runtime/render_list.h"
#include "runtime/text_format.h"

namespace glintory::platform {

/// Pango layout for text fields, with the font family named explicitly.
class PangoTextLayout : public rt::TextLayoutEngine {
public:
    PangoTextLayout();
    ~PangoTextLayout() override;
    rt::TextMetrics measure(const rt::TextBlock& block) override;
    /// Draws the block at the origin of `cr`'s user space, in the block's colours, applying
    /// `colour` and `alpha`.
    void draw(cairo_t* cr, const rt::TextBlock& block, const rt::ColorTransform& colour,
              double alpha);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

/// Rasterised SVG pictures by (file, scale step); also answers pixel hit tests.
class SvgPictureCache : public rt::PictureHitTester {
public:
    SvgPictureCache();
    ~SvgPictureCache() override;
    /// An image surface of the picture drawn at `scale` device pixels per stage unit (the scale is
    /// rounded to a step so that animation does not fill the cache); owned by the cache.
    /// Returns nullptr when the file cannot be read (logged once).
    cairo_surface_t* raster(const rt::PictureInfo& picture, double scale, double* usedScale);
    bool opaqueAt(const rt::PictureInfo& picture, rt::Point local) override;
    std::size_t cachedCount() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

class CairoRenderer {
public:
    CairoRenderer();
    ~CairoRenderer();

    /// Draws the commands on `cr`, whose current transform maps stage units to device pixels
    /// (the caller sets scale and margins). `deviceScale` is that transform's scale.
    void draw(cairo_t* cr, const rt::RenderList& commands, double deviceScale);

    PangoTextLayout& textLayout() { return *text_; }
    SvgPictureCache& pictures() { return *pictures_; }

private:
    std::unique_ptr<PangoTextLayout> text_;
    std::unique_ptr<SvgPictureCache> pictures_;
};

/// Renders the commands on a `width` × `height` image at `scale` pixels per stage unit over a
/// background colour and writes it as PNG; false on failure.
bool writePng(CairoRenderer& renderer, const rt::RenderList& commands, int width, int height,
              double scale, std::uint32_t backgroundRgb, const std::filesystem::path& file);

}  // namespace glintory::platform
