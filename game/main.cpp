// The application root and its start-up sequence.
#include "game/main.h"

#include "game/common/my_tweet.h"
#include "game/common/reading_comforts.h"
#include "game/lib/bitmap_data_master.h"
#include "game/lib/inter_ad_mc.h"
#include "game/lib/pro.h"
#include "game/lib/sound_master.h"
#include "game/local_push.h"
#include "game/shared_object_manager.h"
#include "game/system/ad.h"
#include "game/system/ad_manager.h"
#include "game/system/key_focus.h"
#include "game/system/main_shori.h"
#include "game/system/my_click_manager.h"
#include "game/system/my_db.h"
#include "game/system/my_movie.h"
#include "game/system/scene_controller.h"

namespace glintory::game {

namespace {
Main* theRoot = nullptr;
}  // namespace

Main* Main::getInstance() {
    return theRoot;
}

Main::Main(const rt::ClipArgs& args, MainEnvironment env) : MovieClip(args), env_(std::move(env)) {
    // 1. One root per process.
    if (theRoot) return;
    theRoot = this;
    isInstance_ = true;
    domain = env_.settings.domain;
    push_domain = env_.settings.push_domain;
    google_project_id = env_.settings.google_project_id;
    appDescriptor = env_.settings.appDescriptor;
    push_app_id = "qb-" + appPrefix;
    textMasta = std::dynamic_pointer_cast<rt::MovieClip>(
        getChildByName("textMasta") ? getChildByName("textMasta")->shared_from_this() : nullptr);
    so = SharedObjectManager::openSaveStore(*env_.backends.stores);
    // The accessor is a view of the store with no work of its own, so it stands as soon as the
    // store is open: the interstitial's settings read the save data before the other services.
    soManager =
        std::make_unique<SharedObjectManager>(*so, *env_.backends.clock, *env_.backends.device);
    if (!env_.startUp) return;
    startUp();
}

void Main::startUp() {
    platform::Backends& b = env_.backends;
    // 2. Display set-up.
    MainShori::_constract(*this);
    // 3. The application events.
    if (b.app) {
        b.app->setEventHandlers({
            [this] { onActivate(); },
            [this] { onDeactivate(); },
            [this] { MainShori::_exit(*this); },
        });
    }
    // 4-10. The ad layer.
    adManager = std::make_unique<AdManager>(*this, domain, appID, appPrefix, vNo);
    adManager->trackingHostFragment = env_.settings.trackingHostFragment;
    adManager->useJishaZengamen(0.6);
    adManager->useJishaWall("JishaHaikei", "JishaCloseBtn", "JishaTitle");
    adManager->useInterAdMC();
    InterAdMC& inter = *adManager->interAdMC;
    inter.setSceneChangeDispCnt(5);
    inter.setSceneChangeDispSec(60);
    inter.setHouchiDispSec(60);
    bool opPlayed = soManager->getOp() != 0;
    inter.setSceneChangeOn(false);
    inter.setHouchiOn(opPlayed);
    inter.setChudanFukkiOn(opPlayed);
    ad_fotter = adManager->addFotter();
    ad_rectan_300 = adManager->addRectangle(300);
    ad_rectan_420 = adManager->addRectangle(420);
    ad_rectan_450 = adManager->addRectangle(450);
    ad_rectan_540 = adManager->addRectangle(540);
    ad_rectan = adManager->addRectangle(600);
    ad_feed = adManager->addInFeed(420, 100, "FAFDD4", "412A13");
    ad_feed_Blue = adManager->addInFeed(480, 100, "D4FCFD", "0B2D3D");
    ad_feed_BlueM = adManager->addInFeed(480, 100, "9ED6D0", "0B2D3D");
    ad_wide = adManager->addNativeWide(150, "252423", "FFFFFF");
    // 11-12. The scene controller and the scenes.
    sceneController = std::make_unique<SceneController>(*this, *adManager);
    sceneController->set_fps_ok_per(80);
    sceneController->set_fps_ok_sec(0.5);
    for (const char* scene : {"StartScene", "TitleScene", "TraningScene", "OPScene", "LogTalkScene",
                              "StoreScene", "MeganeChangeScene"})
        sceneController->registScence(scene);
    // 13. Sharing.
    myTW = std::make_unique<MyTweet>(domain, appName, appPrefix, b, env_.library);
    // 14-19. Input, master data, sound, pictures, save data, reminders.
    myClickManager = std::make_unique<MyClickManager>(-0.3);
    keyFocus = std::make_unique<KeyFocus>(env_.stage, *this, *myClickManager, *sceneController);
    if (textMasta) pro = std::make_unique<Pro>(*textMasta, *soManager, *b.textFiles, *b.random);
    if (b.audio) soundMaster = std::make_unique<SoundMaster>(*b.audio, *soManager, env_.stage);
    bitmapDataMaster = std::make_unique<BitmapDataMaster>(env_.library);
    // 18. The save-data accessor has stood since the store was opened.
    localPush = std::make_unique<LocalPush>(*this);
    myDB = std::make_unique<MyDB>(*this);
    myMovie = std::make_unique<MyMovie>(*this);
    reading = std::make_unique<ReadingComforts>(b);
    // 20. The text master has been read.
    if (textMasta) removeChild(textMasta.get());
    textMasta = nullptr;
    // 21. First run, saved in one flush; a first run cut short earlier is completed.
    soManager->ensureFirstRun();
    // 22. The install beacon, until the server has answered once.
    if (soManager->getInstall() == 0) {
        bool ios = b.device && b.device->facts().manufacturer.find("iOS") != std::string::npos;
        myDB->_install(domain, appPrefix, *so, ios ? 1 : 2);
    }
    // 23-24. The first switch, with its quicker gate.
    sceneController->onetime_set_fps_ok_per(60);
    sceneController->onetime_set_fps_ok_sec(0.3);
    sceneController->toScene("TitleScene");
}

Main::~Main() {
    if (!isInstance_) return;
    if (env_.backends.app) env_.backends.app->setEventHandlers({});
    keyFocus.reset();
    sceneController.reset();
    adManager.reset();
    // Scenes still on the display reach the root while they go: let them go while it stands.
    removeChildren();
    theRoot = nullptr;
}

void Main::onDeactivate() {
    MainShori::_chudan(*this);
    // The reminder for noon, once the opening has been played and outside replay mode.
    if (!soManager || !pro || !localPush) return;
    int n = soManager->getSelectCharaNo();
    if (n <= 0 || soManager->getReplay() || soManager->getOp() == 0) return;
    const std::string& name = pro->charaNames[n];
    const std::string& line = pro->girlsPushText[n];
    platform::LocalTime t = env_.backends.clock->localTime();
    int hours = 36 - t.hour;
    if (hours > 27) hours -= 24;
    localPush->reserveLocalPush(name + "「" + line + "」", hours * 3600 - t.minute * 60);
}

void Main::onActivate() {
    if (chudanFlg == 0) return;
    MainShori::_active(*this, 900);
    if (localPush) localPush->resetLocalPush();
}

void Main::call_zengamen_ok() {
}
void Main::call_zengamen_stop(int) {
    if (adManager) adManager->_adActiveAll();
}
void Main::call_zengamen_ng() {
    if (adManager) adManager->_adActiveAll();
}
void Main::call_appJisha_stop(int) {
    if (adManager) adManager->_adActiveAll();
}

}  // namespace glintory::game
