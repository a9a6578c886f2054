// Child placement of a clip's timeline.
#include "runtime/timeline.h"

#include <algorithm>

#include "runtime/asset_library.h"
#include "runtime/log.h"
#include "runtime/movie_clip.h"
#include "runtime/text_field.h"

namespace glintory::rt {

namespace {

/// `before` with what keyframe `k` sets.
Placement carriedOver(Placement before, const Keyframe& k) {
    // A field the keyframe leaves unset keeps the earlier pose's value: after a keyframe with x =
    // 10, one that sets only alpha = 0.5 gives a pose with alpha 0.5 and x still 10.
    before.x = k.x.value_or(before.x), before.y = k.y.value_or(before.y);
    before.scaleX = k.scaleX.value_or(before.scaleX);
    before.scaleY = k.scaleY.value_or(before.scaleY);
    before.rotation = k.rotation.value_or(before.rotation);
    before.alpha = k.alpha.value_or(before.alpha);
    return before;
}

/// The first keyframe's placement: the defaults where it sets nothing.
Placement firstPlacement(const InstanceDef& def) {
    return def.keyframes.empty() ? Placement{} : carriedOver({}, def.keyframes.front());
}

DisplayObjectPtr createInstance(const InstanceDef& def, const Symbol& owner,
                                AssetLibrary& library) {
    DisplayObjectPtr obj;
    switch (def.kind) {
        case InstanceDef::Kind::Symbol:
            // A clip is prepared by its MovieClip base, before its class's constructor body.
            if (library.symbol(def.ref)) return library.createClip(def.ref, &def);
            break;
        case InstanceDef::Kind::Picture:
            if (auto p = library.picture(def.ref)) obj = std::make_shared<Picture>(p);
            break;
        case InstanceDef::Kind::Text: {
            auto tf = std::make_shared<TextField>();
            tf->setDefaultTextFormat(def.text.format);
            tf->setWidth(def.text.width);
            tf->setHeight(def.text.height);
            tf->setMultiline(def.text.multiline);
            tf->setWordWrap(def.text.wordWrap);
            // When a definition carries both, the HTML wins and the plain text is not used.
            if (!def.text.html.empty())
                tf->setHtmlText(def.text.html);
            else
                tf->setText(def.text.text);
            obj = tf;
            break;
        }
        case InstanceDef::Kind::Shape:
            obj = std::make_shared<Shape>(def.shape);
            break;
    }
    // A picture or symbol the library does not know leaves `obj` null. The empty clip keeps a real
    // object in the slot, because the constructor, instance() and place() dereference it without a
    // check.
    if (!obj) {
        logError("symbol \"" + owner.name + "\": cannot create \"" + def.ref +
                 "\" for instance \"" + def.name + "\"; an empty clip stands in");
        obj = std::make_shared<MovieClip>();
    }
    Timeline::prepare(*obj, def);
    return obj;
}

}  // namespace

void Timeline::prepare(DisplayObject& object, const InstanceDef& def) {
    object.setName(def.name);
    object.setPlacement(firstPlacement(def));
    // Visibility and the touch settings are optional: where the definition is silent, the object
    // keeps its own value.
    if (!def.keyframes.empty() && def.keyframes.front().visible)
        object.setVisible(*def.keyframes.front().visible);
    if (def.mouseEnabled) object.setMouseEnabled(*def.mouseEnabled);
    if (def.mouseChildren)
        if (auto* c = dynamic_cast<DisplayObjectContainer*>(&object))
            c->setMouseChildren(*def.mouseChildren);
}

// Slots are filled layer by layer, and their order is the stacking order attach() relies on. Each
// slot points at its InstanceDef inside `symbol`, so the symbol must outlive the timeline and its
// layers must not be changed meanwhile.
Timeline::Timeline(MovieClip& owner, const Symbol& symbol, AssetLibrary& library) : owner_(owner) {
    for (const LayerDef& layer : symbol.layers) {
        for (const InstanceDef& def : layer.instances) {
            Slot slot{
                &def, createInstance(def, symbol, library), {}, std::min(def.to, symbol.frames)};
            Placement pose;
            // Each key stores a complete pose, so apply() never has to look back past the current
            // key. Visibility is not carried along; it stays empty unless this keyframe sets it.
            for (const Keyframe& k : def.keyframes) {
                pose = carriedOver(pose, k);
                slot.keys.push_back({k.frame, pose, k.visible, k.tween});
            }
            // `built` is read back from the object and so includes what a class constructor
            // changed, while `applied` comes from the definition alone. Keeping the two apart lets
            // apply() tell a timeline change from a change made by code.
            slot.built = slot.object->placement();
            slot.builtVisible = slot.object->visible();
            slot.applied = firstPlacement(def);
            slots_.push_back(std::move(slot));
        }
    }
    // Masks need a second pass, since an instance may name a mask that stands in a later slot. The
    // search goes by the defined name, passes over the instance itself and takes the first match.
    for (Slot& slot : slots_) {
        if (slot.def->mask.empty()) continue;
        auto mask = std::find_if(slots_.begin(), slots_.end(), [&](const Slot& s) {
            return &s != &slot && s.def->name == slot.def->mask;
        });
        if (mask == slots_.end())
            logError("symbol \"" + symbol.name + "\": no instance \"" + slot.def->mask +
                     "\" to mask \"" + slot.def->name + "\"");
        else
            slot.object->setMask(mask->object.get());
    }
}

DisplayObject* Timeline::instance(std::string_view name) const {
    // Looks at the object's current name and also finds instances that are not attached on this
    // frame. With duplicate names the backmost slot wins.
    for (auto& s : slots_)
        if (s.object->name() == name) return s.object.get();
    return nullptr;
}

void Timeline::attach(std::size_t slotIndex) {
    // Stand just above the nearest lower slot that is present; code-added children stay above.
    int index = 0;
    // With slot 0 at child index 0, slot 1 absent and a code-added child at index 1, slot 2 goes
    // in at index 1, pushing the code-added child up to 2. If no lower slot is present, the index
    // stays 0.
    for (std::size_t i = slotIndex; i-- > 0;) {
        int at = owner_.childIndex(slots_[i].object.get());
        if (at >= 0) {
            index = at + 1;
            break;
        }
    }
    owner_.addChildAt(slots_[slotIndex].object, index);
}

void Timeline::apply(Slot& slot, int frame) {
    if (slot.keys.empty()) return;
    std::size_t k = 0;
    while (k + 1 < slot.keys.size() && slot.keys[k + 1].frame <= frame)
        ++k;
    const Key& key = slot.keys[k];
    double t = 0;
    Placement pose = key.pose;
    // From key frame 1 with x = 0 to key frame 11 with x = 100, frame 6 gives t = 5 / 10 = 0.5 and
    // x = 50. The last key has nothing to tween towards and holds its pose.
    if (key.tween && k + 1 < slot.keys.size()) {
        const Key& next = slot.keys[k + 1];
        t = double(frame - key.frame) / double(next.frame - key.frame);
        auto mix = [t](double a, double b) { return a + (b - a) * t; };
        pose = {mix(key.pose.x, next.pose.x),
                mix(key.pose.y, next.pose.y),
                mix(key.pose.scaleX, next.pose.scaleX),
                mix(key.pose.scaleY, next.pose.scaleY),
                mix(key.pose.rotation, next.pose.rotation),
                mix(key.pose.alpha, next.pose.alpha)};
    }
    // A new or restarted slot already stands at key 0 and t = 0, so its first key writes nothing
    // and the class constructor's settings survive.
    if (int(k) == slot.appliedKey && t == slot.appliedT) return;
    DisplayObject& o = *slot.object;
    const Placement& was = slot.applied;
    // The comparison is with the timeline's previous pose, not with the object. If code moved the
    // object to x = 300 while the keyframes stay at x = 50, x is left at 300.
    if (pose.x != was.x) o.setX(pose.x);
    if (pose.y != was.y) o.setY(pose.y);
    if (pose.scaleX != was.scaleX) o.setScaleX(pose.scaleX);
    if (pose.scaleY != was.scaleY) o.setScaleY(pose.scaleY);
    if (pose.rotation != was.rotation) o.setRotation(pose.rotation);
    if (pose.alpha != was.alpha) o.setAlpha(pose.alpha);
    if (int(k) != slot.appliedKey && key.visible) o.setVisible(*key.visible);
    slot.applied = pose;
    slot.appliedKey = int(k);
    slot.appliedT = t;
}

// Resetting the applied state together with the object matters: otherwise apply() would compare
// the next pose with a stale one and skip or repeat writes.
void Timeline::startOver(Slot& slot) {
    slot.object->setPlacement(slot.built);
    slot.object->setVisible(slot.builtVisible);
    slot.applied = firstPlacement(*slot.def);
    slot.appliedKey = 0;
    slot.appliedT = 0;
    slot.entered = false;
    if (auto* clip = dynamic_cast<MovieClip*>(slot.object.get())) clip->startOver();
}

void Timeline::restart() {
    for (Slot& slot : slots_) {
        // This also clears `entered`, so the next place() does not start the same instance over a
        // second time.
        startOver(slot);
        slot.released = false;
    }
}

void Timeline::place(int frame) {
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        Slot& slot = slots_[i];
        bool present = frame >= slot.def->from && frame <= slot.last;
        bool attached = slot.object->parent() == &owner_;
        // The timeline attached it, yet it is no longer a child here, so code took it away. It is
        // then skipped until a frame outside its span clears the mark below.
        if (slot.placed && !attached) slot.released = true, slot.placed = false;
        if (present) {
            if (slot.released) continue;
            if (!attached) {
                if (slot.entered) startOver(slot);
                attach(i);
            }
            slot.placed = slot.entered = true;
            apply(slot, frame);
        } else {
            // A child that code attached outside the span has `placed` false and is not removed.
            if (attached && slot.placed) owner_.removeChild(slot.object.get());
            slot.placed = slot.released = false;
        }
    }
}

}  // namespace glintory::rt
