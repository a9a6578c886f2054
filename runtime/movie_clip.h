// Timeline clips: numbered frames (1-based), labels, playback, and children placed per frame.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "runtime/class_registry.h"
#include "runtime/container.h"

namespace glintory::rt {

class Timeline;
struct Symbol;

class MovieClip : public DisplayObjectContainer {
public:
    /// An empty clip of one frame (a code-made container that answers the clip interface).
    MovieClip();
    /// A clip of `args.symbol`: every instance of its layers is created here, once, and keeps
    /// its identity for the clip's life; frame 1 is placed. Frame 1's script runs in the next
    /// script phase of the stage, so the clip answers its class's cues by then, and the
    /// clip stays on frame 1 until then: whenever it is attached, it is first drawn on frame 1
    /// with that frame's script run (or on the frame code sent it to, whose script ran at once).
    explicit MovieClip(const ClipArgs& args);
    ~MovieClip() override;

    int currentFrame() const { return frame_; }
    int totalFrames() const;
    /// The label in force at the current frame ("" when none).
    std::string currentLabel() const;
    /// The label placed exactly on the current frame ("" when none).
    std::string currentFrameLabel() const;
    bool isPlaying() const { return playing_; }
    const Symbol* symbol() const { return symbol_; }

    void play();
    void stop();
    /// Frames are 1-based and clamped to 1..totalFrames; an unknown label is an error (logged,
    /// nothing moves). The target frame's script runs at once, unless the call comes from inside
    /// a frame script: then the whole goto is queued until that script has finished.
    void gotoAndPlay(int frame);
    void gotoAndPlay(const std::string& label);
    void gotoAndStop(int frame);
    void gotoAndStop(const std::string& label);
    void nextFrame();
    void prevFrame();

    /// Starts the clip over as if it were new: frame 1 placed, its instances as they were built
    /// and started over too, playing when it has more than one frame, frame 1's script due
    /// before it is next drawn. (A timeline does this to an instance that comes back into its
    /// span.)
    void startOver();

    /// A timeline instance by name, also when it is not present on the current frame.
    DisplayObject* instance(std::string_view name) const;
    DisplayObject* getChildByName(std::string_view name) const override;

    /// Stage hooks: advance one frame when playing (wrapping to 1 after the last frame), unless
    /// the clip has not been through a script phase yet; run the script of a frame entered
    /// without running it yet (true when one ran), after which the clip advances with the stage.
    void advanceFrame();
    bool runFrameScriptPhase();
    bool scriptPending() const { return scriptPending_; }

private:
    void gotoFrame(int frame, bool play);
    void enter(int frame);
    void runPendingScript();
    int resolveLabel(const std::string& label) const;

    const Symbol* symbol_ = nullptr;
    std::unique_ptr<Timeline> timeline_;
    int frame_ = 1;
    bool playing_ = false;
    bool scriptPending_ = false;
    bool awaitingFirstScriptPhase_ = true;
};

using MovieClipPtr = std::shared_ptr<MovieClip>;

}  // namespace glintory::rt
