// platform/instance/unix_socket.cpp: connecting to and listening on a Unix-domain socket.
// Implemented:  [x] paths in the file system, checked against the address's size first
//               [x] the listener's file born 0600  [x] the peer's user (SO_PEERCRED)
//               [x] a connect that waits a while for room in a full backlog
// Left out:  [ ] abstract-namespace sockets
// Depends on: instance/unix_socket.h, POSIX sockets
#include "platform/instance/unix_socket.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace plat::instance {

namespace {

// An unbound socket, with `addr` filled in for `path`; -1 with errno set.
int socket_for(const std::string& path, sockaddr_un& addr, bool blocking = false) {
    std::memset(&addr, 0, sizeof addr);
    addr.sun_family = AF_UNIX;
    if (!fits_socket_address(path)) {
        errno = path.empty() ? ENOENT : ENAMETOOLONG;
        return -1;
    }
    std::memcpy(addr.sun_path, path.data(), path.size());
    return socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | (blocking ? 0 : SOCK_NONBLOCK), 0);
}

// Closes fd and gives -1, keeping the errno of the step that failed.
int close_failed(int fd) {
    const int error = errno;
    close(fd);
    errno = error;
    return -1;
}

} // namespace

bool fits_socket_address(const std::string& path) {
    return !path.empty() && path.size() < sizeof(sockaddr_un{}.sun_path);
}

int connect_socket(const std::string& path, int wait_ms) {
    sockaddr_un addr;
    const bool waiting = wait_ms > 0;
    int fd = socket_for(path, addr, waiting);
    if (fd < 0) {
        return -1;
    }
    // A blocking Unix-domain connect waits only for room in the backlog, and no longer than
    // the send timeout; it is non-blocking again once connected, as every socket here.
    const timeval limit{wait_ms / 1000, (wait_ms % 1000) * 1000};
    if (waiting && setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit) != 0) {
        return close_failed(fd);
    }
    if (connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        return close_failed(fd);
    }
    if (waiting && fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK) != 0) {
        return close_failed(fd);
    }
    return fd;
}

int listen_socket(const std::string& path, int backlog) {
    sockaddr_un addr;
    int fd = socket_for(path, addr);
    if (fd < 0) {
        return -1;
    }
    const mode_t old_mask = umask(0177);
    const int bound = bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    const int error = errno;
    umask(old_mask);
    if (bound != 0) {
        errno = error;
        return close_failed(fd);
    }
    if (listen(fd, backlog) != 0) {
        return close_failed(fd);
    }
    return fd;
}

bool peer_is_us(int fd) {
    ucred cred{};
    socklen_t len = sizeof cred;
    return getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) == 0 && cred.uid == getuid();
}

} // namespace plat::instance
