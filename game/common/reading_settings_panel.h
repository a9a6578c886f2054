// The reading settings' rows: text speed, the auto-advance pause, skipping unseen lines and read
// aloud, on a panel the settings popup opens over itself.
#pragma once

#include <memory>

namespace glintory::rt {
class DisplayObjectContainer;
class MovieClip;
class TextField;
}  // namespace glintory::rt

namespace glintory::game {

class Main;

/// Puts the "阅读设置" button at `entryAt` in `popup`'s panel and the panel of rows over the
/// popup (hidden until the button is tapped). Each tap on a row takes and keeps the new value at
/// once; read aloud says "不可用" and stays off when no speech service answers.
class ReadingSettingsPanel {
public:
    ReadingSettingsPanel(Main& main, rt::DisplayObjectContainer& popup,
                         rt::DisplayObjectContainer& popupPanel, double entryY);
    ~ReadingSettingsPanel();
    ReadingSettingsPanel(const ReadingSettingsPanel&) = delete;
    ReadingSettingsPanel& operator=(const ReadingSettingsPanel&) = delete;

    void open();
    void close();
    bool isOpen() const;
    /// Shows the values as they are kept.
    void refresh();

    rt::MovieClip* entryButton() const { return entry_.get(); }
    rt::MovieClip* panel() const { return panel_.get(); }

private:
    void wire(const char* name, void (ReadingSettingsPanel::*onTap)());
    void nextSpeed();
    void nextPause();
    void switchSkipUnseen();
    void switchReadAloud();

    Main& main_;
    std::shared_ptr<rt::MovieClip> entry_;
    std::shared_ptr<rt::MovieClip> panel_;
};

}  // namespace glintory::game
