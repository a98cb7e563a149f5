// platform/kernel/file.cpp: _lopen, _lread, _llseek and _lclose over host file descriptors, and
// GetFileAttributes, which tells a program why _lopen refused a path.
// Implemented:  [x] read-only opening of host paths to regular files (a folder, FIFO or device
//                   is refused, never waited on)  [x] reads to the count or the end of file
//               [x] seeks from the start, the current position and the end
//               [x] GetFileAttributes: nothing there, a folder, a device (also a FIFO or
//                   socket), or a regular file
// Limits (HFILE_ERROR past them): 256 files open at once, and 134,217,472 opens in the life of
//               the process, for no handle is handed out twice (kIntHandles in handles.h)
// Left out (failure value, reported once):  [ ] OF_WRITE, OF_READWRITE and the sharing modes
//               [ ] positions beyond 2 GB (a seek there fails)
//               [ ] the read-only, hidden and archive attributes (never set)
// Depends on: handles.h (HFILE values), POSIX open/read/lseek/close/stat
#include "platform/diag.h"
#include "platform/handles.h"
#include "platform/kernel/kernel.h"
#include "platform/win16/kernel.h"

#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plat::kernel {
namespace {

// Never destroyed: the program's exit actions may still close files after static destruction.
// Its handles are narrowed to 31 bits, so every valid HFILE is a positive int.
HandleTable<int>& files() {
    static auto* table = new HandleTable<int>(HandleKind::File, kIntHandles);
    return *table;
}

int* lookup_file(HFILE file) {
    if (file <= 0) {
        return nullptr;
    }
    return files().lookup(static_cast<Handle>(file));
}

} // namespace

size_t open_files() noexcept {
    return files().live_count();
}

} // namespace plat::kernel

using plat::kernel::files;
using plat::kernel::lookup_file;

HFILE _lopen(LPCSTR path, int mode) noexcept {
    if (mode != OF_READ) {
        plat::unsupported("_lopen: mode 0x%x", static_cast<unsigned>(mode));
        return HFILE_ERROR;
    }
    if (path == nullptr) {
        return HFILE_ERROR;
    }
    // Without O_NONBLOCK, opening a FIFO would wait for a writer, for ever if none comes.
    int fd;
    do {
        fd = ::open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        return HFILE_ERROR;
    }
    // A folder, FIFO, socket or device opens read-only on the host, but it is no file to read:
    // reads of a FIFO or terminal wait for data, and a device's size and positions mean nothing.
    struct stat info;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) ||
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
        ::close(fd);
        return HFILE_ERROR;
    }
    plat::Handle handle = 0;
    try {
        handle = files().add(fd);
    } catch (...) {
        // No memory for the table: the file is refused like any other that cannot be opened.
    }
    if (handle == 0) {
        ::close(fd);
        return HFILE_ERROR;
    }
    return static_cast<HFILE>(handle);
}

UINT _lread(HFILE file, void* buffer, UINT count) noexcept {
    int* fd = lookup_file(file);
    if (fd == nullptr || (buffer == nullptr && count != 0)) {
        return static_cast<UINT>(-1);
    }
    // A host read may deliver less than asked before the end of file; the platform's read
    // stops short only there.
    auto* out = static_cast<unsigned char*>(buffer);
    UINT done = 0;
    while (done < count) {
        ssize_t got = ::read(*fd, out + done, count - done);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return static_cast<UINT>(-1);
        }
        if (got == 0) {
            break;
        }
        done += static_cast<UINT>(got);
    }
    return done;
}

LONG _llseek(HFILE file, LONG offset, int origin) noexcept {
    int* fd = lookup_file(file);
    if (fd == nullptr) {
        return -1;
    }
    int whence;
    switch (origin) {
    case 0:
        whence = SEEK_SET;
        break;
    case 1:
        whence = SEEK_CUR;
        break;
    case 2:
        whence = SEEK_END;
        break;
    default:
        return -1;
    }
    off_t before = ::lseek(*fd, 0, SEEK_CUR);
    off_t position = ::lseek(*fd, static_cast<off_t>(offset), whence);
    if (position < 0) {
        return -1;
    }
    if (position > INT32_MAX) {
        // The result could not be told apart from a failure: leave the position where it was.
        ::lseek(*fd, before, SEEK_SET);
        return -1;
    }
    return static_cast<LONG>(position);
}

HFILE _lclose(HFILE file) noexcept {
    int* fd = lookup_file(file);
    if (fd == nullptr) {
        return HFILE_ERROR;
    }
    ::close(*fd);
    files().remove(static_cast<plat::Handle>(file));
    return 0;
}

DWORD GetFileAttributes(LPCSTR path) noexcept {
    struct stat info;
    if (path == nullptr || ::stat(path, &info) != 0) {
        return INVALID_FILE_ATTRIBUTES;
    }
    if (S_ISDIR(info.st_mode)) {
        return FILE_ATTRIBUTE_DIRECTORY;
    }
    // A FIFO or socket is, like a device, a stream without a size: no file _lopen opens.
    return S_ISREG(info.st_mode) ? FILE_ATTRIBUTE_NORMAL : FILE_ATTRIBUTE_DEVICE;
}
