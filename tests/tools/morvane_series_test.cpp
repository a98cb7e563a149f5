// morvane-series run as a user runs it: its output, its refusals, its failed writes and its
// exit codes.
#include "model/coefficient.h"
#include "model/selection.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// The initial -1 is also what a test sees when RunSeries could not make its pipes, so no expected
// exit code matches by accident.
struct ToolRun {
    int exit_code = -1; // -1: ended by a signal
    std::string out;
    std::string err;
};

// Where the tool's standard output goes.
enum class Output { Captured, FullDisk, PipeWithoutReader };

// Reads until end of file, which a pipe reports only once every copy of its write end is closed;
// RunSeries therefore closes its own copies first. Takes over `fd` and closes it.
std::string ReadAll(int fd) {
    std::string text;
    char buffer[4096];
    ssize_t n;
    while ((n = read(fd, buffer, sizeof buffer)) > 0) {
        text.append(buffer, static_cast<size_t>(n));
    }
    close(fd);
    return text;
}

// Runs the real program in a child process, with its arguments passed directly and no shell
// between, so " 0.5" arrives with its space. The child's two streams are collected first and its
// exit status after that.
ToolRun RunSeries(const std::vector<std::string>& args, Output output = Output::Captured) {
    int out[2];
    int err[2];
    if (pipe(out) != 0 || pipe(err) != 0) {
        return {};
    }
    // Done before the fork, so that the child does not inherit a read end; one held by the tool
    // itself would keep the pipe writable.
    if (output == Output::PipeWithoutReader) {
        close(out[0]); // every write to the pipe fails from the first on
    }
    const pid_t pid = fork();
    if (pid == 0) {
        // A runner that ignores SIGPIPE would pass that on and hide a tool that dies of it.
        std::signal(SIGPIPE, SIG_DFL);
        // Every write to /dev/full fails with "No space left on device", which stands in for a
        // full disk.
        const int target = output == Output::FullDisk ? open("/dev/full", O_WRONLY) : out[1];
        dup2(target, STDOUT_FILENO);
        dup2(err[1], STDERR_FILENO);
        std::vector<char*> argv{const_cast<char*>(MORVANE_SERIES_PATH)};
        for (const std::string& arg : args) {
            argv.push_back(const_cast<char*>(arg.c_str()));
        }
        argv.push_back(nullptr);
        execv(MORVANE_SERIES_PATH, argv.data());
        // Reached only when execv failed. _exit leaves without running the test program's exit
        // handlers or flushing its copied buffers, and 127 is a code none of the tests expects.
        _exit(127);
    }
    // Without these two closes ReadAll would wait forever, as the parent itself would still hold
    // the write ends.
    close(out[1]);
    close(err[1]);
    ToolRun run;
    // The read end was already closed above in that case, so there is nothing to read and `out`
    // stays empty.
    if (output != Output::PipeWithoutReader) {
        run.out = ReadAll(out[0]);
    }
    run.err = ReadAll(err[0]);
    int status = 0;
    // Waiting comes after reading: a child whose output overfills the pipe blocks until someone
    // reads it and would never end.
    waitpid(pid, &status, 0);
    run.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// Splits at newlines and drops an unterminated tail: "a\nb" gives just "a". Empty lines are kept.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        lines.push_back(text.substr(start, end - start));
    }
    return lines;
}

