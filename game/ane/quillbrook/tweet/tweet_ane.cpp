// The share extension's interface.
#include "game/ane/quillbrook/tweet/tweet_ane.h"

#include <cmath>
#include <exception>
#include <stdexcept>

#include "platform/share.h"
#include "runtime/display_object.h"

namespace glintory::game {

// Passes a text, alone or with a picture, to the platform's share extension and returns the answer
// as a string. Both tweet methods throw inside their own try block and return the exception's
// message, so a caller gets answers and errors through the same string. The picture is first
// rendered and encoded by encodePicture, which reports failure by an empty png. The two pointers
// are not owned and must outlive this object.
TweetANE::TweetANE(platform::ShareExtension* extension, platform::PngEncoder* encoder)
    : extension_(extension), encoder_(encoder) {
}

std::string TweetANE::tweet_text(const std::string& text, const std::string& webPage) {
    try {
        if (!extension_) throw std::runtime_error(std::string(EXTENSION_ID) + " is not here");
        platform::TweetCall call;
        call.text = text;
        call.webPage = webPage;
        return extension_->tweet(call);
    } catch (const std::exception& e) {
        return e.what();
    }
}

std::string TweetANE::tweet_img(const std::string& text, const rt::DisplayObject& picture,
                                const std::string& webPage) {
    try {
        if (!extension_) throw std::runtime_error(std::string(EXTENSION_ID) + " is not here");
        if (!encoder_) throw std::runtime_error("no PNG encoder for the picture");
        EncodedPicture encoded = encodePicture(picture, *encoder_);
        // encodePicture does not throw for an empty or oversized picture, so its empty result is
        // turned into an error here.
        if (encoded.png.empty()) throw std::runtime_error("the picture could not be encoded");
        platform::TweetCall call;
        call.text = text;
        call.picture = std::move(encoded.png);
        call.width = encoded.width;
        call.height = encoded.height;
        call.format = "png";
        call.webPage = webPage;
        return extension_->tweet(call);
    } catch (const std::exception& e) {
        return e.what();
    }
}

EncodedPicture encodePicture(const rt::DisplayObject& picture, platform::PngEncoder& encoder,
                             double scale) {
    EncodedPicture out;
    rt::Rect area = picture.contentBounds();
    // Written as a negation so that a NaN scale is refused too; `scale <= 0` would let it through.
    if (area.empty() || !(scale > 0)) return out;
    // Rounding up keeps a partly covered last pixel: 100.3 units at scale 2 give 200.6, so 201
    // pixels.
    out.width = static_cast<int>(std::ceil(area.width * scale));
    out.height = static_cast<int>(std::ceil(area.height * scale));
    // The limit applies to the scaled size: at scale 2 a side of 2048 units just fits, and 2049
    // gives 4098 and is refused.
    if (out.width > TweetANE::MAX_PICTURE_SIDE || out.height > TweetANE::MAX_PICTURE_SIDE)
        return {};
    // The picture's own placement is undone, so it draws from the image's top left.
    rt::Matrix place = rt::Matrix::translation(-area.x, -area.y) * picture.localMatrix().inverted();
    rt::RenderList commands;
    picture.render(commands, place, rt::ColorTransform{}, 1);
    out.png = encoder.encode(commands, out.width, out.height, scale);
    if (out.png.empty()) return {};
    return out;
}

}  // namespace glintory::game
