// The share service: the three-line share message, and the way it leaves the game (the system
// share sheet where there is one, the app's own share extension, or the API server's sharing
// page in the system browser).
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "game/system/web_api.h"
#include "runtime/event_dispatcher.h"

namespace glintory::rt {
class AssetLibrary;
class DisplayObject;
}  // namespace glintory::rt

namespace glintory::platform {
struct Backends;
}

namespace glintory::game {

class TweetANE;

/// A talk window's line as it is shared: the speaker's name, then the line in corner brackets.
std::string talkShareText(std::string_view name, std::string_view line);

class MyTweet : public rt::EventDispatcher {
public:
    /// Sent to listeners after a share through the browser page or the share sheet.
    static constexpr const char* COMPLETE = "complete";
    /// Put before the landing page's address on the message's third line.
    static constexpr std::string_view APP_LINK_PREFIX = "アプリ→";

    /// Keeps the API server's host, the display name and the landing path ("qb-" + prefix);
    /// the share extension's interface is made here, once.
    MyTweet(std::string domain, std::string appName, std::string appPrefix,
            platform::Backends& backends, rt::AssetLibrary& library);
    ~MyTweet() override;

    /// The display name, `str` and "アプリ→" with the landing page's address, joined by line feeds.
    static std::string messageFor(std::string_view appName, std::string_view landingUrl,
                                  std::string_view str);
    std::string message(std::string_view str) const;

    /// Shares the message for `str` with a new instance of the picture class `pictureClass`
    /// ("TweetImage"). Nothing is shared when the class is missing. Never throws.
    void _send_for_image(const std::string& str, const std::string& pictureClass);
    /// Shares the message for `str` with `picture`. Never throws.
    void _send_for_image(const std::string& str, const rt::DisplayObject& picture);
    /// Shares the message for `str` followed by two line feeds and `movie_url`. Never throws.
    void _send_for_movie(const std::string& str, const std::string& movie_url);

    bool willTrigger(const std::string& type) const { return hasEventListener(type); }

    std::string domain;
    std::string appName;
    std::string appPrefix;
    std::string qbPath;  ///< "qb-" + the prefix
    std::unique_ptr<TweetANE> tweetANE;

private:
    enum class Route { ShareSheet, Extension, Browser };
    Route route() const;
    void notifyComplete();
    WebApi api() const;

    platform::Backends& backends_;
    rt::AssetLibrary& library_;
};

}  // namespace glintory::game
