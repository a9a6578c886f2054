// The stage: pointer routing, per-frame handlers and the phases of a tick.
#include "runtime/stage.h"

#include <algorithm>
#include <exception>
#include <string>

#include "runtime/log.h"
#include "runtime/movie_clip.h"

namespace glintory::rt {

namespace {

/// Every clip below `root`, parents before their children, in display order.
void collectClips(DisplayObject& o, std::vector<std::shared_ptr<MovieClip>>& out) {
    // Objects that are not containers end the descent here, as they have no children to search.
    auto* c = dynamic_cast<DisplayObjectContainer*>(&o);
    if (!c) return;
    if (auto* clip = dynamic_cast<MovieClip*>(c))
        if (auto p = std::static_pointer_cast<MovieClip>(clip->shared_from_this()))
            out.push_back(p);
    for (auto& child : c->children())
        collectClips(*child, out);
}

}  // namespace

Stage::Stage() : root_(std::make_shared<Sprite>()) {
    root_->stageOwner_ = this;
}

Stage::~Stage() {
    // The root is shared and may outlive the stage, so its pointer back must not be left dangling.
    root_->stageOwner_ = nullptr;
}

DisplayObject* Stage::objectUnder(Point p) {
    // The root's own placement is undone first: with the root moved right by 10, stage point (15,
    // 5) is tested as (5, 5).
    Matrix m = root_->localMatrix();
    return root_->pointerTarget(m.inverted().apply(p));
}

void Stage::dispatchPointer(DisplayObject* target, const char* type, Point p) {
    // Where nothing is hit the root takes the event, so listeners for "anywhere" still hear it.
    if (!target) target = root_.get();
    Event e(type, true);
    e.stagePoint = p;
    target->dispatchEvent(e);
}

// Compares the chain of objects under the pointer with the previous one and tells only those that
// differ. Going from child B to child C of the same parent sends OUT to B and OVER to C, and
// nothing to the parent. OUT runs innermost first, OVER outermost first.
void Stage::updateHover(Point p) {
    std::vector<std::shared_ptr<DisplayObject>> now;
    for (DisplayObject* o = objectUnder(p); o; o = o->parent())
        now.push_back(o->shared_from_this());
    std::reverse(now.begin(), now.end());  // outermost first

    std::vector<std::shared_ptr<DisplayObject>> before;
    for (auto& w : hoverChain_)
        if (auto s = w.lock()) before.push_back(s);
    auto in = [](const std::vector<std::shared_ptr<DisplayObject>>& v, const DisplayObject* o) {
        return std::any_of(v.begin(), v.end(), [o](auto& s) { return s.get() == o; });
    };
    // Stored before any event goes out, so a listener that causes another hover update compares
    // with the new chain. The stored references are weak and keep no object alive; the local lists
    // hold them during dispatch.
    hoverChain_.assign(now.begin(), now.end());
    for (auto it = before.rbegin(); it != before.rend(); ++it) {
        if (in(now, it->get())) continue;
        Event e(PointerEvent::OUT, false);
        e.stagePoint = p;
        (*it)->dispatchEvent(e);
    }
    for (auto& o : now) {
        if (in(before, o.get())) continue;
        Event e(PointerEvent::OVER, false);
        e.stagePoint = p;
        o->dispatchEvent(e);
    }
}

void Stage::pointerDown(Point p) {
    pointer_ = p;
    pointerDown_ = true;
    updateHover(p);
    // The target is looked up again because hover listeners may have changed what lies under the
    // pointer.
    dispatchPointer(objectUnder(p), PointerEvent::DOWN, p);
}

void Stage::pointerMove(Point p) {
    pointer_ = p;
    updateHover(p);
    dispatchPointer(objectUnder(p), PointerEvent::MOVE, p);
}

void Stage::pointerUp(Point p) {
    pointer_ = p;
    pointerDown_ = false;
    updateHover(p);
    dispatchPointer(objectUnder(p), PointerEvent::UP, p);
}

// Ends a press without sending UP. The OUT events carry the last known position, since leaving
// brings no point of its own.
void Stage::pointerLeave() {
    pointerDown_ = false;
    std::vector<std::shared_ptr<DisplayObject>> before;
    for (auto& w : hoverChain_)
        if (auto s = w.lock()) before.push_back(s);
    hoverChain_.clear();
    for (auto it = before.rbegin(); it != before.rend(); ++it) {
        Event e(PointerEvent::OUT, false);
        e.stagePoint = pointer_;
        (*it)->dispatchEvent(e);
    }
}

void Stage::keyDown(KeyPress press, bool repeat) {
    KeyboardEvent e(KeyEvent::DOWN, press, repeat);
    root_->dispatchEvent(e);
}

void Stage::keyUp(KeyPress press) {
    KeyboardEvent e(KeyEvent::UP, press);
    root_->dispatchEvent(e);
}

void Stage::wheel(double steps) {
    WheelEvent e(steps);
    // A wheel step brings no position, so the last pointer position is used.
    e.stagePoint = pointer_;
    root_->dispatchEvent(e);
}

Stage::FrameHandlerId Stage::addFrameHandler(std::function<void()> handler) {
    // Shared by all stages, so an id from one stage does not match a handler of another.
    static FrameHandlerId next = 1;
    FrameHandlerId id = next++;
    // The function is held by shared pointer so that a handler removing itself stays alive,
    // through the snapshot in runFrameHandlers, until its call returns.
    frameHandlers_.push_back({id, std::make_shared<std::function<void()>>(std::move(handler))});
    return id;
}

void Stage::removeFrameHandler(FrameHandlerId id) {
    std::erase_if(frameHandlers_, [id](const FrameHandler& h) { return h.id == id; });
}

void Stage::runFrameHandlers() {
    // Handlers may add or remove handlers while running. Walking a copy keeps the iteration valid,
    // and those added now first run in the next round.
    auto snapshot = frameHandlers_;
    for (auto& h : snapshot) {
        // A handler removed by an earlier one in this round is still in the copy and must be
        // skipped.
        bool still = std::any_of(frameHandlers_.begin(), frameHandlers_.end(),
                                 [&](const FrameHandler& f) { return f.id == h.id; });
        if (still) (*h.fn)();
    }
}

void Stage::advanceTimelines() {
    std::vector<std::shared_ptr<MovieClip>> clips;
    collectClips(*root_, clips);
    // Advancing one clip may take a later one off the stage, so each is checked just before its
    // turn. Clips attached meanwhile are not in this list.
    for (auto& c : clips)
        if (c->stage() == this) c->advanceFrame();
}

bool Stage::runFrameScripts() {
    std::vector<std::shared_ptr<MovieClip>> clips;
    collectClips(*root_, clips);
    // The call below stands left of the || so that every clip still on stage runs its scripts,
    // even after one has reported true.
    bool ran = false;
    for (auto& c : clips)
        if (c->stage() == this) ran = c->runFrameScriptPhase() || ran;
    return ran;
}

// Each pass collects the clips afresh and so reaches those attached by the pass before; a pass in
// which nothing ran ends the loop.
void Stage::runLateFrameScripts() {
    // Bounded: scripts that keep attaching clips finish their chain in the next tick.
    for (int pass = 0; pass < 8 && runFrameScripts(); ++pass) {
    }
}

RenderList Stage::buildRenderList() const {
    RenderList out;
    out.reserve(256);
    root_->render(out, Matrix{}, ColorTransform{}, 1.0);
    return out;
}

void Stage::tick(FrameHost& host) {
    for (TickPhase phase : kTickPhases) {
        phase_ = phase;
        // A handler, script or timer that throws costs the rest of its phase this frame, not the
        // game: the fault is logged and the next phase and frame run as usual.
        try {
            runPhase(phase, host);
        } catch (const std::exception& e) {
            logError("frame " + std::to_string(frames_) + ": " + phaseName(phase) +
                     " phase stopped by an uncaught fault: " + e.what());
        } catch (...) {
            logError("frame " + std::to_string(frames_) + ": " + phaseName(phase) +
                     " phase stopped by an uncaught fault");
        }
    }
    // Counted after all phases, faults included, so messages from one tick share a frame number.
    ++frames_;
}

void Stage::runPhase(TickPhase phase, FrameHost& host) {
    switch (phase) {
        case TickPhase::Timers:
            host.fireDueTimers();
            break;
        case TickPhase::Input:
            host.deliverInput(*this);
            break;
        case TickPhase::FrameAdvance:
            advanceTimelines();
            break;
        case TickPhase::FrameScripts:
            runFrameScripts();
            break;
        case TickPhase::EnterFrame:
            runFrameHandlers();
            break;
        case TickPhase::LateFrameScripts:
            runLateFrameScripts();
            break;
        case TickPhase::Render: {
            // The list is rebuilt only when some display object has changed the shared revision;
            // otherwise the previous list is presented again with changed false.
            bool changed = DisplayObject::revision() != presentedRevision_;
            if (changed) lastFrame_ = buildRenderList();
            // Set only after the build succeeds: if building throws, the old revision stays and
            // the next tick tries again.
            presentedRevision_ = DisplayObject::revision();
            host.present(lastFrame_, changed);
            break;
        }
    }
}

}  // namespace glintory::rt