// Comparing bits is stricter than comparing floats: 0.0f and -0.0f are equal as values but differ
// here.
uint32_t Bits(float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

TEST(MorvaneSeries, PrintsTheSeriesAsCsv) {
    const ToolRun run = RunSeries({"0.5"});
    ASSERT_EQ(run.exit_code, 0);
    EXPECT_EQ(run.err, "");
    const std::vector<std::string> lines = Lines(run.out);
    // The header and generations 0 to 1000 make 1002 lines, so generation g stands at index g + 1.
    ASSERT_EQ(lines.size(), 1002u);
    EXPECT_EQ(lines[0], "generation,frequency");
    EXPECT_EQ(lines[1], "0,0.01");
    EXPECT_EQ(lines[2], "1,0.019609764");
    EXPECT_EQ(lines[10], "9,0.5562777"); // the first generation at or above one half
    EXPECT_EQ(lines[1001], "1000,0.9979785");
    EXPECT_EQ(run.out.back(), '\n');
}

// Only the spelling is short: every value reads back as the very float the series holds.
TEST(MorvaneSeries, EveryPrintedValueReadsBackToTheSeriesBits) {
    for (const char* coefficient : {"0", "0.000001", ".01", "0.395041", "0.5", ".999999", "1"}) {
        SCOPED_TRACE(coefficient);
        float s = 0.0f;
        // The coefficient goes through the same text form as the tool's argument, so both series
        // start from one spelling.
        ASSERT_TRUE(ParseCoefficientText(coefficient, &s));
        static FrequencySeries series;
        RunSelection(series, s);
        const ToolRun run = RunSeries({coefficient});
        ASSERT_EQ(run.exit_code, 0);
        const std::vector<std::string> lines = Lines(run.out);
        // Guards the loop below, whose last index is 1 + kGenerations.
        ASSERT_EQ(lines.size(), 2u + kGenerations);
        for (int generation = 0; generation <= kGenerations; ++generation) {
            const std::string& line = lines[1 + generation];
            const std::string prefix = std::to_string(generation) + ",";
            // rfind from position 0 can match only at the start of the line, so this is a prefix
            // test.
            ASSERT_EQ(line.rfind(prefix, 0), 0u) << line;
            const char* text = line.c_str() + prefix.size();
            char* end = nullptr;
            const float value = std::strtof(text, &end);
            // strtof must have consumed the rest of the line; trailing text would stop it before
            // the terminator.
            ASSERT_EQ(*end, '\0') << line;
            // The series leaves out the starting value: generation 0 is kStartFrequency and
            // generation 1 is series[0].
            const float held = generation == 0 ? kStartFrequency : series[generation - 1];
            ASSERT_EQ(Bits(value), Bits(held)) << line;
        }
    }
}

TEST(MorvaneSeries, RefusesWhatTheEditBoxRefuses) {
    // Six decimals are accepted in the test above, seven are refused here. "-h5" must be judged as
    // a coefficient, not taken for -h.
    for (const char* arg : {"1.5", "0.12345x", " 0.5", "-0.5", "0.1234567", "-h5"}) {
        SCOPED_TRACE(arg);
        const ToolRun run = RunSeries({arg});
        EXPECT_EQ(run.exit_code, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "morvane-series: " + std::string(arg) +
                               ": please enter a value between 0.00 and 1.00\n");
    }
}

TEST(MorvaneSeries, HelpVersionAndWrongArgumentCounts) {
    const struct {
        std::vector<std::string> args;
        int exit_code;
        const char* out_start;
        const char* err;
    } cases[] = {
        {{"--help"}, 0, "Usage: morvane-series COEFFICIENT\n", ""},
        {{"-h"}, 0, "Usage: morvane-series COEFFICIENT\n", ""},
        {{"--version"}, 0, "morvane-series " MORVANE_VERSION "\n", ""},
        {{},
         2,
         "",
         "morvane-series: give one coefficient, e.g. morvane-series 0.5 (--help tells "
         "more)\n"},
        {{"0.5", "0.5"},
         2,
         "",
         "morvane-series: give one coefficient, e.g. morvane-series 0.5 (--help tells more)\n"},
    };
    for (const auto& c : cases) {
        // The case without arguments has no args[0] to name it by.
        SCOPED_TRACE(c.args.empty() ? "no arguments" : c.args[0]);
        const ToolRun run = RunSeries(c.args);
        EXPECT_EQ(run.exit_code, c.exit_code);
        EXPECT_EQ(run.out.rfind(c.out_start, 0), 0u) << run.out;
        EXPECT_EQ(run.err, c.err);
    }
    // The table compares only how the output starts; this makes sure that nothing follows the
    // version line.
    EXPECT_EQ(RunSeries({"--version"}).out, "morvane-series " MORVANE_VERSION "\n");
}

// Exit code 1 sets a failed write apart from a refused argument, which gives 2. As RunSeries
// restores the default SIGPIPE action, the broken pipe case passes only if the tool itself keeps
// that signal from ending it.
TEST(MorvaneSeries, AFailedWriteIsReportedWithExitCodeOne) {
    const struct {
        Output output;
        const char* err;
    } cases[] = {
        {Output::FullDisk, "morvane-series: cannot write the series: No space left on device\n"},
        {Output::PipeWithoutReader, "morvane-series: cannot write the series: Broken pipe\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.err);
        const ToolRun run = RunSeries({"0.5"}, c.output);
        EXPECT_EQ(run.exit_code, 1); // -1 would be death by SIGPIPE
        EXPECT_EQ(run.err, c.err);
    }
}

} // namespace
