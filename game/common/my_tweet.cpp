// The share service.
#include "game/common/my_tweet.h"

#include <exception>
#include <vector>

#include "game/ane/quillbrook/tweet/tweet_ane.h"
#include "game/common/my_util.h"
#include "platform/backends.h"
#include "runtime/asset_library.h"
#include "runtime/display_object.h"
#include "runtime/log.h"

namespace glintory::game {

// Builds the share text and sends it out by one of three routes. A send call composes the message
// from the display name, the caller's text and the landing address, asks route() which way this
// device uses, then hands over the message with a picture or a movie address. Failures inside a
// send are logged and end there, so callers get no result. Listeners hear of the browser and share
// sheet routes through notifyComplete().
std::string talkShareText(std::string_view name, std::string_view line) {
    return std::string(name) + "「" + std::string(line) + "」";
}

// qbPath reads this->appPrefix because the parameter of that name has already been moved from.
// This relies on appPrefix being declared before qbPath in the class, since members are
// initialised in declaration order.
MyTweet::MyTweet(std::string domain, std::string appName, std::string appPrefix,
                 platform::Backends& backends, rt::AssetLibrary& library)
    : domain(std::move(domain)),
      appName(std::move(appName)),
      appPrefix(std::move(appPrefix)),
      qbPath("qb-" + this->appPrefix),
      tweetANE(std::make_unique<TweetANE>(backends.shareExtension, backends.pngEncoder)),
      backends_(backends),
      library_(library) {
}

MyTweet::~MyTweet() = default;

std::string MyTweet::messageFor(std::string_view appName, std::string_view landingUrl,
                                std::string_view str) {
    return std::string(appName) + "\n" + std::string(str) + "\n" + std::string(APP_LINK_PREFIX) +
           std::string(landingUrl);
}

std::string MyTweet::message(std::string_view str) const {
    return messageFor(appName, api().landingUrl(), str);
}

// Built anew from the public fields at each call, so a changed domain or appPrefix counts from the
// next share. The app id is not filled in here.
WebApi MyTweet::api() const {
    WebApi api;
    api.domain = domain;
    api.appPrefix = appPrefix;
    return api;
}

// A share sheet wins over the device facts. Without one, "iOS" in the manufacturer or "Windows" in
// the system name selects the browser; other devices use the extension.
MyTweet::Route MyTweet::route() const {
    if (backends_.share) return Route::ShareSheet;
    platform::DeviceFacts facts =
        backends_.device ? backends_.device->facts() : platform::DeviceFacts{};
    bool ios = facts.manufacturer.find("iOS") != std::string::npos;
    bool windows = facts.os.find("Windows") != std::string::npos;
    return ios || windows ? Route::Browser : Route::Extension;
}

void MyTweet::_send_for_image(const std::string& str, const std::string& pictureClass) {
    std::shared_ptr<rt::DisplayObject> picture;
    try {
        picture = library_.create(pictureClass);
    } catch (const std::exception& e) {
        // The pointer stays null after an exception, so control falls into the check below and a
        // second line is logged before returning.
        rt::logError("share: the picture \"" + pictureClass + "\" cannot be made: " + e.what());
    }
    if (!picture) {
        rt::logError("share: no picture \"" + pictureClass + "\"; nothing shared");
        return;
    }
    _send_for_image(str, *picture);
}

void MyTweet::_send_for_image(const std::string& str, const rt::DisplayObject& picture) {
    try {
        std::string msg = message(str);
        switch (route()) {
            case Route::Extension: {
                std::string answer = tweetANE->tweet_img(msg, picture, api().tweetUrl(msg));
                rt::logInfo("share: the extension answered \"" + answer + "\"");
                return;
            }
            // The sharing page gets the text only; the picture is not used on this route.
            case Route::Browser:
                if (backends_.browser) MyUtil::webOpen(*backends_.browser, api().tweetUrl(msg));
                notifyComplete();
                return;
            case Route::ShareSheet: {
                std::vector<unsigned char> png;
                // Without an encoder the list stays empty and the message is shared with no
                // picture data.
                if (backends_.pngEncoder) png = encodePicture(picture, *backends_.pngEncoder).png;
                // The pointer needs no check here: route() answers ShareSheet only when it is set.
                if (backends_.share->share(msg, png, "")) notifyComplete();
                return;
            }
        }
    } catch (const std::exception& e) {
        rt::logError(std::string("share: ") + e.what());
    }
}

void MyTweet::_send_for_movie(const std::string& str, const std::string& movie_url) {
    try {
        std::string msg = message(str);
        // The extension and the browser take one text, so the movie's address goes into it after a
        // blank line. The share sheet below takes the address as its own argument and gets the
        // message without it.
        std::string withMovie = msg + "\n\n" + movie_url;
        switch (route()) {
            case Route::Extension: {
                std::string answer = tweetANE->tweet_text(withMovie, api().tweetUrl(withMovie));
                rt::logInfo("share: the extension answered \"" + answer + "\"");
                return;
            }
            case Route::Browser:
                if (backends_.browser)
                    MyUtil::webOpen(*backends_.browser, api().tweetUrl(withMovie));
                notifyComplete();
                return;
            case Route::ShareSheet:
                if (backends_.share->share(msg, {}, movie_url)) notifyComplete();
                return;
        }
    } catch (const std::exception& e) {
        rt::logError(std::string("share: ") + e.what());
    }
}

// Runs inside the callers' try blocks, so a standard exception from a listener is logged there and
// does not reach the code that asked for the share.
void MyTweet::notifyComplete() {
    if (!hasEventListener(COMPLETE)) return;
    rt::Event done(COMPLETE);
    invokeListeners(done);
}

}  // namespace glintory::game
