// Pictures from the asset library.
#include "runtime/picture.h"

namespace glintory::rt {

namespace {
// Tests hits against a picture's box and then, on request, through one tester shared by all
// pictures, and lists draw commands that share the picture's info.
PictureHitTester* hitTester = nullptr;
}

// The raw pointer is kept without ownership: the tester must outlive its use here or be replaced
// by null first.
void Picture::setHitTester(PictureHitTester* tester) {
    hitTester = tester;
}

bool Picture::hitTestLocal(Point local, bool shapeFlag) const {
    if (!contentBounds().contains(local)) return false;
    if (!shapeFlag || !hitTester) return true;
    return hitTester->opaqueAt(*info_, local);
}

void Picture::renderContent(RenderList& out, const Matrix& world, const ColorTransform& colour,
                            double alpha) const {
    if (alpha <= 0) return;
    RenderCommand cmd = command(RenderKind::Picture, world, colour, alpha);
    cmd.picture = info_;
    out.push_back(std::move(cmd));
}

}  // namespace glintory::rt
