// Symbol definitions: the immutable, shared part of every clip made from the asset library.
#pragma once

#include <climits>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "runtime/shape.h"
#include "runtime/text_format.h"

namespace glintory::rt {

/// Placement of an instance from `frame` on, until its next keyframe. Unset values carry over
/// from the previous keyframe (the first keyframe's unset values are the defaults).
struct Keyframe {
    int frame = 1;
    std::optional<double> x, y, scaleX, scaleY, rotation, alpha;
    std::optional<bool> visible;
    /// Interpolate x, y, scale, rotation and alpha linearly towards the next keyframe.
    bool tween = false;
};

struct TextFieldDef {
    std::string text;  ///< plain text, '\r' between lines
    std::string html;  ///< markup; used instead of `text` when not empty
    TextFormat format;
    double width = 100, height = 30;
    bool multiline = false;
    bool wordWrap = false;
};

struct InstanceDef {
    enum class Kind { Symbol, Picture, Text, Shape };
    Kind kind = Kind::Symbol;
    std::string name;  ///< instance name ("" for anonymous)
    std::string ref;   ///< Symbol: the symbol's name; Picture: the picture's name
    TextFieldDef text;
    ShapeGeometry shape;
    int from = 1;                     ///< first frame on which the instance is present
    int to = INT_MAX;                 ///< last frame (clamped to the symbol's frame count)
    std::vector<Keyframe> keyframes;  ///< sorted by frame; at least one, at `from`
    std::optional<bool> mouseEnabled;
    std::optional<bool> mouseChildren;
    std::string mask;  ///< instance name of the child of the same symbol that masks this one
};

struct LayerDef {
    std::string name;
    std::vector<InstanceDef> instances;  ///< back to front within the layer
};

struct FrameAction {
    enum class Kind {
        Stop,
        Play,
        Hide,
        Show,
        MouseOff,
        MouseOn,
        Goto,
        Cue,
        Move,
        Alpha,
        RemoveSelf
    };
    Kind kind = Kind::Stop;
    int frame = 0;        ///< Goto: target frame (0 when `label` names it)
    std::string label;    ///< Goto: target label; Cue: the cue's name
    std::string child;    ///< Goto: dotted path of the child clip that moves ("": the clip itself)
    bool play = false;    ///< Goto: play on from the target (gotoAndPlay) or hold (gotoAndStop)
    double x = 0, y = 0;  ///< Move
    double alpha = 1;     ///< Alpha
};

struct Symbol {
    std::string name;
    std::string className;   ///< code class attached to the symbol; defaults to `name`
    std::string sourceFile;  ///< for messages
    int frames = 1;
    std::map<std::string, int> labels;
    std::vector<LayerDef> layers;  ///< back to front
    std::map<int, std::vector<FrameAction>> scripts;

    /// Frame number of a label, or 0.
    int frameOf(const std::string& label) const {
        auto it = labels.find(label);
        return it == labels.end() ? 0 : it->second;
    }
    /// The label in force at `frame` (the nearest at or before it), or "".
    std::string labelAt(int frame) const;
};

}  // namespace glintory::rt
