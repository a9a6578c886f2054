// A scene's popup stack: a backdrop that dims the scene and takes its touches, with the open
// views above it, the front one last.
#pragma once

#include <memory>
#include <vector>

#include "game/system/ad.h"
#include "game/system/my_click_manager.h"
#include "runtime/movie_clip.h"

namespace glintory::game {

/// The code class of the symbol "PopupView". Its child `background` is the backdrop (frame 1 the
/// normal dim look, frame 2 an alternative one). The views are clips of the same scene, beside
/// the stack; the stack moves them to the top, shows, plays and hides them.
///
/// A view's timeline: frame 1 at rest; from frame 2 the opening; an open frame that stops; the
/// closing frames; the last frame stops and cues its scene (`finishPopAnimation` or the like),
/// which calls removeLastView. A single-frame view opens and closes at once.
class PopupView : public rt::MovieClip {
public:
    explicit PopupView(const rt::ClipArgs& args);

    /// Takes the click manager (the root's `myClickManager`) and registers the backdrop with it,
    /// so that a touch on the backdrop is taken and does nothing; remembers `ad` as the slot to
    /// hide while a popup is open and `adAria` as its placeholder. `parentScene` is the scene
    /// that owns the stack.
    void _init(rt::DisplayObject* parentScene, MyClickManager& myClickManager, Ad* ad = nullptr,
               rt::DisplayObject* adAria = nullptr);

    /// Opens `newView` over everything; a view of another parent is not opened.
    void pushNewView(rt::MovieClip* newView, bool startAnimation = true);
    /// Closes the front view: at once when it stands at its last frame or `isAnimation` is false,
    /// otherwise by playing it on from the next frame into its closing animation.
    void popView(bool isAnimation = true);
    /// Hides the front view at once (the end of its closing animation).
    void removeLastView();
    /// Hides every open view at once.
    void removeAllView();
    /// Shows the root slot at its placeholder, when both were given.
    void startRootSceneAd();
    /// Releases the backdrop's click record.
    void _remove();

    rt::DisplayObject* parentScene = nullptr;
    MyClickManager* myClickManager = nullptr;
    rt::MovieClip* background = nullptr;
    std::vector<std::shared_ptr<rt::MovieClip>> viewQueue;
    Ad* rootAd = nullptr;
    rt::DisplayObject* rootAdAria = nullptr;

private:
    /// The stack (and so the backdrop) to the top of the scene, then the front view above it.
    void raiseAboveScene(rt::MovieClip& frontView);
};

}  // namespace glintory::game
