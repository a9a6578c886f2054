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
class SceneController {
public:
    SceneController(Main& main, AdManager& adManager);
    ~SceneController();
    SceneController(const SceneController&) = delete;
    SceneController& operator=(const SceneController&) = delete;

    void registScence(const std::string& regClass);
    /// Replaces the current scene and everything waiting by a new scene of the class.
    void toScene(const std::string& TargetClass, bool interAD_display = true);
    /// Stacks a new scene on the current one, which waits. Fails on a third level.
    void addScene(const std::string& TargetClass, bool interAD_display = true);
    /// Discards the current scene and returns to the first waiting one.
    void toTaikiFukki(bool interAD_display = true);
    /// Discards the current and the first waiting scene and returns to the second waiting one.
    void toTaikiAndTaikiFukki(bool interAD_display = true);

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
    void countChange();
    /// The common start of both returns; false when there is no current scene to leave. Fails
    /// when no scene waits in the slot returned to.
    bool beginReturn(bool interAD, const std::shared_ptr<rt::MovieClip>& returnTo);
    void beginChange();
    void gate();
    void swapScenes();
    bool sceneChangeCheck();
    std::shared_ptr<rt::MovieClip> createScene(const std::string& className);
    void stopGate();
    long long nowMs() const;

    Main& main_;
    AdManager& adManager_;
    rt::Stage::FrameHandlerId gateHandler_ = 0;
    int returnLevels_ = 0;  ///< 1 or 2 while a return is in progress
    /// Scenes left by a request that a later one cut short, discarded at the next swap.
    std::vector<std::shared_ptr<rt::MovieClip>> discardAtSwap_;
    rt::Stage::FrameHandlerId monitorHandler_ = 0;
    std::shared_ptr<rt::DisplayObject> monitor_;
};

}  // namespace glintory::game
