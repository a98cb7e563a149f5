// Start-up: the backend from the environment, the command line, the instance channel.
#include "platform/backend/headless.h"
#include "platform/diag.h"
#include "platform/entry.h"
#include "platform/instance/instance.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

struct Seen {
    bool called = false;
    bool prev = false;
    std::string line;
    int show = -1;
};
// A global, because WinMain is a plain function and has no other way to pass its record to the
// test.
Seen g_seen;

int PASCAL RecordingMain(HINSTANCE instance, HINSTANCE prev, LPSTR line, int show) {
    // The values follow the order of Seen's fields, so called is true only if WinMain also
    // received an instance that is not null.
    g_seen = {instance != nullptr, prev != nullptr, line, show};
    return 7;
}

class RunTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A writable array, since mkdtemp replaces the X's in place.
        char pattern[] = "/tmp/morvane-run-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_dir = pattern;
        const char* old = std::getenv("XDG_RUNTIME_DIR");
        // Copied before setenv, which may invalidate the pointer getenv returned. An empty string
        // stands for unset when TearDown restores it.
        m_old_runtime = old ? old : "";
        setenv("XDG_RUNTIME_DIR", m_dir.c_str(), 1);
        g_seen = {};
    }
    void TearDown() override {
        m_old_runtime.empty() ? unsetenv("XDG_RUNTIME_DIR")
                              : setenv("XDG_RUNTIME_DIR", m_old_runtime.c_str(), 1);
        unsetenv("MORVANE_BACKEND");
        unsetenv("MORVANE_SCREEN");
        plat::set_backend(nullptr);
        std::filesystem::remove_all(m_dir);
    }
    int run(bool channel) {
        char a0[] = "/some/where/run-test";
        char a1[] = "-x";
        char a2[] = "two";
        // Shaped like main's argv: three arguments and a closing null. The program path in argv[0]
        // is left out of the command line, which becomes "-x two".
        char* argv[] = {a0, a1, a2, nullptr};
        plat::EntryOptions options;
        options.instance_channel = channel;
        return plat::run_program(RecordingMain, std::make_unique<plat::HeadlessBackend>(), 3, argv,
                                 options);
    }
    // Where run() claims its channel, in this test's session (whatever DISPLAY says): named
    // after the program file, as the layer's messages are, whatever argv[0] says.
    std::string socket() const {
        return plat::instance::socket_path(plat::program_name()).value_or("");
    }
    std::string m_dir;
    std::string m_old_runtime;
};

TEST_F(RunTest, WinMainGetsTheJoinedArgumentsAndItsResultIsReturned) {
    EXPECT_EQ(run(true), 7);
    EXPECT_TRUE(g_seen.called);
    EXPECT_FALSE(g_seen.prev);
    EXPECT_EQ(g_seen.line, "-x two");
    EXPECT_EQ(g_seen.show, 1);
    EXPECT_TRUE(plat::has_backend());
    // The first instance released its channel when WinMain returned.
    EXPECT_FALSE(std::filesystem::exists(socket()));
}

TEST_F(RunTest, RunningInstanceMakesASecondStart) {
    // Holds the channel until the test ends, so both runs below start while a first instance
    // exists.
    plat::instance::Channel first;
    ASSERT_EQ(first.claim(socket(), false), plat::instance::Role::First);
    run(true);
    EXPECT_TRUE(g_seen.prev);
    run(false); // a tool's run never meets the running copy
    EXPECT_FALSE(g_seen.prev);
}

TEST_F(RunTest, BackendFromTheEnvironment) {
    setenv("MORVANE_BACKEND", "headless", 1);
    setenv("MORVANE_SCREEN", "800x600", 1);
    std::string error;
    std::unique_ptr<plat::Backend> b = plat::backend_from_environment(error);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->screen_size(), (plat::Size{800, 600}));
    // No height, a zero width, a trailing character, and no numbers at all.
    for (const char* bad : {"800", "0x600", "800x600x", "wide"}) {
        SCOPED_TRACE(bad);
        setenv("MORVANE_SCREEN", bad, 1);
        // Emptied each time, so a message from the previous value cannot satisfy the check below.
        error.clear();
        EXPECT_EQ(plat::backend_from_environment(error), nullptr);
        EXPECT_NE(error.find("MORVANE_SCREEN"), std::string::npos);
    }
}

} // namespace
