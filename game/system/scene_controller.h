// Every change of scene: the registry, replacing, stacking and returning behind the Loading cover,
// the frame-rate gate that starts a new scene once the device has settled, and the forwarding of
// suspend and resume to the running scene.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/system/if_scene.h"
#include "runtime/movie_clip.h"
#include "runtime/stage.h"

namespace glintory::game {

class AdManager;
class Main;

/// Scene classes are named by their class name in the asset library ("TitleScene"); only
/// registered ones can be entered.
///
/// A change is under way from its request until the new scene has had `_start` or `_fukki`.
/// A request made meanwhile:
/// - `toScene` takes the change over: the cover closes again from frame 2, and every scene the
///   earlier request touched (the one being left, an incoming one already built, the waiting
///   ones, the one a return was heading for) gets `_remove` now, once, and `_delete` behind the
///   cover;
/// - `addScene`, `toTaikiFukki` and `toTaikiAndTaikiFukki` are refused with a log line: only
///   the started scene stacks or returns, and during a change there is none (a second tap, a
///   waiting scene's timer), so the change under way stands as it was asked.
/// A request made from inside a scene operation the controller is calling is refused the same
/// way. Faulty requests (a class that is not registered or is no scene of the asset library, a
/// third level, a return with nothing waiting) are logged with "★ERROR:" and refused; the
/// current scene stays as it was. A scene whose construction fails behind the cover is
/// logged; a stacking then returns to the scene beneath, anything else goes to the first scene
/// the game entered (the title). Only when that fails too does the game end, with exit code 1.
class SceneController {
public:
    SceneController(Main& main, AdManager& adManager);
    ~SceneController();
    SceneController(const SceneController&) = delete;
    SceneController& operator=(const SceneController&) = delete;

    void registScence(const std::string& regClass);
    /// Replaces the current scene and everything waiting by a new scene of the class.
    void toScene(const std::string& TargetClass, bool interAD_display = true);
    /// Stacks a new scene on the current one, which waits; refused on a third level.
    void addScene(const std::string& TargetClass, bool interAD_display = true);
    /// Discards the current scene and returns to the first waiting one; refused when none waits.
    void toTaikiFukki(bool interAD_display = true);
    /// Discards the current and the first waiting scene and returns to the second waiting one.
    void toTaikiAndTaikiFukki(bool interAD_display = true);

    /// True from a request until its scene has been started.
    bool changing() const { return gateHandler_ != 0; }

    /// The current scene's class and object once started; "" and nullptr during a change.
    std::string getStartClass() const;
    rt::MovieClip* getStartScene() const;
    /// The first waiting scene's class, else the class of the scene last left, else "".
    std::string getBeforeClass() const;
    std::string getTaikiClass() const { return taikiScene ? taikiClass : ""; }
    rt::MovieClip* getTaikiScene() const { return taikiScene.get(); }
    std::string getTaikiAndTaikiClass() const { return taikiScene2 ? taikiClass2 : ""; }
    rt::MovieClip* getTaikiAndTaikiScene() const { return taikiScene2.get(); }
    /// The nearest enclosing object of `obj` that is a scene of the current class, or nullptr.
    rt::MovieClip* getParentScene(const rt::DisplayObject* obj) const;

    /// Default gate: `per` percent of the nominal frame rate over `sec` seconds.
    void set_fps_ok_per(int per = 80) { def_fps_ok_per = per / 100.0; }
    void set_fps_ok_sec(double sec = 0.5) { def_fps_ok_sec = sec; }
    /// Gate for the next change only.
    void onetime_set_fps_ok_per(int per = 80) { onetime_fps_ok_per = per / 100.0; }
    void onetime_set_fps_ok_sec(double sec = 0.5) { onetime_fps_ok_sec = sec; }

    /// Suspend and resume, forwarded to the started scene; its exceptions are swallowed.
    void _chudan();
    void _active();
    /// The one-time remote-push registration.
    void push_display();
    /// Shows the frame-rate monitor overlay at (x, y).
    void set_debug_on(double x, double y);

