// Draws a render command list with Cairo: SVG pictures through librsvg (rasterised once per
// scale and cached), shapes, and text through Pango, all under their colour transforms.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/share.h"
#include "runtime/picture.h"
#include "runtime/render_list.h"
#include "runtime/text_format.h"

namespace glintory::platform {

/// Pango layout for text fields, with the font family named explicitly.
class PangoTextLayout : public rt::TextLayoutEngine {
public:
    PangoTextLayout();
    ~PangoTextLayout() override;
    /// The widest line's logical width, the height of all lines and their count, from the very
    /// layout that draw() uses.
    rt::TextMetrics measure(const rt::TextBlock& block) override;
    /// Draws the block at the origin of `cr`'s user space, in the block's colours, applying
    /// `colour` and `alpha`.
    void draw(cairo_t* cr, const rt::TextBlock& block, const rt::ColorTransform& colour,
              double alpha);
    /// What the glyphs of the laid-out block cover, in the block's coordinates.
    rt::Rect inkBounds(const rt::TextBlock& block);
    /// The font family of each run of the laid-out block, in order (for checking that no
    /// fallback family was chosen).
    std::vector<std::string> familiesUsed(const rt::TextBlock& block);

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
    /// The raster for drawing at `objectScale` on a device of `deviceScale` pixels per stage
    /// unit: only the object scale is rounded to a step, so an unscaled picture maps 1:1 onto
    /// device pixels. A colour transform that changes colour gives a transformed copy, cached
    /// apart under its own budget. nullptr when the file cannot be read.
    cairo_surface_t* rasterFor(const rt::PictureInfo& picture, double deviceScale,
                               double objectScale, const rt::ColorTransform& colour,
                               double* usedScale);
    /// Opaque at `local` (picture coordinates): the alpha of the scale-1 raster there is above
    /// a small threshold. Points outside the picture are never opaque; a picture whose file
    /// cannot be read counts as its whole box.
    bool opaqueAt(const rt::PictureInfo& picture, rt::Point local) override;
    /// The size the picture is drawn at, in stage units (its own, else its document's); false
    /// when neither is known.
    bool drawnSize(const rt::PictureInfo& picture, double* width, double* height);
    /// Plain rasters held.
    std::size_t cachedCount() const;
    /// Colour-transformed rasters held.
    std::size_t cachedTransformedCount() const;
    /// Bytes the rasters of both kinds hold.
    std::size_t cachedBytes() const;
    /// Whether a raster without a transparent pixel is kept as RGB24, which Cairo paints as a
    /// copy (on by default; rasters made before keep their kind).
    void keepOpaqueRastersWithoutAlpha(bool keep);
    /// Byte budgets of the two caches; the least recently used rasters go first.
    void setBudgets(std::size_t rasterBytes, std::size_t transformedBytes);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

class ShapePainter;
class PlacedRasters;
class MaskBracketCache;
class BottomLayerCache;

/// Whether the renderer keeps what it resampled, the masked objects it composited and the bottom
/// layers of whole drawings from frame to frame (off: every frame is drawn from the rasters of
/// pictures and shapes alone, to the same pixels).
enum class FrameCaching { On, Off };

class CairoRenderer {
public:
    explicit CairoRenderer(FrameCaching caching = FrameCaching::On);
    ~CairoRenderer();

    /// Draws the commands on `cr`, whose current transform maps stage units to device pixels
    /// (the caller sets scale and margins). `deviceScale` is that transform's scale. A masked
    /// object's pixels are kept where its mask covers them, in proportion to the coverage.
    /// With frame caching, the first commands shared with the last such drawing may be copied
    /// from the pixels they made (only where those hide whatever was below them).
    void draw(cairo_t* cr, const rt::RenderList& commands, double deviceScale);
    /// The same, given each command's stageBounds(): commands that miss `cr`'s clip are passed
    /// over, and mask brackets whose mask misses it as a whole.
    void draw(cairo_t* cr, const rt::RenderList& commands, double deviceScale,
              const std::vector<rt::Rect>& bounds);
    /// Where the command can put pixels when drawn at `deviceScale` pixels per stage unit, in
    /// stage units (device pixels of rounding and smoothing aside); empty where it draws
    /// nothing. Mask brackets: their area, then nothing for the two markers.
    rt::Rect stageBounds(const rt::RenderCommand& cmd, double deviceScale);

    PangoTextLayout& textLayout() { return *text_; }
    SvgPictureCache& pictures() { return *pictures_; }
    /// Bytes held by all its caches of pixels.
    std::size_t cachedBytes() const;
    /// Resampled rasters kept for the next frames.
    std::size_t placedCount() const;
    /// Masked objects kept composited for the next frames.
    std::size_t bracketCount() const;
    /// How many of the first commands of a whole drawing are copied from kept pixels.
    std::size_t keptBottomCommands() const;

private:
    /// `bracketsAlone`: mask brackets are drawn on images of their own (and kept, with frame
    /// caching); otherwise in place, as they are inside such an image. Drawing starts at
    /// `first`, outside any bracket.
    void drawCommands(cairo_t* cr, const rt::RenderList& commands, double deviceScale,
                      const std::vector<rt::Rect>* bounds, bool bracketsAlone,
                      std::size_t first = 0);

    std::unique_ptr<PangoTextLayout> text_;
    std::unique_ptr<SvgPictureCache> pictures_;
    std::unique_ptr<ShapePainter> shapes_;
    std::unique_ptr<PlacedRasters> placed_;       ///< nullptr without frame caching
    std::unique_ptr<MaskBracketCache> brackets_;  ///< nullptr without frame caching
    std::unique_ptr<BottomLayerCache> bottom_;    ///< nullptr without frame caching
};

/// Renders the commands on a `width` × `height` image at `scale` pixels per stage unit over a
/// background colour and writes it as PNG; false on failure.
bool writePng(CairoRenderer& renderer, const rt::RenderList& commands, int width, int height,
              double scale, std::uint32_t backgroundRgb, const std::filesystem::path& file);

/// The commands rendered on a transparent `width` × `height` image at `scale` pixels per stage
/// unit, as PNG bytes; empty on failure.
std::vector<unsigned char> encodePng(CairoRenderer& renderer, const rt::RenderList& commands,
                                     int width, int height, double scale);

/// The PNG encoder of the shared picture, on a renderer of its own made at the first use, or on
/// one it is given.
class CairoPngEncoder : public PngEncoder {
public:
    explicit CairoPngEncoder(CairoRenderer* renderer = nullptr) : renderer_(renderer) {}
    std::vector<unsigned char> encode(const rt::RenderList& commands, int width, int height,
                                      double scale) override;

private:
    CairoRenderer* renderer_;
    std::unique_ptr<CairoRenderer> own_;
};

}  // namespace glintory::platform
