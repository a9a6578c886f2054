// The stage: the root of the display list, pointer routing, per-frame handlers and the tick.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "runtime/container.h"
#include "runtime/frame_lifecycle.h"
#include "runtime/key_input.h"
#include "runtime/render_list.h"

namespace glintory::rt {

/// What the host provides to a tick: its timers, its queued input, and a place to draw.
class FrameHost {
public:
    virtual ~FrameHost() = default;
    virtual void fireDueTimers() = 0;
    /// Delivers pointer and application events gathered since the last tick to the stage.
    virtual void deliverInput(class Stage& stage) = 0;
    /// Called in the render phase; `changed` is false when nothing moved since the last call.
    virtual void present(const RenderList& commands, bool changed) = 0;
};

class Stage {
public:
    static constexpr double kWidth = 640;
    static constexpr double kHeight = 960;

    Stage();
    ~Stage();
    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;

    Sprite& root() { return *root_; }
    const std::shared_ptr<Sprite>& rootPtr() const { return root_; }

    /// Pointer input in stage coordinates. Press, move and release go to the topmost object under
    /// the point (the root where nothing is hit); enter/leave are sent along the chain of objects
    /// under the pointer as it changes.
    void pointerDown(Point p);
    void pointerMove(Point p);
    void pointerUp(Point p);
    /// The pointer left the stage (or the finger lifted on a touch screen): leave everything.
    void pointerLeave();
    /// The object that takes a pointer event at `p`, or nullptr.
    DisplayObject* objectUnder(Point p);
    bool pointerIsDown() const { return pointerDown_; }
    /// Keys, pad buttons and the wheel go to the root's listeners (KeyboardEvent, WheelEvent).
    void keyDown(KeyPress press, bool repeat = false);
    void keyUp(KeyPress press);
    void wheel(double steps);
    Point pointerPosition() const { return pointer_; }

    using FrameHandlerId = std::uint64_t;
    /// Runs `handler` once per tick in the EnterFrame phase, in order of subscription.
    FrameHandlerId addFrameHandler(std::function<void()> handler);
    void removeFrameHandler(FrameHandlerId id);

    /// One tick, phase by phase (see frame_lifecycle.h). A phase that throws is logged and cut
    /// short; the tick goes on with the next phase.
    void tick(FrameHost& host);
    /// The phase running now (Render between ticks).
    TickPhase phase() const { return phase_; }
    std::uint64_t frameCount() const { return frames_; }

    void advanceTimelines();
    /// One pass over the clips on the stage; true when a script ran.
    bool runFrameScripts();
    /// Passes until no script runs (a script may attach clips whose own first script is due).
    void runLateFrameScripts();
    void runFrameHandlers();
    RenderList buildRenderList() const;

private:
    void runPhase(TickPhase phase, FrameHost& host);
    void updateHover(Point p);
    void dispatchPointer(DisplayObject* target, const char* type, Point p);

    std::shared_ptr<Sprite> root_;
    struct FrameHandler {
        FrameHandlerId id;
        std::shared_ptr<std::function<void()>> fn;
    };
    std::vector<FrameHandler> frameHandlers_;
    std::vector<std::weak_ptr<DisplayObject>> hoverChain_;  ///< outermost first
    Point pointer_;
    bool pointerDown_ = false;
    TickPhase phase_ = TickPhase::Render;
    std::uint64_t frames_ = 0;
    std::uint64_t presentedRevision_ = 0;
    RenderList lastFrame_;
};

}  // namespace glintory::rt
