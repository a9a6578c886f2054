// The runtime's own sample scene.
#include "apps/glintory/sample_scene.h"

#include "game/common/my_util.h"
#include "runtime/event.h"
#include "runtime/text_field.h"

namespace glintory::app {

// Wires the child named "sampleButton" so that a press darkens it and a release on it counts a
// click and rewrites the talk text. The three handlers share pressed_, so DOWN has to come before
// an UP that counts. Without such a child nothing is wired and clicks() stays 0.
RuntimeSample::RuntimeSample(const rt::ClipArgs& args) : MovieClip(args) {
    rt::DisplayObject* button = getChildByName("sampleButton");
    if (!button) return;
    button->addEventListener(rt::PointerEvent::DOWN, [this, button](rt::Event&) {
        pressed_ = true;
        setBrightness(*button, -0.3);
    });
    button->addEventListener(rt::PointerEvent::OUT, [this, button](rt::Event&) {
        pressed_ = false;
        setBrightness(*button, 0);
    });
    button->addEventListener(rt::PointerEvent::UP, [this, button](rt::Event&) {
        // OUT clears pressed_, so a press dragged off the button and released there or back on it
        // is no click.
        if (!pressed_) return;
        pressed_ = false;
        setBrightness(*button, 0);
        ++clicks_;
        if (auto* text = dynamic_cast<rt::TextField*>(getChildByName("talkText")))
            text->setHtmlText("<FONT COLOR=\"#FF3300\">小春</FONT>：谢、谢谢你\r（按了 " +
                              std::to_string(clicks_) + " 次）");
    });
}

void RuntimeSample::setBrightness(rt::DisplayObject& o, double l) { game::MyUtil::meidoChange(o, l); }

}  // namespace glintory::app
