// The settings popup.
#include "game/room/setting_view.h"

#include "game/common/reading_settings_panel.h"
#include "game/lib/sound_master.h"
#include "game/local_push.h"
#include "game/main.h"
#include "game/room/traning_scene.h"
#include "game/shared_object_manager.h"
#include "game/system/ad_manager.h"
#include "game/system/my_click_manager.h"

namespace glintory::game {

namespace {

// Takes a plain display object because `soundButton` and `pushButton` are held as such. The cast
// gives null for a null pointer or an object without frames, and the call then does nothing.
void showFrame(rt::DisplayObject* obj, int frame) {
    if (auto* clip = dynamic_cast<rt::MovieClip*>(obj)) clip->gotoAndStop(frame);
}

/// Where the reading settings' button stands in the panel, between the rows and the close button.
constexpr double kReadingButtonY = 140;

}  // namespace

// Later methods test most of these pointers before use, so a panel may lack some rows. The reading
// panel is built only when there is a `Main` with reading settings and a panel to hold it;
// `showSettingView` checks for it.
SettingView::SettingView(const rt::ClipArgs& args) : MovieClip(args) {
    soundButton = childByPath("panel.soundButton");
    soundIcon = childAs<rt::MovieClip>("panel.soundIcon");
    pushButton = childByPath("panel.pushButton");
    pushTitleText = childByPath("panel.pushTitleText");
    pushIcon = childByPath("panel.pushIcon");
    pushWaku = childAs<rt::MovieClip>("panel.pushWaku");
    reviewButton = childByPath("panel.reviewButton");
    reviewWaku = childAs<rt::MovieClip>("panel.reviewWaku");
    closeButton = childByPath("panel.closeButton");
    auto* panel = childAs<rt::DisplayObjectContainer>("panel");
    if (Main* m = Main::getInstance(); m && m->reading && panel)
        reading = std::make_unique<ReadingSettingsPanel>(*m, *this, *panel, kReadingButtonY);
}

// Defaulted here and not in the header, because destroying the `unique_ptr` needs the full type of
// `ReadingSettingsPanel`, which the header only declares.
SettingView::~SettingView() = default;

// A `Main` must exist by the time this is called; the constructor tests the instance itself and
// does not come through here.
Main& SettingView::main() const {
    return *Main::getInstance();
}

// The handlers keep a reference to the room, so it has to outlive the registered listeners.
void SettingView::_ini(TraningScene& room) {
    _iniWith({[&room] { room.onReviewButton(); }, [&room] { room.onSoundButton(); },
              [&room] { room.onPushButton(); }, [&room] { room.onCloseButton(); }});
}

// A missing button or an empty handler is passed over, so a scene may supply fewer than four.
void SettingView::_iniWith(const Handlers& handlers) {
    MyClickManager& click = *main().myClickManager;
    auto wire = [&click](rt::DisplayObject* button, const std::function<void()>& handler) {
        // The handler is copied into the listener. `_ini` passes a temporary `Handlers`, and a
        // reference to it would dangle once that call ends.
        if (button && handler) click.addEventListener(button, [handler](MyEvent&) { handler(); });
    };
    wire(reviewButton, handlers.onReviewButton);
    wire(soundButton, handlers.onSoundButton);
    wire(pushButton, handlers.onPushButton);
    wire(closeButton, handlers.onCloseButton);
}

// Reads everything afresh, since the other scene's view may have changed the save. The reminder
// row is hidden on iOS and shown when no `localPush` exists; the review row needs an `adManager`
// whose check passes. Each frame clip is switched along with its row so that no empty box remains.
void SettingView::showSettingView() {
    Main& m = main();
    bool ios = m.localPush && m.localPush->system() == LocalPush::System::IOS;
    for (rt::DisplayObject* row : {pushButton, pushTitleText, pushIcon})
        if (row) row->setVisible(!ios);
    showFrame(pushWaku, ios ? 2 : 1);
    bool live = m.adManager && m.adManager->sinsaCheck();
    if (reviewButton) reviewButton->setVisible(live);
    showFrame(reviewWaku, live ? 1 : 2);
    setSoundButtonStatus();
    setPushButtonStatus();
    if (reading) reading->close();
}

// Button and icon are redrawn together from the save, where 1 means muted: frame 2 then, frame 1
// for another value.
void SettingView::setSoundButtonStatus() {
    int frame = main().soManager->getSoundNg() == 1 ? 2 : 1;
    showFrame(soundButton, frame);
    showFrame(soundIcon, frame);
}

void SettingView::setPushButtonStatus() {
    showFrame(pushButton, main().soManager->getPushEnabled() ? 1 : 2);
}

// `on` is the state being switched to: a saved 1 makes it true, writes 0 and brings both volumes
// back. The save is written even without a sound master, and before the redraw, which reads it.
void SettingView::switchSound() {
    Main& m = main();
    SharedObjectManager& so = *m.soManager;
    bool on = so.getSoundNg() == 1;
    so.setSoundNg(on ? 0 : 1);
    if (m.soundMaster) {
        if (on) {
            m.soundMaster->volOnBGM();
            m.soundMaster->volOnSE();
        } else {
            m.soundMaster->volOffBGM();
            m.soundMaster->volOffSE();
        }
    }
    setSoundButtonStatus();
}

// The save must change before the redraw, because `setPushButtonStatus` reads the new state from
// there.
void SettingView::switchPush() {
    SharedObjectManager& so = *main().soManager;
    so.setPushEnabled(!so.getPushEnabled());
    setPushButtonStatus();
}

}  // namespace glintory::game
