// The reading comforts of one talk window: skipping lines already read, advancing by itself after
// a pause, reading each line aloud, and remembering every line and choice shown.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/event_dispatcher.h"
#include "runtime/geometry.h"

namespace glintory::rt {
class AssetLibrary;
class DisplayObject;
class DisplayObjectContainer;
class MovieClip;
class Stage;
class TextField;
}  // namespace glintory::rt

namespace glintory::game {

class MyClickManager;
class ReadingComforts;
class TalkArrayPlayer;
class TextWrite;
struct TalkStep;

/// The owner tells the reader of each step of its talk (`stepped`, after the step is shown) and
/// calls `tick` once a frame after the typewriter's tick.
///
/// Skipping (the button, Ctrl held, the pad's right shoulder) writes the line on screen at once
/// and takes the next step, a line a frame. It ends at the first line never shown before (unless
/// the settings skip those too), at a choice and at the talk's end; a step shown while skipping is
/// neither read aloud nor waited on. Auto-advance takes the next step once a line is written, has
/// been said to its end, and has stood for the settings' pause; it never answers a choice.
class TalkReader {
public:
    struct Window {
        TextWrite& writer;
        TalkArrayPlayer& talk;
        /// The speaker's name as the window shows it (empty for narration).
        const rt::TextField& name;
        /// The part a tap takes the next step on; the reader takes a step only while a tap at
        /// its centre would reach it (no popup, panel or cover over it).
        rt::Stage& stage;
        const rt::DisplayObject& touchArea;
        /// Takes the next step (the scene's own step, without its tap sound).
        std::function<void()> advance;
    };

    TalkReader(ReadingComforts& comforts, Window window);
    ~TalkReader();
    TalkReader(const TalkReader&) = delete;
    TalkReader& operator=(const TalkReader&) = delete;

    /// After each step the talk took, once its line or choice is on screen.
    void stepped(const TalkStep& step);
    /// Once a frame, after the typewriter.
    void tick();

    /// The skip button: starts or ends skipping.
    void toggleSkip();
    /// Ctrl or the right shoulder held (true) or let go; a hold that a stop ended skips again
    /// only once it is let go and pressed anew. The reader hears those keys on the stage itself.
    void holdSkip(bool held);
    bool skipping() const { return skipOn_ || (held_ && !heldStopped_); }
    /// A tap or key took a step: button skipping ends, the auto pause starts again.
    void tapped();
    /// The auto button.
    void toggleAuto();
    bool autoAdvancing() const;

    /// Puts the skip and auto buttons into the talk window, side by side from `at` (in the
    /// window's coordinates); each lights while on. A tap on them never reaches the window.
    void addButtons(rt::DisplayObjectContainer& talkWindow, rt::Point at, rt::AssetLibrary& library,
                    MyClickManager& clicks);
    rt::MovieClip* skipButton() const { return skipButton_.get(); }
    rt::MovieClip* autoButton() const { return autoButton_.get(); }

private:
    void onSkipKey(const rt::Event& e, bool down);
    void stopSkip(const char* why);
    void changed();
    void light();
    void speak(const TalkStep& step);
    bool takesStep() const;

    ReadingComforts& comforts_;
    Window window_;
    bool skipOn_ = false;
    bool held_ = false;
    /// Which of the skip keys are down: 1 Ctrl, 2 the right shoulder.
    unsigned heldKeys_ = 0;
    std::vector<rt::ListenerId> keyListeners_;
    bool heldStopped_ = false;
    /// A line (not a choice) is on screen and waits for its next step.
    bool lineUp_ = false;
    int lineLength_ = 0;
    int standing_ = 0;
    int marksSinceFlush_ = 0;
    MyClickManager* clicks_ = nullptr;
    std::shared_ptr<rt::MovieClip> skipButton_;
    std::shared_ptr<rt::MovieClip> autoButton_;
};

}  // namespace glintory::game
