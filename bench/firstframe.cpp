// Starts a program on the X display and watches it from outside: the time from
// the exec to the first frame of its window on the screen, then its resident
// memory once it has settled. The program itself is not changed or told anything.
//
//   firstframe [--settle MS] [--timeout MS] [--shot FILE.ppm] [--lookups FILE] -- PROGRAM [ARGS...]
//
// Prints one line: mapped_ms=… first_frame_ms=… cpu_ms=… rss_kb=… hwm_kb=… window=WxH
// (cpu_ms: the CPU time of all the program's threads up to the first frame,
// which other load on the machine does not inflate as it does the wall time).
// With --lookups, FILE holds the fontconfig look-up counters of the program
// (bench/fontlookups.c, preloaded by the caller); the line then ends with
// fc_frame=MATCH,SORT,LIST at the first frame and fc_settled=… after the settle.
//
// "First frame" is the first moment at which the program's top-level window,
// read back from the X server, shows painted content: at least 90 % of the
// pixels on a few sample rows are not black and they hold at least two colours.
// The display must have a black root (Xvfb -br) and no window manager, so the
// window is black until the program paints it. The time is taken before fork(),
// so it includes exec, dynamic loading and everything the program does until
// its pixels reach the server.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <sys/select.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point t0)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

// Windows can vanish between two requests; their errors mean "not yet".
int IgnoreXErrors(Display*, XErrorEvent*)
{
    return 0;
}

long StatusKb(pid_t pid, const char* field)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    const std::size_t n = std::strlen(field);
    while (std::getline(status, line))
        if (line.compare(0, n, field) == 0 && line.size() > n && line[n] == ':')
            return std::strtol(line.c_str() + n + 1, nullptr, 10);
    return -1;
}

// CPU time of all the process's threads so far, from their schedstat.
double CpuMs(pid_t pid)
{
    const std::string dir = "/proc/" + std::to_string(pid) + "/task";
    double ns = 0;
    std::error_code ec;
    for (const auto& task : std::filesystem::directory_iterator(dir, ec)) {
        std::ifstream stat(task.path() / "schedstat");
        double run = 0;
        if (stat >> run)
            ns += run;
    }
    return ns / 1e6;
}

