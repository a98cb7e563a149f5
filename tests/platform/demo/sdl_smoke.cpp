// sdl_smoke: the layer demo on the SDL2 backend under a real X server (Xvfb).
//
//   sdl_smoke LAYER_DEMO
//
// Starts the demo, finds its window with the X11 API and checks where it is, that the program
// has one thread and sleeps while idle; then, through XTest (the server's own input path),
// types into the edit box, clicks Show (the demo prints the text), starts a second copy (which
// raises the first and ends) and clicks Quit (the demo ends with 0). Exit code 77: skipped.
#include "tools/layer-demo/layer_demo.h"

#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <dlfcn.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

extern char** environ;

namespace {

constexpr auto kPatience = std::chrono::seconds(10); // only for a broken run to end

using FakeMotion = int (*)(Display*, int, int, int, unsigned long);
using FakeButton = int (*)(Display*, unsigned, int, unsigned long);
using FakeKey = int (*)(Display*, unsigned, int, unsigned long);

struct XTest {
    FakeMotion motion = nullptr;
    FakeButton button = nullptr;
    FakeKey key = nullptr;
};

int g_failures = 0;

void check(bool ok, const char* what) {
    std::printf("%s: %s\n", ok ? "ok" : "FAILED", what);
    g_failures += ok ? 0 : 1;
}

// libXtst ships with the X libraries SDL2 pulls in, but not its headers: the three calls are
// looked up by name.
XTest load_xtest() {
    XTest x;
    void* lib = dlopen("libXtst.so.6", RTLD_NOW);
    if (!lib) {
        return x;
    }
    x.motion = reinterpret_cast<FakeMotion>(dlsym(lib, "XTestFakeMotionEvent"));
    x.button = reinterpret_cast<FakeButton>(dlsym(lib, "XTestFakeButtonEvent"));
    x.key = reinterpret_cast<FakeKey>(dlsym(lib, "XTestFakeKeyEvent"));
    return x;
}

struct Child {
    pid_t pid = -1;
    int out = -1; // its stdout
};

Child spawn_demo(const char* path) {
    int fds[2];
    Child c;
    if (pipe(fds) != 0) {
        return c;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    char* argv[] = {const_cast<char*>(path), nullptr};
    if (posix_spawn(&c.pid, path, &actions, nullptr, argv, environ) != 0) {
        c.pid = -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    c.out = fds[0];
    return c;
}

// One line of the child's stdout, or "" when none came in time.
std::string read_line(int fd) {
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
int wait_exit(pid_t pid) {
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

// The demo's top-level window: a viewable child of the root of the demo's size.
Window find_window(Display* d, XWindowAttributes& found) {
    auto until = std::chrono::steady_clock::now() + kPatience;
    const int w = layer_demo::kFrame.right - layer_demo::kFrame.left;
    const int h = layer_demo::kFrame.bottom - layer_demo::kFrame.top;
    while (std::chrono::steady_clock::now() < until) {
        Window root_ret, parent;
        Window* children = nullptr;
        unsigned count = 0;
        XQueryTree(d, DefaultRootWindow(d), &root_ret, &parent, &children, &count);
        for (unsigned i = 0; i < count; ++i) {
            XWindowAttributes a;
            if (XGetWindowAttributes(d, children[i], &a) && a.map_state == IsViewable &&
                a.width == w && a.height == h) {
                found = a;
                Window hit = children[i];
                XFree(children);
                return hit;
            }
        }
        if (children) {
            XFree(children);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return 0;
}

long status_field(pid_t pid, const char* name) {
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

void click(Display* d, const XTest& x, int sx, int sy) {
    x.motion(d, -1, sx, sy, 0);
    x.button(d, 1, True, 0);
    x.button(d, 1, False, 0);
    XFlush(d);
}

void type(Display* d, const XTest& x, const char* keysyms[]) {
    for (const char** k = keysyms; *k; ++k) {
        KeyCode code = XKeysymToKeycode(d, XStringToKeysym(*k));
        x.key(d, code, True, 0);
        x.key(d, code, False, 0);
    }
    XFlush(d);
}

int run(const char* demo) {
    Display* d = XOpenDisplay(nullptr);
    if (!d) {
        std::printf("skipped: no X display\n");
        return 77;
    }
    Child first = spawn_demo(demo);
    if (first.pid < 0) {
        std::printf("FAILED: cannot start %s\n", demo);
        return 1;
    }
    XWindowAttributes a{};
    Window win = find_window(d, a);
    check(win != 0, "the demo's window appears");
    if (!win) {
        kill(first.pid, SIGKILL);
        wait_exit(first.pid);
        return 1;
    }
    check(a.x == layer_demo::kFrame.left && a.y == layer_demo::kFrame.top,
          "the window lies at its position");
    check(status_field(first.pid, "Threads") == 1, "the program has one thread");

    // Idle: nothing scheduled, so the program must not wake at all.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    long before = status_field(first.pid, "voluntary_ctxt_switches");
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    check(status_field(first.pid, "voluntary_ctxt_switches") == before, "no wake-ups while idle");

    XTest x = load_xtest();
    if (!x.motion || !x.button || !x.key) {
        std::printf("skipped: XTest is not available; input not tested\n");
        kill(first.pid, SIGTERM);
        wait_exit(first.pid);
        return g_failures ? 1 : 0;
    }
    const RECT& edit = layer_demo::kEditRect;
    click(d, x, a.x + (edit.left + edit.right) / 2, a.y + (edit.top + edit.bottom) / 2);
    const char* keys[] = {"0", "period", "5", nullptr};
    type(d, x, keys);
    const RECT& show = layer_demo::kShowRect;
    click(d, x, a.x + (show.left + show.right) / 2, a.y + (show.top + show.bottom) / 2);
    std::string shown = read_line(first.out);
    check(shown == "text: 0.5", "typed text and a click reach the demo");
    if (shown != "text: 0.5") {
        std::printf("the demo printed \"%s\"\n", shown.c_str());
    }

    Child second = spawn_demo(demo);
    check(read_line(second.out) == "second start: raised", "a second start finds the first");
    check(wait_exit(second.pid) == 0, "the second start ends with 0");

    const RECT& quit = layer_demo::kQuitRect;
    click(d, x, a.x + (quit.left + quit.right) / 2, a.y + (quit.top + quit.bottom) / 2);
    check(wait_exit(first.pid) == 0, "Quit ends the demo with 0");
    XCloseDisplay(d);
    return g_failures ? 1 : 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: sdl_smoke LAYER_DEMO\n");
        return 2;
    }
    // A channel of its own, apart from any copy the user runs.
    char dir[] = "/tmp/morvane-smoke-XXXXXX";
    if (!mkdtemp(dir)) {
        return 1;
    }
    setenv("XDG_RUNTIME_DIR", dir, 1);
    unsetenv("MORVANE_BACKEND");
    int result = run(argv[1]);
    std::filesystem::remove_all(dir);
    return result;
}
