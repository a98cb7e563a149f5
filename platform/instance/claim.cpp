// platform/instance/claim.cpp: claiming the single-instance socket, or finding its owner.
// Implemented:  [x] connect to a live owner, or take the path (stale socket removed) under an
//                   advisory lock, so two starts never both listen
//               [x] a lock held for longer than a claim takes waited on a moment only
//               [x] what keeps a claim from working (a folder or a link in the way, a held
//                   lock, another user's socket) put in words for the one line that says so
// Left out:  [ ] removing a folder in the way (only its user can have put it there)
// Depends on: instance/instance.h, instance/unix_socket.h, POSIX sockets, flock(2)
#include "platform/instance/instance.h"

#include "platform/diag.h"
#include "platform/instance/unix_socket.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

namespace plat::instance {

namespace {

constexpr int kClaimAttempts = 5;
// Room for many starts at once. A flood fills any backlog; a start's connect then waits in the
// kernel for a free place (client.cpp), which each accept makes (channel.cpp).
constexpr int kBacklog = 64;
// A claim holds the lock for a few system calls. One held longer is held on purpose, or by a
// process stopped in its claim: a start waits this long, then runs alone.
constexpr auto kLockPatience = std::chrono::seconds(1);
constexpr auto kLockRetryGap = std::chrono::milliseconds(10);

enum class Reach { Live, Stale, Foreign, Failed };

// Who is at the path now; the probe's connection is closed again. Failed leaves errno set.
Reach try_connect(const std::string& path) {
    int fd = connect_socket(path);
    if (fd < 0) {
        // EAGAIN: the owner is alive with its backlog full.
        if (errno == EAGAIN) {
            return Reach::Live;
        }
        return (errno == ECONNREFUSED || errno == ENOENT) ? Reach::Stale : Reach::Failed;
    }
    const bool ours = peer_is_us(fd);
    close(fd);
    return ours ? Reach::Live : Reach::Foreign;
}

// What stands at `path` in the way of the call that failed with `error`: "<path> is a folder".
std::string in_the_way(const std::string& path, int error) {
    struct stat st {};
    const bool seen = lstat(path.c_str(), &st) == 0;
    if (seen && S_ISDIR(st.st_mode)) {
        return path + " is a folder";
    }
    if (seen && S_ISLNK(st.st_mode)) {
        return path + " is a link";
    }
    return path + ": " + std::strerror(error);
}

// Serialises claims of one path between processes; the kernel drops it when a holder dies.
class ClaimLock {
public:
    ClaimLock(const std::string& path, std::string& trouble) {
        const std::string lock = path + ".lock";
        m_fd = open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (m_fd < 0) {
            trouble = in_the_way(lock, errno);
            return;
        }
        const auto until = std::chrono::steady_clock::now() + kLockPatience;
        while (flock(m_fd, LOCK_EX | LOCK_NB) != 0) {
            const int error = errno;
            if (error != EWOULDBLOCK && error != EINTR) {
                trouble = lock + ": " + std::strerror(error);
            } else if (std::chrono::steady_clock::now() >= until) {
                trouble = lock + " stayed locked by another process for a second";
            } else {
                std::this_thread::sleep_for(kLockRetryGap);
                continue;
            }
            close(m_fd);
            m_fd = -1;
            return;
        }
    }
    ~ClaimLock() {
        if (m_fd >= 0) {
            close(m_fd); // releases the lock
        }
    }
    ClaimLock(const ClaimLock&) = delete;
    ClaimLock& operator=(const ClaimLock&) = delete;
    bool held() const { return m_fd >= 0; }

private:
    int m_fd = -1;
};

} // namespace

Role Channel::claim(const std::string& path, bool watch_fds) {
    PLAT_ASSERT(m_listen < 0 && m_role == Role::Alone);
    m_path = path;
    m_watch = watch_fds;
    m_trouble.clear();
    if (!fits_socket_address(path)) {
        // Before the lock file: nothing is left behind.
        m_trouble = path + " is too long for a socket address";
        return m_role = Role::Alone;
    }
    ClaimLock lock(path, m_trouble);
    if (!lock.held()) {
        return m_role = Role::Alone;
    }
    m_role = listen_or_connect();
    if (m_role == Role::First) {
        start_serving();
    }
    return m_role;
}

// Under the claim lock: nobody else removes or binds the path meanwhile.
Role Channel::listen_or_connect() {
    for (int attempt = 0; attempt < kClaimAttempts; ++attempt) {
        switch (try_connect(m_path)) {
        case Reach::Live:
            return Role::Second;
        case Reach::Foreign:
            m_trouble = m_path + " is answered by another user's process";
            return Role::Alone;
        case Reach::Failed:
            m_trouble = in_the_way(m_path, errno);
            return Role::Alone;
        case Reach::Stale:
            break;
        }
        // Left by an instance that died: nothing listens on it any more. Only a socket or a
        // file goes: a folder there is the user's own, and named instead.
        if (unlink(m_path.c_str()) != 0 && errno != ENOENT) {
            m_trouble = in_the_way(m_path, errno);
            return Role::Alone;
        }
        m_listen = listen_socket(m_path, kBacklog);
        if (m_listen >= 0) {
            struct stat st {};
            if (stat(m_path.c_str(), &st) == 0) {
                m_inode = st.st_ino;
                m_device = st.st_dev;
            }
            return Role::First;
        }
        if (errno != EADDRINUSE) {
            m_trouble = in_the_way(m_path, errno);
            return Role::Alone;
        }
    }
    m_trouble = m_path + " was taken again each time it was freed";
    return Role::Alone;
}

} // namespace plat::instance
