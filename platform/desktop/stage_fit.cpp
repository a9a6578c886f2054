// Fitting the stage into a widget with its aspect kept.
#include "platform/desktop/stage_fit.h"

#include <algorithm>

#include "runtime/stage.h"

namespace glintory::platform {

// Takes the smaller of the two axis ratios, so the whole stage fits, and halves what is left over:
// a 1280 × 960 widget gets scale 1 and offsets 320 and 0.
StageFit StageFit::forWidget(double width, double height) {
    if (width <= 0 || height <= 0) return {};
    double scale = std::min(width / rt::Stage::kWidth, height / rt::Stage::kHeight);
    return {scale, (width - rt::Stage::kWidth * scale) / 2,
            (height - rt::Stage::kHeight * scale) / 2};
}

// Nothing is clamped: with those offsets, widget x 300 gives stage x -20, in the margin.
rt::Point StageFit::toStage(rt::Point widget) const {
    return {(widget.x - offsetX) / scale, (widget.y - offsetY) / scale};
}

rt::Point StageFit::toWidget(rt::Point stage) const {
    return {stage.x * scale + offsetX, stage.y * scale + offsetY};
}

rt::Rect StageFit::toWidget(const rt::Rect& stage) const {
    rt::Point topLeft = toWidget(rt::Point{stage.x, stage.y});
    return {topLeft.x, topLeft.y, stage.width * scale, stage.height * scale};
}

}  // namespace glintory::platform
