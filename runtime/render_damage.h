// What changed between two frames' command lists: the stage areas whose pixels may differ.
#pragma once

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "runtime/render_list.h"

namespace glintory::rt {

/// Where a command can put pixels, in stage coordinates; empty where it draws nothing.
using CommandBounds = std::function<Rect(const RenderCommand&)>;

struct Damage {
    bool everything = false;  ///< no earlier frame to compare with
    std::vector<Rect> areas;  ///< stage areas to draw again (they may overlap)
    bool empty() const { return !everything && areas.empty(); }
};

/// Compares each frame's commands with the frame before. A command is known by the object that
/// listed it and its kind; one that appears, goes, looks different (placement, colour, opacity,
/// content, the mask it is drawn under) or changes places in the drawing order with another
/// damages where it was and where it is now.
class RenderDamage {
public:
    explicit RenderDamage(CommandBounds bounds) : bounds_(std::move(bounds)) {}

    /// Keeps `next` as the current frame and returns where it differs from the one before.
    Damage update(RenderList next);
    /// The frame given last.
    const RenderList& current() const { return current_; }
    /// The stage bounds of each command of current(), as the bounds function gave them.
    const std::vector<Rect>& currentBounds() const { return currentBounds_; }
    /// The next update damages everything; the current frame is kept, its bounds asked for
    /// again (they may depend on what the bounds function reads, such as a drawing scale).
    void reset();

private:
    struct Listed {
        std::uint64_t key = 0;        ///< owner and kind; 0 for a command nobody owns
        std::uint64_t enclosing = 0;  ///< the key of the innermost masked bracket around it
    };
    static std::vector<Listed> identify(const RenderList& list);

    CommandBounds bounds_;
    bool primed_ = false;
    RenderList current_;
    std::vector<Rect> currentBounds_;
    std::vector<Listed> currentIds_;
    std::unordered_map<std::uint64_t, std::size_t> index_;  ///< key → position in the previous list
};

}  // namespace glintory::rt
