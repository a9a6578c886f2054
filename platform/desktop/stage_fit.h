// Fitting the 640 × 960 stage into a widget with its aspect kept, centred, the rest as margins.
#pragma once

#include "runtime/geometry.h"

namespace glintory::platform {

struct StageFit {
    double scale = 1;    ///< widget units per stage unit
    double offsetX = 0;  ///< where stage (0, 0) lies in the widget
    double offsetY = 0;

    /// The fit for a widget of `width` × `height`; a widget with no area keeps scale 1.
    static StageFit forWidget(double width, double height);

    rt::Point toStage(rt::Point widget) const;
    rt::Point toWidget(rt::Point stage) const;
    rt::Rect toWidget(const rt::Rect& stage) const;
    /// Stage coordinates to widget coordinates, as a matrix.
    rt::Matrix stageToWidget() const { return {scale, 0, 0, scale, offsetX, offsetY}; }
};

}  // namespace glintory::platform
