// Child placement of a clip's timeline: which instances are present on a frame, where they stand.
#pragma once

#include <string_view>
#include <vector>

#include "runtime/display_object.h"
#include "runtime/symbol.h"

namespace glintory::rt {

class AssetLibrary;
class MovieClip;

class Timeline {
public:
    /// Creates every instance of every layer once; nothing is attached until place().
    Timeline(MovieClip& owner, const Symbol& symbol, AssetLibrary& library);

    /// Attaches the instances present on `frame`, detaches the others, and applies keyframe
    /// placement where the instance's keyframe (or tween position) differs from what was applied
    /// last, so code that moves a child keeps it there until the timeline next changes it.
    void place(int frame);
    DisplayObject* instance(std::string_view name) const;

private:
    struct Pose {
        double x = 0, y = 0, scaleX = 1, scaleY = 1, rotation = 0, alpha = 1;
    };
    struct Key {
        int frame;
        Pose pose;
        std::optional<bool> visible;  ///< only when the keyframe itself sets it
        bool tween;
    };
    struct Slot {
        const InstanceDef* def;
        DisplayObjectPtr object;
        std::vector<Key> keys;
        int last;  ///< last frame present
        int appliedKey = -1;
        double appliedT = -1;
        bool placed = false;    ///< the timeline attached it and has not taken it off
        bool released = false;  ///< code took it away; left alone until its span ends
    };
    void attach(std::size_t slotIndex);
    void apply(Slot& slot, int frame);

    MovieClip& owner_;
    std::vector<Slot> slots_;  ///< back to front
};

}  // namespace glintory::rt