// The _NET_WM_PID of a window, or -1 when it has none.
long WindowPid(Display* dpy, Window w)
{
    const Atom pidAtom = XInternAtom(dpy, "_NET_WM_PID", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    long pid = -1;
    if (XGetWindowProperty(dpy, w, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after, &data) ==
            Success &&
        data && format == 32 && count == 1)
        pid = static_cast<long>(*reinterpret_cast<unsigned long*>(data));
    if (data)
        XFree(data);
    return pid;
}

// A mapped top-level window of the program: a viewable child of the root larger
// than a helper window, whose _NET_WM_PID is the program's (or absent).
Window FindWindow(Display* dpy, pid_t pid)
{
    Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    Window found = 0;
    if (!XQueryTree(dpy, DefaultRootWindow(dpy), &root, &parent, &children, &count))
        return 0;
    for (unsigned int i = 0; i < count && !found; ++i) {
        XWindowAttributes a;
        if (!XGetWindowAttributes(dpy, children[i], &a) || a.map_state != IsViewable || a.width < 64 || a.height < 64)
            continue;
        const long owner = WindowPid(dpy, children[i]);
        if (owner == -1 || owner == pid)
            found = children[i];
    }
    if (children)
        XFree(children);
    return found;
}

bool ShowsPaintedContent(Display* dpy, Window w, int width, int height)
{
    std::size_t samples = 0, black = 0;
    std::set<unsigned long> colours;
    for (int y : {height / 40, height / 4, height / 2, height * 3 / 4, height - 1 - height / 40}) {
        XImage* row = XGetImage(dpy, w, 0, y, static_cast<unsigned>(width), 1, AllPlanes, ZPixmap);
        if (!row)
            return false;
        for (int x = 0; x < width; ++x) {
            const unsigned long p = XGetPixel(row, x, 0) & 0xFFFFFFul;
            ++samples;
            black += p == 0;
            if (colours.size() < 2)
                colours.insert(p);
        }
        XDestroyImage(row);
    }
    return samples > 0 && black * 10 <= samples && colours.size() >= 2;
}

void SaveShot(Display* dpy, Window w, int width, int height, const char* path)
{
    XImage* img =
        XGetImage(dpy, w, 0, 0, static_cast<unsigned>(width), static_cast<unsigned>(height), AllPlanes, ZPixmap);
    if (!img)
        return;
    std::FILE* f = std::fopen(path, "wb");
    if (f) {
        std::fprintf(f, "P6\n%d %d\n255\n", width, height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const unsigned long p = XGetPixel(img, x, y);
                const unsigned char rgb[3] = {static_cast<unsigned char>(p >> 16), static_cast<unsigned char>(p >> 8),
                                              static_cast<unsigned char>(p)};
                std::fwrite(rgb, 1, 3, f);
            }
        std::fclose(f);
    }
    XDestroyImage(img);
}

void Usage()
{
    std::fprintf(stderr, "usage: firstframe [--settle MS] [--timeout MS] [--shot FILE.ppm] [--lookups FILE] -- PROGRAM "
                         "[ARGS...]\n");
}

struct Options {
    int settleMs = 1000;
    int timeoutMs = 20000;
    const char* shot = nullptr;
    const char* lookups = nullptr;
    int program = 0;   // index in argv of the program to run
};

std::optional<Options> ParseOptions(int argc, char* argv[])
{
    Options o;
    int i = 1;
    for (; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--") {
            ++i;
            break;
        }
        if (i + 1 >= argc)
            return std::nullopt;
        if (a == "--settle")
            o.settleMs = std::atoi(argv[++i]);
        else if (a == "--timeout")
            o.timeoutMs = std::atoi(argv[++i]);
        else if (a == "--shot")
            o.shot = argv[++i];
        else if (a == "--lookups")
            o.lookups = argv[++i];
        else
            return std::nullopt;
    }
    if (i >= argc)
        return std::nullopt;
    o.program = i;
    return o;
}

struct Frame {
    Window window = 0;
    XWindowAttributes attrs{};
    double mappedMs = -1, frameMs = -1, cpuMs = -1;
    std::string lookups;   // the font look-up counters at the first frame
    bool ended = false;    // the program ended before showing a frame
};

// The counters bench/fontlookups.c keeps in `path`, as MATCH,SORT,LIST.
std::string Lookups(const char* path)
{
    if (!path)
        return {};
    std::uint64_t n[3] = {};
    std::ifstream in(path, std::ios::binary);
    in.read(reinterpret_cast<char*>(n), sizeof n);
    return std::to_string(n[0]) + "," + std::to_string(n[1]) + "," + std::to_string(n[2]);
}

// Sleeps on the X connection until a MapNotify among the root's children, for
// at most 20 ms; true when one came.
bool WaitForMap(Display* dpy)
{
    bool mapped = false;
    while (XPending(dpy)) {
        XEvent e;
        XNextEvent(dpy, &e);
        mapped = mapped || e.type == MapNotify;
    }
    if (mapped)
        return true;
    const int fd = ConnectionNumber(dpy);
    fd_set in;
    FD_ZERO(&in);
    FD_SET(fd, &in);
    timeval tv{0, 20000};
    select(fd + 1, &in, nullptr, nullptr, &tv);
    return false;
}

