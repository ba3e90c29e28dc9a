// Start-up as the player sees it, watched from outside the program: starts
// the program, finds its window by _NET_WM_PID and waits until known pixels
// of its first picture are on the screen, then ends the program.
//
//   startup-observer [--pixel X,Y,RRGGBB]... [--timeout MS] -- PROGRAM [ARGS]
//
// Prints "window MS picture MS": milliseconds from the start until the
// window exists and until every given pixel shows its colour. With
// --print X,Y... it instead waits for the window, lets it settle for a
// second and prints those pixels' colours (to find the known pixels).
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Pixel {
    int x = 0, y = 0;
    unsigned long rgb = 0;
};

double MillisSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The top-level window of `pid`, searched among the root's children (and
// theirs, for a window manager's frames).
Window FindWindow(Display* display, Window under, Atom pidAtom, pid_t pid, int depth = 0) {
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, under, &root, &parent, &children, &count)) return 0;
    Window found = 0;
    for (unsigned i = 0; i < count && !found; ++i) {
        Atom type = 0;
        int format = 0;
        unsigned long items = 0, after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(display, children[i], pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &items,
                               &after, &data) == Success &&
            data) {
            if (items == 1 && static_cast<pid_t>(*reinterpret_cast<unsigned long*>(data)) == pid) {
                XWindowAttributes attributes;
                if (XGetWindowAttributes(display, children[i], &attributes) &&
                    attributes.map_state == IsViewable) {
                    found = children[i];
                }
            }
            XFree(data);
        }
        if (!found && depth < 2) found = FindWindow(display, children[i], pidAtom, pid, depth + 1);
    }
    if (children) XFree(children);
    return found;
}

// The colour on the screen at the window's point, as 0xRRGGBB; ~0 when it
// cannot be read (the window is gone or not yet mapped).
unsigned long ColourAt(Display* display, Window window, int x, int y) {
    XImage* image = XGetImage(display, window, x, y, 1, 1, AllPlanes, ZPixmap);
    if (!image) return ~0ul;
    const unsigned long pixel = XGetPixel(image, 0, 0);
    const auto part = [&](unsigned long mask) {
        int shift = 0;
        while (mask && !(mask & 1)) {
            mask >>= 1;
            ++shift;
        }
        return (pixel >> shift) & 0xff;
    };
    const unsigned long rgb = part(image->red_mask) << 16 | part(image->green_mask) << 8 | part(image->blue_mask);
    XDestroyImage(image);
    return rgb;
}

int IgnoreErrors(Display*, XErrorEvent*) { return 0; }

int Usage() {
    std::fprintf(stderr, "usage: startup-observer [--pixel X,Y,RRGGBB]... [--print X,Y]... [--timeout MS] -- PROGRAM [ARGS]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<Pixel> wanted, printed;
    int timeoutMs = 10000;
    int i = 1;
    for (; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--") {
            ++i;
            break;
        }
        if (i + 1 >= argc) return Usage();
        Pixel p;
        if (arg == "--pixel" && std::sscanf(argv[i + 1], "%d,%d,%lx", &p.x, &p.y, &p.rgb) == 3) {
            wanted.push_back(p);
        } else if (arg == "--print" && std::sscanf(argv[i + 1], "%d,%d", &p.x, &p.y) == 2) {
            printed.push_back(p);
        } else if (arg == "--timeout") {
            timeoutMs = std::atoi(argv[i + 1]);
        } else {
            return Usage();
        }
        ++i;
    }
    if (i >= argc || (wanted.empty() && printed.empty())) return Usage();

    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "startup-observer: cannot open the display\n");
        return 1;
    }
    XSetErrorHandler(IgnoreErrors);
    const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);

    const auto start = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[i], argv + i);
        std::perror(argv[i]);
        _exit(127);
    }

    int status = 1;
    Window window = 0;
    double windowMs = -1, pictureMs = -1;
    while (MillisSince(start) < timeoutMs) {
        if (waitpid(child, nullptr, WNOHANG) == child) break;  // ended before showing it
        if (!window) {
            window = FindWindow(display, DefaultRootWindow(display), pidAtom, child);
            if (window) windowMs = MillisSince(start);
        }
        if (window && !printed.empty()) {
            std::this_thread::sleep_for(std::chrono::seconds(1));
            for (const Pixel& p : printed) std::printf("%d,%d,%06lx\n", p.x, p.y, ColourAt(display, window, p.x, p.y));
            status = 0;
            break;
        }
        if (window) {
            bool all = true;
            for (const Pixel& p : wanted) all = all && ColourAt(display, window, p.x, p.y) == p.rgb;
            if (all) {
                pictureMs = MillisSince(start);
                std::printf("window %.1f picture %.1f\n", windowMs, pictureMs);
                status = 0;
                break;
            }
        }
        // Often enough to time a frame, seldom enough to leave the CPU to it.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (status != 0) std::printf("window %.1f picture none\n", windowMs);
    std::fflush(stdout);
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
    XCloseDisplay(display);
    return status;
}
