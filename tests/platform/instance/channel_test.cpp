// The single-instance channel: claims, stale sockets, one answered request and the socket's
// name for each desktop session, in one process.
#include "platform/backend/headless.h"
#include "platform/diag.h"
#include "platform/instance/instance.h"
#include "platform/instance/unix_socket.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using plat::instance::Channel;
using plat::instance::Role;

// One environment variable set (or unset, for null) for a scope, then put back as it was.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : m_name(name) {
        if (const char* old = std::getenv(name)) {
            m_old = old;
        }
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~ScopedEnv() { m_old ? setenv(m_name, m_old->c_str(), 1) : unsetenv(m_name); }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* m_name;
    std::optional<std::string> m_old;
};

// A headless backend whose watched descriptors are waited on for real, and reported as the
// desktop's backend reports them: the first readable one in the order they were watched.
class WaitingBackend : public plat::HeadlessBackend {
public:
    plat::FdWatcher* fd_watcher() override { return &m_watcher; }
    // A readable watched descriptor, or -1 when none became readable within timeout_ms.
    int wait(int timeout_ms) { return m_watcher.wait(timeout_ms); }

private:
    class Watcher : public plat::FdWatcher {
    public:
        void watch_fd(int fd) override {
            if (std::find(m_fds.begin(), m_fds.end(), fd) == m_fds.end()) {
                m_fds.push_back(fd);
            }
        }
        void unwatch_fd(int fd) override { std::erase(m_fds, fd); }
        int wait(int timeout_ms) {
            std::vector<pollfd> polled;
            for (int fd : m_fds) {
                polled.push_back({fd, POLLIN, 0});
            }
            if (poll(polled.data(), polled.size(), timeout_ms) > 0) {
                for (const pollfd& p : polled) {
                    if (p.revents != 0) {
                        return p.fd;
                    }
                }
            }
            return -1;
        }

    private:
        std::vector<int> m_fds;
    };
    Watcher m_watcher;
};

// A process of the same user that opens connections to `path` as fast as it can, never
// sending, keeping its last 64 open; it says on `ready` when the flood is under way, and ends
// by itself should nobody stop it.
pid_t start_flood(const std::string& path) {
    int ready[2];
    if (pipe(ready) != 0) {
        return -1;
    }
    const pid_t pid = fork();
    if (pid == 0) {
        close(ready[0]);
        int kept[64];
        std::fill(std::begin(kept), std::end(kept), -1);
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        for (unsigned n = 0; std::chrono::steady_clock::now() < until; ++n) {
            if (n == 1000) {
                (void)write(ready[1], "r", 1);
            }
            const int fd = plat::instance::connect_socket(path);
            if (fd >= 0) {
                int& slot = kept[n % 64];
                if (slot >= 0) {
                    close(slot);
                }
                slot = fd;
            }
        }
        _exit(0);
    }
    close(ready[1]);
    char byte = 0;
    const bool started = pid > 0 && read(ready[0], &byte, 1) == 1;
    close(ready[0]);
    return started ? pid : -1;
}

// The one line of a start that runs alone: the program's name, the path, what is wrong with it.
std::string alone_line(const std::string& path, const std::string& problem) {
    return std::string(plat::program_name()) + ": running without the single instance: " + path +
           " " + problem + "\n";
}

// What the process's own claim for program "m" writes to stderr; the claim is released again.
std::string claim_said(Role& role, const plat::instance::SocketPlaces* places = nullptr) {
    testing::internal::CaptureStderr();
    role = places ? plat::instance::claim_for_program_in("m", *places)
                  : plat::instance::claim_for_program("m");
    plat::instance::release();
    return testing::internal::GetCapturedStderr();
}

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
    // The socket's name depends on the session: none, unless a test gives one.
    ScopedEnv m_display{"DISPLAY", nullptr};
    ScopedEnv m_wayland{"WAYLAND_DISPLAY", nullptr};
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

