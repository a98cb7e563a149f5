// GetModuleFileName: the program file's full path, cut to the buffer.
#include "platform/kernel/kernel.h"
#include "platform/kernel/program_file.h"
#include "platform/win16.h"
#include "tests/platform/kernel/kernel_fixture.h"

#include <cstring>
#include <filesystem>

namespace morvane::test {
namespace {

using ModuleTest = KernelTest;

// Asks GetModuleFileName for the running program's path and compares it with the target of
// /proc/self/exe, the link Linux keeps to the executable. Further tests shrink the buffer, replace
// the name through set_module_file_name, and derive the short program name from a path.
TEST_F(ModuleTest, GivesTheProgramFilesFullPath) {
    const std::string exe = std::filesystem::read_symlink("/proc/self/exe").string();
    ASSERT_GT(exe.size(), 4u);
    char buffer[4096];
    EXPECT_EQ(GetModuleFileName(nullptr, buffer, sizeof buffer), static_cast<int>(exe.size()));
    EXPECT_EQ(buffer, exe);
    EXPECT_EQ(buffer[0], '/');
}

TEST_F(ModuleTest, TruncatesToTheBuffer) {
    const std::string exe = std::filesystem::read_symlink("/proc/self/exe").string();
    const int full = static_cast<int>(exe.size());
    struct Case {
        int size;
        int copied;
    };
    // The terminator takes one place of the given size, so 5 leaves room for 4 characters, full
    // loses the last one, and full + 1 is the smallest size that holds the whole path. The result
    // counts characters without the terminator.
    const Case cases[] = {{1, 0}, {5, 4}, {full, full - 1}, {full + 1, full}, {full + 50, full}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        // One byte longer than the size passed on, so the last 'x' shows a write past the end.
        std::vector<char> buffer(static_cast<size_t>(c.size) + 1, 'x');
        EXPECT_EQ(GetModuleFileName(nullptr, buffer.data(), c.size), c.copied);
        EXPECT_EQ(std::string(buffer.data()), exe.substr(0, static_cast<size_t>(c.copied)));
        EXPECT_EQ(buffer[static_cast<size_t>(c.size)], 'x') << "past the given size";
    }
}

TEST_F(ModuleTest, WritesNothingWithoutRoom) {
    char buffer[4] = {'x', 'x', 'x', 'x'};
    // Converted to an unsigned type, the negative sizes would look like huge buffers, so they must
    // be refused before that.
    const int sizes[] = {0, -1, INT32_MIN};
    for (int size : sizes) {
        SCOPED_TRACE(size);
        EXPECT_EQ(GetModuleFileName(nullptr, buffer, size), 0);
        EXPECT_EQ(buffer[0], 'x');
    }
    EXPECT_EQ(GetModuleFileName(nullptr, nullptr, 100), 0);
}

TEST_F(ModuleTest, AHostMayNameTheProgramFile) {
    plat::kernel::set_module_file_name("/opt/lesson/morvane");
    char buffer[64];
    EXPECT_EQ(GetModuleFileName(nullptr, buffer, sizeof buffer), 19);
    EXPECT_STREQ(buffer, "/opt/lesson/morvane");
    // Null drops the given name. It is process-wide state, so leaving it set would change the
    // result for tests that run later.
    plat::kernel::set_module_file_name(nullptr);
    GetModuleFileName(nullptr, buffer, sizeof buffer);
    EXPECT_STRNE(buffer, "/opt/lesson/morvane");
}

// The name the layer's messages and the single-instance channel go by, as Windows names a
// module after its file.
TEST(ProgramName, IsTheProgramFilesBaseNameWithoutItsExtension) {
    struct Case {
        const char* file;
        const char* name;
    };
    // Both slashes and backslashes separate folders. Only the last dot of the base name starts an
    // extension, so tool.v2.exe keeps its .v2, a leading dot belongs to the name, and a dot in a
    // folder is ignored. An empty base name falls back to "program".
    const Case cases[] = {
        {"/usr/libexec/morvane/morvane", "morvane"},
        {"/work/build/bin/layer-demo", "layer-demo"},
        {"C:\\MORVANE\\MORVANE.EXE", "MORVANE"},
        {"/opt/lesson/tool.v2.exe", "tool.v2"},
        {"/home/me/.hidden", ".hidden"},
        {"plain", "plain"},
        {"/a.folder/plain", "plain"},
        {"", "program"},
        {"/ends/in/a/slash/", "program"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(plat::kernel::program_name_of(c.file), c.name);
    }
}

} // namespace
} // namespace morvane::test
