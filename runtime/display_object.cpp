// Placement, bounds, hit tests, event bubbling and cues of display objects.
#include "runtime/display_object.h"

#include <vector>

#include "runtime/container.h"
#include "runtime/stage.h"

namespace glintory::rt {

Point Event::localPoint() const {
    return currentTarget ? currentTarget->globalToLocal(stagePoint) : stagePoint;
}

const DisplayObject* DisplayObject::topmost() const {
    const DisplayObject* o = this;
    while (o->parent_)
        o = o->parent_;
    return o;
}

Stage* DisplayObject::stage() const {
    return topmost()->stageOwner_;
}

bool DisplayObject::isInside(const DisplayObject* ancestor) const {
    for (const DisplayObject* o = this; o; o = o->parent_)
        if (o == ancestor) return true;
    return false;
}

Matrix DisplayObject::worldMatrix() const {
    Matrix m = localMatrix();
    for (const DisplayObject* p = parent_; p; p = p->parent_)
        m = p->localMatrix() * m;
    return m;
}

Rect DisplayObject::boundsIn(const DisplayObject* space) const {
    Matrix toSpace = worldMatrix();
    if (space) toSpace = space->worldMatrix().inverted() * toSpace;
    return toSpace.mapRect(contentBounds());
}

double DisplayObject::width() const {
    return localMatrix().mapRect(contentBounds()).width;
}
double DisplayObject::height() const {
    return localMatrix().mapRect(contentBounds()).height;
}

void DisplayObject::setWidth(double w) {
    Rect r = Matrix::fromPlacement(0, 0, 1, scaleY_, rotation_).mapRect(contentBounds());
    if (r.width > 0) setScaleX(w / r.width);
}

void DisplayObject::setHeight(double h) {
    Rect r = Matrix::fromPlacement(0, 0, scaleX_, 1, rotation_).mapRect(contentBounds());
    if (r.height > 0) setScaleY(h / r.height);
}

bool DisplayObject::hitTestPoint(Point stagePoint, bool shapeFlag) const {
    for (const DisplayObject* o = this; o; o = o->parent_)
        if (!o->visible_) return false;
    Matrix w = worldMatrix();
    if (!w.invertible()) return false;
    return hitTestLocal(w.inverted().apply(stagePoint), shapeFlag);
}

bool DisplayObject::hitTestLocal(Point local, bool) const {
    return contentBounds().contains(local);
}

DisplayObject* DisplayObject::pointerTarget(Point local) {
    if (!visible_ || !mouseEnabled_) return nullptr;
    return hitTestLocal(local, true) ? this : nullptr;
}

void DisplayObject::dispatchEvent(Event& event) {
    event.target = this;
    std::vector<std::shared_ptr<DisplayObject>> path;
    path.push_back(shared_from_this());
    if (event.bubbles)
        for (DisplayObject* p = parent_; p; p = p->parent_)
            path.push_back(p->shared_from_this());
    for (auto& stop : path) {
        event.currentTarget = stop.get();
        stop->invokeListeners(event);
        if (event.propagationStopped()) break;
    }
    event.currentTarget = nullptr;
}

void DisplayObject::answerCue(const std::string& cue, std::function<void()> handler) {
    cues_[cue] = std::move(handler);
}

bool DisplayObject::deliverCue(const std::string& cue) {
    for (DisplayObject* o = this; o; o = o->parent_) {
        auto it = o->cues_.find(cue);
        if (it != o->cues_.end()) {
            auto keep = o->shared_from_this();
            auto handler = it->second;
            handler();
            return true;
        }
    }
    return false;
}

void DisplayObject::render(RenderList& out, const Matrix& parentWorld,
                           const ColorTransform& parentColour, double parentAlpha) const {
    if (!visible_) return;
    renderContent(out, parentWorld * localMatrix(), parentColour.concat(colorTransform_),
                  parentAlpha * alpha_);
}

void DisplayObject::renderContent(RenderList&, const Matrix&, const ColorTransform&, double) const {
}

}  // namespace glintory::rt