// Until the window is mapped, sleeps on the X connection: only a MapNotify
// among the root's children starts a search, so the probe takes next to no
// time from the program while it starts. Then reads the window back every
// millisecond until it shows painted content.
Frame WaitForFirstFrame(Display* dpy, pid_t pid, Clock::time_point t0, int timeoutMs, const char* lookups)
{
    Frame f;
    while (MsSince(t0) < timeoutMs) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            f.ended = true;
            return f;
        }
        if (!f.window) {
            if (WaitForMap(dpy) && (f.window = FindWindow(dpy, pid)) != 0) {
                f.mappedMs = MsSince(t0);
                XGetWindowAttributes(dpy, f.window, &f.attrs);
            }
            continue;
        }
        XWindowAttributes now{};
        if (XGetWindowAttributes(dpy, f.window, &now) && now.map_state == IsViewable)
            f.attrs = now;
        if (ShowsPaintedContent(dpy, f.window, f.attrs.width, f.attrs.height)) {
            f.frameMs = MsSince(t0);
            f.cpuMs = CpuMs(pid);
            f.lookups = Lookups(lookups);
            return f;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return f;
}

// False, with a message, when the program has ended by now.
bool StillRunning(pid_t pid)
{
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) != pid)
        return true;
    if (WIFSIGNALED(status))
        std::fprintf(stderr, "firstframe: the program died of signal %d after its first frame\n", WTERMSIG(status));
    else
        std::fprintf(stderr, "firstframe: the program ended with status %d after its first frame\n",
                     WEXITSTATUS(status));
    return false;
}

// A program that does not end on SIGTERM within two seconds is killed.
void Stop(pid_t pid)
{
    kill(pid, SIGTERM);
    const Clock::time_point asked = Clock::now();
    while (waitpid(pid, nullptr, WNOHANG) == 0) {
        if (MsSince(asked) > 2000) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

}   // namespace

int main(int argc, char* argv[])
{
    const std::optional<Options> o = ParseOptions(argc, argv);
    if (!o) {
        Usage();
        return 2;
    }
    Display* dpy = XOpenDisplay(nullptr);
    if (!dpy) {
        std::fprintf(stderr, "firstframe: cannot open the display\n");
        return 2;
    }
    XSetErrorHandler(IgnoreXErrors);
    XSelectInput(dpy, DefaultRootWindow(dpy), SubstructureNotifyMask);
    XSync(dpy, False);

    const Clock::time_point t0 = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        execvp(argv[o->program], argv + o->program);
        std::fprintf(stderr, "firstframe: cannot run %s: %s\n", argv[o->program], std::strerror(errno));
        _exit(127);
    }
    if (pid < 0) {
        std::perror("firstframe: fork");
        return 2;
    }

    const Frame f = WaitForFirstFrame(dpy, pid, t0, o->timeoutMs, o->lookups);
    if (f.ended) {
        std::fprintf(stderr, "firstframe: the program ended before showing a frame\n");
        XCloseDisplay(dpy);
        return 1;
    }
    long rss = -1, hwm = -1;
    std::string settledLookups;
    if (f.frameMs >= 0) {
        if (o->shot)
            SaveShot(dpy, f.window, f.attrs.width, f.attrs.height, o->shot);
        std::this_thread::sleep_for(std::chrono::milliseconds(o->settleMs));
        rss = StatusKb(pid, "VmRSS");
        hwm = StatusKb(pid, "VmHWM");
        settledLookups = Lookups(o->lookups);
        if (!StillRunning(pid)) {
            XCloseDisplay(dpy);
            return 1;
        }
    }
    Stop(pid);
    XCloseDisplay(dpy);
    if (f.frameMs < 0) {
        std::fprintf(stderr, "firstframe: no frame within %d ms\n", o->timeoutMs);
        return 1;
    }
    std::printf("mapped_ms=%.1f first_frame_ms=%.1f cpu_ms=%.1f rss_kb=%ld hwm_kb=%ld window=%dx%d", f.mappedMs,
                f.frameMs, f.cpuMs, rss, hwm, f.attrs.width, f.attrs.height);
    if (o->lookups)
        std::printf(" fc_frame=%s fc_settled=%s", f.lookups.c_str(), settledLookups.c_str());
    std::printf("\n");
    return 0;
}
