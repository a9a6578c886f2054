// Test helpers: an image surface to draw on, pixel read-back, and render commands to draw.
#pragma once

#include <cairo.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <string>

#include "platform/cairo/cairo_renderer.h"
#include "runtime/shape.h"

namespace glintory::platform::testing {

/// A premultiplied pixel as stored by Cairo.
struct Pixel {
    int a = 0, r = 0, g = 0, b = 0;
    friend bool operator==(const Pixel&, const Pixel&) = default;
    friend std::ostream& operator<<(std::ostream& os, const Pixel& p) {
        return os << "(a " << p.a << ", r " << p.r << ", g " << p.g << ", b " << p.b << ")";
    }
};

/// True when every channel is within `tolerance` of the expected one.
inline bool near(const Pixel& p, const Pixel& expected, int tolerance = 1) {
    auto close = [tolerance](int x, int y) { return x - y <= tolerance && y - x <= tolerance; };
    return close(p.a, expected.a) && close(p.r, expected.r) && close(p.g, expected.g) &&
           close(p.b, expected.b);
}

/// An ARGB32 image of `width` × `height` device pixels, transparent or filled with `rgb`, with a
/// context scaled by `scale` pixels per stage unit.
class Canvas {
public:
    Canvas(int width, int height, double scale = 1, std::int64_t rgb = -1)
        : surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
          cr_(cairo_create(surface_)),
          scale_(scale) {
        if (rgb >= 0) {
            cairo_set_source_rgb(cr_, (rgb >> 16 & 0xFF) / 255.0, (rgb >> 8 & 0xFF) / 255.0,
                                 (rgb & 0xFF) / 255.0);
            cairo_paint(cr_);
        }
        cairo_scale(cr_, scale, scale);
    }
    ~Canvas() {
        cairo_destroy(cr_);
        cairo_surface_destroy(surface_);
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    void draw(CairoRenderer& renderer, const rt::RenderList& commands) {
        renderer.draw(cr_, commands, scale_);
    }
    cairo_t* cr() const { return cr_; }
    cairo_surface_t* surface() const { return surface_; }
    int width() const { return cairo_image_surface_get_width(surface_); }
    int height() const { return cairo_image_surface_get_height(surface_); }

    Pixel at(int x, int y) const {
        cairo_surface_flush(surface_);
        const unsigned char* row =
            cairo_image_surface_get_data(surface_) +
            static_cast<std::ptrdiff_t>(y) * cairo_image_surface_get_stride(surface_);
        std::uint32_t v = reinterpret_cast<const std::uint32_t*>(row)[x];
        return {static_cast<int>(v >> 24), static_cast<int>(v >> 16 & 0xFF),
                static_cast<int>(v >> 8 & 0xFF), static_cast<int>(v & 0xFF)};
    }

private:
    cairo_surface_t* surface_;
    cairo_t* cr_;
    double scale_;
};

/// Walks two images of one size pixel by pixel, handing `visit` each pixel's place and its
/// largest difference in a channel; `visit` returns false to stop the walk.
template <class Visit>
void walkDifferences(cairo_surface_t* a, cairo_surface_t* b, Visit visit) {
    cairo_surface_flush(a);
    cairo_surface_flush(b);
    const int w = cairo_image_surface_get_width(a), h = cairo_image_surface_get_height(a);
    for (int y = 0; y < h; ++y) {
        auto* ra = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(a) +
                                                          y * cairo_image_surface_get_stride(a));
        auto* rb = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(b) +
                                                          y * cairo_image_surface_get_stride(b));
        for (int x = 0; x < w; ++x) {
            int pixel = 0;
            for (int shift = 0; shift < 32; shift += 8)
                pixel = std::max(pixel,
                                 std::abs(int(ra[x] >> shift & 0xFF) - int(rb[x] >> shift & 0xFF)));
            if (!visit(x, y, pixel)) return;
        }
    }
}

/// The first pixel where the two images differ by more than `tolerance` in a channel, as
/// "x,y", or "" when there is none.
inline std::string firstDifference(cairo_surface_t* a, cairo_surface_t* b, int tolerance = 0) {
    std::string found;
    walkDifferences(a, b, [&](int x, int y, int pixel) {
        if (pixel > tolerance) found = std::to_string(x) + "," + std::to_string(y);
        return found.empty();
    });
    return found;
}

/// How far two images of one size are apart: the largest difference in a channel, and how many
/// pixels differ by more than one level.
struct ImageDifference {
    int largest = 0;
    int pixelsBeyondOneLevel = 0;
};

inline ImageDifference imageDifference(cairo_surface_t* a, cairo_surface_t* b) {
    ImageDifference d;
    walkDifferences(a, b, [&](int, int, int pixel) {
        d.largest = std::max(d.largest, pixel);
        if (pixel > 1) ++d.pixelsBeyondOneLevel;
        return true;
    });
    return d;
}

inline std::string picturePath(const std::string& name) {
    return std::string(GLINTORY_TEST_DATA_DIR) + "/pictures/" + name;
}

/// block.svg: 40 × 20, its left half solid (200, 100, 50), its right half transparent.
inline std::shared_ptr<const rt::PictureInfo> blockPicture() {
    return std::make_shared<rt::PictureInfo>(
        rt::PictureInfo{"block", picturePath("block.svg"), 40, 20});
}

inline rt::RenderCommand pictureCommand(std::shared_ptr<const rt::PictureInfo> picture,
                                        const rt::Matrix& world = {},
                                        const rt::ColorTransform& colour = {}, double alpha = 1) {
    rt::RenderCommand cmd;
    cmd.kind = rt::RenderKind::Picture;
    cmd.world = world;
    cmd.colour = colour;
    cmd.alpha = alpha;
    cmd.picture = std::move(picture);
    return cmd;
}

inline rt::RenderCommand shapeCommand(rt::ShapeItem item, const rt::Matrix& world = {},
                                      const rt::ColorTransform& colour = {}, double alpha = 1) {
    rt::RenderCommand cmd;
    cmd.kind = rt::RenderKind::Shape;
    cmd.world = world;
    cmd.colour = colour;
    cmd.alpha = alpha;
    auto geometry = std::make_shared<rt::ShapeGeometry>();
    geometry->items.push_back(std::move(item));
    cmd.shape = geometry;
    return cmd;
}

inline rt::RenderCommand textCommand(rt::TextBlock block, const rt::Matrix& world = {},
                                     const rt::ColorTransform& colour = {}, double alpha = 1) {
    rt::RenderCommand cmd;
    cmd.kind = rt::RenderKind::Text;
    cmd.world = world;
    cmd.colour = colour;
    cmd.alpha = alpha;
    cmd.text = std::make_shared<rt::TextBlock>(std::move(block));
    return cmd;
}

/// The colour transform of a brightness from -1 (black) to 1 (white).
inline rt::ColorTransform brightness(double l) {
    rt::ColorTransform ct;
    double m = l < 0 ? 1 + l : 1 - l, o = l < 0 ? 0 : 255 * l;
    ct.redMultiplier = ct.greenMultiplier = ct.blueMultiplier = m;
    ct.redOffset = ct.greenOffset = ct.blueOffset = o;
    return ct;
}

}  // namespace glintory::platform::testing
