// Real input through the X server (XTest) on a GTK widget's window: pointer moves and buttons,
// keys and wheel notches, played with the server grabbed.
#pragma once

#include <gtk/gtk.h>

#include <cmath>

// Last: Xlib's macros (None, Bool, Status...) would clash with the headers above.
#include <X11/extensions/XTest.h>
#include <gdk/x11/gdkx.h>

namespace glintory::test {

/// Grabs the X server while it lives, so that windows of tests running alongside (there is no
/// window manager) cannot come between its steps. Points are in `widget`'s coordinates.
class XGesture {
public:
    explicit XGesture(GtkWidget* widget) : widget_(widget) {
        GdkDisplay* display = gtk_widget_get_display(widget);
        xdisplay_ = gdk_x11_display_get_xdisplay(GDK_X11_DISPLAY(display));
        xid_ = gdk_x11_surface_get_xid(gtk_native_get_surface(gtk_widget_get_native(widget)));
        XGrabServer(xdisplay_);
        XRaiseWindow(xdisplay_, xid_);
    }
    ~XGesture() {
        XUngrabServer(xdisplay_);
        XFlush(xdisplay_);
    }
    XGesture(const XGesture&) = delete;
    XGesture& operator=(const XGesture&) = delete;

    void moveTo(double x, double y) {
        GtkNative* native = gtk_widget_get_native(widget_);
        double nx = 0, ny = 0, sx = 0, sy = 0;
        gtk_widget_translate_coordinates(widget_, GTK_WIDGET(native), x, y, &nx, &ny);
        gtk_native_get_surface_transform(native, &sx, &sy);
        int rootX = 0, rootY = 0;
        Window child = 0;
        XTranslateCoordinates(xdisplay_, xid_, DefaultRootWindow(xdisplay_),
                              static_cast<int>(std::lround(nx + sx)),
                              static_cast<int>(std::lround(ny + sy)), &rootX, &rootY, &child);
        XTestFakeMotionEvent(xdisplay_, -1, rootX, rootY, CurrentTime);
    }
    void button(bool down) { XTestFakeButtonEvent(xdisplay_, 1, down, CurrentTime); }
    /// One notch of the wheel at the pointer, towards the player (down) or away.
    void wheel(bool down) {
        unsigned int button = down ? 5 : 4;
        XTestFakeButtonEvent(xdisplay_, button, True, CurrentTime);
        XTestFakeButtonEvent(xdisplay_, button, False, CurrentTime);
    }
    /// A key (an X key symbol, XK_space) pressed and released, with Control held when `ctrl`.
    /// The window takes the keyboard first: a test alongside may have given it to its own.
    void key(KeySym symbol, bool ctrl = false) {
        XSetInputFocus(xdisplay_, xid_, RevertToParent, CurrentTime);
        KeyCode control = XKeysymToKeycode(xdisplay_, XK_Control_L);
        KeyCode code = XKeysymToKeycode(xdisplay_, symbol);
        if (ctrl) XTestFakeKeyEvent(xdisplay_, control, True, CurrentTime);
        XTestFakeKeyEvent(xdisplay_, code, True, CurrentTime);
        XTestFakeKeyEvent(xdisplay_, code, False, CurrentTime);
        if (ctrl) XTestFakeKeyEvent(xdisplay_, control, False, CurrentTime);
    }

private:
    GtkWidget* widget_;
    Display* xdisplay_;
    Window xid_;
};

}  // namespace glintory::test
