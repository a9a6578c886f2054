// The popup stack: opening, closing and removing views over the backdrop.
#include "game/popup_view.h"

#include <stdexcept>

#include "runtime/symbol.h"

namespace glintory::game {

// A symbol without a `background` clip is refused here by throwing, so the other methods use
// `background` without a null test.
PopupView::PopupView(const rt::ClipArgs& args) : rt::MovieClip(args) {
    background = dynamic_cast<rt::MovieClip*>(getChildByName("background"));
    if (!background)
        throw std::logic_error("PopupView: symbol \"" + args.symbol.name +
                               "\" has no clip \"background\"");
    // The backdrop takes every touch as a whole; what it draws takes none itself.
    background->setMouseChildren(false);
    background->setMouseEnabled(true);
    background->setVisible(false);
}

// The listener does nothing on purpose: registering the backdrop is what makes it take the touch.
// Both `ad` and `adAria` must be given for the stack to stop and restart the slot; with either one
// null it leaves the slot alone.
void PopupView::_init(rt::DisplayObject* scene, MyClickManager& clickManager, Ad* ad,
                      rt::DisplayObject* adAria) {
    parentScene = scene;
    myClickManager = &clickManager;
    rootAd = ad;
    rootAdAria = adAria;
    myClickManager->addEventListener(background, [](MyEvent&) {});
    myClickManager->setDownMeido(background, 0);
}

// The order of the two moves matters. In a scene of 6 children the stack goes to index 5, then the
// view takes 5 and the stack slides to 4. Views opened earlier end up beneath the backdrop and are
// dimmed with the scene.
void PopupView::raiseAboveScene(rt::MovieClip& frontView) {
    rt::DisplayObjectContainer* scene = parent();
    if (!scene) return;
    scene->setChildIndex(this, scene->numChildren() - 1);
    scene->setChildIndex(&frontView, scene->numChildren() - 1);
}

void PopupView::pushNewView(rt::MovieClip* newView, bool startAnimation) {
    // A shared parent is required because raiseAboveScene moves both clips by index within that
    // one container.
    if (!newView || !parent() || newView->parent() != parent()) return;
    if (rootAd && rootAdAria) rootAd->_stop();
    background->setVisible(true);
    newView->setVisible(true);
    raiseAboveScene(*newView);
    // The queue shares ownership, so a view stays alive while it is open.
    viewQueue.push_back(std::static_pointer_cast<rt::MovieClip>(newView->shared_from_this()));
    if (startAnimation && newView->totalFrames() > 1) newView->gotoAndPlay(2);
}

// Closing takes two steps when animated: this starts the closing frames, and removeLastView
// finishes once the view's last frame has cued the scene. A view resting at frame 7 of 13 plays on
// from 8; a single-frame view has 1 == 1 and closes here.
void PopupView::popView(bool isAnimation) {
    if (viewQueue.empty()) {
        background->setVisible(false);
        startRootSceneAd();
        return;
    }
    std::shared_ptr<rt::MovieClip> view = viewQueue.back();
    viewQueue.pop_back();
    if (view->currentFrame() == view->totalFrames() || !isAnimation) {
        background->gotoAndStop(1);
        view->setVisible(false);
        if (viewQueue.empty()) {
            background->setVisible(false);
            startRootSceneAd();
        } else {
            // The view beneath was covered by the backdrop when the closed one opened, so it has
            // to be raised again.
            raiseAboveScene(*viewQueue.back());
            viewQueue.back()->setVisible(true);
        }
        return;
    }
    // The view goes back on the queue because it remains the front one until its closing frames
    // have run.
    viewQueue.push_back(view);
    view->gotoAndPlay(view->currentFrame() + 1);
}

// The view's frame is not looked at, so this must come after the closing animation. The ad returns
// only when this call takes the last view off the queue.
void PopupView::removeLastView() {
    if (viewQueue.empty()) {
        background->setVisible(false);
        return;
    }
    std::shared_ptr<rt::MovieClip> view = viewQueue.back();
    viewQueue.pop_back();
    view->setVisible(false);
    background->gotoAndStop(1);
    if (viewQueue.empty()) {
        background->setVisible(false);
        startRootSceneAd();
    } else {
        raiseAboveScene(*viewQueue.back());
    }
}

// No closing animation is played, and the ad is started even if nothing was open.
void PopupView::removeAllView() {
    startRootSceneAd();
    if (viewQueue.empty()) {
        background->setVisible(false);
        return;
    }
    while (!viewQueue.empty()) {
        viewQueue.back()->setVisible(false);
        viewQueue.pop_back();
    }
    background->setVisible(false);
}

void PopupView::startRootSceneAd() {
    if (rootAd && rootAdAria) rootAd->_start(rootAdAria);
}

void PopupView::_remove() {
    if (myClickManager) myClickManager->removeEventListener(background);
}

}  // namespace glintory::game
