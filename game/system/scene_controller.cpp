// Every change of scene, behind the Loading cover.
#include "game/system/scene_controller.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "game/lib/inter_ad_mc.h"
#include "game/main.h"
#include "game/system/ad_manager.h"
#include "game/system/vk_push_ios.h"
#include "runtime/text_field.h"

namespace glintory::game {

namespace {

void removeFromDisplay(rt::DisplayObject* o) {
    if (o && o->parent()) o->parent()->removeChild(o);
}

/// `pushFlg` holds true or 1 once registered; anything else (unset, false, 0) reads as 0.
int pushFlgAsInt(const platform::KeyValueStore& so) {
    auto v = so.get("pushFlg");
    if (!v) return 0;
    if (v->isBool()) return v->asBool() ? 1 : 0;
    if (v->isInt()) return static_cast<int>(v->asInt());
    if (v->isReal()) return static_cast<int>(v->asReal());
    return 0;
}

}  // namespace

SceneController::SceneController(Main& main, AdManager& adManager)
    : main_(main), adManager_(adManager) {
    loading = main_.library().createClip("Loading");
    if (!loading) throw std::logic_error("★ERROR:Loading is missing from the asset library");
    if (debug) set_debug_on(0, 0);
}

SceneController::~SceneController() {
    stopGate();
}

long long SceneController::nowMs() const {
    return main_.backends().clock->millisSinceStart();
}

void SceneController::registScence(const std::string& regClass) {
    sceneArr.push_back(regClass);
}

void SceneController::countChange() {
    InterAdMC* inter = adManager_.interAdMC.get();
    if (inter && inter->getSceneChangeOn() && interAD_display) inter->interAdCntAdd();
}

void SceneController::toScene(const std::string& TargetClass, bool interAD) {
    changeDiv = 0;
    interAD_display = interAD;
    if (targetScene) {
        countChange();
        // A scene still being left by an earlier request (a return cut short) goes behind the
        // cover with the rest.
        if (beforeScene && beforeScene != targetScene) discardAtSwap_.push_back(beforeScene);
        // A scene created for an earlier request but not started yet is left like any other.
        beforeScene = targetScene;
        beforeClass = targetClass;
        asScene(beforeScene.get())->_remove();
    }
    if (taikiScene) asScene(taikiScene.get())->_remove();
    if (taikiScene2) asScene(taikiScene2.get())->_remove();
    targetClass = TargetClass;
    targetScene = nullptr;
    returnLevels_ = 0;
    beginChange();
}

void SceneController::addScene(const std::string& TargetClass, bool interAD) {
    if (taikiScene2) throw std::logic_error("★ERROR:addSceneは二回まで！！！");
    changeDiv = 1;
    interAD_display = interAD;
    countChange();
    if (taikiScene) {
        taikiScene2 = taikiScene;
        taikiClass2 = taikiClass;
    }
    taikiScene = targetScene;
    taikiClass = targetScene ? targetClass : "";
    if (taikiScene) asScene(taikiScene.get())->_taiki();
    targetClass = TargetClass;
    targetScene = nullptr;
    returnLevels_ = 0;
    beginChange();
}

bool SceneController::beginReturn(bool interAD, const std::shared_ptr<rt::MovieClip>& returnTo) {
    changeDiv = 2;
    interAD_display = interAD;
    countChange();
    if (!targetScene) return false;
    if (!returnTo) throw std::logic_error("★ERROR:no scene waits to return to");
    beforeScene = targetScene;
    beforeClass = targetClass;
    asScene(beforeScene.get())->_remove();
    return true;
}

void SceneController::toTaikiFukki(bool interAD) {
    if (!beginReturn(interAD, taikiScene)) return;
    targetScene = taikiScene;
    targetClass = taikiClass;
    taikiScene = nullptr;
    taikiClass.clear();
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
    if (!beginReturn(interAD, taikiScene2)) return;
    // The middle scene stays in the first waiting slot until the cover has closed.
    if (taikiScene) asScene(taikiScene.get())->_remove();
    targetScene = taikiScene2;
    targetClass = taikiClass2;
    taikiScene2 = nullptr;
    taikiClass2.clear();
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
    use_fps_ok_per = onetime_fps_ok_per > 0 ? onetime_fps_ok_per : def_fps_ok_per;
    use_fps_ok_sec = onetime_fps_ok_sec > 0 ? onetime_fps_ok_sec : def_fps_ok_sec;
    if (!gateHandler_) gateHandler_ = main_.mainStage().addFrameHandler([this] { gate(); });
    main_.addChild(loading);
    loading->gotoAndPlay(2);
}

void SceneController::stopGate() {
    if (gateHandler_) main_.mainStage().removeFrameHandler(gateHandler_);
    gateHandler_ = 0;
}

void SceneController::gate() {
    fpsCnt += 1;
    int frame = loading->currentFrame();
    if (frame < 10) return;
    if (frame == 10) {
        swapScenes();
        main_.addChild(loading);
        loading->gotoAndStop(11);
        if (adManager_._is_disp_interAdMC()) main_.addChild(adManager_.interAdMC);
        if (monitor_) main_.addChild(monitor_);
    }
    double needed = std::floor(main_.fps * use_fps_ok_sec) * use_fps_ok_per;
    if (fpsCnt < needed) return;
    if (nowMs() - fpsCheckTime <= 1000 * use_fps_ok_sec) {
        if (adManager_._is_disp_interAdMC() || sceneChangeCheck()) {
            loading->gotoAndStop(11);
            return;
        }
        loading->play();
        stopGate();
        is_start = true;
        IFScene* scene = asScene(targetScene.get());
        onetime_fps_ok_per = 0;
        onetime_fps_ok_sec = 0;
        if (changeDiv == 2)
            scene->_fukki();
        else
            scene->_start();
    } else {
        fpsCnt = 0;
        fpsCheckTime = nowMs();
    }
}

void SceneController::swapScenes() {
    auto discard = [](std::shared_ptr<rt::MovieClip>& scene) {
        if (!scene) return;
        asScene(scene.get())->_delete();
        removeFromDisplay(scene.get());
        scene = nullptr;
    };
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
    if (changeDiv == 2) {
        if (targetScene) main_.addChild(targetScene);
    } else {
        targetScene = createScene(targetClass);
        main_.addChild(targetScene);
    }
    if (monitor_) main_.addChild(monitor_);
}

std::shared_ptr<rt::MovieClip> SceneController::createScene(const std::string& className) {
    if (std::find(sceneArr.begin(), sceneArr.end(), className) == sceneArr.end())
        throw std::logic_error("★ERROR:" + className +
                               "はシーンコントローラーに登録されていません！！");
    auto clip = main_.library().createClip(className);
    if (!clip || !asScene(clip.get()))
        throw std::logic_error("★ERROR:" + className + " is not a scene of the asset library");
    return clip;
}

bool SceneController::sceneChangeCheck() {
    InterAdMC* inter = adManager_.interAdMC.get();
    if (!inter) return false;
    long long now = main_.backends().clock->epochMillis() / 1000;
    if (!inter->getSceneChangeOn()) {
        inter->lastCMTime = now;
        return false;
    }
    if (!interAD_display || adManager_._is_disp_interAdMC()) return false;
    if (inter->dispSec > 0 && now - inter->lastCMTime + 3 > inter->dispSec) inter->ad_reload();
    if (inter->dispSec > 0 && now - inter->lastCMTime > inter->dispSec &&
        adManager_._start_interAdMC())
        return true;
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
    return beforeClass;
}

rt::MovieClip* SceneController::getParentScene(const rt::DisplayObject* obj) const {
    if (!obj || std::find(sceneArr.begin(), sceneArr.end(), targetClass) == sceneArr.end())
        return nullptr;
    for (rt::DisplayObject* p = obj->parent(); p; p = p->parent()) {
        auto* clip = dynamic_cast<rt::MovieClip*>(p);
        if (clip && clip->symbol() && clip->symbol()->name == targetClass) return clip;
    }
    return nullptr;
}

void SceneController::_chudan() {
    if (!is_start || !targetScene) return;
    chudanScene = targetScene;
    try {
        asScene(targetScene.get())->_chudan();
    } catch (...) {
    }
}

void SceneController::_active() {
    if (!is_start || !targetScene || chudanScene.lock() != targetScene) return;
    try {
        asScene(targetScene.get())->_active();
    } catch (...) {
    }
}

void SceneController::push_display() {
    platform::KeyValueStore& so = *main_.so;
    if (pushFlgAsInt(so) != 0) return;
    VkPushIOS push(main_, main_.push_app_id, main_.push_client_id, main_.push_domain);
    push._regist();
    so.set("pushFlg", 1);
    so.flush();
    adManager_.zengamenCnt += 1;
    pushCnt += 1;
}

void SceneController::set_debug_on(double x, double y) {
    debug = true;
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
        auto frames = std::make_shared<long long>(0);
        auto since = std::make_shared<long long>(nowMs());
        monitorHandler_ = main_.mainStage().addFrameHandler([this, text, frames, since] {
            ++*frames;
            long long elapsed = nowMs() - *since;
            if (elapsed < 1000) return;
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
