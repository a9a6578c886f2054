// A game controller through SDL's game-controller API, as a virtual controller SDL makes itself:
// its A button and its stick reach the stage as the pad's keys while the window runs.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "platform/desktop/desktop_platform.h"
#include "runtime/stage.h"

namespace glintory::platform {
namespace {

// run() holds this thread until the host quits, so the controller is driven from a 40 ms timer
// inside the main loop: each beat moves one control, the stage's listeners note the keys in the
// order they come, and the list is compared once the loop has ended.
TEST(WindowGamepad, AVirtualControllersButtonAndStickReachTheStage) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("glintory-pad-" + std::to_string(getpid()));
    DesktopOptions options;
    options.storeDir = dir;
    std::string error;
    auto platform = DesktopPlatform::create(std::move(options), &error);
    ASSERT_NE(platform, nullptr) << error << " (run under xvfb-run)";
    // The result is a device index, which both the open and the detach below take; a negative one
    // means SDL could not make the controller, and the test is skipped rather than failed.
    int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER,
                                           SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
    if (device < 0) GTEST_SKIP() << "no virtual controller: " << SDL_GetError();
    SDL_Joystick* joystick = SDL_JoystickOpen(device);
    ASSERT_NE(joystick, nullptr) << SDL_GetError();

    rt::Stage stage;
    std::vector<std::pair<std::string, bool>> heard;  // key name, down
    for (const char* type : {rt::KeyEvent::DOWN, rt::KeyEvent::UP})
        stage.root().addEventListener(type, [&heard, type](rt::Event& e) {
            auto& k = static_cast<rt::KeyboardEvent&>(e);
            // Repeats are left out, so the list does not depend on how long a key is held.
            if (!k.repeat) heard.emplace_back(rt::keyName(k.press), type == rt::KeyEvent::DOWN);
        });
    GtkHost& host = platform->host();
    Timers& timers = *platform->backends().timers;
    int beat = 0;
    // The timer's callback needs the id that every() returns only after the callback is made, so
    // both share it through this pointer.
    auto id = std::make_shared<TimerId>();
    *id = timers.every(40, [&, id] {
        // Beats count from 0: the button goes down on the fourth call, about 160 ms in, and comes
        // up two beats (80 ms) later.
        switch (beat++) {
            case 3:
                SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, 1);
                break;
            case 5:
                SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, 0);
                break;
            case 7:
                // SDL's vertical axis grows downwards and ends at 32767, so 30000 is about nine
                // tenths of the way down; going back to 0 lets the key go.
                SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTY, 30000);
                break;
            case 9:
                SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTY, 0);
                break;
            case 10:
                SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, 1);
                break;
            case 13:
                SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, 0);
                break;
            case 15:
                // Two beats after the last release, which leaves it time to reach the stage before
                // the loop ends.
                timers.cancel(*id);
                host.quit(0);
                break;
        }
    });
    EXPECT_EQ(platform->run(stage), 0);
    // The handle is closed before its device is detached.
    SDL_JoystickClose(joystick);
    SDL_JoystickDetachVirtual(device);
    platform.reset();
    fs::remove_all(dir);
    EXPECT_EQ(heard, (std::vector<std::pair<std::string, bool>>{{"PadA", true},
                                                                {"PadA", false},
                                                                {"PadDown", true},
                                                                {"PadDown", false},
                                                                {"PadRightShoulder", true},
                                                                {"PadRightShoulder", false}}));
}

}  // namespace
}  // namespace glintory::platform
