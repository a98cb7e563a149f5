// The single-instance channel: claims, stale sockets and one answered request, in one process.
#include "platform/backend/headless.h"
#include "platform/instance/instance.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <thread>

namespace {

using plat::instance::Channel;
using plat::instance::Role;

class ChannelTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/morvane-channel-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_dir = pattern;
        m_path = m_dir + "/morvane-test.sock";
    }
    void TearDown() override {
        plat::set_backend(nullptr);
        std::filesystem::remove_all(m_dir);
    }
    bool exists(const std::string& path) const {
        struct stat st {};
        return lstat(path.c_str(), &st) == 0;
    }
    std::string m_dir;
    std::string m_path;
};

TEST_F(ChannelTest, SecondClaimFindsTheFirst) {
    Channel first;
    EXPECT_EQ(first.claim(m_path, false), Role::First);
    struct stat st {};
    ASSERT_EQ(stat(m_path.c_str(), &st), 0);
    EXPECT_TRUE(S_ISSOCK(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    Channel second;
    EXPECT_EQ(second.claim(m_path, false), Role::Second);
    EXPECT_EQ(second.listen_fd(), -1);
}

TEST_F(ChannelTest, StaleSocketIsReclaimed) {
    // What an instance that crashed leaves: a socket file nobody listens on.
    int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::strcpy(addr.sun_path, m_path.c_str());
    ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    close(fd);
    ASSERT_TRUE(exists(m_path));

    Channel next;
    EXPECT_EQ(next.claim(m_path, false), Role::First);
    Channel after;
    EXPECT_EQ(after.claim(m_path, false), Role::Second);
}

TEST_F(ChannelTest, EndedInstanceLeavesThePathFree) {
    {
        Channel first;
        ASSERT_EQ(first.claim(m_path, false), Role::First);
    }
    EXPECT_FALSE(exists(m_path));
    Channel again;
    EXPECT_EQ(again.claim(m_path, false), Role::First);
}

TEST_F(ChannelTest, RequestIsAnsweredInsideTheMessageLoop) {
    auto owned = std::make_unique<plat::HeadlessBackend>();
    plat::HeadlessBackend& headless = *owned;
    plat::set_backend(std::move(owned));

    Channel first;
    ASSERT_EQ(first.claim(m_path, true), Role::First);
    std::string asked;
    first.set_handler([&](std::string_view verb, std::string_view arg) {
        asked = std::string(verb) + "|" + std::string(arg);
        return std::string(arg == "MorvaneMain" ? "yes" : "no");
    });
    Channel second;
    ASSERT_EQ(second.claim(m_path, false), Role::Second);

    std::optional<std::string> reply;
    std::atomic<bool> done{false};
    std::thread asker([&] {
        reply = second.request("find", "MorvaneMain", 2000);
        done = true;
    });
    // The first instance's loop: every readable descriptor reaches handle_ready.
    while (!done) {
        plat::InputEvent ev;
        if (headless.wait_input(headless.now_us() + 1000, ev) &&
            ev.kind == plat::InputKind::FdReady) {
            first.handle_ready(ev.fd);
        }
    }
    asker.join();
    EXPECT_EQ(reply, std::optional<std::string>("yes"));
    EXPECT_EQ(asked, "find|MorvaneMain");
}

TEST_F(ChannelTest, UnansweredRequestTimesOut) {
    Channel first;
    ASSERT_EQ(first.claim(m_path, false), Role::First);
    Channel second;
    ASSERT_EQ(second.claim(m_path, false), Role::Second);
    EXPECT_EQ(second.request("raise", "MorvaneMain", 50), std::nullopt);
    EXPECT_EQ(second.request("find", "two\nlines", 50), std::nullopt);
}

TEST_F(ChannelTest, SocketPathPrefersTheRuntimeFolder) {
    const char* saved = std::getenv("XDG_RUNTIME_DIR");
    std::optional<std::string> old = saved ? std::optional<std::string>(saved) : std::nullopt;
    setenv("XDG_RUNTIME_DIR", m_dir.c_str(), 1);
    EXPECT_EQ(plat::instance::socket_path("morvane"), m_dir + "/morvane-morvane.sock");
    EXPECT_EQ(plat::instance::socket_path("../x"), m_dir + "/morvane-.._x.sock");
    unsetenv("XDG_RUNTIME_DIR");
    std::optional<std::string> fallback = plat::instance::socket_path("morvane");
    ASSERT_TRUE(fallback.has_value());
    EXPECT_EQ(*fallback, "/tmp/morvane-" + std::to_string(getuid()) + "/morvane-morvane.sock");
    if (old) {
        setenv("XDG_RUNTIME_DIR", old->c_str(), 1);
    }
}

TEST_F(ChannelTest, ARuntimeFolderOthersMayEnterIsPassedOver) {
    const char* saved = std::getenv("XDG_RUNTIME_DIR");
    std::optional<std::string> old = saved ? std::optional<std::string>(saved) : std::nullopt;
    const std::string fallback = "/tmp/morvane-" + std::to_string(getuid()) + "/morvane-m.sock";
    // Anyone who can write there could hold the claim's lock file and make every start wait.
    setenv("XDG_RUNTIME_DIR", m_dir.c_str(), 1);
    for (mode_t mode : {0777, 0770, 0701}) {
        SCOPED_TRACE(mode);
        ASSERT_EQ(chmod(m_dir.c_str(), mode), 0);
        EXPECT_EQ(plat::instance::socket_path("m"), fallback);
    }
    ASSERT_EQ(chmod(m_dir.c_str(), 0700), 0);
    EXPECT_EQ(plat::instance::socket_path("m"), m_dir + "/morvane-m.sock");
    setenv("XDG_RUNTIME_DIR", (m_dir + "/none").c_str(), 1);
    EXPECT_EQ(plat::instance::socket_path("m"), fallback);
    if (getuid() == 0) { // only root can give a folder away
        ASSERT_EQ(chown(m_dir.c_str(), 65534, 65534), 0);
        setenv("XDG_RUNTIME_DIR", m_dir.c_str(), 1);
        EXPECT_EQ(plat::instance::socket_path("m"), fallback);
    }
    old ? setenv("XDG_RUNTIME_DIR", old->c_str(), 1) : unsetenv("XDG_RUNTIME_DIR");
}

TEST(InstanceRemote, FirstInstanceHasNoRemote) {
    EXPECT_FALSE(plat::instance::remote_has_window("MorvaneMain"));
    EXPECT_FALSE(plat::instance::raise_remote("MorvaneMain"));
    plat::instance::handle_ready(-1);
}

} // namespace
