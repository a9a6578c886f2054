// The root's routines for the application events: display set-up at start, suspend, resume
// (restarting at the title after a long absence) and exit.
#pragma once

namespace glintory::game {

class Main;

class MainShori {
public:
    /// Display set-up: frame rate, scaling, keep-awake, the visible area in stage units.
    static void _constract(Main& main);
    /// Suspend: hide ads, pause sound, tell the scene, store the time, stop the frame tick.
    static void _chudan(Main& main);
    /// Resume; after `chudan_sec` seconds or more away the game restarts at the title.
    static void _active(Main& main, int chudan_sec = 900);
    /// Store the time and quit.
    static void _exit(Main& main);

    /// The visible area for a screen of `w` × `h` pixels (steps 3 and 4 of the display set-up),
    /// shared with the own-app wall.
    static void visibleArea(int w, int h, bool windows, int& displayWidth, int& displaynHeight);
};

}  // namespace glintory::game
