// Sharing: the system share sheet, the app's own share extension and the PNG encoder that turns
// the shared picture into bytes.
#pragma once

#include <string>
#include <vector>

#include "runtime/render_list.h"

namespace glintory::platform {

class ShareSheet {
public:
    virtual ~ShareSheet() = default;
    /// `png` is an encoded picture (may be empty); false when sharing is unavailable.
    virtual bool share(const std::string& text, const std::vector<unsigned char>& png,
                       const std::string& link) = 0;
};

/// One call of the share extension's method "tweet": a text alone, or a text with a picture.
struct TweetCall {
    std::string text;
    std::vector<unsigned char> picture;  ///< encoded in `format`; empty for a text alone
    int width = 0;                       ///< of the picture, in pixels
    int height = 0;
    std::string format;  ///< "png" with a picture
    /// The API server's page that posts `text` from a browser; empty when there is none.
    std::string webPage;
};

/// The app's own share extension ("ane.quillbrook.tweet.TweetANE"). Its native side shows the
/// text and the picture to the player and posts them through the device's sharing facility.
class ShareExtension {
public:
    virtual ~ShareExtension() = default;
    /// Hands the call over and returns the extension's answer; throws when the call fails.
    virtual std::string tweet(const TweetCall& call) = 0;
};

class PngEncoder {
public:
    virtual ~PngEncoder() = default;
    /// Draws `commands` on a transparent `width` × `height` image at `scale` pixels per stage
    /// unit and returns it as PNG; empty on failure.
    virtual std::vector<unsigned char> encode(const rt::RenderList& commands, int width, int height,
                                              double scale) = 0;
};

}  // namespace glintory::platform
