// platform/instance/unix_socket.h: the channel's Unix-domain stream sockets, on both sides.
// Every socket made here is non-blocking and closed on exec.
#pragma once

#include <string>

namespace plat::instance {

// Whether a socket address can hold `path`: not empty, and shorter than sun_path (about 108
// bytes) so that its terminating zero fits too.
bool fits_socket_address(const std::string& path);

// A socket connected to `path`, or -1 with errno set: ENAMETOOLONG for a path too long for a
// socket address (ENOENT for an empty one), ECONNREFUSED or ENOENT where nobody listens, EAGAIN
// for a listener with its backlog full. Unix-domain connects complete or fail at once, except
// that with `wait_ms` > 0 a full backlog is waited on for up to that long (the kernel wakes the
// connect as soon as the listener accepts one) before EAGAIN; EINTR when a signal came first.
int connect_socket(const std::string& path, int wait_ms = 0);

// A socket listening at `path`, its file born with mode 0600 so that nobody else may even try
// to connect, or -1 with errno set (EADDRINUSE when the path is taken).
int listen_socket(const std::string& path, int backlog);

// Whether the peer of a connected socket runs as our user (SO_PEERCRED).
bool peer_is_us(int fd);

} // namespace plat::instance
