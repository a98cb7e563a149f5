// morvane-snapshot: the real program, headless, driven by steps; pictures for handouts and a
// driver for the tests.
//
//   morvane-snapshot [--picture FILE] [--exit-code] STEP...
//   morvane-snapshot [--picture FILE] --exit-code
//
// The program runs on a 1024 x 768 headless screen with a virtual clock. Each step is carried out
// once the program has nothing left to do. After the last step the window is closed as the
// Close button would; --exit-code then prints the program's exit code. A step that cannot be
// carried out is named on stderr, the program is closed the same way, and the exit code is 2.
#include "app/main_window.h"
#include "platform/backend/headless.h"
#include "platform/entry.h"
#include "platform/kernel/kernel.h"
#include "tools/morvane-snapshot/headless_screen.h"
#include "tools/steps/step_runner.h"
#include "tools/steps/steps.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

const char kUsage[] = "Usage: morvane-snapshot [--picture FILE] [--exit-code] STEP...\n"
                      "  or:  morvane-snapshot [--picture FILE] --exit-code\n";

const char kAbout[] =
    "Run Morvane headless on a 1024 x 768 virtual screen with a virtual clock, carry out the\n"
    "steps in order, each once the program has nothing left to do, then close the program as\n"
    "its Close button would: pictures for handouts, and a driver for tests.\n"
    "\n"
    "  --picture FILE  start the program with FILE in place of its BKGND.BMP\n"
    "  --exit-code     print the program's exit code once it has ended\n"
    "  -h, --help      print this help and exit\n"
    "      --version   print the version and exit\n"
    "\n";

const char kExitStatus[] =
    "\n"
    "Exit status:\n"
    "  0 when every step was carried out; 2 when a step could not be (the step is named on\n"
    "  stderr and the program is closed all the same) or an argument is wrong.\n";

void PrintHelp() {
    std::fputs(kUsage, stdout);
    std::fputs(kAbout, stdout);
    std::fputs(StepsHelp().c_str(), stdout);
    std::fputs(kExitStatus, stdout);
}

int RefuseArguments() {
    std::fputs(kUsage, stderr);
    std::fputs("(morvane-snapshot --help lists the steps)\n", stderr);
    return 2;
}

struct Options {
    std::vector<Step> steps;
    std::string picture;
    bool print_exit_code = false;
};

// --picture FILE: the program looks for BKGND.BMP beside its program file, so the file is
// linked under that name into a folder of its own (in $TMPDIR, else /tmp), and the program file
// is said to lie there. The program reads the picture once, at its start.
class PictureFolder {
public:
    PictureFolder() = default;
    PictureFolder(const PictureFolder&) = delete;
    PictureFolder& operator=(const PictureFolder&) = delete;
    ~PictureFolder() { Remove(); }

    bool Make(const std::string& picture) {
        std::error_code error;
        std::string pattern =
            (std::filesystem::temp_directory_path(error) / "morvane-snapshot-XXXXXX").string();
        if (error || mkdtemp(pattern.data()) == nullptr) {
            return false;
        }
        m_folder = pattern;
        const std::filesystem::path target = std::filesystem::absolute(picture, error);
        if (!error) {
            std::filesystem::create_symlink(target, m_folder / "BKGND.BMP", error);
        }
        plat::kernel::set_module_file_name((m_folder / "morvane").c_str());
        return !error;
    }

    void Remove() {
        if (!m_folder.empty()) {
            std::error_code error;
            std::filesystem::remove_all(m_folder, error);
            m_folder.clear();
        }
    }

private:
    std::filesystem::path m_folder;
};

bool ParseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        std::string why;
        if (arg == "--exit-code") {
            options.print_exit_code = true;
        } else if (arg == "--picture" && i + 1 < argc) {
            options.picture = argv[++i];
        } else if (std::optional<Step> step = ParseStep(arg, why)) {
            options.steps.push_back(*step);
        } else {
            std::fprintf(stderr, "morvane-snapshot: step %s: %s\n", arg.c_str(), why.c_str());
            return false;
        }
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    const std::string first = argc == 2 ? argv[1] : "";
    if (first == "-h" || first == "--help") {
        PrintHelp();
        return 0;
    }
    if (first == "--version") {
        std::printf("morvane-snapshot %s\n", MORVANE_VERSION);
        return 0;
    }
    // Without a step or --exit-code the run would show nothing at all.
    Options options;
    if (!ParseOptions(argc, argv, options) || (options.steps.empty() && !options.print_exit_code)) {
        return RefuseArguments();
    }
    PictureFolder folder;
    if (!options.picture.empty() && !folder.Make(options.picture)) {
        std::fprintf(stderr, "morvane-snapshot: cannot use the picture %s\n",
                     options.picture.c_str());
        return 2;
    }
    auto backend = std::make_unique<plat::HeadlessBackend>(plat::Size{1024, 768});
    HeadlessScreen screen(*backend);
    StepRunner runner(screen, options.steps, StepRunner::AtTheEnd::CloseProgram);
    backend->set_idle_handler([&runner, &folder] {
        // The program is past its start: the picture has been read, its folder has done its
        // job.
        folder.Remove();
        return runner.OnIdle();
    });

    // No single-instance channel: a snapshot is no second start of a running Morvane.
    plat::EntryOptions entry;
    entry.instance_channel = false;
    char* program_only[] = {argv[0], nullptr};
    const int exit_code = plat::run_program(WinMain, std::move(backend), 1, program_only, entry);
    if (!runner.Failure().empty()) {
        std::fprintf(stderr, "morvane-snapshot: %s\n", runner.Failure().c_str());
        return 2;
    }
    if (const Step* pending = runner.Pending()) {
        std::fprintf(stderr, "morvane-snapshot: step %s: the program has ended\n",
                     pending->text.c_str());
        return 2;
    }
    if (options.print_exit_code) {
        std::printf("%d\n", exit_code);
    }
    return 0;
}
