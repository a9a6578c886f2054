// A display object holding an ordered list of children (index 0 is drawn first, at the back).
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "runtime/display_object.h"

namespace glintory::rt {

class DisplayObjectContainer : public DisplayObject {
public:
    DisplayObjectContainer() = default;
    ~DisplayObjectContainer() override;

    int numChildren() const { return static_cast<int>(children_.size()); }
    const std::vector<DisplayObjectPtr>& children() const { return children_; }
    DisplayObject* childAt(int index) const;
    /// Index of `child` among the children, -1 when it is not one.
    int childIndex(const DisplayObject* child) const;
    bool contains(const DisplayObject* descendant) const { return descendant->isInside(this); }

    /// Adds on top; a child that already has a parent is moved here (to the top).
    DisplayObject* addChild(DisplayObjectPtr child);
    /// Adds at `index` (clamped to 0..numChildren).
    DisplayObject* addChildAt(DisplayObjectPtr child, int index);
    /// Takes `child` off; returns it, or nullptr when it is not a child.
    DisplayObjectPtr removeChild(DisplayObject* child);
    DisplayObjectPtr removeChildAt(int index);
    void removeChildren();
    /// Moves `child` to `index` (clamped); other children keep their order.
    void setChildIndex(DisplayObject* child, int index);

    /// First child with the instance name, or nullptr.
    virtual DisplayObject* getChildByName(std::string_view name) const;
    /// Follows a dotted path of instance names ("talkPop.talkAria.meganeTalkText").
    DisplayObject* childByPath(std::string_view path) const;
    template <class T>
    T* childAs(std::string_view path) const {
        return dynamic_cast<T*>(childByPath(path));
    }

    /// Whether the children can be pointer targets; when false the container takes their touches.
    bool mouseChildren() const { return mouseChildren_; }
    void setMouseChildren(bool v) { mouseChildren_ = v; }

    Rect contentBounds() const override;
    bool hitTestLocal(Point local, bool shapeFlag) const override;
    DisplayObject* pointerTarget(Point local) override;

protected:
    void renderContent(RenderList& out, const Matrix& world, const ColorTransform& colour,
                       double alpha) const override;
    /// Called after a child has been attached or detached (the timeline keeps its books here).
    virtual void childListChanged() {}

private:
    void detach(DisplayObject* child);
    std::vector<DisplayObjectPtr> children_;
    bool mouseChildren_ = true;
};

/// A plain container, for grouping and as a root.
class Sprite : public DisplayObjectContainer {};

}  // namespace glintory::rt
