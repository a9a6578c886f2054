// The settings popup: sound and reminders on or off, and the way to the store's review page.
#pragma once

#include <functional>
#include <memory>

#include "runtime/movie_clip.h"

namespace glintory::game {

class Main;
class ReadingSettingsPanel;
class TraningScene;

/// The popup clip `settingPop` itself, on the room's popup timeline (frame 19 cues its scene's
/// `finishPopAnimation`). Its `panel` holds `soundButton` and `soundIcon` (frame 1 on, 2 off),
/// `pushButton` (1 on, 2 off), `pushTitleText`, `pushIcon`, `pushWaku` (frame 1 with the
/// reminder row, 2 without), `reviewButton`, `reviewWaku` (1 with the review row, 2 without) and
/// `closeButton`. The room and the job scene each hold one.
class SettingView : public rt::MovieClip {
public:
    /// What the four buttons do in the scene that holds the view.
    struct Handlers {
        std::function<void()> onReviewButton, onSoundButton, onPushButton, onCloseButton;
    };

    explicit SettingView(const rt::ClipArgs& args);
    ~SettingView() override;

    /// Registers the buttons with the room's handlers.
    void _ini(TraningScene& room);
    /// Registers the buttons with a scene's handlers (the job scene's `_iniForStore` uses it).
    void _iniWith(const Handlers& handlers);
    /// Fills the view before it opens: the rows this system and the ads allow, and the saved
    /// states.
    void showSettingView();
    void setSoundButtonStatus();
    void setPushButtonStatus();

    /// The sound button's work, for either scene: music and effects off when they were on, on
    /// otherwise (the save's `soundNg`), and the button redrawn. No click sound.
    void switchSound();
    /// The reminder button's work: reminders off when they were on (unset counts as on), on
    /// otherwise, and the button redrawn. A reminder already scheduled stays.
    void switchPush();

    rt::DisplayObject* soundButton = nullptr;
    rt::MovieClip* soundIcon = nullptr;
    rt::DisplayObject* pushButton = nullptr;
    rt::DisplayObject* pushTitleText = nullptr;
    rt::DisplayObject* pushIcon = nullptr;
    rt::MovieClip* pushWaku = nullptr;
    rt::DisplayObject* reviewButton = nullptr;
    rt::MovieClip* reviewWaku = nullptr;
    rt::DisplayObject* closeButton = nullptr;
    /// The reading settings, opened from their button below the rows.
    std::unique_ptr<ReadingSettingsPanel> reading;

private:
    Main& main() const;
};

}  // namespace glintory::game