// While another process floods the socket with connections, every second start's two requests
// (what a second start of the program asks) are answered within the client's own time limit,
// and the first instance's loop goes on serving.
TEST_F(ChannelTest, SecondStartsAreAnsweredThroughAFloodOfConnections) {
    auto owned = std::make_unique<WaitingBackend>();
    WaitingBackend& waiting = *owned;
    plat::set_backend(std::move(owned));
    Channel first;
    ASSERT_EQ(first.claim(m_path, true), Role::First);
    first.set_handler([](std::string_view verb, std::string_view) {
        return std::string(verb == "find" ? "yes" : "ok");
    });
    const pid_t flooder = start_flood(m_path);
    ASSERT_GT(flooder, 0);
    std::atomic<bool> done{false};
    std::thread loop([&] {
        while (!done) {
            if (int fd = waiting.wait(20); fd >= 0) {
                first.handle_ready(fd);
            }
        }
    });
    constexpr int kStarts = 9;
    int answered = 0;
    for (int i = 0; i < kStarts; ++i) {
        Channel second;
        answered += second.claim(m_path, false) == Role::Second &&
                    second.request("find", "MorvaneMain") == std::optional<std::string>("yes") &&
                    second.request("raise", "MorvaneMain") == std::optional<std::string>("ok");
    }
    kill(flooder, SIGKILL);
    waitpid(flooder, nullptr, 0);
    done = true;
    loop.join();
    EXPECT_EQ(answered, kStarts);
}

// A process that holds the claim's lock (stopped in its own claim, or on purpose) keeps no
// start waiting: after a moment the start runs alone, and says so.
TEST_F(ChannelTest, AClaimLockHeldElsewhereIsWaitedOnAMomentOnly) {
    ScopedEnv runtime("XDG_RUNTIME_DIR", m_dir.c_str());
    const std::string lock = m_dir + "/m.sock.lock";
    const int holder = open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(holder, 0);
    ASSERT_EQ(flock(holder, LOCK_EX), 0);
    Role role = Role::First;
    std::future<std::string> said =
        std::async(std::launch::async, [&role] { return claim_said(role); });
    const bool ended = said.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
    close(holder); // a claim that waits for ever goes on now: the test ends either way
    const std::string line = said.get();
    EXPECT_TRUE(ended) << "the start waits for the lock for ever";
    EXPECT_EQ(role, Role::Alone);
    EXPECT_EQ(line, alone_line(lock, "stayed locked by another process for a second"));
}

