// A picture from the asset library (an SVG file), drawn at its own size from (0, 0).
#pragma once

#include <string>

#include "runtime/display_object.h"

namespace glintory::rt {

struct PictureInfo {
    std::string name;  ///< library name: the file name without ".svg"
    std::string path;  ///< absolute file path
    double width = 0;  ///< intrinsic size in stage units
    double height = 0;
};

/// Answers whether a picture is opaque at a point, for hit tests on the visible shape. The
/// platform installs one that looks at the rasterised pixels; without it the whole box counts.
class PictureHitTester {
public:
    virtual ~PictureHitTester() = default;
    virtual bool opaqueAt(const PictureInfo& picture, Point local) = 0;
};

class Picture : public DisplayObject {
public:
    explicit Picture(std::shared_ptr<const PictureInfo> info) : info_(std::move(info)) {}

    const PictureInfo& info() const { return *info_; }
    Rect contentBounds() const override { return {0, 0, info_->width, info_->height}; }
    bool hitTestLocal(Point local, bool shapeFlag) const override;

    static void setHitTester(PictureHitTester* tester);

protected:
    void renderContent(RenderList& out, const Matrix& world, const ColorTransform& colour,
                       double alpha) const override;

private:
    std::shared_ptr<const PictureInfo> info_;
};

}  // namespace glintory::rt
