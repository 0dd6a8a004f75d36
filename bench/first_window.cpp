// first_window.cpp: starts a program and returns as soon as its first top-level window is
// mapped on the X server, then kills it; hyperfine times the whole for a start-up figure.
//   first_window PROGRAM [ARGS...]
// Exits 0 once a window whose _NET_WM_PID is the child's is mapped, 1 if the child dies first.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <csignal>
#include <cstdio>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

pid_t child = 0;

// Windows vanish while we ask about them; that is no reason to stop.
int ignoreErrors(Display*, XErrorEvent*)
{
    return 0;
}

long windowPid(Display* display, Window window, Atom pidAtom)
{
    Atom type = 0;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    long pid = -1;
    if (XGetWindowProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format,
                           &items, &after, &data) == Success && data && items == 1)
        pid = *reinterpret_cast<long*>(data);
    if (data)
        XFree(data);
    return pid;
}

bool isOurs(Display* display, Window window, Atom pidAtom)
{
    XWindowAttributes attributes;
    return windowPid(display, window, pidAtom) == child && XGetWindowAttributes(display, window, &attributes)
        && attributes.map_state != IsUnmapped;
}

int finish(int code)
{
    if (child > 0) {
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
    }
    return code;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: first_window PROGRAM [ARGS...]\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "first_window: cannot open display\n");
        return 2;
    }
    XSetErrorHandler(ignoreErrors);
    const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);
    // Watching before the child exists: no window of it can be created unseen.
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);

    child = fork();
    if (child == 0) {
        execvp(argv[1], argv + 1);
        std::perror("first_window: exec");
        _exit(127);
    }

    const int fd = ConnectionNumber(display);
    for (;;) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            Window window = 0;
            if (event.type == CreateNotify) {
                // The pid and the mapping may both come before our mask takes effect: look now too.
                window = event.xcreatewindow.window;
                XSelectInput(display, window, StructureNotifyMask | PropertyChangeMask);
            } else if (event.type == MapNotify) {
                window = event.xmap.window;
            } else if (event.type == PropertyNotify && event.xproperty.atom == pidAtom) {
                window = event.xproperty.window;
            }
            if (window && isOurs(display, window, pidAtom))
                return finish(0);
        }
        if (waitpid(child, nullptr, WNOHANG) == child) {
            child = 0;
            std::fprintf(stderr, "first_window: the program ended without mapping a window\n");
            return 1;
        }
        pollfd readable{fd, POLLIN, 0};
        poll(&readable, 1, 20);
    }
}
