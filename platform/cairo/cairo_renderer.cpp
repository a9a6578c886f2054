// Executes render command lists on a Cairo context, and writes them out as PNG images.
#include "platform/cairo/cairo_renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/cairo/shape_painter.h"
#include "platform/cairo/surface_cache.h"

namespace glintory::platform {

namespace {

bool usable(const rt::Matrix& m) {
    return std::isfinite(m.a) && std::isfinite(m.b) && std::isfinite(m.c) && std::isfinite(m.d) &&
           std::isfinite(m.tx) && std::isfinite(m.ty) && m.invertible();
}

}  // namespace

CairoRenderer::CairoRenderer()
    : text_(std::make_unique<PangoTextLayout>()),
      pictures_(std::make_unique<SvgPictureCache>()),
      shapes_(std::make_unique<ShapePainter>()) {
}
CairoRenderer::~CairoRenderer() = default;

void CairoRenderer::draw(cairo_t* cr, const rt::RenderList& commands, double deviceScale) {
    cairo_save(cr);
    cairo_matrix_t stage;
    cairo_get_matrix(cr, &stage);
    for (const rt::RenderCommand& cmd : commands) {
        // Without a change of colour the transform is plain opacity.
        const bool tinted = cmd.colour.affectsColour();
        const double opacity =
            tinted ? cmd.alpha : cmd.alpha * std::clamp(cmd.colour.alphaMultiplier, 0.0, 1.0);
        if (!(opacity > 0) || !usable(cmd.world)) continue;
        cairo_set_matrix(cr, &stage);
        cairo_matrix_t world;
        cairo_matrix_init(&world, cmd.world.a, cmd.world.b, cmd.world.c, cmd.world.d, cmd.world.tx,
                          cmd.world.ty);
        cairo_transform(cr, &world);

        switch (cmd.kind) {
            case rt::RenderKind::Picture: {
                if (!cmd.picture) break;
                double used = 1;
                cairo_surface_t* raster =
                    pictures_->rasterFor(*cmd.picture, deviceScale, cmd.world.maxScale(),
                                         tinted ? cmd.colour : rt::ColorTransform{}, &used);
                if (!raster) break;
                cairo_scale(cr, 1 / used, 1 / used);
                paintRaster(cr, raster, opacity);
                break;
            }
            case rt::RenderKind::Shape:
                if (cmd.shape)
                    shapes_->draw(cr, *cmd.shape, deviceScale, cmd.world.maxScale(),
                                  cmd.world.b == 0 && cmd.world.c == 0,
                                  tinted ? cmd.colour : rt::ColorTransform{}, opacity);
                break;
            case rt::RenderKind::Text:
                if (cmd.text)
                    text_->draw(cr, *cmd.text, tinted ? cmd.colour : rt::ColorTransform{}, opacity);
                break;
        }
    }
    cairo_restore(cr);
}

bool writePng(CairoRenderer& renderer, const rt::RenderList& commands, int width, int height,
              double scale, std::uint32_t backgroundRgb, const std::filesystem::path& file) {
    if (width <= 0 || height <= 0 || !(scale > 0)) return false;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, (backgroundRgb >> 16 & 0xFF) / 255.0,
                         (backgroundRgb >> 8 & 0xFF) / 255.0, (backgroundRgb & 0xFF) / 255.0);
    cairo_paint(cr);
    cairo_scale(cr, scale, scale);
    renderer.draw(cr, commands, scale);
    bool ok = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    ok = ok && cairo_surface_write_to_png(surface, file.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    return ok;
}

}  // namespace glintory::platform
