// Child lists, lookup by instance name, bounds and pointer targets of containers.
#include "runtime/container.h"

#include <algorithm>

namespace glintory::rt {

DisplayObjectContainer::~DisplayObjectContainer() {
    // A mask that holds its own target lets go of it before the children (the target among them)
    // are destroyed: the target could no longer reach a mask that is being destroyed.
    if (maskTarget_) maskTarget_->mask_.reset(), maskTarget_ = nullptr;
    // Children can outlive the container through other shared pointers, so their raw parent_
    // pointers are cleared before they would dangle.
    for (auto& c : children_)
        c->parent_ = nullptr;
}

DisplayObject* DisplayObjectContainer::childAt(int index) const {
    if (index < 0 || index >= numChildren()) return nullptr;
    return children_[index].get();
}

int DisplayObjectContainer::childIndex(const DisplayObject* child) const {
    for (int i = 0; i < numChildren(); ++i)
        if (children_[i].get() == child) return i;
    return -1;
}

DisplayObject* DisplayObjectContainer::addChild(DisplayObjectPtr child) {
    if (!child) return nullptr;
    int top = numChildren();
    // The detach in addChildAt() shortens the list first: re-adding one of 3 children passes 2,
    // the end of the remaining two.
    if (child->parent_ == this) --top;
    return addChildAt(std::move(child), top);
}

DisplayObject* DisplayObjectContainer::addChildAt(DisplayObjectPtr child, int index) {
    // Adding an ancestor of this container would close a loop in the parent chain, and the upward
    // walks would never end.
    if (!child || child.get() == this || isInside(child.get())) return nullptr;
    if (child->parent_) child->parent_->detach(child.get());
    // The index counts positions after the detach: with A, B, C, adding A at 3 clamps to 2 and
    // gives B, C, A.
    index = std::clamp(index, 0, numChildren());
    child->parent_ = this;
    children_.insert(children_.begin() + index, child);
    touchRevision();
    childListChanged();
    return child.get();
}

// The caller must hold a shared pointer to the child, since the erase may drop the last other one.
void DisplayObjectContainer::detach(DisplayObject* child) {
    int i = childIndex(child);
    if (i < 0) return;
    child->parent_ = nullptr;
    children_.erase(children_.begin() + i);
    touchRevision();
    childListChanged();
}

DisplayObjectPtr DisplayObjectContainer::removeChild(DisplayObject* child) {
    int i = childIndex(child);
    return i < 0 ? nullptr : removeChildAt(i);
}

DisplayObjectPtr DisplayObjectContainer::removeChildAt(int index) {
    if (index < 0 || index >= numChildren()) return nullptr;
    DisplayObjectPtr keep = children_[index];
    detach(keep.get());
    return keep;
}

void DisplayObjectContainer::removeChildren() {
    while (!children_.empty())
        removeChildAt(numChildren() - 1);
}

void DisplayObjectContainer::setChildIndex(DisplayObject* child, int index) {
    int from = childIndex(child);
    if (from < 0) return;
    // The child stays in the list, so the last valid index is one below the count. Moving A in A,
    // B, C to 2 erases it, then inserts it behind B and C.
    index = std::clamp(index, 0, numChildren() - 1);
    if (from == index) return;
    DisplayObjectPtr keep = children_[from];
    children_.erase(children_.begin() + from);
    children_.insert(children_.begin() + index, keep);
    touchRevision();
}

DisplayObject* DisplayObjectContainer::getChildByName(std::string_view name) const {
    for (auto& c : children_)
        if (c->name() == name) return c.get();
    return nullptr;
}

// Takes one name per pass: "a.b" finds "a" here, then "b" inside it. An empty path gives nullptr,
// and so does a name that follows an object which is not a container.
DisplayObject* DisplayObjectContainer::childByPath(std::string_view path) const {
    const DisplayObjectContainer* at = this;
    DisplayObject* found = nullptr;
    while (!path.empty()) {
        if (!at) return nullptr;
        auto dot = path.find('.');
        found = at->getChildByName(path.substr(0, dot));
        if (!found) return nullptr;
        path = dot == std::string_view::npos ? std::string_view{} : path.substr(dot + 1);
        at = dynamic_cast<const DisplayObjectContainer*>(found);
    }
    return found;
}

// Each child's bounds are cut to its mask in the child's own coordinates before they are mapped
// into this container's. Hidden children and masks add nothing.
Rect DisplayObjectContainer::contentBounds() const {
    Rect r;
    for (auto& c : children_)
        if (c->visible() && !c->maskTarget_)
            r = r.united(c->localMatrix().mapRect(c->clipToMask(c->contentBounds())));
    return r;
}

// With shapeFlag the point is carried into each child's coordinates, front to back. The child's
// mask is checked here because hitTestLocal() leaves the object's own mask to its caller.
bool DisplayObjectContainer::hitTestLocal(Point local, bool shapeFlag) const {
    if (!shapeFlag) return contentBounds().contains(local);
    for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
        const DisplayObject& c = **it;
        if (!c.visible() || c.maskTarget_) continue;
        Matrix m = c.localMatrix();
        if (!m.invertible()) continue;
        Point p = m.inverted().apply(local);
        if (c.hitTestLocal(p, true) && c.maskAdmits(p)) return true;
    }
    return false;
}

// With mouseChildren_ on, the container is never the target itself and its own mouseEnabled() is
// not consulted; the answer comes from a child or is nullptr.
DisplayObject* DisplayObjectContainer::pointerTarget(Point local) {
    if (!visible() || maskTarget() || !maskAdmits(local)) return nullptr;
    if (!mouseChildren_) return mouseEnabled() && hitTestLocal(local, true) ? this : nullptr;
    // Front to back: the last child is drawn on top. Iterate over a copy so that a target search
    // never sees a list being edited.
    auto snapshot = children_;
    for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it) {
        DisplayObject& c = **it;
        Matrix m = c.localMatrix();
        if (!m.invertible()) continue;
        if (DisplayObject* t = c.pointerTarget(m.inverted().apply(local))) return t;
    }
    return nullptr;
}

// List order is drawing order, so later children cover earlier ones. Each child multiplies its own
// placement onto `world` in render().
void DisplayObjectContainer::renderContent(RenderList& out, const Matrix& world,
                                           const ColorTransform& colour, double alpha) const {
    for (auto& c : children_)
        c->render(out, world, colour, alpha);
}

}  // namespace glintory::rt
