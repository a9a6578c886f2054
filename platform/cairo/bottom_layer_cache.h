// The bottom layers of whole drawings kept: the first commands of a list that were the same in
// the last drawing are copied from the pixels they made, when those pixels hide whatever was
// below them.
#pragma once

#include <cairo.h>

#include <cstddef>

#include "platform/cairo/mask_bracket_cache.h"
#include "runtime/render_list.h"

namespace glintory::platform {

class BottomLayerCache {
public:
    explicit BottomLayerCache(std::size_t largestBytes) : largest_(largestBytes) {}
    ~BottomLayerCache();
    BottomLayerCache(const BottomLayerCache&) = delete;
    BottomLayerCache& operator=(const BottomLayerCache&) = delete;

    /// Before a whole drawing of `commands` on `cr` (whose transform is `stage`): paints the
    /// first of them from the pixels kept for them, when they are the ones kept, and returns how
    /// many it painted; the caller draws the rest. A run of first commands that two drawings in
    /// a row share is kept (drawn with `draw`) when its pixels do not depend on what was below,
    /// on a clip of one rectangle of whole pixels and no larger than the budget.
    std::size_t paint(cairo_t* cr, const cairo_matrix_t& stage, const rt::RenderList& commands,
                      const DrawList& draw);

    std::size_t bytes() const;
    /// How many commands the kept pixels stand for (0: none kept).
    std::size_t keptCommands() const { return surface_ ? kept_.size() : 0; }

private:
    bool matchesKept(const cairo_matrix_t& stage, const PixelArea& area,
                     const rt::RenderList& commands) const;
    bool keep(const cairo_matrix_t& stage, const PixelArea& area, const rt::RenderList& commands,
              std::size_t count, const DrawList& draw);
    void drop();

    std::size_t largest_;
    rt::RenderList last_;  ///< the last drawing's commands
    rt::RenderList kept_;  ///< the commands the kept pixels stand for (or were refused for)
    int refusals_ = 0;     ///< drawings to wait before trying to keep again
    cairo_surface_t* surface_ = nullptr;
    cairo_matrix_t stage_{};
    PixelArea area_;
};

}  // namespace glintory::platform
