// The owner of every ad: the slots and their factories, the NG list, the interstitial, the
// full-screen own ad and the own-app wall, and which of them may show at the same time.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/system/web_api.h"

namespace glintory::game {

class Ad;
class AD_NG;
class Appjisha;
class InterAdMC;
class Main;
class Zengamen;

class AdManager {
public:
    /// Stores the settings and creates the NG list, which fetches at once.
    AdManager(Main& main, std::string domain, int appID, std::string appPrefix, std::string vNo);
    ~AdManager();
    AdManager(const AdManager&) = delete;
    AdManager& operator=(const AdManager&) = delete;

    /// The full-screen own ad, its page requested at once; `haikei_alpha` dims the game.
    void useJishaZengamen(double haikei_alpha = 0.6);
    /// The own-app wall with its backdrop, close button and title pictures (library names).
    void useJishaWall(const std::string& haikei, const std::string& colse_btn,
                      const std::string& title);
    /// The interstitial, which preloads one page.
    void useInterAdMC();

    // Slot factories: each creates a slot, appends it to `adArr` and returns it.
    Ad* addFotter();
    Ad* addHeader();
    Ad* addRectangle(int width = 600);
    Ad* addInFeed(int all_width = 420, int icon_width = 100, const std::string& bgcolor = "FFFFFF",
                  const std::string& textcolor = "000000");
    Ad* addNativeWide(int width = 150, const std::string& bgcolor = "000000",
                      const std::string& textcolor = "FFFFFF");
    Ad* addIcon(int width = 100, const std::string& bgcolor = "000000");

    /// Ads are live: an ad page has loaded successfully in this run.
    bool sinsaCheck() const { return checkOKFlg == 1; }

    void _adChudanAll();
    void _adActiveAll();
    void _adStopAll();

    bool _is_disp_jishaZengamen() const;
    bool _is_disp_jishaWall() const;
    bool _is_disp_interAdMC() const;

    void _start_jishaZengamen();
    void _stop_jishaZengamen();
    void _start_jishaWall();
    void _stop_jishaWall();
    /// Answers whether the interstitial is on screen now.
    bool _start_interAdMC();
    /// Closes the interstitial without re-showing the slots.
    void _stop_interAdMC();

    /// The addresses of the API server for these settings.
    WebApi webApi() const;

    Main& main;
    std::string domain;
    int appID;
    std::string appPrefix;
    std::string vNo;
    int reload_sec = 60;
    /// Links of the full-screen ad and the wall whose address holds this fragment past its
    /// first character stay in their view; empty: none does.
    std::string trackingHostFragment;
    std::unique_ptr<AD_NG> adNG;
    int checkOKFlg = 0;
    std::shared_ptr<Zengamen> jishaZengamen;
    std::shared_ptr<Appjisha> jishaWall;
    std::shared_ptr<InterAdMC> interAdMC;
    int zengamenCnt = 0;
    std::vector<std::unique_ptr<Ad>> adArr;

private:
    Ad* add(std::string url, int width, int height);
};

}  // namespace glintory::game
