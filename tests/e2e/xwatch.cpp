// xwatch.cpp: reports what a player cannot see in a screenshot: every opacity step a
// window sends to the X server, and every bell it rings.
//   xwatch opacity   prints "<ms> <window> <alpha 0..255>" per _NET_WM_WINDOW_OPACITY change
//   xwatch bell      prints "bell <ms>" per XKB bell notification, "mark <ms>" for a mark
// Both run until killed; output is line-buffered.
//   xwatch mark      rings a named bell that the bell watcher prints as a mark: after
//                    every bell the server was asked for before it
//   xwatch ping WINDOW COUNT
//                    sends WINDOW's program COUNT _NET_WM_PING messages, each after the
//                    answer to the one before; prints "pong <n>" per answer
#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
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

// The name of the bell `xwatch mark` rings.
Atom markName(Display* display)
{
    return XInternAtom(display, "PELVAR_XWATCH_MARK", False);
}

int watchBell(Display* display)
{
    const Atom mark = markName(display);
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
            if (xkb->xkb_type == XkbBellNotify) {
                const bool ours = reinterpret_cast<XkbBellNotifyEvent*>(&event)->name == mark;
                std::printf("%s %lld\n", ours ? "mark" : "bell", millis());
            }
        }
    }
}

// A program answers a ping by sending it back to the root window, from its own event loop.
int ping(Display* display, Window window, long count)
{
    const Window root = DefaultRootWindow(display);
    const Atom protocols = XInternAtom(display, "WM_PROTOCOLS", False);
    const Atom netWmPing = XInternAtom(display, "_NET_WM_PING", False);
    XSelectInput(display, root, StructureNotifyMask | SubstructureNotifyMask);
    for (long n = 1; n <= count; ++n) {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = protocols;
        event.xclient.format = 32;
        event.xclient.data.l[0] = static_cast<long>(netWmPing);
        event.xclient.data.l[1] = n; // the timestamp: which ping an answer is for
        event.xclient.data.l[2] = static_cast<long>(window);
        XSendEvent(display, window, False, NoEventMask, &event);
        XFlush(display);
        for (;;) {
            XEvent answer;
            XNextEvent(display, &answer);
            if (answer.type == ClientMessage && answer.xclient.message_type == protocols
                && static_cast<Atom>(answer.xclient.data.l[0]) == netWmPing && answer.xclient.data.l[1] == n
                && static_cast<Window>(answer.xclient.data.l[2]) == window)
                break;
        }
        std::printf("pong %ld\n", n);
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const bool known = (argc == 2 && (std::strcmp(argv[1], "opacity") == 0 || std::strcmp(argv[1], "bell") == 0
                                      || std::strcmp(argv[1], "mark") == 0))
                       || (argc == 4 && std::strcmp(argv[1], "ping") == 0);
    if (!known) {
        std::fprintf(stderr, "usage: xwatch opacity|bell|mark|ping WINDOW COUNT\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "xwatch: cannot open display\n");
        return 1;
    }
    XSetErrorHandler(ignoreErrors);
    // The one-shot modes close their connection, so that a leak check at exit finds nothing.
    if (std::strcmp(argv[1], "mark") == 0) {
        XkbBell(display, None, 0, markName(display));
        XSync(display, False);
        XCloseDisplay(display);
        return 0;
    }
    if (std::strcmp(argv[1], "ping") == 0) {
        const int status = ping(display, std::strtoul(argv[2], nullptr, 0), std::strtol(argv[3], nullptr, 10));
        XCloseDisplay(display);
        return status;
    }
    return std::strcmp(argv[1], "opacity") == 0 ? watchOpacity(display) : watchBell(display);
}
