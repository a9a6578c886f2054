// Executes render command lists on a Cairo context, and writes them out as PNG images.
#include "platform/cairo/cairo_renderer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/cairo/bottom_layer_cache.h"
#include "platform/cairo/mask_bracket_cache.h"
#include "platform/cairo/placed_rasters.h"
#include "platform/cairo/shape_painter.h"
#include "platform/cairo/surface_cache.h"

namespace glintory::platform {

namespace {

// Replays a render list onto a Cairo context, either as a whole drawing that may start from kept
// bottom pixels, or with a bounds list that lets it pass over what misses the clip. Both ways end
// in one loop, which sets the transform for what it draws and hands it to the picture, shape or
// text painter. A mask bracket is first offered to be drawn on an image of its own; if that is
// declined, it is composited in place through Cairo groups. The loop relies on the order of the
// render kinds: drawables before BeginMask, the two markers after it. PNG output runs the same
// drawing on a fresh image.
bool usable(const rt::Matrix& m) {
    // Cairo answers a singular or non-finite matrix by putting the whole context into an error
    // state, so one bad command would silence all that follow it.
    return std::isfinite(m.a) && std::isfinite(m.b) && std::isfinite(m.c) && std::isfinite(m.d) &&
           std::isfinite(m.tx) && std::isfinite(m.ty) && m.invertible();
}

/// The open mask brackets of a command list. A bracket clips to the mask's area (whole device
/// pixels) so that its two groups are only as large as the mask.
class MaskBrackets {
public:
    explicit MaskBrackets(cairo_t* cr) : cr_(cr) {}
    ~MaskBrackets() { closeAll(); }

    /// Drops the brackets still open: a list cut short leaves nothing pushed.
    void closeAll() {
        while (!open_.empty())
            close(false);
    }

    void step(const rt::RenderCommand& cmd, const cairo_matrix_t& stage) {
        switch (cmd.kind) {
            case rt::RenderKind::BeginMask: {
                // Paired with the restore in close(), which also lifts the clip set below.
                cairo_save(cr_);
                cairo_set_matrix(cr_, &stage);
                double l = cmd.area.x, t = cmd.area.y, r = cmd.area.right(), b = cmd.area.bottom();
                cairo_user_to_device(cr_, &l, &t);
                cairo_user_to_device(cr_, &r, &b);
                cairo_identity_matrix(cr_);
                // Rounds outwards to whole device pixels: edges at 10.2 and 20.5 give 10 and 21, a
                // width of 11. The min and max put the corners in order when the stage mirrors an
                // axis.
                const double x0 = std::floor(std::min(l, r)), y0 = std::floor(std::min(t, b));
                cairo_rectangle(cr_, x0, y0, std::ceil(std::max(l, r)) - x0,
                                std::ceil(std::max(t, b)) - y0);
                cairo_clip(cr_);
                // Each open bracket has exactly one pushed group at a time: first the mask's, then
                // the content's. That is why close() pops once, whichever half it finds.
                cairo_push_group(cr_);
                // A null entry means the mask itself is still being drawn.
                open_.push_back(nullptr);
                break;
            }
            case rt::RenderKind::BeginMasked:
                // A marker with no bracket open, or a second one in the same bracket, is ignored;
                // popping here would unbalance the groups.
                if (open_.empty() || open_.back()) break;
                // Popping brings back the identity transform that was set before the push, so
                // coverage and content are both placed in the same device space when close()
                // combines them.
                open_.back() = cairo_pop_group(cr_);
                cairo_push_group(cr_);
                break;
            case rt::RenderKind::EndMasked:
                if (!open_.empty() && open_.back()) close(true);
                break;
            default:
                break;
        }
    }

private:
    // Ends the innermost bracket. The content group is popped even when nothing is to be painted,
    // since the restore at the end must meet the save made at BeginMask and not the group's own
    // state.
    void close(bool paint) {
        cairo_pattern_t* coverage = open_.back();
        open_.pop_back();
        cairo_pattern_t* content = cairo_pop_group(cr_);
        if (paint && coverage) {
            cairo_set_source(cr_, content);
            cairo_mask(cr_, coverage);
        }
        cairo_pattern_destroy(content);
        if (coverage) cairo_pattern_destroy(coverage);
        cairo_restore(cr_);
    }

