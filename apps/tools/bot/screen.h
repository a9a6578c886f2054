// What the bot sees of the stage, read from the display list the way a player reads the screen:
// the scene on show, its visible objects by name with their bounds, the texts on show, and
// whether a tap at a point would reach an object or whatever lies in front of it.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/stage.h"

namespace glintory::bot {

/// A visible object of the screen.
struct Seen {
    std::string path;  ///< the instance names from the scene down, joined by "."
    rt::Rect bounds;   ///< on the stage
    rt::Point tap;     ///< a stage point whose tap reaches the object (when `touchable`)
    bool touchable = false;
};

class Screen {
public:
    /// Reads the stage as it stands now; valid until the next frame runs.
    explicit Screen(rt::Stage& stage);

    /// The class of the frontmost scene ("" when none), and whether the loading cover hides it.
    const std::string& scene() const { return scene_; }
    bool covered() const { return covered_; }
    /// A clip in front of the scene that is not the cover (an ad over everything), by class.
    const std::string& overlay() const { return overlay_; }

    /// The frontmost visible object whose path is `name` or ends with "." + `name`, with a point
    /// on it that a tap reaches when there is one; nullopt when nothing of that name is visible.
    std::optional<Seen> find(std::string_view name) const;
    /// The same, only when a tap can reach it; with `within`, only among the objects inside the
    /// one of that name (a name anywhere on the path).
    std::optional<Seen> touchable(std::string_view name, std::string_view within = {}) const;
    bool shown(std::string_view name) const { return find(name).has_value(); }
    /// Whether a tap at `p` reaches an object of that instance name (or one inside it).
    bool reaches(rt::Point p, std::string_view name) const;
    /// The plain text of the frontmost visible text field of that name ("" when none).
    std::string text(std::string_view name, std::string_view within = {}) const;
    /// The frame of the frontmost visible clip of that name (0 when none).
    int frame(std::string_view name) const;
    /// Every visible named object, back to front, with its touchability (for dumps).
    std::vector<Seen> everything() const;
    /// Every visible named object a line, with its bounds, "T" when a tap reaches it, and the
    /// text of a text field.
    void dump(std::ostream& out) const;
    /// The visible named objects one by one, back to front.
    std::size_t count() const { return entries_.size(); }
    Seen at(std::size_t index) const { return describe(entries_.at(index)); }

private:
    struct Entry {
        rt::DisplayObject* object;
        std::string path;
        mutable std::optional<Seen> seen;  ///< described once a look
    };
    void walk(rt::DisplayObject& o, const std::string& path);
    void walkChildren(rt::DisplayObject& o, const std::string& path);
    const Entry* lookup(std::string_view name) const;
    Seen describe(const Entry& e) const;
    Seen describeAnew(const Entry& e) const;

    rt::Stage& stage_;
    std::string scene_;
    std::string overlay_;
    bool covered_ = false;
    std::vector<Entry> entries_;  ///< back to front
};

}  // namespace glintory::bot
