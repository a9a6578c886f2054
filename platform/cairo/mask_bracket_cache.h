// Masked objects drawn alone and kept composited: a mask bracket is drawn on an image of its own
// over its area on whole device pixels, whatever the clip of the drawing it is part of, and one
// that looks the same as before (every command in it, and the transform onto the device) is
// copied from the pixels it made then.
#pragma once

#include <cairo.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <unordered_map>

#include "runtime/render_list.h"

namespace glintory::platform {

/// Draws a list of commands on a context whose transform is set: the renderer, drawing the
/// brackets nested in it in place.
using DrawList = std::function<void(cairo_t*, const rt::RenderList&)>;

/// A rectangle of whole device pixels.
struct PixelArea {
    int x = 0, y = 0, width = 0, height = 0;
    friend bool operator==(const PixelArea&, const PixelArea&) = default;
};

/// `commands` drawn with `draw` through `stage` on a new image of `area` (placed as the area is
/// on the device), over grey `background` (0 black to 1 white) or, when it is negative, over
/// nothing; nullptr when the image cannot be made. The caller destroys it.
cairo_surface_t* drawnOnImage(const cairo_matrix_t& stage, const PixelArea& area,
                              const rt::RenderList& commands, const DrawList& draw,
                              double background = -1);

/// Paints the bracket `commands[begin..end]` on `cr` (whose transform is `stage`) as drawn with
/// `draw` on an image of its own, so that its pixels do not depend on the clip `cr` has (Cairo
/// smooths the edges of a mask a little differently inside a clip of several rectangles). False
/// when the bracket is cut short or too large for an image: the caller draws it in place.
bool paintBracketAlone(cairo_t* cr, const cairo_matrix_t& stage, const rt::RenderList& commands,
                       std::size_t begin, std::size_t end, const DrawList& draw);

class MaskBracketCache {
public:
    explicit MaskBracketCache(std::size_t budgetBytes) : budget_(budgetBytes) {}
    ~MaskBracketCache();
    MaskBracketCache(const MaskBracketCache&) = delete;
    MaskBracketCache& operator=(const MaskBracketCache&) = delete;

    /// Paints the bracket as paintBracketAlone() does, from the pixels it made when drawn the
    /// same way before: the second drawing keeps them.
    bool paint(cairo_t* cr, const cairo_matrix_t& stage, const rt::RenderList& commands,
               std::size_t begin, std::size_t end, const DrawList& draw);

    /// Brackets kept composited (those seen once are only remembered).
    std::size_t size() const;
    std::size_t bytes() const { return bytes_; }

private:
    struct Entry {
        std::uint64_t hash = 0;
        cairo_matrix_t stage{};
        rt::RenderList commands;  ///< held, so that what they point to is not replaced meanwhile
        cairo_surface_t* surface = nullptr;  ///< nullptr: seen once, not kept yet
        int x = 0;
        int y = 0;
        std::size_t bytes = 0;
    };
    using Entries = std::list<Entry>;

    Entries::iterator find(std::uint64_t hash, const cairo_matrix_t& stage,
                           const rt::RenderList& commands, std::size_t begin, std::size_t end);
    void drop(Entries::iterator it);
    void trim();

    std::size_t budget_;
    std::size_t bytes_ = 0;
    Entries entries_;  ///< most recently used first
    std::unordered_multimap<std::uint64_t, Entries::iterator> index_;
};

}  // namespace glintory::platform
