// The command list the display list is turned into each frame; a renderer executes it in order.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "runtime/color_transform.h"
#include "runtime/geometry.h"

namespace glintory::rt {

struct PictureInfo;
struct ShapeGeometry;
struct TextBlock;

/// Masks come as a bracket: BeginMask, the mask's commands (they draw the coverage, not
/// pixels), BeginMasked, the masked object's commands, EndMasked. Brackets nest.
enum class RenderKind { Picture, Shape, Text, BeginMask, BeginMasked, EndMasked };

struct RenderCommand {
    RenderKind kind = RenderKind::Picture;
    Matrix world;           ///< object coordinates to stage coordinates
    ColorTransform colour;  ///< accumulated colour transform (opacity not included)
    double alpha = 1;       ///< accumulated opacity, 0..1
    std::shared_ptr<const PictureInfo> picture;  ///< Picture: which file, at what size
    std::shared_ptr<const ShapeGeometry> shape;  ///< Shape: what to fill
    std::shared_ptr<const TextBlock> text;       ///< Text: laid-out content of a text field
    Rect area;                ///< BeginMask: what the mask covers at most, in stage coordinates
    std::uint64_t owner = 0;  ///< the serial number of the object that listed it; 0: none
};

using RenderList = std::vector<RenderCommand>;

/// True when the two commands draw the same pixels: the same kind, placement, colour, opacity,
/// content (pictures, shapes and text are replaced, never changed, when they change) and area.
inline bool sameLook(const RenderCommand& a, const RenderCommand& b) {
    return a.kind == b.kind && a.world == b.world && a.colour == b.colour && a.alpha == b.alpha &&
           a.picture == b.picture && a.shape == b.shape && a.text == b.text && a.area == b.area;
}

/// A command of `kind` with its placement, colour and opacity filled in.
inline RenderCommand makeCommand(RenderKind kind, const Matrix& world, const ColorTransform& colour,
                                 double alpha) {
    RenderCommand cmd;
    cmd.kind = kind;
    cmd.world = world;
    cmd.colour = colour;
    cmd.alpha = alpha;
    return cmd;
}

}  // namespace glintory::rt
