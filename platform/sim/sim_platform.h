// Every sim backend in one place, and the frame host that steps a stage deterministically:
// the test queues input, then steps frames; the clock moves 1000/24 ms per frame.
#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <vector>

#include "platform/backends.h"
#include "platform/sim/memory_store.h"
#include "platform/sim/sim_audio.h"
#include "platform/sim/sim_clock.h"
#include "platform/sim/sim_http_client.h"
#include "platform/sim/sim_notifications.h"
#include "platform/sim/sim_services.h"
#include "platform/sim/sim_speech.h"
#include "platform/sim/sim_text_files.h"
#include "platform/sim/sim_web_view.h"
#include "platform/timers.h"
#include "runtime/key_input.h"
#include "runtime/stage.h"
#include "runtime/text_format.h"

namespace glintory::platform {

class SimPlatform : public rt::FrameHost {
public:
    /// `assetDir` is where text files are read from.
    explicit SimPlatform(std::filesystem::path assetDir = {});

    SimClock clock;
    TimerQueue timers{clock};
    SimRandom random;
    SimDevice device;
    SimAppHost app;
    SimTextFiles textFiles;
    MemoryStoreProvider stores;
    /// Between web pages and the browser: only the user's link on a shown view opens it.
    LaunchGate launchGate{clock};
    SimBrowser browser;
    SimShareExtension share;
    SimNotifications notifications;
    /// Sounds end after their Ogg file's length (setSoundDirectory) or a given one.
    SimAudio audio{clock, timers};
    /// Real HTTP over loopback; web views load through it.
    SimHttpClient http{clock, timers};
    SimWebViewFactory webViews{http, 30000, &launchGate};
    SimSpeech speech{clock};
    MemorySettings settings;
    rt::FixedTextMetrics fixedText;

    /// The services, with `textLayout` pointing at `fixedText` unless replaced.
    Backends& backends() { return backends_; }

    enum class InputKind {
        Press,
        Move,
        Release,
        Leave,
        Activate,
        Deactivate,
        Exit,
        KeyDown,
        KeyUp,
        Wheel
    };
    /// Queued input reaches the stage (or the app) in the next frame's input phase, in order.
    void queue(InputKind kind, rt::Point p = {});
    void tap(rt::Point p) { queue(InputKind::Press, p), queue(InputKind::Release, p); }
    /// A key or pad button down and up again; F11 and Ctrl+Q are the window's, as on the
    /// desktop (fullscreen toggled; the exit event, then quit).
    void key(rt::KeyPress press);
    void queueKey(rt::KeyPress press, bool down, bool repeat = false);
    void wheel(double steps);
    /// Runs an action in the next input phase (after the input queued before it).
    void queueAction(std::function<void()> action);

    /// Moves the clock one frame and ticks the stage; while the frame rate is 0 the clock still
    /// moves, timers fire and app events arrive, but the stage does not tick.
    void step(rt::Stage& stage, int frames = 1);
    /// Moves the clocks by `ms` at once (timers due meanwhile fire once each, in order).
    void jump(std::int64_t ms);
    /// Sets both clocks now, to what they read in the next frame: its step leaves them there.
    void setFrameClock(std::int64_t millisSinceStart, std::int64_t epochMs);

    std::uint64_t framesStepped() const { return frameIndex_; }
    /// The last command list presented, and how many presents reported a change.
    const rt::RenderList& lastFrame() const { return lastFrame_; }
    int changedPresents() const { return changedPresents_; }

    // FrameHost
    void fireDueTimers() override { timers.fireDue(); }
    void deliverInput(rt::Stage& stage) override;
    void present(const rt::RenderList& commands, bool changed) override;

private:
    struct Input {
        InputKind kind;
        rt::Point p;
        std::function<void()> action;
        rt::KeyPress press{};
        double steps = 0;
        bool repeat = false;
    };
    void deliverAppOnly();
    Backends backends_;
    std::deque<Input> input_;
    std::uint64_t frameIndex_ = 0;
    bool frameClockSet_ = false;
    rt::RenderList lastFrame_;
    int changedPresents_ = 0;
};

}  // namespace glintory::platform
