// Timeline clips: playback, gotos and labels.
#include "runtime/movie_clip.h"

#include <algorithm>

#include "runtime/asset_library.h"
#include "runtime/frame_scripts.h"
#include "runtime/log.h"
#include "runtime/timeline.h"

namespace glintory::rt {

// Keeps a clip's current frame, has its Timeline place the children for it, and decides when the
// frame's script runs. Gotos and stage advances both go through enter, which marks a script as
// pending; a goto then runs it at once, while an advance leaves it for runFrameScriptPhase. A clip
// made without a symbol has one frame and no timeline.
MovieClip::MovieClip() = default;

MovieClip::MovieClip(const ClipArgs& args) : symbol_(&args.symbol) {
    if (args.instance) Timeline::prepare(*this, *args.instance);
    timeline_ = std::make_unique<Timeline>(*this, args.symbol, args.library);
    timeline_->place(1);
    playing_ = totalFrames() > 1;
    // Only marked, not run: a derived class is not yet constructed here and could not answer cues.
    scriptPending_ = args.symbol.scripts.count(1) != 0;
}

// Defined here because destroying the unique_ptr needs the complete Timeline type.
MovieClip::~MovieClip() = default;

int MovieClip::totalFrames() const {
    return symbol_ ? std::max(1, symbol_->frames) : 1;
}

std::string MovieClip::currentLabel() const {
    return symbol_ ? symbol_->labelAt(frame_) : "";
}

std::string MovieClip::currentFrameLabel() const {
    if (!symbol_) return "";
    for (auto& [label, f] : symbol_->labels)
        if (f == frame_) return label;
    return "";
}

void MovieClip::play() {
    playing_ = totalFrames() > 1;
}
void MovieClip::stop() {
    playing_ = false;
}

// Returns 0 for an unknown label, which cannot be a real frame as they start at 1; callers then
// skip the goto.
int MovieClip::resolveLabel(const std::string& label) const {
    int f = symbol_ ? symbol_->frameOf(label) : 0;
    if (f == 0)
        logError("clip \"" + name() + "\" (" +
                 (symbol_ ? symbol_->name : std::string("code clip")) + ") has no label \"" +
                 label + "\"");
    return f;
}

void MovieClip::gotoAndPlay(int frame) {
    gotoFrame(frame, true);
}
void MovieClip::gotoAndStop(int frame) {
    gotoFrame(frame, false);
}

void MovieClip::gotoAndPlay(const std::string& label) {
    if (int f = resolveLabel(label)) gotoFrame(f, true);
}

void MovieClip::gotoAndStop(const std::string& label) {
    if (int f = resolveLabel(label)) gotoFrame(f, false);
}

void MovieClip::nextFrame() {
    gotoFrame(std::min(frame_ + 1, totalFrames()), false);
}
void MovieClip::prevFrame() {
    gotoFrame(std::max(frame_ - 1, 1), false);
}

void MovieClip::gotoFrame(int frame, bool play) {
    if (FrameScriptRunner::running()) {
        // Held weakly, since the clip may be gone when the queue is drained; the goto is then
        // dropped.
        std::weak_ptr<DisplayObject> self = weak_from_this();
        FrameScriptRunner::defer([self, frame, play] {
            if (auto s = self.lock()) static_cast<MovieClip&>(*s).gotoFrame(frame, play);
        });
        return;
    }
    frame = std::clamp(frame, 1, totalFrames());
    playing_ = play && totalFrames() > 1;
    // A goto to the current frame changes only the playing state; its script does not run again.
    if (frame == frame_) return;
    enter(frame);
    runPendingScript();
}

void MovieClip::enter(int frame) {
    frame_ = frame;
    touchRevision();
    if (timeline_) timeline_->place(frame);
    scriptPending_ = symbol_ && symbol_->scripts.count(frame) != 0;
}

void MovieClip::startOver() {
    if (timeline_) timeline_->restart();
    frame_ = 1;
    touchRevision();
    if (timeline_) timeline_->place(1);
    playing_ = totalFrames() > 1;
    scriptPending_ = symbol_ && symbol_->scripts.count(1) != 0;
    // Holds advanceFrame on frame 1 until the next script phase, as for a new clip.
    awaitingFirstScriptPhase_ = true;
}

void MovieClip::advanceFrame() {
    if (!playing_ || totalFrames() <= 1 || awaitingFirstScriptPhase_) return;
    enter(frame_ == totalFrames() ? 1 : frame_ + 1);
}

bool MovieClip::runFrameScriptPhase() {
    // Cleared even when no script is due, or clips without one would never advance.
    awaitingFirstScriptPhase_ = false;
    if (!scriptPending_) return false;
    runPendingScript();
    return true;
}

void MovieClip::runPendingScript() {
    if (!scriptPending_) return;
    // Cleared before the run, so neither a re-entrant call nor an exception makes the same script
    // run twice.
    scriptPending_ = false;
    auto it = symbol_->scripts.find(frame_);
    if (it != symbol_->scripts.end()) FrameScriptRunner::run(*this, it->second);
}

DisplayObject* MovieClip::instance(std::string_view name) const {
    return timeline_ ? timeline_->instance(name) : nullptr;
}

// Attached children come first; the timeline lookup then also finds instances absent from the
// current frame.
DisplayObject* MovieClip::getChildByName(std::string_view name) const {
    if (DisplayObject* c = DisplayObjectContainer::getChildByName(name)) return c;
    return instance(name);
}

}  // namespace glintory::rt
