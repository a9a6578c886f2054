// The root's routines for the application events.
#include "game/system/main_shori.h"

#include "game/lib/inter_ad_mc.h"
#include "game/lib/sound_master.h"
#include "game/main.h"
#include "game/shared_object_manager.h"
#include "game/system/ad_manager.h"
#include "game/system/scene_controller.h"

namespace glintory::game {

namespace {

// Sets up the display at start and carries the game through suspend, resume and exit. _chudan()
// stores the clock in whole seconds through soManager, and _active() compares that time with the
// present one to choose between a restart at TitleScene and going on in place. The two also share
// main.fps, which holds the frame rate while the host's tick is set to 0.
std::int64_t nowSeconds(Main& main) {
    return main.backends().clock->epochMillis() / 1000;
}

bool contains(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}

}  // namespace

void MainShori::visibleArea(int w, int h, bool windows, int& displayWidth, int& displaynHeight) {
    displayWidth = Main::stageWidth;
    displaynHeight = Main::stageHeight;
    // Without a usable size, or on Windows, the stage size set above stands; the check also keeps
    // zero out of the divisions below.
    if (windows || w <= 0 || h <= 0) return;
    double r = double(h) / double(w);
    double R = 960.0 / 640.0;
    if (r == R) return;
    // Only one side changes. A 768 × 1024 screen (ratio 1.33) gets a width of 768 / 1024 * 960 =
    // 720; a 1080 × 1920 one (1.78) gets a height of 1920 / 1080 * 640, cut to 1137.
    if (r < R)
        displayWidth = static_cast<int>(double(w) / double(h) * 960);
    else
        displaynHeight = static_cast<int>(double(h) / double(w) * 640);
}

void MainShori::_constract(Main& main) {
    platform::AppHost* app = main.backends().app;
    if (app) {
        main.fps = static_cast<int>(app->frameRate());
        app->setKeepAwake(true);
    }
    platform::DeviceFacts facts =
        main.backends().device ? main.backends().device->facts() : platform::DeviceFacts{};
    visibleArea(facts.screenWidth, facts.screenHeight, contains(facts.os, "Windows"),
                main.displayWidth, main.displaynHeight);
    // The ambient audio mode of iOS has no counterpart here.
}

void MainShori::_chudan(Main& main) {
    main.chudanFlg = 1;
    if (main.adManager) main.adManager->_adChudanAll();
    if (main.soundMaster) {
        main.soundMaster->chudanBGM();
        main.soundMaster->chudanSEAll();
    }
    if (main.sceneController) main.sceneController->_chudan();
    main.soManager->setLastAppData(nowSeconds(main));
    main.soManager->flush();
    if (platform::AppHost* app = main.backends().app) {
        // The rate must be read before it is set to 0, or _active() would have nothing to restore.
        main.fps = static_cast<int>(app->frameRate());
        app->setFrameRate(0);
    }
}

void MainShori::_active(Main& main, int chudan_sec) {
    main.chudanFlg = 0;
    if (platform::AppHost* app = main.backends().app) app->setFrameRate(main.fps);
    std::int64_t now = nowSeconds(main);
    std::int64_t last = main.soManager->getLastAppData();
    // A stored time of 0 counts as no absence. With the default limit, 899 seconds away goes on in
    // place and 900 restarts; the restart stops sound and ads before it changes the scene.
    if (last != 0 && now - last >= chudan_sec) {
        if (main.adManager && main.adManager->interAdMC) main.adManager->interAdMC->clear();
        if (main.soundMaster) {
            main.soundMaster->stopBGM();
            main.soundMaster->stopSEAll();
        }
        if (main.adManager) {
            main.adManager->_adStopAll();
            main.adManager->zengamenCnt = 0;
        }
        if (main.sceneController) main.sceneController->toScene("TitleScene");
        return;
    }
    if (main.soundMaster) {
        main.soundMaster->rePlayBGM();
        main.soundMaster->rePlaySEAll();
    }
    if (main.sceneController) main.sceneController->_active();
    // A pending pushCnt is used up here: sound and scene have resumed, but the ads are not
    // reactivated this time.
    if (main.sceneController && main.sceneController->pushCnt > 0) {
        main.sceneController->pushCnt = 0;
        return;
    }
    if (!main.adManager) return;
    AdManager& ads = *main.adManager;
    bool large =
        ads._is_disp_jishaZengamen() || ads._is_disp_jishaWall() || ads._is_disp_interAdMC();
    if (!large) ads._adActiveAll();
    if (!ads._is_disp_jishaZengamen() && ads.interAdMC && ads.interAdMC->getChudanFukkiOn())
        ads._start_interAdMC();
}

void MainShori::_exit(Main& main) {
    // The time has to be stored and flushed before quit() ends the run.
    main.soManager->setLastAppData(nowSeconds(main));
    main.soManager->flush();
    if (platform::AppHost* app = main.backends().app) app->quit(0);
}

}  // namespace glintory::game