    cairo_t* cr_;
    std::vector<cairo_pattern_t*> open_;  ///< per bracket: its coverage once the mask is drawn
};

}  // namespace

namespace {
constexpr std::size_t kPlacedBudget = 48 * 1024 * 1024;
constexpr std::size_t kBracketBudget = 16 * 1024 * 1024;
// At four bytes a pixel this is room for an image of 2048 by 2048.
constexpr std::size_t kBottomLayersLargest = 16 * 1024 * 1024;
}  // namespace

CairoRenderer::CairoRenderer(FrameCaching caching)
    : text_(std::make_unique<PangoTextLayout>()),
      pictures_(std::make_unique<SvgPictureCache>()),
      shapes_(std::make_unique<ShapePainter>()) {
    // Without caching the three pointers stay null, and the methods below test them before use.
    if (caching == FrameCaching::On) {
        placed_ = std::make_unique<PlacedRasters>(kPlacedBudget);
        brackets_ = std::make_unique<MaskBracketCache>(kBracketBudget);
        bottom_ = std::make_unique<BottomLayerCache>(kBottomLayersLargest);
    } else {
        pictures_->keepOpaqueRastersWithoutAlpha(false);
    }
}
// Defined here because the header only declares the cache classes, and unique_ptr needs them
// complete to delete them.
CairoRenderer::~CairoRenderer() = default;

std::size_t CairoRenderer::cachedBytes() const {
    return pictures_->cachedBytes() + shapes_->cachedBytes() + (placed_ ? placed_->bytes() : 0) +
           (brackets_ ? brackets_->bytes() : 0) + (bottom_ ? bottom_->bytes() : 0);
}

std::size_t CairoRenderer::placedCount() const {
    return placed_ ? placed_->size() : 0;
}

std::size_t CairoRenderer::bracketCount() const {
    return brackets_ ? brackets_->size() : 0;
}

std::size_t CairoRenderer::keptBottomCommands() const {
    return bottom_ ? bottom_->keptCommands() : 0;
}

// Stage is read from the context before anything is drawn, since the kept pixels are only good for
// the transform they were made under.
void CairoRenderer::draw(cairo_t* cr, const rt::RenderList& commands, double deviceScale) {
    std::size_t first = 0;
    if (bottom_) {
        cairo_matrix_t stage;
        cairo_get_matrix(cr, &stage);
        // Calls drawCommands and not draw(), so that filling the bottom cache does not enter the
        // same cache again.
        auto drawBottom = [&](cairo_t* target, const rt::RenderList& bottom) {
            drawCommands(target, bottom, deviceScale, nullptr, true);
        };
        first = bottom_->paint(cr, stage, commands, drawBottom);
    }
    drawCommands(cr, commands, deviceScale, nullptr, true, first);
}

void CairoRenderer::draw(cairo_t* cr, const rt::RenderList& commands, double deviceScale,
                         const std::vector<rt::Rect>& bounds) {
    // The list is indexed by command position, so one of another length is ignored and everything
    // is drawn. The bottom cache takes no part here, as it deals with whole drawings.
    drawCommands(cr, commands, deviceScale, bounds.size() == commands.size() ? &bounds : nullptr,
                 true);
}

rt::Rect CairoRenderer::stageBounds(const rt::RenderCommand& cmd, double deviceScale) {
    // The mask's area is already in stage units, so it is returned without going through the
    // command's world matrix.
    if (cmd.kind == rt::RenderKind::BeginMask) return cmd.area;
    // Written as a negated comparison so that a NaN alpha also counts as drawing nothing.
    if (cmd.kind > rt::RenderKind::BeginMask || !(cmd.alpha > 0) || !usable(cmd.world)) return {};
    if (!(deviceScale > 0) || !std::isfinite(deviceScale)) deviceScale = 1;
    switch (cmd.kind) {
        case rt::RenderKind::Picture: {
            double width = 0, height = 0;
            if (!cmd.picture || !pictures_->drawnSize(*cmd.picture, &width, &height)) return {};
            return cmd.world.mapRect({0, 0, width, height});
        }
        case rt::RenderKind::Shape:
            if (!cmd.shape) return {};
            // Coverage is asked for at the full scale from shape to device, such as 2 × 1.5 = 3,
            // and the answer in shape units is then mapped to the stage.
            return cmd.world.mapRect(shapeCoverage(*cmd.shape, deviceScale * cmd.world.maxScale()));
        case rt::RenderKind::Text:
            return cmd.text ? cmd.world.mapRect(text_->inkBounds(*cmd.text)) : rt::Rect{};
        default:
            return {};
    }
}

namespace {

/// The position of the marker that closes the mask bracket opened at `begin` (the last
/// command when the list ends first).
std::size_t bracketEnd(const rt::RenderList& commands, std::size_t begin) {
    // Counts nesting: for BeginMask, BeginMask, EndMasked, EndMasked the depth runs 1, 2, 1, 0, so
    // the last position is returned and not the inner end.
    int depth = 0;
    for (std::size_t i = begin; i < commands.size(); ++i) {
        if (commands[i].kind == rt::RenderKind::BeginMask) ++depth;
        if (commands[i].kind == rt::RenderKind::EndMasked && --depth == 0) return i;
    }
    return commands.size() - 1;
}

}  // namespace

void CairoRenderer::drawCommands(cairo_t* cr, const rt::RenderList& commands, double deviceScale,
                                 const std::vector<rt::Rect>* bounds, bool bracketsAlone,
                                 std::size_t first) {
    cairo_save(cr);
    cairo_matrix_t stage;
    cairo_get_matrix(cr, &stage);
    rt::Rect clip;
    if (bounds) {
        // The context still has the stage transform here, so the extents come back in stage units,
        // like the bounds they are compared with. At a device scale of 2 the margin is 1 stage
        // unit on each side.
        double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        cairo_clip_extents(cr, &x0, &y0, &x1, &y1);
        // Rasters move to whole pixels and are smoothed: a command's pixels may reach a
        // little past its bounds.
        const double margin = 2 / (deviceScale > 0 ? deviceScale : 1);
        clip = {x0 - margin, y0 - margin, x1 - x0 + 2 * margin, y1 - y0 + 2 * margin};
    }
    MaskBrackets masks(cr);
    for (std::size_t i = first; i < commands.size(); ++i) {
        const rt::RenderCommand& cmd = commands[i];
        if (bounds && cmd.kind <= rt::RenderKind::BeginMask &&
            (*bounds)[i].intersected(clip).empty()) {
            // Skips the whole bracket at once; the loop's own increment then moves past its
            // closing marker. Stepping over BeginMask alone would leave the masked content to be
            // drawn unmasked.
            if (cmd.kind == rt::RenderKind::BeginMask) i = bracketEnd(commands, i);
            continue;
        }
        if (cmd.kind == rt::RenderKind::BeginMask && bracketsAlone) {
            const std::size_t end = bracketEnd(commands, i);
            auto drawBracket = [&](cairo_t* target, const rt::RenderList& bracket) {
                // The bracket list itself starts with BeginMask, so passing true here would
                // recurse without end. Bounds are left out because their positions belong to the
                // full list.
                drawCommands(target, bracket, deviceScale, nullptr, false);
            };
            // On false nothing has been painted, and the bracket falls through to be drawn in
            // place by the steps below.
            if (brackets_ ? brackets_->paint(cr, stage, commands, i, end, drawBracket)
                          : paintBracketAlone(cr, stage, commands, i, end, drawBracket)) {
                i = end;
                continue;
            }
        }
        // Only the markers are handled here; the commands between them pass through this same loop
        // and land in whichever group is on top.
        if (cmd.kind >= rt::RenderKind::BeginMask) {
            masks.step(cmd, stage);
            continue;
        }
        // Without a change of colour the transform is plain opacity.
        const bool tinted = cmd.colour.affectsColour();
        // The alpha multiplier is applied once: here for an untinted command, which is then drawn
        // with an identity colour transform, or else by the painter as part of the colour.
        // Untinted alpha 0.5 with multiplier 0.5 gives 0.25.
        const double opacity =
            tinted ? cmd.alpha : cmd.alpha * std::clamp(cmd.colour.alphaMultiplier, 0.0, 1.0);
        if (!(opacity > 0) || !usable(cmd.world)) continue;
        // Starts again from the stage, because the previous command left its own transform on the
        // context.
        cairo_set_matrix(cr, &stage);
        cairo_matrix_t world;
        cairo_matrix_init(&world, cmd.world.a, cmd.world.b, cmd.world.c, cmd.world.d, cmd.world.tx,
                          cmd.world.ty);
        // Points go through the world matrix first and the stage after it.
        cairo_transform(cr, &world);

        switch (cmd.kind) {
            case rt::RenderKind::Picture: {
                if (!cmd.picture) break;
                double used = 1;
                cairo_surface_t* raster =
                    pictures_->rasterFor(*cmd.picture, deviceScale, cmd.world.maxScale(),
                                         tinted ? cmd.colour : rt::ColorTransform{}, &used);
                if (!raster) break;
                // The raster has `used` pixels per picture unit, so at 2 a raster 200 pixels wide
                // must be halved to cover its 100 units.
                cairo_scale(cr, 1 / used, 1 / used);
                if (placed_) {
                    placed_->paint(cr, raster, opacity);
                } else {
                    paintRaster(cr, raster, opacity);
                }
                break;
            }
            // The test on b and c tells the painter whether the shape is free of rotation and
            // skew.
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
            // Already taken by the marker branch above; the labels are here to complete the
            // switch.
            case rt::RenderKind::BeginMask:
            case rt::RenderKind::BeginMasked:
            case rt::RenderKind::EndMasked:
                break;
        }
    }
    // Must come before the restore: with a bracket still open, that restore would meet the
    // bracket's group instead of the save at the top. The destructor would run too late.
    masks.closeAll();
    cairo_restore(cr);
}

namespace {

/// The commands drawn on a fresh `width` × `height` image, over `backgroundRgb` when given;
/// nullptr when the size or the drawing fails. The caller destroys the surface.
cairo_surface_t* drawImage(CairoRenderer& renderer, const rt::RenderList& commands, int width,
                           int height, double scale, const std::uint32_t* backgroundRgb) {
    // The negated test also turns away a NaN scale.
    if (width <= 0 || height <= 0 || !(scale > 0)) return nullptr;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    // Without a background the image stays fully transparent, as Cairo creates it.
    if (backgroundRgb) {
        std::uint32_t rgb = *backgroundRgb;
        // 0xFF8000 gives red 1, green 128 / 255 ≈ 0.5 and blue 0.
        cairo_set_source_rgb(cr, (rgb >> 16 & 0xFF) / 255.0, (rgb >> 8 & 0xFF) / 255.0,
                             (rgb & 0xFF) / 255.0);
        cairo_paint(cr);
    }
    // draw() expects the context to carry the stage transform already; the scale passed along only
    // describes it.
    cairo_scale(cr, scale, scale);
    renderer.draw(cr, commands, scale);
    // A Cairo context keeps its first error, so this one check covers creation and all the
    // drawing. It has to be read before the context is destroyed.
    bool ok = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    if (ok && cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) return surface;
    cairo_surface_destroy(surface);
    return nullptr;
}

// Cairo hands over the PNG in several pieces, so each is added at the end of the vector behind
// `closure`.
cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
    auto* bytes = static_cast<std::vector<unsigned char>*>(closure);
    bytes->insert(bytes->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

}  // namespace

bool writePng(CairoRenderer& renderer, const rt::RenderList& commands, int width, int height,
              double scale, std::uint32_t backgroundRgb, const std::filesystem::path& file) {
    cairo_surface_t* surface = drawImage(renderer, commands, width, height, scale, &backgroundRgb);
    if (!surface) return false;
    bool ok = cairo_surface_write_to_png(surface, file.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    return ok;
}

std::vector<unsigned char> encodePng(CairoRenderer& renderer, const rt::RenderList& commands,
                                     int width, int height, double scale) {
    std::vector<unsigned char> bytes;
    cairo_surface_t* surface = drawImage(renderer, commands, width, height, scale, nullptr);
    if (!surface) return bytes;
    // Pieces may have arrived before the failure; clearing them keeps an empty result as the sign
    // of an error.
    if (cairo_surface_write_to_png_stream(surface, appendBytes, &bytes) != CAIRO_STATUS_SUCCESS)
        bytes.clear();
    cairo_surface_destroy(surface);
    return bytes;
}

std::vector<unsigned char> CairoPngEncoder::encode(const rt::RenderList& commands, int width,
                                                   int height, double scale) {
    // With no renderer given, one is made at the first call and `renderer_` then points at it, so
    // later images reuse its caches. A renderer that was passed in is not owned and must outlive
    // the encoder's use of it.
    if (!renderer_) {
        if (!own_) own_ = std::make_unique<CairoRenderer>();
        renderer_ = own_.get();
    }
    return encodePng(*renderer_, commands, width, height, scale);
}

}  // namespace glintory::platform
