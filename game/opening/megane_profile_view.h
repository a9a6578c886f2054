// The profile popup of one pair of glasses: her name, her picture, her secret and her profile,
// with the buttons that decide on her or close the popup. The opening and the glasses change
// scene both show it.
#pragma once

#include <functional>

#include "runtime/movie_clip.h"
#include "runtime/text_field.h"

namespace glintory::game {

class OPScene;

/// The view inside the popup clip `meganeProfilePop`. Its clips `charaName`, `charaImage`,
/// `charaSecret` and `girlImage` hold one frame per girl (1..4).
class MeganeProfileView : public rt::MovieClip {
public:
    explicit MeganeProfileView(const rt::ClipArgs& args);

    /// What the buttons call in the scene that shows the popup.
    struct Handlers {
        std::function<void()> decide;
        std::function<void()> close;
    };
    /// Registers the decide button (key 1) and the close button with the click manager.
    void connect(Handlers handlers);
    /// In the opening: its decide and close handlers.
    void _ini(OPScene& opScene);

    /// Shows girl `charaNo` (1..4): her name, her picture in glasses form with her secret, or in
    /// human form alone (`isHuman`), and her profile with its first "@" as a line break.
    void showMeganeProfielview(int charaNo, bool isHuman);

    rt::MovieClip* closeButton = nullptr;
    rt::MovieClip* desideButton = nullptr;
    rt::MovieClip* charaName = nullptr;
    rt::MovieClip* charaImage = nullptr;
    rt::MovieClip* charaSecret = nullptr;
    rt::MovieClip* girlImage = nullptr;
    rt::TextField* detailText = nullptr;
};

}  // namespace glintory::game
