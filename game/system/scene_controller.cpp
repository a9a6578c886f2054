// Every change of scene, behind the Loading cover.
#include "game/system/scene_controller.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "game/lib/inter_ad_mc.h"
#include "game/main.h"
#include "game/shared_object_manager.h"
#include "game/system/ad_manager.h"
#include "game/system/vk_push_ios.h"
#include "runtime/log.h"
#include "runtime/text_field.h"

namespace glintory::game {

namespace {

// Carries out a scene change in two phases. A request (toScene(), addScene() or one of the
// returns) moves scenes between the target, before and waiting slots, notifies the ones affected
// and ends in beginChange(), which shows the cover and subscribes gate() to the stage. On later
// frames gate() waits for the cover to close, has swapScenes() discard and build scenes behind it,
// measures the frame rate and then calls _start or _fukki. Two facts guard this path: gateHandler_
// is non-zero while a change runs, and busy_ is true while scene operations are being called from
// a request or a swap.
void removeFromDisplay(rt::DisplayObject* o) {
    if (o && o->parent()) o->parent()->removeChild(o);
}

/// Sets a flag for the length of a scope.
class BusyScope {
public:
    // The destructor clears the flag on early returns and exceptions too. It sets false and not
    // the previous value, so two scopes on the same flag must not be nested.
    explicit BusyScope(bool& flag) : flag_(flag) { flag_ = true; }
    ~BusyScope() { flag_ = false; }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    bool& flag_;
};

/// A fault's log line: its own "★ERROR:" message, or one made from where it happened.
std::string faultMessage(const std::string& where, const std::string& what) {
    // A message with the prefix keeps it in front: "★ERROR:x" from TitleScene._start becomes
    // "★ERROR:x (TitleScene._start)", while a plain "x" becomes "★ERROR:TitleScene._start: x".
    if (what.starts_with("★ERROR:")) return what + " (" + where + ")";
    return "★ERROR:" + where + ": " + what;
}

}  // namespace

SceneController::SceneController(Main& main, AdManager& adManager)
    : main_(main), adManager_(adManager) {
    loading = main_.library().createClip("Loading");
    if (!loading) throw std::runtime_error("★ERROR:Loading is missing from the asset library");
    if (debug) set_debug_on(0, 0);
}

SceneController::~SceneController() {
    // The gate handler captures this and must not outlive the controller.
    stopGate();
}

long long SceneController::nowMs() const {
    return main_.backends().clock->millisSinceStart();
}

void SceneController::registScence(const std::string& regClass) {
    sceneArr.push_back(regClass);
}

bool SceneController::idleFor(const std::string& request) const {
    if (!changing() && !busy_) return true;
    rt::logWarning("scene change under way: " + request + " refused");
    return false;
}

// Requests ask this before they touch any slot, which is why a refused one leaves the current
// scene as it was.
bool SceneController::canEnter(const std::string& className) {
    if (std::find(sceneArr.begin(), sceneArr.end(), className) == sceneArr.end()) {
        refuse("★ERROR:" + className + "はシーンコントローラーに登録されていません！！");
        return false;
    }
    const rt::Symbol* symbol = main_.library().symbol(className);
    if (!symbol || !main_.library().classes().find(symbol->className)) {
        refuse("★ERROR:" + className + " is not a scene of the asset library");
        return false;
    }
    return true;
}

void SceneController::refuse(const std::string& fault) {
    // With no scene to stay on (the very first request), nothing would ever be shown.
    if (!targetScene && !changing()) return endGame(fault + "; there is no scene to show");
    rt::logError(fault);
}

// Exceptions stop here because the callers are halfway through moving slots; one that escaped
// would leave the change unfinished.
void SceneController::call(rt::MovieClip* scene, void (IFScene::*operation)(), const char* name) {
    const std::string who = scene->symbol() ? scene->symbol()->name : "a scene";
    try {
        (asScene(scene)->*operation)();
    } catch (const std::exception& e) {
        rt::logError(faultMessage(who + "." + name, e.what()));
    } catch (...) {
        rt::logError(faultMessage(who + "." + name, "an unknown exception"));
    }
}

void SceneController::leave(const std::shared_ptr<rt::MovieClip>& scene) {
    if (!scene || std::find(removed_.begin(), removed_.end(), scene.get()) != removed_.end())
        return;
    // Recorded before the call, so the scene already counts as left while its _remove runs.
    removed_.push_back(scene.get());
    call(scene.get(), &IFScene::_remove, "_remove");
}

// Takes the slot by reference and empties it last, so the scene stays alive through _delete and
// the removal from the display. An empty slot is skipped.
void SceneController::discard(std::shared_ptr<rt::MovieClip>& scene) {
    if (!scene) return;
    call(scene.get(), &IFScene::_delete, "_delete");
    // removed_ holds raw pointers: a stale entry could match a later scene allocated at the same
    // address, which would then miss its _remove.
    std::erase(removed_, scene.get());
    removeFromDisplay(scene.get());
    scene = nullptr;
}

void SceneController::countChange() {
    // Reads interAD_display, so callers store the request's own value before they count.
    InterAdMC* inter = adManager_.interAdMC.get();
    if (inter && inter->getSceneChangeOn() && interAD_display) inter->interAdCntAdd();
}

void SceneController::toScene(const std::string& TargetClass, bool interAD) {
    // Tests busy_ alone, so a request made during a change gets through and takes it over. When
    // busy_ is set, idleFor() is certain to fail and is called for its log line.
    if (busy_ && !idleFor("toScene(" + TargetClass + ")")) return;
    if (!canEnter(TargetClass)) return;
    BusyScope scope(busy_);
    changeDiv = 0;
    interAD_display = interAD;
    // targetScene is null when an earlier request has not reached its swap. The change is then not
    // counted again, and beforeScene keeps the scene that request already left.
    if (targetScene) {
        countChange();
        // A scene still being left by an earlier request (a return cut short) goes behind the
        // cover with the rest.
        if (beforeScene && beforeScene != targetScene) discardAtSwap_.push_back(beforeScene);
        // A scene built for an earlier request but not started yet, or the one a return was
        // heading for, is left like any other.
        beforeScene = targetScene;
        beforeClass = targetClass;
        leave(beforeScene);
    }
    // The waiting scenes get _remove now but stay in their slots until swapScenes() discards them
    // behind the cover.
    leave(taikiScene);
    leave(taikiScene2);
    targetClass = TargetClass;
    targetScene = nullptr;
    returnLevels_ = 0;
    beginChange();
}

void SceneController::addScene(const std::string& TargetClass, bool interAD) {
    if (!idleFor("addScene(" + TargetClass + ")")) return;
    if (taikiScene2) return refuse("★ERROR:addSceneは二回まで！！！");
    if (!canEnter(TargetClass)) return;
    BusyScope scope(busy_);
    changeDiv = 1;
    interAD_display = interAD;
    countChange();
    // With A current and T waiting, adding B moves T to the second slot and A to the first, and B
    // becomes the target. The second slot has to be filled before the first is overwritten.
    if (taikiScene) {
        taikiScene2 = taikiScene;
        taikiClass2 = taikiClass;
    }
    taikiScene = targetScene;
    taikiClass = targetScene ? targetClass : "";
    if (taikiScene) call(taikiScene.get(), &IFScene::_taiki, "_taiki");
    targetClass = TargetClass;
    targetScene = nullptr;
    // The new scene itself is built in swapScenes(), once the cover has closed; until then
    // targetScene stays null.
    returnLevels_ = 0;
    beginChange();
}

bool SceneController::mayReturn(const char* request,
                                const std::shared_ptr<rt::MovieClip>& returnTo) {
    if (!idleFor(request) || !targetScene) return false;
    if (returnTo) return true;
    refuse(std::string("★ERROR:") + request + ": no scene waits to return to");
    return false;
}

// Puts the current scene in beforeScene, so it has to run before the caller overwrites targetScene
// with the waiting one.
void SceneController::beginReturn(bool interAD) {
    changeDiv = 2;
    interAD_display = interAD;
    countChange();
    beforeScene = targetScene;
    beforeClass = targetClass;
    leave(beforeScene);
}

void SceneController::toTaikiFukki(bool interAD) {
    if (!mayReturn("toTaikiFukki", taikiScene)) return;
    BusyScope scope(busy_);
    beginReturn(interAD);
    targetScene = taikiScene;
    targetClass = taikiClass;
    taikiScene = nullptr;
    taikiClass.clear();
    // The second waiting scene moves up: with B current and A and T waiting, A becomes the target
    // and T the first waiting scene.
    if (taikiScene2) {
        taikiScene = taikiScene2;
        taikiClass = taikiClass2;
        taikiScene2 = nullptr;
        taikiClass2.clear();
    }
    returnLevels_ = 1;
    beginChange();
}

void SceneController::toTaikiAndTaikiFukki(bool interAD) {
    if (!mayReturn("toTaikiAndTaikiFukki", taikiScene2)) return;
    BusyScope scope(busy_);
    beginReturn(interAD);
    // The middle scene stays in the first waiting slot until the cover has closed.
    leave(taikiScene);
    targetScene = taikiScene2;
    targetClass = taikiClass2;
    taikiScene2 = nullptr;
    taikiClass2.clear();
    // Tells swapScenes() to discard the first waiting slot as well, which still holds the middle
    // scene.
    returnLevels_ = 2;
    beginChange();
}

void SceneController::beginChange() {
    is_start = false;
    InterAdMC* inter = adManager_.interAdMC.get();
    if (inter && inter->getSceneChangeOn() && interAD_display) {
        if (adManager_._is_disp_jishaZengamen()) adManager_._stop_jishaZengamen();
        if (adManager_._is_disp_jishaWall()) adManager_._stop_jishaWall();
        if (adManager_._is_disp_interAdMC()) adManager_._stop_interAdMC();
    }
    fpsCheckTime = nowMs();
    fpsCnt = 0;
    // A one-time value above 0 wins over the default. It is cleared when a scene starts and not
    // here, so it still holds if another request takes the change over.
    use_fps_ok_per = onetime_fps_ok_per > 0 ? onetime_fps_ok_per : def_fps_ok_per;
    use_fps_ok_sec = onetime_fps_ok_sec > 0 ? onetime_fps_ok_sec : def_fps_ok_sec;
    // When a change is taken over, the handler is already subscribed; a second one would count
    // each frame twice.
    if (!gateHandler_) gateHandler_ = main_.mainStage().addFrameHandler([this] { gate(); });
    main_.addChild(loading);
    loading->gotoAndPlay(2);
}

void SceneController::stopGate() {
    if (gateHandler_) main_.mainStage().removeFrameHandler(gateHandler_);
    // Zero also makes changing() false, which opens the controller to new requests.
    gateHandler_ = 0;
}

void SceneController::gate() {
    fpsCnt += 1;
    int frame = loading->currentFrame();
    if (frame < 10) return;
    // Runs once per change, since the cover is then parked on frame 11. The scope ends with this
    // block, so busy_ is clear again by the time _start or _fukki is called.
    if (frame == 10) {
        BusyScope scope(busy_);
        // False means the game is ending and there is no target scene, so nothing below may run.
        if (!swapScenes()) return;
        main_.addChild(loading);
        loading->gotoAndStop(11);
        if (adManager_._is_disp_interAdMC()) main_.addChild(adManager_.interAdMC);
        if (monitor_) main_.addChild(monitor_);
    }
    // With fps at 30 and the defaults of 0.5 seconds and 0.8, this is floor(15) * 0.8 = 12 frames.
    // If the 12th arrives after 400 ms the scene may start; if it arrives after 700 ms, counting
    // begins anew.
    double needed = std::floor(main_.fps * use_fps_ok_sec) * use_fps_ok_per;
    if (fpsCnt < needed) return;
    if (nowMs() - fpsCheckTime <= 1000 * use_fps_ok_sec) {
        // While an ad is displayed the cover stays closed and the gate keeps running. The time
        // window runs out meanwhile, so the count restarts and the scene waits for a fresh
        // measurement.
        if (adManager_._is_disp_interAdMC() || sceneChangeCheck()) {
            loading->gotoAndStop(11);
            return;
        }
        loading->play();
        // Has to come before the scene operation below, or an addScene() made from _start would be
        // refused as a change under way.
        stopGate();
        is_start = true;
        if (homeClass_.empty()) homeClass_ = targetClass;
        // Cleared before the scene operation, so that a scene can set a one-time gate for the next
        // change from its _start.
        onetime_fps_ok_per = 0;
        onetime_fps_ok_sec = 0;
        // The scene may ask for the next change from here: the controller is idle again.
        if (changeDiv == 2)
            call(targetScene.get(), &IFScene::_fukki, "_fukki");
        else
            call(targetScene.get(), &IFScene::_start, "_start");
    } else {
        fpsCnt = 0;
        fpsCheckTime = nowMs();
    }
}

// Discards what has been left before building the new scene. A stacking takes the waiting scene
// off the display but keeps it alive; a return builds nothing, because its target already exists.
bool SceneController::swapScenes() {
    for (auto& scene : discardAtSwap_)
        discard(scene);
    discardAtSwap_.clear();
    if (changeDiv == 0) {
        discard(beforeScene);
        discard(taikiScene);
        discard(taikiScene2);
        taikiClass.clear();
        taikiClass2.clear();
    } else if (changeDiv == 1) {
        discard(beforeScene);  // left by a replacement this stacking took over
        if (taikiScene) removeFromDisplay(taikiScene.get());
    } else {
        discard(beforeScene);
        if (returnLevels_ == 2) {
            discard(taikiScene);
            taikiClass.clear();
        }
    }
    if (changeDiv != 2) {
        targetScene = createScene(targetClass);
        if (!targetScene && !recoverFromFailedScene()) return false;
    }
    main_.addChild(targetScene);
    if (monitor_) main_.addChild(monitor_);
    return true;
}

bool SceneController::recoverFromFailedScene() {
    if (changeDiv == 1 && taikiScene) {
        // Back to the scene the failed one was to be stacked on: it comes back as from a return.
        rt::logWarning("scene change: back to " + taikiClass);
        // Makes gate() call _fukki on the scene beneath, which has already been started and had
        // _taiki.
        changeDiv = 2;
        returnLevels_ = 1;
        // The inner exchange empties the second slot into the first, and the outer one hands the
        // first slot's old scene to the target: A and T waiting become A current and T waiting.
        targetScene = std::exchange(taikiScene, std::exchange(taikiScene2, nullptr));
        targetClass = std::exchange(taikiClass, std::exchange(taikiClass2, ""));
        return true;
    }
    // From here on this counts as a replacement, so the fallback scene gets _start and not _fukki.
    changeDiv = 0;
    discard(taikiScene);
    discard(taikiScene2);
    taikiClass.clear();
    taikiClass2.clear();
    // There is no fallback before a first scene has started, and building the class that has just
    // failed again would be pointless.
    if (!homeClass_.empty() && homeClass_ != targetClass) {
        rt::logWarning("scene change: going to " + homeClass_ + " instead of " + targetClass);
        targetClass = homeClass_;
        targetScene = createScene(targetClass);
        if (targetScene) return true;
    }
    endGame("★ERROR:no scene can be shown (" + targetClass + " could not be built); the game " +
            "cannot go on");
    return false;
}

std::shared_ptr<rt::MovieClip> SceneController::createScene(const std::string& className) {
    try {
        auto clip = main_.library().createClip(className);
        // A clip that is not an IFScene is turned away here, since call() uses the result of
        // asScene() without a null check.
        if (clip && asScene(clip.get())) return clip;
        rt::logError("★ERROR:" + className + " is not a scene of the asset library");
    } catch (const std::exception& e) {
        rt::logError(faultMessage(className + " could not be built", e.what()));
    }
    return nullptr;
}

void SceneController::endGame(const std::string& why) {
    // Stops the frame handler first, so gate() cannot go on without a target scene, and flushes
    // the save data before quitting.
    stopGate();
    rt::logError(why);
    if (main_.so) main_.so->flush();
    if (main_.backends().app) main_.backends().app->quit(1);
}

// True means an ad has just been started and the gate must wait. The elapsed time is tried first,
// then the number of scene changes.
bool SceneController::sceneChangeCheck() {
    InterAdMC* inter = adManager_.interAdMC.get();
    if (!inter) return false;
    long long now = main_.backends().clock->epochMillis() / 1000;
    if (!inter->getSceneChangeOn()) {
        // Keeps the timer at the present while the feature is off, so the interval counts from the
        // moment it is switched on.
        inter->lastCMTime = now;
        return false;
    }
    if (!interAD_display || adManager_._is_disp_interAdMC()) return false;
    // Reloads ahead of time: with dispSec at 60, the reload is asked for from 58 seconds on and
    // the start from 61.
    if (inter->dispSec > 0 && now - inter->lastCMTime + 3 > inter->dispSec) inter->ad_reload();
    if (inter->dispSec > 0 && now - inter->lastCMTime > inter->dispSec &&
        adManager_._start_interAdMC())
        return true;
    // With kirikaeCntMax at 5, the reload comes at a count of 4 and the start at 5.
    if (inter->kirikaeCntMax > 0 && inter->kirikaeCntNow + 1 >= inter->kirikaeCntMax)
        inter->ad_reload();
    if (inter->kirikaeCntMax > 0 && inter->kirikaeCntNow >= inter->kirikaeCntMax &&
        adManager_._start_interAdMC())
        return true;
    return false;
}

std::string SceneController::getStartClass() const {
    return is_start && targetScene ? targetClass : "";
}

rt::MovieClip* SceneController::getStartScene() const {
    return is_start ? targetScene.get() : nullptr;
}

std::string SceneController::getBeforeClass() const {
    if (taikiScene) return taikiClass;
    // beforeClass outlives its scene: discard() empties beforeScene but leaves the name.
    return beforeClass;
}

rt::MovieClip* SceneController::getParentScene(const rt::DisplayObject* obj) const {
    if (!obj || std::find(sceneArr.begin(), sceneArr.end(), targetClass) == sceneArr.end())
        return nullptr;
    // Starts at the parent, so a scene passed in is not returned as its own parent.
    for (rt::DisplayObject* p = obj->parent(); p; p = p->parent()) {
        auto* clip = dynamic_cast<rt::MovieClip*>(p);
        if (clip && clip->symbol() && clip->symbol()->name == targetClass) return clip;
    }
    return nullptr;
}

void SceneController::_chudan() {
    if (!is_start || !targetScene) return;
    // A weak pointer, so remembering the suspended scene does not keep it alive after it is
    // discarded.
    chudanScene = targetScene;
    call(targetScene.get(), &IFScene::_chudan, "_chudan");
}

void SceneController::_active() {
    // Resume goes just to the scene that was told to suspend; one that has taken its place since
    // is skipped.
    if (!is_start || !targetScene || chudanScene.lock() != targetScene) return;
    call(targetScene.get(), &IFScene::_active, "_active");
}

void SceneController::push_display() {
    if (main_.soManager->getPushFlg()) return;
    VkPushIOS push(main_, main_.push_app_id, main_.push_client_id, main_.push_domain);
    push._regist();
    // This flag is what the check at the top reads, so a later call returns before registering or
    // counting again.
    main_.soManager->setPushFlg();
    adManager_.zengamenCnt += 1;
    pushCnt += 1;
}

void SceneController::set_debug_on(double x, double y) {
    debug = true;
    // A second call keeps the existing monitor and its handler and just moves it.
    if (!monitor_) {
        auto text = std::make_shared<rt::TextField>();
        rt::TextFormat f;
        f.size = 14;
        f.color = 0x66FF66;
        text->setDefaultTextFormat(f);
        text->setWidth(160);
        text->setHeight(40);
        text->setMouseEnabled(false);
        monitor_ = text;
        // Both counters are shared pointers because the handler outlives this function and updates
        // them from frame to frame.
        auto frames = std::make_shared<long long>(0);
        auto since = std::make_shared<long long>(nowMs());
        monitorHandler_ = main_.mainStage().addFrameHandler([this, text, frames, since] {
            ++*frames;
            long long elapsed = nowMs() - *since;
            if (elapsed < 1000) return;
            // 45 frames in 1500 ms give 45 * 1000 / 1500 = 30. The return above guarantees a
            // divisor of at least 1000.
            text->setText("FPS " + std::to_string(*frames * 1000 / elapsed) + " / " +
                          std::to_string(main_.fps));
            *frames = 0;
            *since = nowMs();
        });
    }
    monitor_->setPosition(x, y);
    main_.addChild(monitor_);
}

}  // namespace glintory::game