// Something in the private folder where the socket or its lock file goes: each start runs
// alone, as before, and now says what is in the way.
TEST_F(ChannelTest, WhatStandsInTheSocketsWayIsNamed) {
    ScopedEnv runtime("XDG_RUNTIME_DIR", m_dir.c_str());
    const std::string socket = m_dir + "/m.sock";
    const std::string lock = socket + ".lock";
    const std::string elsewhere = m_dir + "/elsewhere";
    struct Case {
        const char* name;
        std::string planted;
        bool folder; // else a link to `elsewhere`
        const char* problem;
    };
    const Case cases[] = {
        {"a folder at the socket's path", socket, true, "is a folder"},
        {"a folder at the lock's path", lock, true, "is a folder"},
        {"a link at the lock's path", lock, false, "is a link"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(c.folder ? mkdir(c.planted.c_str(), 0700)
                           : symlink(elsewhere.c_str(), c.planted.c_str()),
                  0);
        for (int start = 0; start < 2; ++start) {
            Role role = Role::First;
            EXPECT_EQ(claim_said(role), alone_line(c.planted, c.problem));
            EXPECT_EQ(role, Role::Alone);
        }
        EXPECT_FALSE(exists(elsewhere)) << "the link was followed";
        std::filesystem::remove_all(c.planted);
        std::filesystem::remove(lock);
    }
}

TEST_F(ChannelTest, UnansweredRequestTimesOut) {
    Channel first;
    ASSERT_EQ(first.claim(m_path, false), Role::First);
    Channel second;
    ASSERT_EQ(second.claim(m_path, false), Role::Second);
    EXPECT_EQ(second.request("raise", "MorvaneMain", 50), std::nullopt);
    EXPECT_EQ(second.request("find", "two\nlines", 50), std::nullopt);
}

// The folders a socket may go to, all inside the test's folder: a runtime folder, a home, and
// a /tmp that everybody may write to, as the real one.
class SocketFolders : public ChannelTest {
protected:
    void SetUp() override {
        ChannelTest::SetUp();
        m_run = m_dir + "/run";
        m_home = m_dir + "/home";
        m_tmp = m_dir + "/tmp";
        ASSERT_EQ(mkdir(m_run.c_str(), 0700), 0);
        ASSERT_EQ(mkdir(m_home.c_str(), 0700), 0);
        ASSERT_EQ(mkdir(m_tmp.c_str(), 0700), 0);
        ASSERT_EQ(chmod(m_tmp.c_str(), 01777), 0);
        ASSERT_EQ(chmod(m_dir.c_str(), 0755), 0); // another user must reach m_tmp
        m_places.runtime_dir = m_run.c_str();
        m_places.home = m_home.c_str();
        m_places.tmp = m_tmp.c_str();
    }
    std::optional<std::string> path(std::string_view program = "m") const {
        return plat::instance::socket_path_in(program, m_places);
    }
    // Each socket and private folder is named after the program.
    std::string cache_path() const { return m_home + "/.cache/m/m.sock"; }
    std::string tmp_path() const { return m_tmp + "/m-" + std::to_string(getuid()) + "/m.sock"; }
    std::string m_run, m_home, m_tmp;
    plat::instance::SocketPlaces m_places;
};

TEST_F(SocketFolders, TheFirstFolderThatIsTheUsersAloneAndFitsIsTaken) {
    EXPECT_EQ(path(), m_run + "/m.sock");
    // Anyone who can write there could hold the claim's lock file and make every start wait.
    for (mode_t mode : {0777, 0770, 0701}) {
        SCOPED_TRACE(mode);
        ASSERT_EQ(chmod(m_run.c_str(), mode), 0);
        EXPECT_EQ(path(), cache_path());
    }
    ASSERT_EQ(chmod(m_run.c_str(), 0700), 0);
    const std::string missing = m_run + "/none";
    const std::string relative = "run";
    for (const char* runtime :
         {missing.c_str(), relative.c_str(), static_cast<const char*>(nullptr)}) {
        m_places.runtime_dir = runtime;
        EXPECT_EQ(path(), cache_path());
    }
    const std::string cache_home = m_home + "/elsewhere";
    m_places.cache_home = cache_home.c_str();
    EXPECT_EQ(path(), cache_home + "/m/m.sock");
    m_places.cache_home = "relative/cache"; // not a folder: ~/.cache instead
    EXPECT_EQ(path(), cache_path());
    // A cache folder of ours that others may enter is passed over too.
    ASSERT_EQ(chmod((m_home + "/.cache/m").c_str(), 0755), 0);
    EXPECT_EQ(path(), tmp_path());
    m_places.home = nullptr;
    m_places.cache_home = nullptr;
    EXPECT_EQ(path(), tmp_path());
}

// The program's name names a folder too: whatever it holds, the folder is a new one inside the
// cache folder, never the cache folder itself, its parent or a path below another.
TEST_F(SocketFolders, AProgramsNameNeverClimbsOutOfItsFolder) {
    ASSERT_EQ(chmod(m_run.c_str(), 0755), 0); // the runtime folder passed over
    struct Case {
        const char* program;
        const char* folder;
        const char* file;
    };
    const Case cases[] = {
        {"..", "_.", "_..sock"},
        {".", "_", "_.sock"},
        {"", "_", "_.sock"},
        {"../x", "_._x", "_._x.sock"},
        {".hidden", "_hidden", "_hidden.sock"},
        {"a/b", "a_b", "a_b.sock"},
        {"layer-demo", "layer-demo", "layer-demo.sock"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.program);
        EXPECT_EQ(path(c.program), m_home + "/.cache/" + c.folder + "/" + c.file);
    }
}

// A runtime folder whose socket path does not fit a socket address: the next folder, and
// nothing left behind in the first.
TEST_F(SocketFolders, ARuntimeFolderTooLongForASocketIsPassedOverLeavingNothing) {
    std::string deep = m_run;
    while (deep.size() < 100) {
        deep += "/" + std::string(20, 'd');
        ASSERT_EQ(mkdir(deep.c_str(), 0700), 0);
    }
    m_places.runtime_dir = deep.c_str();
    EXPECT_EQ(path(), cache_path());
    Channel channel;
    EXPECT_EQ(channel.claim(deep + "/m.sock", false), Role::Alone);
    EXPECT_TRUE(std::filesystem::is_empty(deep)) << "no lock file left";
}

// Another local user makes the /tmp folder first, as an open folder or as a link to a folder of
// the victim's: it is never used, and with a home the victim's channel works all the same.
TEST_F(SocketFolders, AFolderAnotherUserMadeCannotSwitchTheChannelOff) {
    if (getuid() != 0) {
        GTEST_SKIP() << "only root can act as two users";
    }
    const std::string squatted = m_tmp + "/m-" + std::to_string(getuid());
    for (bool as_link : {false, true}) {
        SCOPED_TRACE(as_link ? "a link" : "an open folder");
        std::filesystem::remove_all(squatted);
        const pid_t other = fork();
        if (other == 0) {
            // The other user: nobody.
            const bool made = setgid(65534) == 0 && setuid(65534) == 0 &&
                              (as_link ? symlink(m_run.c_str(), squatted.c_str()) == 0
                                       : mkdir(squatted.c_str(), 0777) == 0 &&
                                             chmod(squatted.c_str(), 0777) == 0);
            _exit(made ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(waitpid(other, &status, 0), other);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

        m_places.runtime_dir = nullptr;
        m_places.home = nullptr;
        EXPECT_EQ(path(), std::nullopt) << "the other user's folder is not ours";
        // With nowhere else to go the start runs alone, as the first copy, and says why.
        Role role = Role::First;
        EXPECT_EQ(
            claim_said(role, &m_places),
            alone_line(squatted, as_link ? "is a link" : "belongs to another user (uid 65534)"));
        EXPECT_EQ(role, Role::Alone);
        m_places.home = m_home.c_str();
        const std::optional<std::string> ours = path();
        ASSERT_EQ(ours, cache_path());
        Channel first;
        Channel second;
        EXPECT_EQ(first.claim(*ours, false), Role::First);
        EXPECT_EQ(second.claim(*ours, false), Role::Second);
    }
}

TEST_F(ChannelTest, SocketNameCarriesTheDesktopSession) {
    ScopedEnv runtime("XDG_RUNTIME_DIR", m_dir.c_str());
    const std::string absurd(4096, 'x');
    const std::string one_too_long(41, 'x');
    const std::string longest_kept(40, 'x');
    const std::string escapes_too_long(14, '/');
    struct Case {
        const char* name;
        const char* display;
        const char* wayland;
        std::string file;
    };
    const Case cases[] = {
        {"local X", ":0", nullptr, "m@:0.sock"},
        // One local display and screen, however spelled; screen 0 when none is named.
        {"screen 0 named", ":0.0", nullptr, "m@:0.sock"},
        {"the unix host", "unix:0", nullptr, "m@:0.sock"},
        {"the unix protocol", "unix/:0.0", nullptr, "m@:0.sock"},
        {"leading zeros", ":00.00", nullptr, "m@:0.sock"},
        {"another screen", ":0.1", nullptr, "m@:0.1.sock"},
        {"another screen, the unix host", "unix:1.2", nullptr, "m@:1.2.sock"},
        // Over TCP, apart from the local display: only the host's spelling is kept.
        {"X over ssh", "localhost:10.0", nullptr, "m@localhost:10.sock"},
        {"TCP by its protocol", "tcp/localhost:10", nullptr, "m@localhost:10.sock"},
        {"an IPv6 address", "::1:0.1", nullptr, "m@::1:0.1.sock"},
        {"a launchd socket path", "/tmp/launch-x/org.x:0.0", nullptr,
         "m@%2Ftmp%2Flaunch-x%2Forg.x:0.sock"},
        // What X would not read keeps its raw value's name.
        {"DECnet", "host::0", nullptr, "m@host::0.sock"},
        {"no display number", "unix:", nullptr, "m@unix:.sock"},
        {"a dot without a screen", ":0.", nullptr, "m@:0..sock"},
        {"an unknown protocol", "udp/:0", nullptr, "m@udp%2F:0.sock"},
        {"Wayland", nullptr, "wayland-0", "m@wayland-0.sock"},
        {"X before Wayland", ":1", "wayland-0", "m@:1.sock"},
        {"an empty DISPLAY is none", "", "wayland-1", "m@wayland-1.sock"},
        {"no display", nullptr, nullptr, "m.sock"},
        {"empty both", "", "", "m.sock"},
        {"climbing out", "../../etc/x", nullptr, "m@..%2F..%2Fetc%2Fx.sock"},
        {"just dots", "..", nullptr, "m@...sock"},
        {"a Wayland socket path", nullptr, "/run/user/7/wayland-0",
         "m@%2Frun%2Fuser%2F7%2Fwayland-0.sock"},
        {"control characters", ":0\n\t\x7f", nullptr, "m@:0%0A%09%7F.sock"},
        {"escape and hash marks escaped", "%2F+", nullptr, "m@%252F%2B.sock"},
        {"bytes beyond ASCII", "\xc3\xa9", nullptr, "m@%C3%A9.sock"},
        {"longest kept", longest_kept.c_str(), nullptr, "m@" + longest_kept + ".sock"},
        // The hash is pinned: every build of the program must find the same socket.
        {"one too long", one_too_long.c_str(), nullptr, "m@+58410f4ba453b627.sock"},
        {"absurd length", absurd.c_str(), nullptr, "m@+b6f0ad4254676325.sock"},
        {"long once escaped", nullptr, escapes_too_long.c_str(), "m@+9c7117d07db6b7e7.sock"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedEnv display("DISPLAY", c.display);
        ScopedEnv wayland("WAYLAND_DISPLAY", c.wayland);
        std::optional<std::string> path = plat::instance::socket_path("m");
        ASSERT_TRUE(path.has_value());
        EXPECT_EQ(*path, m_dir + "/" + c.file);
        EXPECT_LT(path->size(), sizeof(sockaddr_un{}.sun_path));
    }
}

TEST_F(ChannelTest, EachDesktopSessionHasItsOwnFirstInstance) {
    ScopedEnv runtime("XDG_RUNTIME_DIR", m_dir.c_str());
    struct Start {
        const char* display;
        const char* wayland;
        Role role;
    };
    const Start starts[] = {
        {":0", nullptr, Role::First},
        {":1", nullptr, Role::First},             // a second seat
        {"localhost:10.0", nullptr, Role::First}, // a remote session
        {nullptr, "wayland-0", Role::First},
        {nullptr, nullptr, Role::First},
        {":0", nullptr, Role::Second},
        {":0.0", nullptr, Role::Second}, // the same display and screen, spelled otherwise
        {"unix:0", nullptr, Role::Second},
        {":0.1", nullptr, Role::First},          // another screen of it
        {"localhost:0", nullptr, Role::First},   // over TCP: perhaps another server
        {"localhost:10", nullptr, Role::Second}, // the remote session's screen 0
        {":0", "wayland-0", Role::Second},       // on a Wayland desktop, X programs go by DISPLAY
        {nullptr, "wayland-0", Role::Second},
        {nullptr, nullptr, Role::Second},
    };
    std::vector<std::unique_ptr<Channel>> running;
    for (const Start& s : starts) {
        SCOPED_TRACE(std::string(s.display ? s.display : "-") + " " +
                     (s.wayland ? s.wayland : "-"));
        ScopedEnv display("DISPLAY", s.display);
        ScopedEnv wayland("WAYLAND_DISPLAY", s.wayland);
        std::optional<std::string> path = plat::instance::socket_path("morvane");
        ASSERT_TRUE(path.has_value());
        running.push_back(std::make_unique<Channel>());
        EXPECT_EQ(running.back()->claim(*path, false), s.role);
    }
}

TEST(InstanceRemote, FirstInstanceHasNoRemote) {
    EXPECT_FALSE(plat::instance::remote_has_window("MorvaneMain"));
    EXPECT_FALSE(plat::instance::raise_remote("MorvaneMain"));
    plat::instance::handle_ready(-1);
}

} // namespace
