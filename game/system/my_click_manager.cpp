// The click manager: records found by object identity, in order of creation.
#include "game/system/my_click_manager.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "runtime/container.h"
#include "runtime/stage.h"

namespace glintory::game {

// Keeps the touch records of the game's objects in myClickArr and looks them up by object address.
// Handler and key registration goes through findOrCreate(), which makes a record when none exists;
// the brightness and clickFlg setters use find() and do nothing for an unregistered object, so
// they must come after a registration. Records leave the list by object, by scene, or once their
// object is destroyed.
MyClickManager::MyClickManager(double commonDownMeido) : commonDownMeido(commonDownMeido) {
}

MyClickManager::~MyClickManager() {
    // A reaction still running may hold a record beyond this list, so each is released explicitly
    // instead of relying on its destructor.
    for (auto& record : myClickArr)
        record->release();
}

MyClick* MyClickManager::find(const rt::DisplayObject* obj) const {
    // A record whose object is destroyed also yields nullptr, so without this check a null
    // argument would match it.
    if (!obj) return nullptr;
    for (auto& record : myClickArr)
        if (record->object() == obj) return record.get();
    return nullptr;
}

MyClick& MyClickManager::findOrCreate(rt::DisplayObject* obj, const char* operation) {
    if (!obj)
        throw std::invalid_argument(std::string("MyClickManager::") + operation + ": no object");
    if (MyClick* record = find(obj)) return *record;
    // Dead records are swept only when a new one is needed. The returned reference survives growth
    // of the vector, since the records themselves live on the heap.
    forgetDestroyed();
    myClickArr.push_back(MyClick::create(*obj));
    return *myClickArr.back();
}

void MyClickManager::forgetDestroyed() {
    std::erase_if(myClickArr, [](const std::shared_ptr<MyClick>& r) { return r->obj.expired(); });
}

void MyClickManager::addEventListener(rt::DisplayObject* obj, Handler func1) {
    MyClick& record = findOrCreate(obj, "addEventListener");
    // Replaces the press and click set-up only; keys, resting brightness and the move, out and
    // over handlers stay.
    record.meido = commonDownMeido;
    record.downEventFlg = 0;
    record.setHandler(MyClick::Kind::Down, nullptr);
    record.setHandler(MyClick::Kind::Click, std::move(func1));
}

void MyClickManager::addEventListenerDown(rt::DisplayObject* obj, Handler func1) {
    MyClick& record = findOrCreate(obj, "addEventListenerDown");
    record.meido = commonDownMeido;
    record.downEventFlg = 1;
    record.setHandler(MyClick::Kind::Click, nullptr);
    record.setHandler(MyClick::Kind::Down, std::move(func1));
}

void MyClickManager::addEventListenerDownUp(rt::DisplayObject* obj, Handler func1, Handler func2) {
    MyClick& record = findOrCreate(obj, "addEventListenerDownUp");
    record.meido = commonDownMeido;
    record.downEventFlg = 1;
    record.setHandler(MyClick::Kind::Down, std::move(func1));
    record.setHandler(MyClick::Kind::Click, std::move(func2));
}

void MyClickManager::addEventListenerMove(rt::DisplayObject* obj, Handler func1) {
    findOrCreate(obj, "addEventListenerMove").setHandler(MyClick::Kind::Move, std::move(func1));
}

void MyClickManager::addEventListenerOut(rt::DisplayObject* obj, Handler func1) {
    // MyClick raises this event only if the object also has a press or click handler.
    findOrCreate(obj, "addEventListenerOut").setHandler(MyClick::Kind::Out, std::move(func1));
}

void MyClickManager::addEventListenerOver(rt::DisplayObject* obj, Handler func1) {
    findOrCreate(obj, "addEventListenerOver").setHandler(MyClick::Kind::Over, std::move(func1));
}

void MyClickManager::setKey(rt::DisplayObject* obj, int key) {
    // Creates a record if needed, so a key may be set before any handler; hitCheck() is true from
    // then on.
    findOrCreate(obj, "setKey").key = key;
}

void MyClickManager::setKeySUB(rt::DisplayObject* obj, int key) {
    findOrCreate(obj, "setKeySUB").key_sub = key;
}

int MyClickManager::getKey(const rt::Event& event) const {
    const MyClick* record = find(event.target);
    // 0 is also the initial key, so it does not tell a missing record from an unset key.
    return record ? record->key : 0;
}

int MyClickManager::getKeySUB(const rt::Event& event) const {
    const MyClick* record = find(event.target);
    return record ? record->key_sub : 0;
}

void MyClickManager::setDefaultMeido(rt::DisplayObject* obj, double meido) {
    if (MyClick* record = find(obj)) {
        record->defMeido = meido;
        MyClick::applyMeido(*obj, meido);
    }
}

void MyClickManager::setDownMeido(rt::DisplayObject* obj, double meido) {
    // Counts from the next press. A later click or press registration sets it back to
    // commonDownMeido, so call this after registering.
    if (MyClick* record = find(obj)) record->meido = meido;
}

void MyClickManager::setClickFlg(rt::DisplayObject* obj, bool clickFlg) {
    if (MyClick* record = find(obj)) record->clickFlg = clickFlg;
}

std::optional<bool> MyClickManager::getClickFlg(rt::DisplayObject* obj) const {
    if (const MyClick* record = find(obj)) return record->clickFlg;
    return std::nullopt;
}

bool MyClickManager::is_down(rt::DisplayObject* obj) const {
    const MyClick* record = find(obj);
    // A null object has no record and ends here, before obj is used.
    if (!record || record->down_flg != 1) return false;
    rt::Stage* stage = obj->stage();
    return stage && obj->hitTestPoint(stage->pointerPosition(), true);
}

void MyClickManager::removeEventListener(rt::DisplayObject* obj) {
    MyClick* record = find(obj);
    if (!record) return;
    // Releasing first drops the subscriptions at once, even if a running handler still holds the
    // record.
    record->release();
    std::erase_if(myClickArr,
                  [record](const std::shared_ptr<MyClick>& r) { return r.get() == record; });
}

void MyClickManager::removeEventListenerAll(rt::DisplayObject* scene) {
    if (!scene) return;
    std::erase_if(myClickArr, [scene](const std::shared_ptr<MyClick>& record) {
        rt::DisplayObject* obj = record->object();
        bool inScene = false;
        // Climbs the parents until one is the scene: for a button in a panel in the scene, the
        // second round matches. The scene's own record stays, and records of destroyed objects go
        // too.
        for (const rt::DisplayObject* o = obj; o && !inScene; o = o->parent())
            inScene = o->parent() == scene;
        if (inScene || !obj) record->release();
        return inScene || !obj;
    });
}

}  // namespace glintory::game