    std::vector<std::string> sceneArr;
    std::shared_ptr<rt::MovieClip> targetScene;
    std::string targetClass;
    std::shared_ptr<rt::MovieClip> beforeScene;
    std::string beforeClass;
    std::shared_ptr<rt::MovieClip> taikiScene;
    std::string taikiClass;
    std::shared_ptr<rt::MovieClip> taikiScene2;
    std::string taikiClass2;
    std::weak_ptr<rt::MovieClip> chudanScene;
    std::shared_ptr<rt::MovieClip> loading;
    int changeDiv = 0;
    bool is_start = false;
    bool interAD_display = true;
    int fpsCnt = 0;
    long long fpsCheckTime = 0;
    double def_fps_ok_per = 0.8, def_fps_ok_sec = 0.5;
    double onetime_fps_ok_per = 0, onetime_fps_ok_sec = 0;
    double use_fps_ok_per = 0, use_fps_ok_sec = 0;
    int pushCnt = 0;
    bool debug = false;

    static IFScene* asScene(rt::MovieClip* clip) { return dynamic_cast<IFScene*>(clip); }

private:
    /// False, with a log line, while a change is under way or a request is being handled.
    bool idleFor(const std::string& request) const;
    /// False, with a "★ERROR:" log line, unless `className` is registered and the asset library
    /// builds it with a code class.
    bool canEnter(const std::string& className);
    /// Logs a faulty request; with no scene to stay on, ends the game.
    void refuse(const std::string& fault);
    void countChange();
    /// True when a return may begin: idle, a current scene to leave, a scene waiting in the
    /// slot returned to (else logged).
    bool mayReturn(const char* request, const std::shared_ptr<rt::MovieClip>& returnTo);
    /// The common start of both returns: the current scene is left.
    void beginReturn(bool interAD);
    void beginChange();
    void gate();
    /// False when no scene could be made current (the game is ending).
    bool swapScenes();
    /// After the incoming scene could not be built: back to the scene beneath a stacking, else
    /// to the first scene entered; false when neither is possible.
    bool recoverFromFailedScene();
    bool sceneChangeCheck();
    /// A new scene of the class, or nullptr, logged, when it cannot be built.
    std::shared_ptr<rt::MovieClip> createScene(const std::string& className);
    /// Calls `_remove` on a scene once, however many requests leave it.
    void leave(const std::shared_ptr<rt::MovieClip>& scene);
    /// `_delete`, off the display, and the slot emptied.
    void discard(std::shared_ptr<rt::MovieClip>& scene);
    /// Calls a scene operation; what it throws is logged and the change goes on.
    void call(rt::MovieClip* scene, void (IFScene::*operation)(), const char* name);
    /// Logs why, flushes the save data and quits with exit code 1.
    void endGame(const std::string& why);
    void stopGate();
    long long nowMs() const;

    Main& main_;
    AdManager& adManager_;
    rt::Stage::FrameHandlerId gateHandler_ = 0;
    int returnLevels_ = 0;  ///< 1 or 2 while a return is in progress
    /// Scenes left by a request that a later one cut short, discarded at the next swap.
    std::vector<std::shared_ptr<rt::MovieClip>> discardAtSwap_;
    /// Scenes that have had `_remove` and not yet `_delete`.
    std::vector<const rt::MovieClip*> removed_;
    /// True while a request is handled or the scenes are swapped: a request from a scene
    /// operation called meanwhile is refused (from `_start` and `_fukki` it is welcome).
    bool busy_ = false;
    /// The first scene the game entered: where it goes when a scene cannot be built.
    std::string homeClass_;
    rt::Stage::FrameHandlerId monitorHandler_ = 0;
    std::shared_ptr<rt::DisplayObject> monitor_;
};

}  // namespace glintory::game
