// The keyboard and the game controller on the game's buttons: a focus over what a touch could
// press now, moved by Tab and the arrows, pressed by Enter and Space through the touch's own
// path; the talk moved on; Escape on the top popup's closing button or the scene's back button.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "runtime/key_input.h"
#include "runtime/movie_clip.h"
#include "runtime/shape.h"
#include "runtime/stage.h"

namespace glintory::game {

class MyClickManager;
class SceneController;

/// The buttons are the click manager's records with a press or click handler that a touch
/// reaches: on the stage, shown, and under no popup's backdrop, cover or other view, so the top
/// popup's buttons stand alone while it is open. A key press is a touch at a point where the
/// button takes it: down when the key goes down, up when it comes back, so brightness, sounds
/// and handlers are the touch's. The focus ring shows while the keys are in use and hides when
/// the pointer moves, or when a talk begins (Space and Enter then move the talk on until Tab or
/// an arrow brings the ring back).
class KeyFocus {
public:
    /// The ring is drawn over everything in `layer` (the game's root).
    KeyFocus(rt::Stage& stage, rt::DisplayObjectContainer& layer, MyClickManager& clicks,
             SceneController& scenes);
    ~KeyFocus();
    KeyFocus(const KeyFocus&) = delete;
    KeyFocus& operator=(const KeyFocus&) = delete;

    struct Target {
        rt::DisplayObject* object = nullptr;
        rt::Rect bounds;  ///< on the stage
        rt::Point hit;    ///< a stage point where a touch reaches the object
    };
    /// The buttons the focus moves over now, in reading order (rows from the top, each from the
    /// left); the scene's talk areas are left out.
    std::vector<Target> targets() const;
    /// The scene's talk area while a touch reaches it and it holds no button, if any.
    std::optional<Target> talkArea() const;
    rt::DisplayObject* focused() const { return focused_.lock().get(); }
    bool ringShown() const { return ring_->visible(); }

    /// Offered every key before the focus, the last added first; returning true takes the key.
    using KeyHandler = std::function<bool(const rt::KeyboardEvent&)>;
    using HandlerId = std::uint64_t;
    HandlerId addKeyHandler(KeyHandler handler);
    void removeKeyHandler(HandlerId id);

private:
    enum class Move { Next, Previous, Left, Right, Up, Down };
    void onKeyDown(const rt::KeyboardEvent& e);
    void onKeyUp(const rt::KeyboardEvent& e);
    void move(Move how);
    void activate(rt::Key key);
    void advance(rt::Key key);
    void back(rt::Key key);
    void press(const Target& target, rt::Key key);
    void release();
    void reveal(const std::vector<Target>& all);
    void update();
    /// Keeps the focus on a button that stands, moving it when its button went.
    Target settleFocus();
    void drawRing(const rt::Rect& bounds);
    std::optional<Target> reach(rt::DisplayObject& object) const;
    std::optional<Target> findByName(std::string_view name) const;

    rt::Stage& stage_;
    rt::DisplayObjectContainer& layer_;
    MyClickManager& clicks_;
    SceneController& scenes_;
    std::shared_ptr<rt::Shape> ring_;
    std::weak_ptr<rt::DisplayObject> focused_;
    std::weak_ptr<rt::MovieClip> scene_;  ///< the scene the ring was last placed in
    /// Buttons that had the focus when they went out of reach (under a popup), the latest last:
    /// the focus goes back to them when they stand again.
    std::vector<std::weak_ptr<rt::DisplayObject>> covered_;
    bool keyboard_ = false;   ///< the keys were used since the pointer last moved
    bool talking_ = false;    ///< a talk area is in reach: Space and Enter move the talk on
    bool ringAside_ = false;  ///< the ring stepped aside for a talk
    struct Held {
        rt::Key key;
        rt::Point at;
    };
    std::optional<Held> held_;
    bool synthesizing_ = false;
    std::vector<rt::ListenerId> listeners_;
    rt::Stage::FrameHandlerId frame_ = 0;
    struct Handler {
        HandlerId id;
        std::shared_ptr<KeyHandler> fn;
    };
    std::vector<Handler> handlers_;
    HandlerId nextHandler_ = 1;
};

}  // namespace glintory::game
