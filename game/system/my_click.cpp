// A touch record: press, release, leave, enter and move on its object.
#include "game/system/my_click.h"

#include "game/common/my_util.h"

namespace glintory::game {

namespace {

// Turns the pointer events of one display object into MyEvents raised on that same object.
// listen() subscribes the reactions to the pointer, setHandler() subscribes the game's function to
// a MyEvent type, and raise() joins the two by dispatching through the object. down_flg links the
// reactions: a press sets it, a release or leave clears it, and moves count only while it is 1.
// release() ends both sets of subscriptions for good.
const char* eventTypeOf(MyClick::Kind kind) {
    switch (kind) {
        case MyClick::Kind::Down:
            return MyEvent::MY_DOWN;
        case MyClick::Kind::Click:
            return MyEvent::MY_CLICK;
        case MyClick::Kind::Move:
            return MyEvent::MY_MOVE;
        case MyClick::Kind::Out:
            return MyEvent::MY_OUT;
        case MyClick::Kind::Over:
            return MyEvent::MY_OVER;
    }
    return "";
}

}  // namespace

std::shared_ptr<MyClick> MyClick::create(rt::DisplayObject& obj) {
    std::shared_ptr<MyClick> record(new MyClick(obj));
    // Listening starts only once the shared_ptr owns the record, because weak_from_this() would
    // still be empty inside the constructor.
    record->listen(obj);
    return record;
}

MyClick::~MyClick() {
    release();
}

void MyClick::listen(rt::DisplayObject& target) {
    // A handler may delete this record (a scene change releases all buttons); the record stays
    // alive until the reaction that called the handler has returned.
    std::weak_ptr<MyClick> self = weak_from_this();
    // The listener holds the record weakly, so a subscription never keeps it alive; the released_
    // test silences reactions still due after release().
    auto on = [self](void (MyClick::*react)(const rt::Event&)) {
        return [self, react](rt::Event& e) {
            if (auto keep = self.lock(); keep && !keep->released_) ((*keep).*react)(e);
        };
    };
    pointerListeners_ = {
        target.addEventListener(rt::PointerEvent::DOWN, on(&MyClick::onPress)),
        target.addEventListener(rt::PointerEvent::UP, on(&MyClick::onRelease)),
        target.addEventListener(rt::PointerEvent::OUT, on(&MyClick::onLeave)),
        target.addEventListener(rt::PointerEvent::OVER, on(&MyClick::onEnter)),
        target.addEventListener(rt::PointerEvent::MOVE, on(&MyClick::onMove)),
    };
}

void MyClick::setHandler(Kind kind, Handler handler) {
    auto target = obj.lock();
    if (!target || released_) return;
    // An id of 0 means no handler, which hasHandler() relies on, so the slot is cleared before an
    // empty handler returns.
    rt::ListenerId& id = handlerListeners_[static_cast<int>(kind)];
    if (id) target->removeEventListener(id);
    id = 0;
    if (!handler) return;
    id = target->addEventListener(eventTypeOf(kind), [handler = std::move(handler)](rt::Event& e) {
        if (auto* my = dynamic_cast<MyEvent*>(&e)) handler(*my);
    });
}

void MyClick::release() {
    if (released_) return;
    released_ = true;
    if (auto target = obj.lock()) {
        for (rt::ListenerId id : pointerListeners_)
            target->removeEventListener(id);
        for (rt::ListenerId id : handlerListeners_)
            if (id) target->removeEventListener(id);
    }
    pointerListeners_ = {};
    handlerListeners_ = {};
}

void MyClick::applyMeido(rt::DisplayObject& target, double meido) {
    if (target.alpha() == 0) return;
    MyUtil::meidoChange(target, meido);
}

void MyClick::onPress(const rt::Event& e) {
    // A press ignored here leaves down_flg at 0, so the release or leave that follows does nothing
    // either.
    if (!clickFlg) return;
    auto target = obj.lock();
    if (!target) return;
    down_flg = 1;
    applyMeido(*target, meido);
    if (downEventFlg == 1 && hasHandler(Kind::Down)) raise(MyEvent::MY_DOWN, e);
}

void MyClick::onRelease(const rt::Event& e) {
    if (down_flg == 0) return;
    down_flg = 0;
    if (!hasPressOrClick()) return;
    // The resting brightness returns before the click is raised, so a brightness set by the
    // handler is not overwritten. If clickFlg was turned off during the press, the brightness
    // still returns but no click follows.
    if (auto target = obj.lock()) applyMeido(*target, defMeido);
    if (hasHandler(Kind::Click) && clickFlg) raise(MyEvent::MY_CLICK, e);
}

void MyClick::onLeave(const rt::Event& e) {
    if (down_flg == 0) return;
    // Leaving cancels the press: letting go afterwards finds down_flg at 0 and raises no click.
    down_flg = 0;
    if (!hasPressOrClick()) return;
    if (auto target = obj.lock()) applyMeido(*target, defMeido);
    if (hasHandler(Kind::Out)) raise(MyEvent::MY_OUT, e);
}

void MyClick::onEnter(const rt::Event& e) {
    if (hasHandler(Kind::Over)) raise(MyEvent::MY_OVER, e);
}

void MyClick::onMove(const rt::Event& e) {
    if (down_flg == 1 && hasHandler(Kind::Move)) raise(MyEvent::MY_MOVE, e);
}

void MyClick::raise(const char* type, const rt::Event& pointerEvent) {
    // The locked pointer keeps the object alive until its handlers have returned.
    auto target = obj.lock();
    if (!target) return;
    MyEvent event(type, pointerEvent.stagePoint, target->globalToLocal(pointerEvent.stagePoint));
    target->dispatchEvent(event);
}

}  // namespace glintory::game
