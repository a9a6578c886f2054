// The base of everything on the display list: placement, opacity, colour, bounds, hit tests,
// events that bubble along a path fixed before any handler runs, and cues from frame scripts.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "runtime/color_transform.h"
#include "runtime/event_dispatcher.h"
#include "runtime/geometry.h"
#include "runtime/render_list.h"

namespace glintory::rt {

class DisplayObjectContainer;
class Stage;

/// Where a timeline places an instance: position, scale, rotation and opacity.
struct Placement {
    double x = 0, y = 0, scaleX = 1, scaleY = 1, rotation = 0, alpha = 1;
    friend bool operator==(const Placement&, const Placement&) = default;
};

class DisplayObject : public EventDispatcher, public std::enable_shared_from_this<DisplayObject> {
public:
    DisplayObject() = default;
    ~DisplayObject() override;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

    double x() const { return x_; }
    double y() const { return y_; }
    double scaleX() const { return scaleX_; }
    double scaleY() const { return scaleY_; }
    /// Degrees, clockwise on screen.
    double rotation() const { return rotation_; }
    /// Opacity 0..1; an object at 0 is drawn as nothing but still takes touches.
    double alpha() const { return alpha_; }
    bool visible() const { return visible_; }
    void setX(double v) { assign(x_, v); }
    void setY(double v) { assign(y_, v); }
    void setPosition(double x, double y) { setX(x), setY(y); }
    void setScaleX(double v) { assign(scaleX_, v); }
    void setScaleY(double v) { assign(scaleY_, v); }
    void setScale(double s) { setScaleX(s), setScaleY(s); }
    void setRotation(double v) { assign(rotation_, v); }
    void setAlpha(double v) { assign(alpha_, v); }
    void setVisible(bool v) { assign(visible_, v); }
    Placement placement() const { return {x_, y_, scaleX_, scaleY_, rotation_, alpha_}; }
    void setPlacement(const Placement& p) {
        setPosition(p.x, p.y), setScaleX(p.scaleX), setScaleY(p.scaleY);
        setRotation(p.rotation), setAlpha(p.alpha);
    }

    /// Whether the object itself can be the target of pointer events.
    bool mouseEnabled() const { return mouseEnabled_; }
    void setMouseEnabled(bool v) { mouseEnabled_ = v; }

    /// Replaces the whole colour transform (opacity is kept apart, in alpha()).
    const ColorTransform& colorTransform() const { return colorTransform_; }
    void setColorTransform(const ColorTransform& ct) { assign(colorTransform_, ct); }

    /// Clips this object to what `mask` covers: only the parts that lie on the mask's content are
    /// drawn and take touches. The mask keeps its own place and placement (a sibling on the same
    /// timeline, say, animated or moved like any child) but is never drawn or touched itself; its
    /// own visibility, opacity and colour do not matter, its children's do. Off the display list
    /// it stands in the coordinates of this object's topmost ancestor. A mask serves one object:
    /// given to a second it leaves the first. nullptr takes the mask away; an object cannot be
    /// masked by itself or by one of its ancestors (refused and logged).
    void setMask(DisplayObject* mask);
    DisplayObject* mask() const { return mask_.lock().get(); }
    /// The object this one masks, or nullptr.
    DisplayObject* maskTarget() const { return maskTarget_; }

    DisplayObjectContainer* parent() const { return parent_; }
    /// The topmost ancestor (this object when it has no parent).
    const DisplayObject* topmost() const;
    /// The stage this object is displayed on, or nullptr when it is off the display.
    Stage* stage() const;
    /// True when `ancestor` is this object or one of its parents.
    bool isInside(const DisplayObject* ancestor) const;

    Matrix localMatrix() const {
        return Matrix::fromPlacement(x_, y_, scaleX_, scaleY_, rotation_);
    }
    /// From this object's coordinates to its topmost ancestor's (the stage's, when displayed).
    Matrix worldMatrix() const;
    Point localToGlobal(Point p) const { return worldMatrix().apply(p); }
    Point globalToLocal(Point p) const { return worldMatrix().inverted().apply(p); }

