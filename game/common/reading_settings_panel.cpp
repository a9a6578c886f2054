// The reading settings' rows.
#include "game/common/reading_settings_panel.h"

#include "game/common/reading_comforts.h"
#include "game/lib/sound_master.h"
#include "game/main.h"
#include "game/system/my_click_manager.h"
#include "runtime/log.h"
#include "runtime/text_field.h"

namespace glintory::game {

namespace {

// Puts an entry button on the popup's panel and a hidden settings panel on the popup, and steps
// the settings as its buttons are tapped. A tap copies the current settings, alters one field,
// passes the copy to the root's reading comforts and redraws from what they then hold. The panel
// keeps no settings of its own. The tap handlers hold a pointer to this object, so the destructor
// has to unregister them.
void showFrame(rt::DisplayObject* obj, int frame) {
    if (auto* clip = dynamic_cast<rt::MovieClip*>(obj)) clip->gotoAndStop(frame);
}

}  // namespace

// The click manager must exist by now, as it is used unchecked once the parts are made.
ReadingSettingsPanel::ReadingSettingsPanel(Main& main, rt::DisplayObjectContainer& popup,
                                           rt::DisplayObjectContainer& popupPanel, double entryY)
    : main_(main) {
    entry_ = main_.library().createClip("ReadingEntryButton");
    panel_ = main_.library().createClip("ReadingSettingsPanel");
    if (!entry_ || !panel_ || !main_.reading) {
        rt::logError("ReadingSettingsPanel: no reading settings in the library or the root");
        // Both are cleared together, so a test of panel_ alone tells the other methods whether
        // anything was built. Nothing is registered in that case, so the tap handlers can use the
        // reading comforts unchecked.
        entry_ = panel_ = nullptr;
        return;
    }
    entry_->setName("readingButton");
    entry_->setPosition(-110, entryY - 22);
    popupPanel.addChild(entry_);
    panel_->setName("readingPanel");
    // Stays hidden until open() has filled in the labels.
    panel_->setVisible(false);
    popup.addChild(panel_);
    MyClickManager& clicks = *main_.myClickManager;
    clicks.addEventListener(entry_.get(), [this](MyEvent&) { open(); });
    wire("speedButton", &ReadingSettingsPanel::nextSpeed);
    wire("pauseButton", &ReadingSettingsPanel::nextPause);
    wire("skipUnseenButton", &ReadingSettingsPanel::switchSkipUnseen);
    wire("readAloudButton", &ReadingSettingsPanel::switchReadAloud);
    wire("closeButton", &ReadingSettingsPanel::close);
}

ReadingSettingsPanel::~ReadingSettingsPanel() {
    if (!panel_) return;
    MyClickManager& clicks = *main_.myClickManager;
    // Handlers go first, while the buttons can still be found by name. The names must match those
    // wired in the constructor; a button added there belongs in this list too.
    clicks.removeEventListener(entry_.get());
    for (const char* name :
         {"speedButton", "pauseButton", "skipUnseenButton", "readAloudButton", "closeButton"})
        if (rt::DisplayObject* button = panel_->getChildByName(name))
            clicks.removeEventListener(button);
    // The parents share ownership of the parts, so dropping the pointers here would leave both on
    // display.
    for (auto& part : {entry_, panel_})
        if (auto* parent = part->parent()) parent->removeChild(part.get());
}

// A button missing from the layout is logged and skipped, and the remaining ones still work. The
// click sound comes before the action for all the buttons wired here.
void ReadingSettingsPanel::wire(const char* name, void (ReadingSettingsPanel::*onTap)()) {
    rt::DisplayObject* button = panel_->getChildByName(name);
    if (!button) {
        rt::logError(std::string("ReadingSettingsPanel: no ") + name);
        return;
    }
    main_.myClickManager->addEventListener(button, [this, onTap](MyEvent&) {
        if (main_.soundMaster) main_.soundMaster->playSE("click");
        (this->*onTap)();
    });
}

void ReadingSettingsPanel::open() {
    if (!panel_) return;
    if (main_.soundMaster) main_.soundMaster->playSE("click");
    // Redrawn before it is shown, because the settings or the speech service may have changed
    // while the panel was closed.
    refresh();
    panel_->setVisible(true);
}

void ReadingSettingsPanel::close() {
    if (panel_) panel_->setVisible(false);
}

bool ReadingSettingsPanel::isOpen() const {
    return panel_ && panel_->visible();
}

// Reads the stored settings each time, so it shows what was accepted, not what was asked for.
// Missing labels and buttons are passed over.
void ReadingSettingsPanel::refresh() {
    if (!panel_) return;
    const ReadingSettings& s = main_.reading->settings();
    if (auto* label = panel_->childAs<rt::TextField>("speedButton.label"))
        label->setText(std::string(ReadingSettings::textSpeedName(s.textSpeed)));
    if (auto* label = panel_->childAs<rt::TextField>("pauseButton.label"))
        label->setText(std::string(ReadingSettings::autoPauseName(s.autoPause)));
    // The switch clips show on at frame 1 and off at frame 2.
    showFrame(panel_->getChildByName("skipUnseenButton"), s.skipUnseen ? 1 : 2);
    bool voice = main_.reading->speechAvailable();
    rt::DisplayObject* aloud = panel_->getChildByName("readAloudButton");
    // Without a voice the button gives way to the note, so a switch that would be refused cannot
    // be tapped.
    if (aloud) aloud->setVisible(voice);
    showFrame(aloud, s.readAloud ? 1 : 2);
    if (rt::DisplayObject* note = panel_->getChildByName("readAloudNote")) note->setVisible(!voice);
}

void ReadingSettingsPanel::nextSpeed() {
    ReadingSettings s = main_.reading->settings();
    // Steps through 1..6 and wraps: 3 % 6 + 1 = 4, and 6 % 6 + 1 = 1.
    s.textSpeed = s.textSpeed % ReadingSettings::kTextSpeeds + 1;
    main_.reading->change(s);
    refresh();
}

void ReadingSettingsPanel::nextPause() {
    ReadingSettings s = main_.reading->settings();
    // The same step over five levels: 5 % 5 + 1 returns to 1.
    s.autoPause = s.autoPause % ReadingSettings::kAutoPauses + 1;
    main_.reading->change(s);
    refresh();
}

void ReadingSettingsPanel::switchSkipUnseen() {
    ReadingSettings s = main_.reading->settings();
    s.skipUnseen = !s.skipUnseen;
    main_.reading->change(s);
    refresh();
}

void ReadingSettingsPanel::switchReadAloud() {
    ReadingSettings s = main_.reading->settings();
    s.readAloud = !s.readAloud;
    // May be refused if the voice has gone since the last redraw; the refresh then shows the
    // switch as off.
    main_.reading->change(s);
    refresh();
}

}  // namespace glintory::game
