// Running frame scripts.
#include "runtime/frame_scripts.h"

#include <deque>
#include <exception>

#include "runtime/log.h"
#include "runtime/movie_clip.h"

namespace glintory::rt {

namespace {
// Runs a frame's action list on a clip and holds back gotos that are issued while a script is on
// the stack. run counts nesting in depth and passes the list to runActions; when the outermost
// call leaves, it drains the shared queue in order. MovieClip::gotoFrame is the other half: it
// asks running() and, when that is true, gives defer() a closure that repeats the goto later.
// depth and the queue are process-wide and have no lock, so scripts must stay on one thread.
int depth = 0;
std::string symbolName(const MovieClip& clip) {
    return clip.symbol() ? clip.symbol()->name : std::string("?");
}
std::deque<std::function<void()>>& queue() {
    static std::deque<std::function<void()>> q;
    return q;
}
}  // namespace

bool FrameScriptRunner::running() {
    return depth > 0;
}

void FrameScriptRunner::defer(std::function<void()> fn) {
    queue().push_back(std::move(fn));
}

void FrameScriptRunner::run(MovieClip& clip, const std::vector<FrameAction>& actions) {
    // Holds a shared owner until run returns, so that a RemoveSelf action or a cue handler cannot
    // destroy the clip while later actions still use it.
    auto keep = clip.weak_from_this().lock();
    // A cue's handler may throw (a programming fault the game does not catch); the runner must
    // not stay "inside a script" afterwards, or every later goto would wait for ever.
    struct Depth {
        Depth() { ++depth; }
        ~Depth() {
            // When an exception unwinds the outermost script, its queued gotos are dropped;
            // otherwise they would run after some later, unrelated script.
            if (--depth == 0 && std::uncaught_exceptions() > 0) queue().clear();
        }
    };
    {
        Depth inside;
        runActions(clip, actions);
    }
    // A nested run leaves the queue to the outermost one.
    if (depth > 0) return;
    while (!queue().empty()) {
        // Taken out of the queue before the call, because next() may enter a frame whose script
        // calls run again, and that inner run drains this same queue.
        auto next = std::move(queue().front());
        queue().pop_front();
        next();
    }
}

void FrameScriptRunner::runActions(MovieClip& clip, const std::vector<FrameAction>& actions) {
    for (const FrameAction& a : actions) {
        switch (a.kind) {
            case FrameAction::Kind::Stop:
                clip.stop();
                break;
            case FrameAction::Kind::Play:
                clip.play();
                break;
            case FrameAction::Kind::Hide:
                clip.setVisible(false);
                break;
            case FrameAction::Kind::Show:
                clip.setVisible(true);
                break;
            case FrameAction::Kind::MouseOff:
                clip.setMouseEnabled(false);
                clip.setMouseChildren(false);
                break;
            case FrameAction::Kind::MouseOn:
                clip.setMouseEnabled(true);
                clip.setMouseChildren(true);
                break;
            case FrameAction::Kind::Move:
                clip.setPosition(a.x, a.y);
                break;
            case FrameAction::Kind::Alpha:
                clip.setAlpha(a.alpha);
                break;
            case FrameAction::Kind::RemoveSelf:
                if (auto* parent = clip.parent()) parent->removeChild(&clip);
                break;
            case FrameAction::Kind::Goto: {
                MovieClip* target = a.child.empty() ? &clip : clip.childAs<MovieClip>(a.child);
                if (!target) {
                    logWarning("\"" + clip.name() + "\" (" + symbolName(clip) +
                               ") has no child clip \"" + a.child + "\" to move");
                    break;
                }
                // depth is above zero here, so the move is queued and the rest of the list runs
                // first: with "goto and play 5" followed by Stop, the clip stops, then moves to 5
                // and plays. A label is looked up at once, so an unknown one is logged now and
                // queues nothing.
                if (a.label.empty())
                    a.play ? target->gotoAndPlay(a.frame) : target->gotoAndStop(a.frame);
                else
                    a.play ? target->gotoAndPlay(a.label) : target->gotoAndStop(a.label);
                break;
            }
            case FrameAction::Kind::Cue:
                if (!clip.deliverCue(a.label))
                    logWarning("cue \"" + a.label + "\" of \"" + clip.name() + "\" (" +
                               symbolName(clip) + ") reached nobody who answers it");
                break;
        }
    }
}

}  // namespace glintory::rt