    /// What this object draws, in its own coordinates (children included for containers).
    virtual Rect contentBounds() const { return {}; }
    /// contentBounds() mapped into the coordinates of `space` (nullptr: the topmost ancestor).
    Rect boundsIn(const DisplayObject* space) const;
    /// Width and height of what is drawn, in the parent's coordinates.
    virtual double width() const;
    virtual double height() const;
    /// Scales the object so that width() becomes `w` (no effect when nothing is drawn).
    virtual void setWidth(double w);
    virtual void setHeight(double h);

    /// True when the stage point lies on this object; with `shapeFlag` on what is actually drawn,
    /// otherwise on its bounds. Invisible objects are never hit, nor masks and what they hold;
    /// with `shapeFlag` a point that the masks of the object or its parents leave out is no hit.
    bool hitTestPoint(Point stagePoint, bool shapeFlag = true) const;
    /// The same in this object's own coordinates, ignoring its own visibility.
    virtual bool hitTestLocal(Point local, bool shapeFlag) const;
    /// The object that takes a pointer event at `local`, honouring mouseEnabled/mouseChildren.
    virtual DisplayObject* pointerTarget(Point local);

    /// Raises `event` on this object. When it bubbles, the path (this object and its ancestors)
    /// is fixed before the first handler runs, so handlers may change the tree freely.
    void dispatchEvent(Event& event);

    /// Frame-script cues: a named call that goes to the nearest owner up the parent chain.
    void answerCue(const std::string& cue, std::function<void()> handler);
    bool answersCue(const std::string& cue) const { return cues_.count(cue) != 0; }
    /// Runs the handler of this object or its nearest ancestor; false when none answers.
    bool deliverCue(const std::string& cue);

    /// Appends this object's draw commands; does nothing when invisible.
    void render(RenderList& out, const Matrix& parentWorld, const ColorTransform& parentColour,
                double parentAlpha) const;

    /// Unique for the life of the process; the draw commands of this object carry it.
    std::uint64_t serial() const { return serial_; }

    /// Incremented on every visible change anywhere; hosts redraw when it moves.
    static std::uint64_t revision() { return revision_; }
    static void touchRevision() { ++revision_; }

protected:
    virtual void renderContent(RenderList& out, const Matrix& world, const ColorTransform& colour,
                               double alpha) const;
    /// A draw command of this object with its placement, colour and opacity filled in.
    RenderCommand command(RenderKind kind, const Matrix& world, const ColorTransform& colour,
                          double alpha) const {
        RenderCommand cmd = makeCommand(kind, world, colour, alpha);
        cmd.owner = serial_;
        return cmd;
    }
    template <class T>
    void assign(T& field, const T& v) {
        if (!(field == v)) field = v, ++revision_;
    }
    /// False when this object has a mask and `local` (its own coordinates) lies outside it.
    bool maskAdmits(Point local) const;
    /// The bounds of what the mask lets through, in this object's coordinates (when it has one).
    Rect clipToMask(const Rect& ownBounds) const;

private:
    friend class DisplayObjectContainer;
    friend class Stage;

    std::string name_;
    double x_ = 0, y_ = 0, scaleX_ = 1, scaleY_ = 1, rotation_ = 0, alpha_ = 1;
    bool visible_ = true;
    bool mouseEnabled_ = true;
    ColorTransform colorTransform_;
    DisplayObjectContainer* parent_ = nullptr;
    Stage* stageOwner_ = nullptr;  ///< set on the stage's own root container only
    std::map<std::string, std::function<void()>> cues_;
    std::weak_ptr<DisplayObject> mask_;
    DisplayObject* maskTarget_ = nullptr;
    const std::uint64_t serial_ = ++serials_;

    static inline std::atomic<std::uint64_t> serials_ = 0;
    static inline std::uint64_t revision_ = 1;
    static inline int maskDepth_ = 0;  ///< > 0 while a mask's coverage is being listed
};

using DisplayObjectPtr = std::shared_ptr<DisplayObject>;

}  // namespace glintory::rt
