// Placement, bounds, hit tests, event bubbling and cues of display objects.
#include "runtime/display_object.h"

#include <vector>

#include "runtime/container.h"
#include "runtime/log.h"
#include "runtime/stage.h"

namespace glintory::rt {

namespace {

/// Masks are not applied inside a mask's own content (nor while it is measured or hit): a mask
/// that ended up around what it masks cannot recurse.
struct InsideMask {
    // The depth is a counter shared by all display objects, so nested uses add up, and the
    // destructor restores it on early returns too.
    explicit InsideMask(int& depth) : depth_(depth) { ++depth_; }
    ~InsideMask() { --depth_; }
    int& depth_;
};

}  // namespace

// Cuts the mask link from both ends. maskTarget_ is a raw pointer, so a mask that outlives its
// target must be told to forget it.
DisplayObject::~DisplayObject() {
    if (maskTarget_) maskTarget_->mask_.reset();
    if (auto m = mask_.lock()) m->maskTarget_ = nullptr;
}

// Outside a dispatch there is no current target, and the stage point is returned unchanged.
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

// Each parent's matrix goes on the left because it applies after those of the objects below it.
Matrix DisplayObject::worldMatrix() const {
    Matrix m = localMatrix();
    for (const DisplayObject* p = parent_; p; p = p->parent_)
        m = p->localMatrix() * m;
    return m;
}

// Goes from this object up to the topmost ancestor, then down into `space`, so both must share
// that ancestor for the result to mean anything.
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

// Measures the width at scale 1 and divides by it: unrotated content 50 wide with w = 100 gets
// scaleX 2, whatever the scale was before. Zero width would divide by zero, so the scale is then
// left alone.
void DisplayObject::setWidth(double w) {
    Rect r = Matrix::fromPlacement(0, 0, 1, scaleY_, rotation_).mapRect(contentBounds());
    if (r.width > 0) setScaleX(w / r.width);
}

void DisplayObject::setHeight(double h) {
    Rect r = Matrix::fromPlacement(0, 0, scaleX_, 1, rotation_).mapRect(contentBounds());
    if (r.height > 0) setScaleY(h / r.height);
}

void DisplayObject::setMask(DisplayObject* mask) {
    // Only a weak reference is kept, so a mask not owned by a shared pointer cannot be locked here
    // and is refused below.
    std::shared_ptr<DisplayObject> m = mask ? mask->weak_from_this().lock() : nullptr;
    if (mask && (isInside(mask) || !m)) {
        logError("\"" + mask->name() + "\" cannot mask \"" + name_ +
                 "\": it is the object itself or one of its parents");
        return;
    }
    auto old = mask_.lock();
    if (old == m) return;
    // Masks and targets pair one to one: the old mask forgets this object and the new mask's
    // former target forgets the mask before the new link is made.
    if (old) old->maskTarget_ = nullptr;
    if (m && m->maskTarget_) m->maskTarget_->mask_.reset();
    mask_ = m;
    if (m) m->maskTarget_ = this;
    touchRevision();
}

// Carries the point through the topmost ancestor's space into the mask's coordinates. With plain
// offsets, an object at x 30 and a mask at x 10, local x 5 becomes 35 and then 25. A mask whose
// matrix has no inverse admits nothing.
bool DisplayObject::maskAdmits(Point local) const {
    auto m = maskDepth_ == 0 ? mask_.lock() : nullptr;
    if (!m) return true;
    Matrix maskWorld = m->worldMatrix();
    if (!maskWorld.invertible()) return false;
    InsideMask inside(maskDepth_);
    return m->hitTestLocal((maskWorld.inverted() * worldMatrix()).apply(local), true);
}

// Works on rectangles only, so for a rotated mask the result can be larger than the part that is
// really drawn.
Rect DisplayObject::clipToMask(const Rect& ownBounds) const {
    auto m = maskDepth_ == 0 ? mask_.lock() : nullptr;
    if (!m) return ownBounds;
    Matrix self = worldMatrix();
    if (!self.invertible()) return {};
    InsideMask inside(maskDepth_);
    return ownBounds.intersected((self.inverted() * m->worldMatrix()).mapRect(m->contentBounds()));
}

bool DisplayObject::hitTestPoint(Point stagePoint, bool shapeFlag) const {
    // One hidden link or mask in the parent chain rules out a hit. hitTestLocal() knows nothing of
    // the parents, so their masks are checked here.
    for (const DisplayObject* o = this; o; o = o->parent_) {
        if (!o->visible_ || o->maskTarget_) return false;
        if (shapeFlag && !o->mask_.expired() && !o->maskAdmits(o->globalToLocal(stagePoint)))
            return false;
    }
    Matrix w = worldMatrix();
    if (!w.invertible()) return false;
    return hitTestLocal(w.inverted().apply(stagePoint), shapeFlag);
}

bool DisplayObject::hitTestLocal(Point local, bool) const {
    return contentBounds().contains(local);
}

DisplayObject* DisplayObject::pointerTarget(Point local) {
    if (!visible_ || !mouseEnabled_ || maskTarget_) return nullptr;
    return hitTestLocal(local, true) && maskAdmits(local) ? this : nullptr;
}

void DisplayObject::dispatchEvent(Event& event) {
    event.target = this;
    // The shared pointers keep every stop alive even if a handler takes it off the tree. They also
    // require the object and, when bubbling, its ancestors to be owned by shared pointers.
    std::vector<std::shared_ptr<DisplayObject>> path;
    path.push_back(shared_from_this());
    if (event.bubbles)
        for (DisplayObject* p = parent_; p; p = p->parent_)
            path.push_back(p->shared_from_this());
    for (auto& stop : path) {
        event.currentTarget = stop.get();
        stop->invokeListeners(event);
        // Checked after the stop's listeners have run, so stopping propagation does not silence
        // other listeners on the same object.
        if (event.propagationStopped()) break;
    }
    event.currentTarget = nullptr;
}

// An object holds one handler per cue; answering the same cue again replaces it.
void DisplayObject::answerCue(const std::string& cue, std::function<void()> handler) {
    cues_[cue] = std::move(handler);
}

bool DisplayObject::deliverCue(const std::string& cue) {
    for (DisplayObject* o = this; o; o = o->parent_) {
        auto it = o->cues_.find(cue);
        if (it != o->cues_.end()) {
            // The handler may release its owner or replace its own entry in cues_, so both the
            // owner and a copy of the handler are held during the call.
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
    if (!visible_ || maskTarget_) return;  // a mask is listed only as its target's coverage
    const Matrix world = parentWorld * localMatrix();
    auto m = maskDepth_ == 0 ? mask_.lock() : nullptr;
    if (!m)
        return renderContent(out, world, parentColour.concat(colorTransform_),
                             parentAlpha * alpha_);

    // The mask stands where it stands relative to this object, whatever space is drawn into.
    const Matrix self = worldMatrix();
    if (!self.invertible()) return;
    // When drawing goes to the topmost ancestor's space, world equals self and this reduces to the
    // mask's own world matrix.
    const Matrix maskWorld = world * self.inverted() * m->worldMatrix();
    const std::size_t start = out.size();
    // Removes everything listed since `start`, so no half-finished bracket stays in the list.
    auto dropBracket = [&out, start] {
        out.erase(out.begin() + static_cast<std::ptrdiff_t>(start), out.end());
    };
    RenderCommand begin = command(RenderKind::BeginMask, {}, {}, 1);
    {
        // Ends with this block, before the object's own content is listed; otherwise masks inside
        // that content would be ignored.
        InsideMask inside(maskDepth_);
        begin.area = maskWorld.mapRect(m->contentBounds());
        if (begin.area.empty()) return;  // an empty mask lets nothing through
        out.push_back(std::move(begin));
        // Calls renderContent() because render() returns at once for a mask. The neutral colour
        // and opacity keep the mask's own settings out of its coverage.
        m->renderContent(out, maskWorld, ColorTransform{}, 1);
    }
    // Only the opening command was added, so the mask lists nothing and the object is not drawn.
    if (out.size() == start + 1) return dropBracket();
    out.push_back(command(RenderKind::BeginMasked, {}, {}, 1));
    const std::size_t content = out.size();
    renderContent(out, world, parentColour.concat(colorTransform_), parentAlpha * alpha_);
    if (out.size() == content) return dropBracket();
    // A complete bracket reads BeginMask, coverage, BeginMasked, content, EndMasked.
    out.push_back(command(RenderKind::EndMasked, {}, {}, 1));
}

void DisplayObject::renderContent(RenderList&, const Matrix&, const ColorTransform&, double) const {
}

}  // namespace glintory::rt
