// The scene interface: what the scene controller calls on every screen of the game.
#pragma once

namespace glintory::game {

/// Every scene is a clip of the asset library whose code class also implements this interface;
/// the scene controller creates it by class name without arguments (the class reaches the root
/// through Main::getInstance()).
class IFScene {
public:
    virtual ~IFScene() = default;
    /// Once, when the scene has been created behind the cover and the frame-rate gate opened:
    /// subscribe the per-frame loop, register buttons, start ads and music.
    virtual void _start() = 0;
    /// When a change away from the scene is requested, before the cover closes: unsubscribe,
    /// release buttons, stop ads and music.
    virtual void _remove() = 0;
    /// When the scene is discarded behind the closed cover, just before it leaves the display.
    virtual void _delete() = 0;
    /// Another scene is stacked on top: pause; the scene stays alive off the display.
    virtual void _taiki() = 0;
    /// Instead of _start, when the scene becomes current again after the one above returned.
    virtual void _fukki() = 0;
    /// The app is suspended while this scene runs.
    virtual void _chudan() = 0;
    /// The app is resumed and this scene is still the one that was suspended.
    virtual void _active() = 0;
};

}  // namespace glintory::game
