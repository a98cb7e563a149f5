// The name the layer's messages begin with, and the line made ahead for a handler that may
// only write it.
#include "platform/diag.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

TEST(Diag, MessagesBeginWithTheProgramFilesName) {
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe");
    EXPECT_EQ(std::string(plat::program_name()), exe.stem().string());
    EXPECT_STREQ(plat::program_name(), "platform_tests");
}

TEST(Diag, APreparedLineIsTheNameTheTextAndANewline) {
    const std::string name = plat::program_name();
    plat::PreparedLine line;
    plat::prepare_line(line, "the display connection was lost");
    EXPECT_EQ(std::string(line.text, line.size), name + ": the display connection was lost\n");
    EXPECT_EQ(line.text[line.size], '\0');

    const std::string long_text(400, 'x');
    plat::prepare_line(line, long_text.c_str());
    ASSERT_EQ(line.size, sizeof line.text - 1);
    EXPECT_EQ(std::string(line.text, name.size() + 2), name + ": ");
    EXPECT_EQ(line.text[line.size - 1], '\n') << "cut short, it still ends the line";
}

} // namespace
