// Every button and touch area of the game: registration, keys, brightness and release by scene.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "game/system/my_click.h"

namespace glintory::game {

/// Turns pointer events on registered display objects into the game's events ("MY_DOWN",
/// "MY_CLICK", "MY_MOVE", "MY_OUT", "MY_OVER"), with brightness feedback while pressed.
///
/// An object has at most one record. Each kind of handler is held once per object: registering
/// a kind again replaces the earlier handler, so registering the same handler twice still calls
/// it once per event.
class MyClickManager {
public:
    using Handler = MyClick::Handler;

    /// `commonDownMeido`: the pressed brightness of every click and press registration.
    explicit MyClickManager(double commonDownMeido);
    ~MyClickManager();
    MyClickManager(const MyClickManager&) = delete;
    MyClickManager& operator=(const MyClickManager&) = delete;

    double commonDownMeido;
    /// The records in order of creation.
    std::vector<std::shared_ptr<MyClick>> myClickArr;

    /// Click handler; the object raises clicks and no press events afterwards.
    void addEventListener(rt::DisplayObject* obj, Handler func1);
    /// Press handler; the object raises press events and no clicks afterwards.
    void addEventListenerDown(rt::DisplayObject* obj, Handler func1);
    /// Press handler `func1` and click handler `func2`.
    void addEventListenerDownUp(rt::DisplayObject* obj, Handler func1, Handler func2);
    /// Move-while-pressed handler; the pressed brightness stays as it is.
    void addEventListenerMove(rt::DisplayObject* obj, Handler func1);
    /// Leave-while-pressed handler.
    void addEventListenerOut(rt::DisplayObject* obj, Handler func1);
    /// Enter handler.
    void addEventListenerOver(rt::DisplayObject* obj, Handler func1);

    void setKey(rt::DisplayObject* obj, int key);
    void setKeySUB(rt::DisplayObject* obj, int key);
    /// The integer attached to the object that raised `event` (its target); 0 without a record.
    int getKey(const rt::Event& event) const;
    int getKeySUB(const rt::Event& event) const;

    /// Sets the resting brightness and applies it at once.
    void setDefaultMeido(rt::DisplayObject* obj, double meido);
    void setDownMeido(rt::DisplayObject* obj, double meido);
    /// While false, presses are ignored entirely.
    void setClickFlg(rt::DisplayObject* obj, bool clickFlg);
    /// Nothing when the object has no record.
    std::optional<bool> getClickFlg(rt::DisplayObject* obj) const;
    /// A press is in progress and the stage's pointer lies on the object's visible shape.
    bool is_down(rt::DisplayObject* obj) const;
    /// The object has a record.
    bool hitCheck(rt::DisplayObject* obj) const { return find(obj) != nullptr; }

    /// Deletes the object's record and all its subscriptions.
    void removeEventListener(rt::DisplayObject* obj);
    /// Deletes the record of every object inside `scene` at any depth (not the scene's own).
    void removeEventListenerAll(rt::DisplayObject* scene);

private:
    MyClick* find(const rt::DisplayObject* obj) const;
    MyClick& findOrCreate(rt::DisplayObject* obj, const char* operation);
    /// Drops records whose object no longer exists.
    void forgetDestroyed();
};

}  // namespace glintory::game
