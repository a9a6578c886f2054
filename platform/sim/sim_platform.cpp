// The sim frame host.
#include "platform/sim/sim_platform.h"

#include <utility>

#include "platform/window_keys.h"

namespace glintory::platform {

// Wires the sim backends into one table of pointers and drives a stage from a queue of input, on a
// clock that moves only when told to. step() advances the clock, then either ticks the stage with
// this object as its host or, at frame rate 0, fires timers and lets only application events and
// actions through. Both ways of emptying the queue end by pumping the text files. The table points
// at this object's own members, so it is valid only while the object lives.
SimPlatform::SimPlatform(std::filesystem::path assetDir) : textFiles(std::move(assetDir)) {
    backends_.clock = &clock;
    backends_.timers = &timers;
    backends_.random = &random;
    backends_.device = &device;
    backends_.app = &app;
    backends_.textFiles = &textFiles;
    backends_.stores = &stores;
    backends_.browser = &browser;
    backends_.shareExtension = &share;
    // The web views hold this same gate, so a launch made while a page is asking is judged by what
    // that page was allowed.
    browser.gate = &launchGate;
    backends_.notifications = &notifications;
    backends_.audio = &audio;
    backends_.http = &http;
    backends_.webViews = &webViews;
    backends_.textLayout = &fixedText;
    backends_.speech = &speech;
    backends_.settings = &settings;
}

void SimPlatform::queue(InputKind kind, rt::Point p) {
    input_.push_back({kind, p, nullptr});
}

void SimPlatform::key(rt::KeyPress press) {
    queueKey(press, true);
    queueKey(press, false);
}

void SimPlatform::queueKey(rt::KeyPress press, bool down, bool repeat) {
    input_.push_back({down ? InputKind::KeyDown : InputKind::KeyUp, {}, nullptr, press, 0, repeat});
}

void SimPlatform::wheel(double steps) {
    input_.push_back({InputKind::Wheel, {}, nullptr, {}, steps});
}

void SimPlatform::queueAction(std::function<void()> action) {
    // The kind is a placeholder: both delivery loops test `action` before they look at it.
    input_.push_back({InputKind::Move, {}, std::move(action)});
}

void SimPlatform::deliverInput(rt::Stage& stage) {
    while (!input_.empty()) {
        Input in = std::move(input_.front());
        // The entry leaves the queue before it is handled, so a handler may queue more; the loop
        // runs that in this same frame.
        input_.pop_front();
        if (in.action) {
            in.action();
            continue;
        }
        switch (in.kind) {
            case InputKind::Press:
                stage.pointerDown(in.p);
                break;
            case InputKind::Move:
                stage.pointerMove(in.p);
                break;
            case InputKind::Release:
                stage.pointerUp(in.p);
                break;
            case InputKind::Leave:
                stage.pointerLeave();
                break;
            case InputKind::Activate:
                app.activate();
                break;
            case InputKind::Deactivate:
                app.deactivate();
                break;
            case InputKind::Exit:
                app.exit();
                break;
            case InputKind::KeyDown:
                switch (windowKeyAction(in.press)) {
                    case WindowKeyAction::ToggleFullscreen:
                        app.fullscreen = !app.fullscreen;
                        break;
                    case WindowKeyAction::Quit:
                        app.exit();
                        // A code already set, for instance by the exit handler, is kept.
                        if (!app.quitCode) app.quit(0);
                        break;
                    case WindowKeyAction::None:
                        stage.keyDown(in.press, in.repeat);
                        break;
                }
                break;
            case InputKind::KeyUp:
                // The window took the press of such a key, so the stage must not see a release
                // without one.
                if (windowKeyAction(in.press) == WindowKeyAction::None) stage.keyUp(in.press);
                break;
            case InputKind::Wheel:
                stage.wheel(in.steps);
                break;
        }
    }
    // Comes after the input, so a file requested by this frame's input is delivered in the same
    // frame.
    textFiles.pump();
}

void SimPlatform::deliverAppOnly() {
    // While suspended only application events and actions get through; pointer input waits.
    std::deque<Input> keep;
    while (!input_.empty()) {
        Input in = std::move(input_.front());
        input_.pop_front();
        if (in.action)
            in.action();
        else if (in.kind == InputKind::Activate)
            app.activate();
        else if (in.kind == InputKind::Deactivate)
            app.deactivate();
        else if (in.kind == InputKind::Exit)
            app.exit();
        else
            keep.push_back(std::move(in));
    }
    // The loop has emptied `input_`, so nothing is overwritten, and the waiting entries keep their
    // order.
    input_ = std::move(keep);
    textFiles.pump();
}

void SimPlatform::step(rt::Stage& stage, int frames) {
    for (int i = 0; i < frames; ++i) {
        // 1000/24 ms a frame without drift: 41 or 42 ms, 1000 ms every 24 frames.
        auto frameStart = [](std::uint64_t n) { return static_cast<std::int64_t>(n * 1000 / 24); };
        // Differences of rounded starts keep the sum exact: the first three frames take 41, 42 and
        // 42 ms, 125 in all. After setFrameClock() one advance is skipped, as the clock already
        // reads this frame's time.
        if (!std::exchange(frameClockSet_, false))
            clock.advance(frameStart(frameIndex_ + 1) - frameStart(frameIndex_));
        ++frameIndex_;
        // Read again for each frame, so a rate changed during one frame decides how the next one
        // runs.
        if (app.frameRate() > 0) {
            stage.tick(*this);
        } else {
            timers.fireDue();
            deliverAppOnly();
        }
    }
}

// Neither ticks the stage nor delivers input, and leaves the frame count alone, so the next step()
// adds its usual 41 or 42 ms on top.
void SimPlatform::jump(std::int64_t ms) {
    clock.advance(ms);
    timers.fireDue();
}

void SimPlatform::setFrameClock(std::int64_t millisSinceStart, std::int64_t epochMs) {
    clock.setMillisSinceStart(millisSinceStart);
    clock.setEpochMillis(epochMs);
    frameClockSet_ = true;
}

void SimPlatform::present(const rt::RenderList& commands, bool changed) {
    if (changed) ++changedPresents_, lastFrame_ = commands;
}

}  // namespace glintory::platform
