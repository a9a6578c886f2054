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
    /// Creates every instance of every layer once, each already placed as its first keyframe
    /// says before a code class's constructor runs; nothing is attached until place().
    Timeline(MovieClip& owner, const Symbol& symbol, AssetLibrary& library);

    /// Gives `object` the name, first placement and touch settings of `def`.
    static void prepare(DisplayObject& object, const InstanceDef& def);

    /// Attaches the instances present on `frame` and detaches the others. A value of an
    /// instance is set when a keyframe or tween changes it, so what code (or the class's own
    /// constructor) set stays until the timeline next changes that value. An instance that
    /// comes back into its span starts over: its values as it was built, its own timeline (and
    /// those of the instances it holds) from frame 1.
    void place(int frame);
    /// Puts every instance back as it was built and starts the clip instances over, for an
    /// owner that starts over itself.
    void restart();
    DisplayObject* instance(std::string_view name) const;

private:
    struct Key {
        int frame;
        Placement pose;
        std::optional<bool> visible;  ///< only when the keyframe itself sets it
        bool tween;
    };
    struct Slot {
        const InstanceDef* def;
        DisplayObjectPtr object;
        std::vector<Key> keys;
        int last;         ///< last frame present
        Placement built;  ///< as made: the first keyframe's placement, then the class's settings
        bool builtVisible = true;
        Placement applied;  ///< the placement the keyframes stood at when last applied
        int appliedKey = 0;
        double appliedT = 0;
        bool entered = false;   ///< has been attached since it was built or last started over
        bool placed = false;    ///< the timeline attached it and has not taken it off
        bool released = false;  ///< code took it away; left alone until its span ends
    };
    void attach(std::size_t slotIndex);
    void apply(Slot& slot, int frame);
    void startOver(Slot& slot);

    MovieClip& owner_;
    std::vector<Slot> slots_;  ///< back to front
};

}  // namespace glintory::rt
