// Game controllers on SDL2.
#include "platform/desktop/sdl_gamepad.h"

#include <SDL.h>

#include <optional>

#include "runtime/log.h"

namespace glintory::platform {

namespace {

// Turns SDL controller events into key presses for one callback. Each poll drains the SDL event
// queue, passes mapped buttons and the left stick through one PadInput shared by the controllers,
// lets it tick, and only then hands the collected presses to the callback. Controllers are opened
// and closed as they come and go. If the subsystem did not start, polling does nothing.
std::optional<rt::Key> keyOf(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            return rt::Key::PadA;
        case SDL_CONTROLLER_BUTTON_B:
            return rt::Key::PadB;
        case SDL_CONTROLLER_BUTTON_X:
            return rt::Key::PadX;
        case SDL_CONTROLLER_BUTTON_Y:
            return rt::Key::PadY;
        case SDL_CONTROLLER_BUTTON_START:
            return rt::Key::PadStart;
        case SDL_CONTROLLER_BUTTON_BACK:
            return rt::Key::PadBack;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return rt::Key::PadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return rt::Key::PadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return rt::Key::PadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return rt::Key::PadRight;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return rt::Key::PadRightShoulder;
        default:
            return std::nullopt;
    }
}

}  // namespace

SdlGamepad::SdlGamepad(Deliver deliver) : deliver_(std::move(deliver)) {
    // The game has no SDL window: controllers are read whichever window has the focus.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    // Ctrl-C and kill stay the main loop's, which end the game with its save written.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        rt::logWarning(std::string("game controllers are unavailable: ") + SDL_GetError());
        return;
    }
    started_ = true;
}

SdlGamepad::~SdlGamepad() {
    // Controllers are closed while the subsystem is still up, as their pointers depend on it. The
    // quit below runs only if the constructor's init succeeded, since SDL counts the two in pairs.
    for (auto& [id, controller] : open_)
        SDL_GameControllerClose(controller);
    if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SdlGamepad::deliver(const std::vector<PadInput::Press>& presses) {
    for (const PadInput::Press& p : presses)
        if (deliver_) deliver_(p.key, p.down);
}

void SdlGamepad::poll(std::int64_t nowMs) {
    if (!started_) return;
    std::vector<PadInput::Press> out;
    SDL_GameControllerUpdate();
    SDL_Event e;
    // The queue holds SDL's other events too (the game has no SDL window): read past them.
    while (SDL_PollEvent(&e) == 1) {
        switch (e.type) {
            case SDL_CONTROLLERDEVICEADDED:
                if (SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which)) {
                    // In an added event, which is a device index, but the removal event carries
                    // the joystick instance id. Keying the map by instance id lets the removal
                    // find its controller.
                    open_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c))] = c;
                    rt::logInfo(std::string("game controller: ") +
                                (SDL_GameControllerName(c) ? SDL_GameControllerName(c) : "?"));
                }
                break;
            case SDL_CONTROLLERDEVICEREMOVED:
                if (auto it = open_.find(e.cdevice.which); it != open_.end()) {
                    SDL_GameControllerClose(it->second);
                    open_.erase(it);
                    input_.releaseAll(out);
                }
                break;
            case SDL_CONTROLLERBUTTONDOWN:
            case SDL_CONTROLLERBUTTONUP:
                // Buttons without a mapping, such as the left shoulder, yield nullopt and are
                // ignored.
                if (auto key = keyOf(e.cbutton.button))
                    input_.button(*key, e.type == SDL_CONTROLLERBUTTONDOWN, nowMs, out);
                break;
            case SDL_CONTROLLERAXISMOTION:
                // An event carries one axis, so the other keeps its last value and both are passed
                // on together. Dividing by 32767 gives 1.0 at full positive and just past -1.0 at
                // -32768.
                if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) stickX_ = e.caxis.value / 32767.0;
                if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) stickY_ = e.caxis.value / 32767.0;
                input_.stick(stickX_, stickY_, nowMs, out);
                break;
            default:
                break;
        }
    }
    // Runs on each poll even without events, because a held button sends no new ones and its
    // repeats depend on the time.
    input_.tick(nowMs, out);
    deliver(out);
}

}  // namespace glintory::platform
