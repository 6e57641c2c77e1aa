// Asks an X11 window to close the way a window manager does when its close button is pressed:
// a WM_DELETE_WINDOW message. Usage: x11_close WINDOW-ID
#include <X11/Xlib.h>

#include <cstdio>
#include <exception>
#include <string>

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fputs("usage: x11_close WINDOW-ID\n", stderr);
        return 2;
    }
    Window window = 0;
    try {
        window = std::stoul(argv[1], nullptr, 0);
    } catch (const std::exception&) {
        std::fputs("x11_close: not a window id\n", stderr);
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fputs("x11_close: no X display\n", stderr);
        return 1;
    }
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    const Status sent = XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
    XCloseDisplay(display);
    return sent != 0 ? 0 : 1;
}
