// morvane-series on Windows: standard output in binary mode, so that the CSV is the same bytes
// as on every other host (text mode would end each line with "\r\n"). Linked into the Windows
// build only (cmake/Windows.cmake); the static initialiser runs before main().
#include <cstdio>
#include <fcntl.h>
#include <io.h>

namespace {
const bool kBinary = (_setmode(_fileno(stdout), _O_BINARY), true);
} // namespace
