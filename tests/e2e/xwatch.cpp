// xwatch.cpp: reports what a player cannot see in a screenshot: every opacity step a
// window sends to the X server, and every bell it rings.
//   xwatch opacity   prints "<ms> <window> <alpha 0..255>" per _NET_WM_WINDOW_OPACITY change
//   xwatch bell      prints "bell <ms>" per XKB bell notification
// Runs until killed; output is line-buffered.
#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

// Windows come and go while we look at them; a vanished one is no reason to stop.
int ignoreErrors(Display*, XErrorEvent*)
{
    return 0;
}

long long millis()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void watchChildren(Display* display, Window parent)
{
    Window root = 0, ignored = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, parent, &root, &ignored, &children, &count))
        return;
    for (unsigned int i = 0; i < count; ++i) {
        XSelectInput(display, children[i], PropertyChangeMask | SubstructureNotifyMask);
        watchChildren(display, children[i]);
    }
    if (children)
        XFree(children);
}

void reportOpacity(Display* display, Window window, Atom opacity, bool changed)
{
    Atom type = 0;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, window, opacity, 0, 1, False, XA_CARDINAL, &type, &format,
                           &items, &after, &data) == Success && data != nullptr && items == 1) {
        // Xlib hands 32-bit properties over as longs, sign-extended on 64-bit machines.
        const auto value = static_cast<std::uint32_t>(*reinterpret_cast<long*>(data));
        std::printf("%lld 0x%lx %u\n", millis(), window, value / 16843009u);
    } else if (changed) {
        // Set, then the window was destroyed before we could read the value.
        std::printf("%lld 0x%lx unreadable\n", millis(), window);
    } else {
        std::printf("%lld 0x%lx deleted\n", millis(), window);
    }
    if (data)
        XFree(data);
}

int watchOpacity(Display* display)
{
    const Atom opacity = XInternAtom(display, "_NET_WM_WINDOW_OPACITY", False);
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask | PropertyChangeMask);
    watchChildren(display, root);
    std::printf("ready\n");
    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == CreateNotify) {
            XSelectInput(display, event.xcreatewindow.window, PropertyChangeMask | SubstructureNotifyMask);
            // A property set before we selected the mask would be missed: look now.
            reportOpacity(display, event.xcreatewindow.window, opacity, false);
        } else if (event.type == PropertyNotify && event.xproperty.atom == opacity) {
            reportOpacity(display, event.xproperty.window, opacity,
                          event.xproperty.state == PropertyNewValue);
        }
    }
}

int watchBell(Display* display)
{
    int opcode = 0, eventBase = 0, errorBase = 0, major = XkbMajorVersion, minor = XkbMinorVersion;
    if (!XkbQueryExtension(display, &opcode, &eventBase, &errorBase, &major, &minor)) {
        std::fprintf(stderr, "xwatch: no XKB extension\n");
        return 1;
    }
    XkbSelectEvents(display, XkbUseCoreKbd, XkbBellNotifyMask, XkbBellNotifyMask);
    std::printf("ready\n");
    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == eventBase) {
            const auto* xkb = reinterpret_cast<XkbAnyEvent*>(&event);
            if (xkb->xkb_type == XkbBellNotify)
                std::printf("bell %lld\n", millis());
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    if (argc != 2 || (std::strcmp(argv[1], "opacity") != 0 && std::strcmp(argv[1], "bell") != 0)) {
        std::fprintf(stderr, "usage: xwatch opacity|bell\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "xwatch: cannot open display\n");
        return 1;
    }
    XSetErrorHandler(ignoreErrors);
    return std::strcmp(argv[1], "opacity") == 0 ? watchOpacity(display) : watchBell(display);
}
