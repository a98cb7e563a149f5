// morvane-snapshot itself: its refusals, its exit codes and the program's.
#include "tests/app/snapshot_run.h"

#include <filesystem>
#include <iterator>
#include <sstream>
#include <sys/stat.h>

namespace morvane::test {
namespace {

// The first run ends the program by its own Close button; the second has no --exit-code, so even
// the number must be missing from stdout.
TEST(SnapshotTool, PrintsTheProgramsExitCodeAndNothingElse) {
    const SnapshotRun closed =
        RunSnapshot({"type:0.5", "click:plot", "wait:60", "click:close", "--exit-code"});
    EXPECT_EQ(closed.exit_code, 0) << closed.err;
    EXPECT_EQ(closed.out, "0\n");
    EXPECT_EQ(closed.err, "");
    const SnapshotRun quiet = RunSnapshot({"wait:10"});
    EXPECT_EQ(quiet.exit_code, 0);
    EXPECT_EQ(quiet.out, "");
    EXPECT_EQ(quiet.err, "");
}

// The same missing picture gives two results: the program's own end counts as a success for the
// tool, but a step that needs the main window fails with 2.
TEST(SnapshotTool, WithoutItsPictureTheProgramEndsWithZeroAndNoWindow) {
    const SnapshotRun run = RunSnapshot({"--picture", "/nonexistent/BKGND.BMP", "--exit-code"});
    EXPECT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(run.out, "0\n");
    // No x.png is left to remove, since there is no window to take it from.
    const SnapshotRun shot = RunSnapshot({"--picture", "/nonexistent/BKGND.BMP", "shot:x.png"});
    EXPECT_EQ(shot.exit_code, 2);
    // After the program's own line about its picture; the program shows its box then.
    EXPECT_TRUE(shot.err.ends_with("/BKGND.BMP: not found\n"
                                   "morvane-snapshot: step shot:x.png: the main window does not "
                                   "exist\n"))
        << shot.err;
}

// In each row the last argument is the one refused. In the first, click:close is carried out and
// only click:plot finds the program gone; a --picture with no file behind it is read as a step.
TEST(SnapshotTool, AStepItCannotCarryOutEndsWithTwoAndNamesIt) {
    const struct {
        std::vector<std::string> args;
        // The start of stderr, not all of it.
        const char* err;
    } cases[] = {
        {{"click:close", "click:plot"},
         "morvane-snapshot: step click:plot: the program has ended\n"},
        {{"click:ok"}, "morvane-snapshot: step click:ok: the window to click does not exist\n"},
        {{"jump:high"}, "morvane-snapshot: step jump:high: not a step\n"},
        {{"key:F13"}, "morvane-snapshot: step key:F13: not a step\n"},
        {{"wait:-5"}, "morvane-snapshot: step wait:-5: not a step\n"},
        {{"shot:/nonexistent/folder/x.png"},
         "morvane-snapshot: step shot:/nonexistent/folder/x.png: cannot write the file\n"},
        {{"shot:x.jpg"},
         "morvane-snapshot: step shot:x.jpg: the picture's file name must end in .png\n"},
        {{"screen:picture"},
         "morvane-snapshot: step screen:picture: the picture's file name must end in .png\n"},
        {{"shot:.png"},
         "morvane-snapshot: step shot:.png: the picture's file name must end in "
         ".png\n"},
        {{"--picture"}, "morvane-snapshot: step --picture: not a step\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.back());
        const SnapshotRun run = RunSnapshot(c.args);
        EXPECT_EQ(run.exit_code, 2);
        // Errors, and the usage where it follows, go to stderr, so a script reading stdout gets
        // nothing.
        EXPECT_EQ(run.out, "");
        // A refused argument adds the usage after its line.
        EXPECT_EQ(run.err.substr(0, std::string(c.err).size()), c.err);
    }
}

// --picture with its file is not a step and does not start a run by itself. The usage comes on
// stderr with 2 here, while --help prints to stdout and ends with 0.
TEST(SnapshotTool, WithoutAStepItPrintsItsUsageAndEndsWithTwo) {
    const std::string picture = ProgramFolder() + "/BKGND.BMP";
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{}, std::vector<std::string>{"--picture", picture}}) {
        SCOPED_TRACE(args.size());
        const SnapshotRun run = RunSnapshot(args);
        EXPECT_EQ(run.exit_code, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err.rfind("Usage: morvane-snapshot ", 0), 0u) << run.err;
    }
}

// The key names are read off the help and each one is then taken as a step: a name the help
// lists but the tool refuses, or the other way round, fails here.
TEST(SnapshotTool, HelpListsEveryStepAndEveryKeyName) {
    const SnapshotRun help = RunSnapshot({"--help"});
    EXPECT_EQ(help.exit_code, 0);
    EXPECT_EQ(help.err, "");
    // The newline put before each form and the two spaces pin it to the start of a help line; the
    // space behind it keeps a longer word from matching.
    for (const char* form :
         {"  type:TEXT ", "  key:NAME ", "  click:BUTTON ", "  click:X,Y ", "  wait:MS ",
          "  expose ", "  shot:FILE.png ", "  screen:FILE.png ", "  plot ", "  close ", "  ok "}) {
        EXPECT_NE(help.out.find(std::string("\n") + form), std::string::npos) << form;
    }
    const std::string heading = "Key names for key:NAME:\n";
    const size_t start = help.out.find(heading);
    // Has to stop the test: npos plus the heading's 24 characters would wrap round to 23, and the
    // names would be read from the wrong place.
    ASSERT_NE(start, std::string::npos) << help.out;
    // Takes the single line below the heading. With the heading at 500 the names start at 524, and
    // a newline at 590 gives a length of 590 - 500 - 24 = 66.
    std::istringstream names(
        help.out.substr(start + heading.size(),
                        help.out.find('\n', start + heading.size()) - start - heading.size()));
    // Splits at white space, however wide; the empty braces are the end iterator.
    std::vector<std::string> listed{std::istream_iterator<std::string>(names), {}};
    // The order counts as well, so a new key name has to be added here at its place in the help.
    EXPECT_EQ(listed, (std::vector<std::string>{"Backspace", "Delete", "Left", "Right", "Home",
                                                "End", "Enter", "Tab", "Escape", "Space"}));
    for (const std::string& name : listed) {
        SCOPED_TRACE(name);
        // Each key gets a program of its own, so one that closes or changes something cannot
        // affect the next.
        const SnapshotRun run = RunSnapshot({"key:" + name});
        EXPECT_EQ(run.exit_code, 0) << run.err;
    }
    const SnapshotRun version = RunSnapshot({"--version"});
    EXPECT_EQ(version.exit_code, 0);
    EXPECT_EQ(version.out, "morvane-snapshot " MORVANE_VERSION "\n");
}

// A FIFO would take the picture only once something reads it: the step is refused at once.
TEST(SnapshotTool, APictureIsWrittenOnlyToARegularFile) {
    // Both names end in .png, so that they pass the check of the name and reach that of the file's
    // kind.
    const std::string fifo = TempFile("fifo.png");
    const std::string folder = TempFile("folder.png");
    // A FIFO left by an interrupted run would make mkfifo fail.
    std::remove(fifo.c_str());
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::filesystem::create_directories(folder);
    for (const std::string& step : {"shot:" + fifo, "screen:" + fifo, "shot:" + folder}) {
        SCOPED_TRACE(step);
        const SnapshotRun run = RunSnapshot({step});
        EXPECT_EQ(run.exit_code, 2);
        // All of stderr is compared: no usage follows this refusal.
        EXPECT_EQ(run.err, "morvane-snapshot: step " + step + ": not a regular file\n");
    }
    // The refused step must neither delete the FIFO nor put a file in its place.
    EXPECT_EQ(std::filesystem::status(fifo).type(), std::filesystem::file_type::fifo);
    std::remove(fifo.c_str());
    // Removes an empty folder only; it would throw if a step had written something into it.
    std::filesystem::remove(folder);
}

// --picture's folder, made in $TMPDIR, is gone after every kind of end.
TEST(SnapshotTool, ThePicturesFolderGoesHoweverTheRunEnds) {
    // A folder of this test's own, so that anything found in it comes from the tool.
    const std::string tmp = TempFile("tmpdir");
    std::filesystem::create_directories(tmp);
    const std::string picture = ProgramFolder() + "/BKGND.BMP";
    const struct {
        const char* name;
        std::vector<std::string> args;
        int exit_code;
    } cases[] = {
        {"steps carried out", {"--picture", picture, "wait:10"}, 0},
        {"a step that fails", {"--picture", picture, "shot:/nonexistent/folder/x.png"}, 2},
        {"a step after the program ended", {"--picture", picture, "click:close", "click:plot"}, 2},
        {"a picture the program refuses", {"--picture", "/nonexistent/BKGND.BMP", "shot:x.png"}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const SnapshotRun run = RunSnapshot(c.args, "TMPDIR='" + tmp + "'");
        EXPECT_EQ(run.exit_code, c.exit_code) << run.err;
        // Looked at after each run and not once at the end, so a folder left behind shows under
        // the case that left it.
        EXPECT_TRUE(std::filesystem::is_empty(tmp));
    }
    std::filesystem::remove_all(tmp);
}

} // namespace
} // namespace morvane::test
