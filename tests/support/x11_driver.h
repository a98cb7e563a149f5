// tests/support/x11_driver.h: driving a real program on a real X server (Xvfb) from outside,
// as a user would: start it, find its window, click and type through XTest (the server's own
// input path), read the window's pixels back, and see how it ends.
//
// Header-only, for the small X11 test programs (they are no GoogleTest programs). libXtst's
// headers are not installed with the X libraries SDL2 pulls in, so its three calls are looked
// up by name at run time.
#pragma once

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <dlfcn.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace morvane::test::x11 {

constexpr auto kPatience = std::chrono::seconds(10); // only for a broken run to end

struct XTest {
    int (*motion)(Display*, int, int, int, unsigned long) = nullptr;
    int (*button)(Display*, unsigned, int, unsigned long) = nullptr;
    int (*key)(Display*, unsigned, int, unsigned long) = nullptr;
    bool ok() const { return motion && button && key; }
};

inline XTest load_xtest() {
    XTest x;
    void* lib = dlopen("libXtst.so.6", RTLD_NOW);
    if (!lib) {
        return x;
    }
    x.motion = reinterpret_cast<decltype(x.motion)>(dlsym(lib, "XTestFakeMotionEvent"));
    x.button = reinterpret_cast<decltype(x.button)>(dlsym(lib, "XTestFakeButtonEvent"));
    x.key = reinterpret_cast<decltype(x.key)>(dlsym(lib, "XTestFakeKeyEvent"));
    return x;
}

// The test's own connection to the X server and XTest on it; false, with the reason printed as
// "skipped: ...", when either is missing (a test program then ends with exit code 77).
inline bool connect_with_xtest(Display*& d, XTest& x) {
    d = XOpenDisplay(nullptr);
    if (!d) {
        std::printf("skipped: no X display\n");
        return false;
    }
    x = load_xtest();
    if (!x.ok()) {
        std::printf("skipped: XTest is not available\n");
        XCloseDisplay(d);
        d = nullptr;
        return false;
    }
    return true;
}

struct Child {
    pid_t pid = -1;
    int out = -1; // what it writes to the descriptor spawn() captured (stdout by default)
};

// Every program started, so that none outlives a failed test (it would hold the test's output
// open and stall the test runner).
inline std::vector<pid_t> g_started;

// The program and its arguments; a program without a slash is looked for on PATH ("wine").
// `captured` is the child's descriptor that Child::out reads: its stdout, or 2 for its stderr.
inline Child spawn(std::vector<const char*> args, int captured = 1) {
    int fds[2];
    Child c;
    if (args.empty() || pipe(fds) != 0) {
        return c;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], captured);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    args.push_back(nullptr);
    char** argv = const_cast<char**>(args.data());
    if (posix_spawnp(&c.pid, argv[0], &actions, nullptr, argv, environ) != 0) {
        c.pid = -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    c.out = fds[0];
    if (c.pid > 0) {
        g_started.push_back(c.pid);
    }
    return c;
}

inline Child spawn(const char* path) {
    return spawn(std::vector<const char*>{path});
}

// All the child writes to the descriptor until it closes it (it ends).
inline std::string read_all(int fd) {
    std::string text;
    char buffer[256];
    for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) {
        text.append(buffer, static_cast<size_t>(n));
    }
    return text;
}

// One line of the child's stdout, or "" when none came in time.
inline std::string read_line(int fd) {
    std::string line;
    auto until = std::chrono::steady_clock::now() + kPatience;
    char ch;
    while (std::chrono::steady_clock::now() < until) {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, 100) > 0) {
            if (read(fd, &ch, 1) != 1) {
                break;
            }
            if (ch == '\n') {
                return line;
            }
            line += ch;
        }
    }
    return line;
}

