// morvane-snapshot: the real program, headless, driven by steps; pictures for handouts and a
// driver for the tests.
//
//   morvane-snapshot [--picture FILE] [--exit-code] STEP...
//
// The program runs on a 1024 x 768 headless screen with a virtual clock. Each step is carried out
// once the program has nothing left to do. After the last step the window is closed as the
// Close button would; --exit-code then prints the program's exit code.
#include "app/main_window.h"
#include "platform/backend/headless.h"
#include "platform/entry.h"
#include "platform/gdi/png.h"
#include "platform/kernel/kernel.h"
#include "platform/user/user.h"
#include "tools/morvane-snapshot/steps.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

const char kUsage[] =
    "usage: morvane-snapshot [--picture FILE] [--exit-code] STEP...\n"
    "steps: type:TEXT key:NAME click:plot|close|ok|X,Y wait:MS expose shot:FILE.png "
    "screen:FILE.png\n";

struct Options {
    std::vector<Step> steps;
    std::string picture;
    bool print_exit_code = false;
};

[[noreturn]] void FailStep(const Step& step, const char* why) {
    std::fprintf(stderr, "morvane-snapshot: step %s: %s\n", step.text.c_str(), why);
    std::exit(2);
}

// Runs each step when the program is idle; the headless backend asks for more script there.
class Runner {
public:
    Runner(plat::HeadlessBackend& screen, std::vector<Step> steps)
        : m_screen(screen), m_steps(std::move(steps)) {}

    bool OnIdle() {
        while (m_next < m_steps.size()) {
            if (Carry(m_steps[m_next++])) {
                return true;
            }
        }
        return CloseProgram();
    }

    const Step* Pending() const { return m_next < m_steps.size() ? &m_steps[m_next] : nullptr; }

private:
    HWND MainWindow(const Step& step) const {
        if (!IsWindow(g_hwndMain)) {
            FailStep(step, "the main window does not exist");
        }
        return g_hwndMain;
    }

    void ClickCentreOf(const Step& step, HWND hwnd) {
        RECT r;
        if (!IsWindow(hwnd) || !GetWindowRect(hwnd, &r)) {
            FailStep(step, "the window to click does not exist");
        }
        m_screen.click({(r.left + r.right) / 2, (r.top + r.bottom) / 2});
    }

    HWND MessageBoxButton() const {
        HWND box = FindWindow("#MessageBox", NULL);
        return box ? GetDlgItem(box, IDOK) : 0;
    }

    // True when the step gave the program something to do.
    bool Carry(const Step& step) {
        switch (step.kind) {
        case StepKind::Type:
            ClickCentreOf(step, GetDlgItem(MainWindow(step), IDC_COEFFICIENT));
            m_screen.key('A', false, true);
            m_screen.type_text(step.arg);
            return true;
        case StepKind::Key:
            MainWindow(step);
            m_screen.key(step.key);
            return true;
        case StepKind::ClickPlot:
            ClickCentreOf(step, GetDlgItem(MainWindow(step), IDC_PLOT));
            return true;
        case StepKind::ClickClose:
            ClickCentreOf(step, GetDlgItem(MainWindow(step), IDC_CLOSE));
            return true;
        case StepKind::ClickOk:
            ClickCentreOf(step, MessageBoxButton());
            return true;
        case StepKind::ClickAt: {
            RECT r;
            GetWindowRect(MainWindow(step), &r);
            m_screen.click({r.left + step.x, r.top + step.y});
            return true;
        }
        case StepKind::Wait:
            m_screen.advance_by(step.ms * 1000);
            return true;
        case StepKind::Expose:
            m_screen.expose(plat::user::surface_of(MainWindow(step)));
            return true;
        case StepKind::Shot:
            SaveWindow(step);
            return false;
        case StepKind::Screen:
            SaveScreen(step);
            return false;
        }
        return false;
    }

    void SaveWindow(const Step& step) {
        const plat::Surface* frame = m_screen.presented(plat::user::surface_of(MainWindow(step)));
        if (frame == nullptr) {
            FailStep(step, "the main window has not been shown");
        }
        plat::Surface copy = *frame;
        if (!plat::png::write_png(step.arg.c_str(), copy.view())) {
            FailStep(step, "cannot write the file");
        }
    }

    void SaveScreen(const Step& step) {
        plat::Surface screen = m_screen.screen();
        if (!plat::png::write_png(step.arg.c_str(), screen.view())) {
            FailStep(step, "cannot write the file");
        }
    }

    // The steps are done: end the program as a user would, a box first.
    bool CloseProgram() {
        if (HWND ok = MessageBoxButton()) {
            (void)ok;
            m_screen.key(VK_RETURN);
            return true;
        }
        if (!IsWindow(g_hwndMain)) {
            return false;
        }
        PostMessage(g_hwndMain, WM_CLOSE, 0, 0);
        m_screen.advance_by(0);
        return true;
    }

    plat::HeadlessBackend& m_screen;
    std::vector<Step> m_steps;
    size_t m_next = 0;
};

// --picture FILE: the program looks for BKGND.BMP beside its program file, so the file is
// linked under that name into a folder of its own, and the program file is said to lie there.
class PictureFolder {
public:
    bool Make(const std::string& picture) {
        char pattern[] = "/tmp/morvane-snapshot-XXXXXX";
        if (mkdtemp(pattern) == nullptr) {
            return false;
        }
        m_folder = pattern;
        std::error_code error;
        const std::filesystem::path target = std::filesystem::absolute(picture, error);
        std::filesystem::create_symlink(target, m_folder / "BKGND.BMP", error);
        plat::kernel::set_module_file_name((m_folder / "morvane").c_str());
        return !error;
    }
    ~PictureFolder() {
        if (!m_folder.empty()) {
            std::error_code error;
            std::filesystem::remove_all(m_folder, error);
        }
    }

private:
    std::filesystem::path m_folder;
};

bool ParseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--exit-code") {
            options.print_exit_code = true;
        } else if (arg == "--picture" && i + 1 < argc) {
            options.picture = argv[++i];
        } else if (std::optional<Step> step = ParseStep(arg)) {
            options.steps.push_back(*step);
        } else {
            std::fprintf(stderr, "morvane-snapshot: step %s: not a step\n", arg.c_str());
            return false;
        }
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    PictureFolder folder;
    if (!options.picture.empty() && !folder.Make(options.picture)) {
        std::fprintf(stderr, "morvane-snapshot: cannot use the picture %s\n",
                     options.picture.c_str());
        return 2;
    }
    auto backend = std::make_unique<plat::HeadlessBackend>(plat::Size{1024, 768});
    plat::HeadlessBackend& screen = *backend;
    Runner runner(screen, options.steps);
    screen.set_idle_handler([&runner] { return runner.OnIdle(); });

    // No single-instance channel: a snapshot is no second start of a running Morvane.
    plat::EntryOptions entry;
    entry.instance_channel = false;
    char* program_only[] = {argv[0], nullptr};
    const int exit_code = plat::run_program(WinMain, std::move(backend), 1, program_only, entry);
    if (const Step* pending = runner.Pending()) {
        FailStep(*pending, "the program has ended");
    }
    if (options.print_exit_code) {
        std::printf("%d\n", exit_code);
    }
    return 0;
}
