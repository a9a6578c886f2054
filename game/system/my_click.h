// One registered touch object: its press state, brightness, keys and the game's handlers.
#pragma once

#include <array>
#include <functional>
#include <memory>

#include "game/system/my_event.h"
#include "runtime/color_transform.h"
#include "runtime/display_object.h"

namespace glintory::game {

/// Listens to the runtime's pointer events on its object and raises the game's events on it.
/// Created and owned by MyClickManager; the object itself is only watched (a record never keeps
/// a display object alive).
class MyClick : public std::enable_shared_from_this<MyClick> {
public:
    using Handler = std::function<void(MyEvent&)>;
    enum class Kind { Down, Click, Move, Out, Over };

    /// A record listening to `obj`'s pointer events.
    static std::shared_ptr<MyClick> create(rt::DisplayObject& obj);
    ~MyClick();
    MyClick(const MyClick&) = delete;
    MyClick& operator=(const MyClick&) = delete;

    std::weak_ptr<rt::DisplayObject> obj;
    int down_flg = 0;
    double meido = 0;
    double defMeido = 0;
    bool clickFlg = true;
    int downEventFlg = 0;
    int key = 0;
    int key_sub = 0;

    /// The registered object, or nullptr once it has been destroyed.
    rt::DisplayObject* object() const { return obj.lock().get(); }

    /// One handler per kind: a new one replaces the old, so registering a handler again leaves
    /// exactly one subscription. An empty handler unregisters the kind.
    void setHandler(Kind kind, Handler handler);
    bool hasHandler(Kind kind) const { return listenerOf(kind) != 0; }

    /// Drops every subscription at once; the record reacts to nothing afterwards.
    void release();

    /// Gives `target` brightness `meido` (MyUtil::meidoChange: -1 black .. 0 unchanged .. 1
    /// white, transparency kept); fully transparent objects (opacity 0, such as invisible touch
    /// areas) are left as they are.
    static void applyMeido(rt::DisplayObject& target, double meido);

private:
    explicit MyClick(rt::DisplayObject& obj) : obj(obj.weak_from_this()) {}
    void listen(rt::DisplayObject& target);
    rt::ListenerId listenerOf(Kind kind) const { return handlerListeners_[static_cast<int>(kind)]; }

    void onPress(const rt::Event& e);
    void onRelease(const rt::Event& e);
    void onLeave(const rt::Event& e);
    void onEnter(const rt::Event& e);
    void onMove(const rt::Event& e);
    bool hasPressOrClick() const { return hasHandler(Kind::Down) || hasHandler(Kind::Click); }
    void raise(const char* type, const rt::Event& pointerEvent);

    std::array<rt::ListenerId, 5> pointerListeners_{};
    std::array<rt::ListenerId, 5> handlerListeners_{};
    bool released_ = false;
};

}  // namespace glintory::game
