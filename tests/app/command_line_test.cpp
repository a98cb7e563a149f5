// The program's --help and --version: answered on stdout with no display at all, where any
// other start would fail for want of a window.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <sys/wait.h>

namespace {

struct ProgramRun {
    int exit_code = -1;
    std::string out;
};

// Standard error joins standard output, so that a stray line on it shows.
ProgramRun RunWithoutDisplay(const std::string& args) {
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "
                                "-u XDG_RUNTIME_DIR -u MORVANE_BACKEND '" MORVANE_PROGRAM_PATH
                                "' " +
                                args + " 2>&1";
    ProgramRun run;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        size_t n;
        while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) {
            run.out.append(buffer, n);
        }
        const int status = pclose(pipe);
        run.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    return run;
}

TEST(CommandLine, HelpAndVersionNeedNoDisplay) {
    const struct {
        const char* args;
        const char* out_start;
    } cases[] = {
        {"--version", "morvane " MORVANE_VERSION "\n"},
        {"--help", "Usage: morvane [--help | --version]\n"},
        {"ignored --version --help", "morvane " MORVANE_VERSION "\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        const ProgramRun run = RunWithoutDisplay(c.args);
        EXPECT_EQ(run.exit_code, 0);
        EXPECT_EQ(run.out.rfind(c.out_start, 0), 0u) << run.out;
    }
    EXPECT_EQ(RunWithoutDisplay("--version").out, "morvane " MORVANE_VERSION "\n");
    // Any other argument is ignored, as before: the start goes on and finds no display.
    const ProgramRun other = RunWithoutDisplay("--versions");
    EXPECT_EQ(other.exit_code, 1);
    EXPECT_EQ(other.out.rfind("morvane: cannot open a window: ", 0), 0u) << other.out;
}

} // namespace