// The exit code, or -1 when the child did not end in time (it is then killed).
inline int wait_exit(pid_t pid) {
    auto until = std::chrono::steady_clock::now() + kPatience;
    int status = 0;
    while (std::chrono::steady_clock::now() < until) {
        if (waitpid(pid, &status, WNOHANG) == pid) {
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    return -1;
}

// Waits until `ok` holds; false when it did not within the patience.
template <typename Check>
bool eventually(Check ok, std::chrono::milliseconds patience = kPatience) {
    auto until = std::chrono::steady_clock::now() + patience;
    while (std::chrono::steady_clock::now() < until) {
        if (ok()) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return ok();
}

// A window's children, each given to `visit` until it returns true.
template <typename Visit>
void for_each_child(Display* d, Window parent, Visit visit) {
    Window root_ret, parent_ret;
    Window* children = nullptr;
    unsigned count = 0;
    if (XQueryTree(d, parent, &root_ret, &parent_ret, &children, &count)) {
        for (unsigned i = 0; i < count && !visit(children[i]); ++i) {
        }
    }
    if (children) {
        XFree(children);
    }
}

// A viewable top-level window of the given size, waited for; 0 when none came in time.
inline Window find_window(Display* d, int w, int h, XWindowAttributes& found) {
    Window hit = 0;
    eventually([&] {
        for_each_child(d, DefaultRootWindow(d), [&](Window child) {
            XWindowAttributes a;
            if (XGetWindowAttributes(d, child, &a) && a.map_state == IsViewable && a.width == w &&
                a.height == h) {
                found = a;
                hit = child;
            }
            return hit != 0;
        });
        return hit != 0;
    });
    return hit;
}

// A field of /proc/PID/status ("Threads", "voluntary_ctxt_switches"); -1 when absent.
inline long status_field(pid_t pid, const char* name) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    size_t n = std::strlen(name);
    while (std::getline(in, line)) {
        if (line.compare(0, n, name) == 0 && line.size() > n && line[n] == ':') {
            return std::atol(line.c_str() + n + 1);
        }
    }
    return -1;
}

inline void click(Display* d, const XTest& x, int sx, int sy) {
    x.motion(d, -1, sx, sy, 0);
    x.button(d, 1, True, 0);
    x.button(d, 1, False, 0);
    XFlush(d);
}

// Key strokes by keysym name ("0", "period", "Return").
inline void type(Display* d, const XTest& x, const std::vector<const char*>& keysyms) {
    for (const char* k : keysyms) {
        KeyCode code = XKeysymToKeycode(d, XStringToKeysym(k));
        x.key(d, code, True, 0);
        x.key(d, code, False, 0);
    }
    XFlush(d);
}

// A text property of the window (WM_NAME, _NET_WM_NAME, WM_CLASS: its parts joined by '/'), or
// "" when it has none.
inline std::string text_property(Display* d, Window w, const char* name) {
    XTextProperty prop{};
    if (!XGetTextProperty(d, w, &prop, XInternAtom(d, name, False)) || !prop.value) {
        return "";
    }
    std::string text(reinterpret_cast<const char*>(prop.value), prop.nitems);
    XFree(prop.value);
    for (char& c : text) {
        c = c == '\0' ? '/' : c;
    }
    while (!text.empty() && text.back() == '/') {
        text.pop_back();
    }
    return text;
}

// The 32-bit items of a window property (CARDINAL, WINDOW, ATOM); empty when absent.
inline std::vector<unsigned long> long_property(Display* d, Window w, const char* name) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::vector<unsigned long> out;
    if (XGetWindowProperty(d, w, XInternAtom(d, name, False), 0, 1 << 20, False, AnyPropertyType,
                           &type, &format, &count, &after, &data) == Success &&
        data && format == 32) {
        const auto* items = reinterpret_cast<const unsigned long*>(data);
        out.assign(items, items + count);
    }
    if (data) {
        XFree(data);
    }
    return out;
}

// A top-level window whose WM_NAME is `title`, among the root's children and their children
// (a window manager puts clients in frames); waited for, 0 when none came in time.
inline Window find_titled(Display* d, const std::string& title,
                          std::chrono::milliseconds patience = kPatience) {
    Window hit = 0;
    auto titled = [&](Window w) {
        hit = text_property(d, w, "WM_NAME") == title ? w : 0;
        return hit != 0;
    };
    eventually(
        [&] {
            for_each_child(d, DefaultRootWindow(d), [&](Window top) {
                return titled(top) || (for_each_child(d, top, titled), hit != 0);
            });
            return hit != 0;
        },
        patience);
    return hit;
}

inline Window input_focus(Display* d) {
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(d, &focus, &revert);
    return focus;
}

// The window's pixels as 0x00RRGGBB, row by row; empty when they cannot be read.
inline std::vector<uint32_t> window_pixels(Display* d, Window w, int width, int height) {
    std::vector<uint32_t> px;
    XImage* image = XGetImage(d, w, 0, 0, width, height, AllPlanes, ZPixmap);
    if (!image) {
        return px;
    }
    px.reserve(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            px.push_back(static_cast<uint32_t>(XGetPixel(image, x, y)) & 0xFFFFFF);
        }
    }
    XDestroyImage(image);
    return px;
}

// What a test program reports, a line a check; the exit code counts the failures.
inline int g_failures = 0;

inline bool check(bool ok, const char* what) {
    std::printf("%s: %s\n", ok ? "ok" : "FAILED", what);
    g_failures += ok ? 0 : 1;
    return ok;
}

// Xlib's default handler ends the process on any error, e.g. a window that went away between
// finding it and reading it; a test reports that as a failed check instead.
inline int g_x_errors = 0;
inline int count_x_error(Display*, XErrorEvent*) {
    ++g_x_errors;
    return 0;
}

// main() of a test program: `run(PROGRAM)` with a single-instance channel folder of its own,
// apart from any copy the user runs, and the SDL2 backend.
inline int run_with_own_channel(int argc, char** argv, const char* usage,
                                int (*run)(const char* program)) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s\n", usage);
        return 2;
    }
    char dir[] = "/tmp/morvane-x11-test-XXXXXX";
    if (!mkdtemp(dir)) {
        return 1;
    }
    setenv("XDG_RUNTIME_DIR", dir, 1);
    unsetenv("MORVANE_BACKEND");
    XSetErrorHandler(count_x_error);
    const int result = run(argv[1]);
    for (pid_t pid : g_started) {
        if (waitpid(pid, nullptr, WNOHANG) == 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }
    std::error_code error;
    std::filesystem::remove_all(dir, error);
    return result;
}

} // namespace morvane::test::x11
