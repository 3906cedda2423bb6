// Starts a program on the X server in DISPLAY and measures, from outside the program,
// how long it takes from exec to its first frame on screen, and its peak memory.
//
//   first_frame [--probe X,Y,RRGGBB] [--settle MS] PROGRAM [ARGS...]
//
// prints one line: "<milliseconds to first frame> <CPU milliseconds to first frame>
// <peak RSS in KiB>".
//
// The first frame is the moment the probe pixel of the program's first mapped top-level
// window (found by its _NET_WM_PID) shows the expected colour, read back from the server
// with XGetImage. Qt paints a whole frame into its backing store and puts it on the window
// in one request, so one pixel of the background showing means the frame is there. Run
// the server with a black root window (Xvfb -br) so that nothing but the program's own
// drawing can put that colour there. After the frame the program is left running for
// the settle time, then ended with SIGTERM; the peak RSS is the kernel's figure for the
// whole life of the process, as wait4() returns it (the same as /usr/bin/time's %M).
// The CPU time is what the program's threads have run until the frame was seen, from
// /proc/PID/task/*/schedstat: on a busy machine it varies far less than the wall time.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/select.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

struct Options {
    int probeX = 2;
    int probeY = 2;
    unsigned long probeColour = 0xFFFFC0;  // the game's window background, as RRGGBB
    int settleMs = 500;
    char** argv = nullptr;  // the program and its arguments
};

[[noreturn]] void usage() {
    std::fprintf(stderr,
                 "usage: first_frame [--probe X,Y,RRGGBB] [--settle MS] PROGRAM [ARGS...]\n");
    std::exit(2);
}

Options parse(int argc, char** argv) {
    Options o;
    int i = 1;
    for (; i < argc && std::strncmp(argv[i], "--", 2) == 0; ++i) {
        if (std::strcmp(argv[i], "--probe") == 0 && i + 1 < argc) {
            if (std::sscanf(argv[++i], "%d,%d,%lx", &o.probeX, &o.probeY, &o.probeColour) != 3)
                usage();
        } else if (std::strcmp(argv[i], "--settle") == 0 && i + 1 < argc) {
            o.settleMs = std::atoi(argv[++i]);
        } else {
            usage();
        }
    }
    if (i >= argc) usage();
    o.argv = argv + i;
    return o;
}

double now() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void sleepMs(double ms) {
    const long ns = static_cast<long>(ms * 1e6);
    timespec t{ns / 1000000000L, ns % 1000000000L};
    while (nanosleep(&t, &t) != 0 && errno == EINTR) {
    }
}

[[noreturn]] void fail(pid_t child, const char* why) {
    std::fprintf(stderr, "first_frame: %s\n", why);
    if (child > 0) {
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
    }
    std::exit(1);
}

// Errors from a window that went away between the event and the request are expected.
int ignoreErrors(Display*, XErrorEvent*) {
    return 0;
}

long windowPid(Display* display, Window window) {
    static const Atom netWmPid = XInternAtom(display, "_NET_WM_PID", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    long pid = -1;
    if (XGetWindowProperty(display, window, netWmPid, 0, 1, False, XA_CARDINAL, &type, &format,
                           &count, &after, &data) == Success &&
        data != nullptr) {
        if (type == XA_CARDINAL && format == 32 && count == 1) pid = *reinterpret_cast<long*>(data);
        XFree(data);
    }
    return pid;
}

bool probeShows(Display* display, Window window, const Options& o) {
    XImage* image = XGetImage(display, window, o.probeX, o.probeY, 1, 1, AllPlanes, ZPixmap);
    if (image == nullptr) return false;
    const unsigned long pixel = XGetPixel(image, 0, 0);
    XDestroyImage(image);
    // A 24-bit TrueColor visual: the pixel value is 0xRRGGBB.
    return (pixel & 0xFFFFFF) == o.probeColour;
}

// Milliseconds the process's live threads have spent on a CPU.
double cpuMs(pid_t child) {
    double ns = 0;
    std::error_code error;
    const std::filesystem::path tasks = "/proc/" + std::to_string(child) + "/task";
    for (const auto& task : std::filesystem::directory_iterator(tasks, error)) {
        std::ifstream schedstat(task.path() / "schedstat");
        double runNs = 0;
        if (schedstat >> runNs) ns += runNs;
    }
    return ns * 1e-6;
}

bool exited(pid_t child) {
    int status = 0;
    return waitpid(child, &status, WNOHANG) == child;
}

// Waits for the program's first top-level window to be mapped.
Window awaitMappedWindow(Display* display, pid_t child, double deadline) {
    const int fd = ConnectionNumber(display);
    while (now() < deadline) {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify && windowPid(display, event.xmap.window) == child)
                return event.xmap.window;
        }
        if (exited(child)) fail(-1, "the program ended before it showed a window");
        fd_set fds;
        FD_ZERO(&fds);
        FD_SET(fd, &fds);
        timeval wait{0, 1000};
        select(fd + 1, &fds, nullptr, nullptr, &wait);
    }
    fail(child, "no window within the time allowed");
}

}  // namespace

int main(int argc, char** argv) {
    const Options o = parse(argc, argv);

    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) fail(-1, "cannot open the display in DISPLAY");
    XSetErrorHandler(ignoreErrors);
    fcntl(ConnectionNumber(display), F_SETFD, FD_CLOEXEC);
    // Without a window manager the program's windows are children of the root window, so
    // their MapNotify events come to whoever listens to the root's substructure.
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);

    const double start = now();
    const pid_t child = fork();
    if (child < 0) fail(-1, "fork failed");
    if (child == 0) {
        execvp(o.argv[0], o.argv);
        std::perror(o.argv[0]);
        _exit(127);
    }

    const double deadline = start + 30.0;
    const Window window = awaitMappedWindow(display, child, deadline);
    while (!probeShows(display, window, o)) {
        if (now() > deadline) fail(child, "the window never showed the probe colour");
        if (exited(child)) fail(-1, "the program ended before its first frame");
        sleepMs(0.2);
    }
    const double firstFrame = now();
    const double cpuToFirstFrame = cpuMs(child);

    sleepMs(o.settleMs);
    if (exited(child)) fail(-1, "the program ended by itself after its first frame");
    kill(child, SIGTERM);
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child) fail(-1, "wait4 failed");
    XCloseDisplay(display);

    std::printf("%.2f %.2f %ld\n", (firstFrame - start) * 1e3, cpuToFirstFrame, usage.ru_maxrss);
    return 0;
}
