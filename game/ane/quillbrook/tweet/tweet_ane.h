// The interface to the app's own share extension "ane.quillbrook.tweet.TweetANE": its method
// "tweet" with a text, or with a text and a picture encoded as PNG.
#pragma once

#include <string>
#include <vector>

namespace glintory::rt {
class DisplayObject;
}

namespace glintory::platform {
class PngEncoder;
class ShareExtension;
}  // namespace glintory::platform

namespace glintory::game {

/// A picture as the extension takes it.
struct EncodedPicture {
    std::vector<unsigned char> png;  ///< empty when it could not be encoded
    int width = 0;                   ///< pixels
    int height = 0;
};

class TweetANE {
public:
    static constexpr const char* EXTENSION_ID = "ane.quillbrook.tweet.TweetANE";
    /// Pixels per stage unit of a shared picture.
    static constexpr double PICTURE_SCALE = 2;
    /// The largest side of a shared picture, in pixels.
    static constexpr int MAX_PICTURE_SIDE = 4096;

    /// Either may be nullptr (no extension on this device, no encoder): calls then fail.
    TweetANE(platform::ShareExtension* extension, platform::PngEncoder* encoder);

    /// Calls "tweet" with the text; returns the extension's answer, or the error's message.
    /// `webPage` is the API server's page that posts the text from a browser.
    std::string tweet_text(const std::string& text, const std::string& webPage = "");
    /// Encodes `picture` as PNG and calls "tweet" with the text, the bytes, the width and height
    /// in pixels and "png"; returns the answer, or the error's message.
    std::string tweet_img(const std::string& text, const rt::DisplayObject& picture,
                          const std::string& webPage = "");

private:
    platform::ShareExtension* extension_;
    platform::PngEncoder* encoder_;
};

/// `picture` as PNG: what it draws in its own coordinates, from the top left of that, at `scale`
/// pixels per unit (its own placement left out).
EncodedPicture encodePicture(const rt::DisplayObject& picture, platform::PngEncoder& encoder,
                             double scale = TweetANE::PICTURE_SCALE);

}  // namespace glintory::game
