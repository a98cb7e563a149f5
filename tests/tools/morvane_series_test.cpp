// morvane-series run as a user runs it: its output, its refusals and its exit codes.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

struct ToolRun {
    int exit_code = -1;
    std::string out;
    std::string err;
};

ToolRun RunSeries(const std::string& args) {
    // Test cases run as parallel processes: each keeps its own standard-error file.
    const std::string err_path =
        ::testing::TempDir() + "morvane_series_err_" + std::to_string(getpid()) + ".txt";
    const std::string command =
        std::string("'") + MORVANE_SERIES_PATH + "' " + args + " 2>'" + err_path + "'";
    ToolRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return run;
    }
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) {
        run.out.append(buffer, n);
    }
    const int status = pclose(pipe);
    run.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (FILE* err = fopen(err_path.c_str(), "r")) {
        while ((n = fread(buffer, 1, sizeof buffer, err)) > 0) {
            run.err.append(buffer, n);
        }
        fclose(err);
    }
    std::remove(err_path.c_str());
    return run;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        lines.push_back(text.substr(start, end - start));
    }
    return lines;
}

TEST(MorvaneSeries, PrintsTheSeriesAsCsv) {
    const ToolRun run = RunSeries("0.5");
    ASSERT_EQ(run.exit_code, 0);
    EXPECT_EQ(run.err, "");
    const std::vector<std::string> lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 1002u);
    EXPECT_EQ(lines[0], "generation,frequency");
    EXPECT_EQ(lines[1], "0,0.00999999978");
    EXPECT_EQ(lines[2], "1,0.0196097642");
    EXPECT_EQ(lines[10], "9,0.556277692"); // the first generation at or above one half
    EXPECT_EQ(lines[1001], "1000,0.997978508");
    EXPECT_EQ(run.out.back(), '\n');
}

TEST(MorvaneSeries, RefusesWhatTheEditBoxRefuses) {
    for (const char* args : {"1.5", "0.12345x", "' 0.5'", "-- -0.5", "0.1234567"}) {
        SCOPED_TRACE(args);
        const ToolRun run = RunSeries(args);
        EXPECT_EQ(run.exit_code, 2);
        EXPECT_EQ(run.out, "");
        if (std::string(args) != "-- -0.5") {
            EXPECT_EQ(run.err, "Please enter a value between 0.00 and 1.00\n");
        }
    }
}

TEST(MorvaneSeries, UsageOnWrongArgumentsAndHelp) {
    for (const char* args : {"", "0.5 0.5"}) {
        SCOPED_TRACE(args);
        const ToolRun run = RunSeries(args);
        EXPECT_EQ(run.exit_code, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(Lines(run.err).size(), 1u);
        EXPECT_EQ(run.err.rfind("usage: morvane-series", 0), 0u);
    }
    const ToolRun help = RunSeries("--help");
    EXPECT_EQ(help.exit_code, 0);
    EXPECT_EQ(help.err, "");
    EXPECT_EQ(help.out.rfind("usage: morvane-series", 0), 0u);
}

} // namespace
