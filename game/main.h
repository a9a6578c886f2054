// The application root: the document root of everything drawn, the owner of every long-lived
// service, and the receiver of the platform's activation, deactivation and exit events.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/backends.h"
#include "runtime/asset_library.h"
#include "runtime/movie_clip.h"
#include "runtime/stage.h"

namespace glintory::game {

class Ad;
class AdManager;
class BitmapDataMaster;
class KeyFocus;
class LocalPush;
class MyClickManager;
class MyDB;
class MyMovie;
class MyTweet;
class Pro;
class ReadingComforts;
class SceneController;
class SharedObjectManager;
class SoundMaster;

/// The settings of the build that are not fixed values: the two server hosts and the push
/// project number (command line, environment or config file; see the README).
struct MainSettings {
    std::string domain = "127.0.0.1:8765";
    std::string push_domain = "127.0.0.1:8765";
    std::string google_project_id = "000000000000";
    /// A fragment of the ad network's tracking host: links containing it load inside the
    /// full-screen ad and the wall. Empty: no such network.
    std::string trackingHostFragment;
    /// The app descriptor (assets/app.xml): its push environment decides remote registration.
    std::string appDescriptor;
};

/// What the platform hands the root: its services, the stage it draws on, the asset library.
struct MainEnvironment {
    platform::Backends& backends;
    rt::Stage& stage;
    rt::AssetLibrary& library;
    MainSettings settings;
    /// False builds the root without its start-up sequence, for tests that wire services
    /// themselves.
    bool startUp = true;
};

class Main : public rt::MovieClip {
public:
    /// Builds the root from its symbol (which holds the text master `textMasta`) and runs the
    /// start-up sequence. While a root exists, a second one does nothing beyond its base.
    Main(const rt::ClipArgs& args, MainEnvironment env);
    ~Main() override;

    /// The one root, or nullptr when none exists.
    static Main* getInstance();

    // Settings.
    std::string domain;
    int appID = 96;
    std::string appName = "Glintory";
    std::string appPrefix = "tarn";
    std::string vNo = "1.0.0";
    std::string push_domain;
    std::string google_project_id;
    std::string push_client_id = "1";
    std::string push_app_id;

    // Run-time state.
    int chudanFlg = 0;
    int displayWidth = 640;
    int displaynHeight = 960;
    static constexpr int stageWidth = 640;
    static constexpr int stageHeight = 960;
    int fps = 24;

    // Services, created once by the start-up sequence and never replaced.
    std::unique_ptr<AdManager> adManager;
    std::unique_ptr<SceneController> sceneController;
    std::unique_ptr<MyTweet> myTW;  ///< sharing
    std::unique_ptr<MyClickManager> myClickManager;
    /// The keyboard and the game controller on the buttons.
    std::unique_ptr<KeyFocus> keyFocus;
    std::unique_ptr<Pro> pro;
    std::unique_ptr<SoundMaster> soundMaster;
    std::unique_ptr<BitmapDataMaster> bitmapDataMaster;
    std::unique_ptr<SharedObjectManager> soManager;
    std::unique_ptr<LocalPush> localPush;
    std::unique_ptr<MyDB> myDB;
    std::unique_ptr<MyMovie> myMovie;
    /// The reading settings, the lines seen and the voice of every talk window.
    std::unique_ptr<ReadingComforts> reading;
    std::shared_ptr<platform::KeyValueStore> so;
    /// The editor-made text master; dropped once master data has read it.
    std::shared_ptr<rt::MovieClip> textMasta;

    // Ad slots shared by every scene (owned by the ad manager). `ad_header` and `ad_icon` are
    // declared and never filled.
    Ad* ad_fotter = nullptr;
    Ad* ad_rectan_300 = nullptr;
    Ad* ad_rectan_420 = nullptr;
    Ad* ad_rectan_450 = nullptr;
    Ad* ad_rectan_540 = nullptr;
    Ad* ad_rectan = nullptr;
    Ad* ad_feed = nullptr;
    Ad* ad_feed_Blue = nullptr;
    Ad* ad_feed_BlueM = nullptr;
    Ad* ad_wide = nullptr;
    Ad* ad_header = nullptr;
    Ad* ad_icon = nullptr;

    /// Called by the full-screen own ad and the own-app wall.
    void call_zengamen_ok();
    void call_zengamen_stop(int flg);
    void call_zengamen_ng();
    void call_appJisha_stop(int flg);

    /// The platform around the root.
    platform::Backends& backends() const { return env_.backends; }
    rt::Stage& mainStage() const { return env_.stage; }
    rt::AssetLibrary& library() const { return env_.library; }

    /// The app descriptor's text (the push environment), from the settings.
    std::string appDescriptor;

    /// The application events, as the platform delivers them.
    void onActivate();
    void onDeactivate();

private:
    void startUp();
    MainEnvironment env_;
    bool isInstance_ = false;
};

}  // namespace glintory::game
