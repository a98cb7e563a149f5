# Cross-building for 32-bit Windows with Debian's MinGW-w64 (g++-mingw-w64-i686-win32):
#   cmake -S . -B build-windows-x86 -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-i686.cmake
# The top-level project then builds only the Windows programs (cmake/Windows.cmake).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86)

set(MORVANE_MINGW_PREFIX i686-w64-mingw32)
set(CMAKE_C_COMPILER ${MORVANE_MINGW_PREFIX}-gcc)
set(CMAKE_CXX_COMPILER ${MORVANE_MINGW_PREFIX}-g++)
set(CMAKE_RC_COMPILER ${MORVANE_MINGW_PREFIX}-windres)

# float and double in SSE2 registers, as on x64 and every desktop: without it the x87 would
# carry them at extended precision and round them differently. Every PC that runs 32-bit
# Windows 8 or later has SSE2. long double stays the x87's, as everywhere on x86.
set(CMAKE_C_FLAGS_INIT "-msse2 -mfpmath=sse")
set(CMAKE_CXX_FLAGS_INIT "-msse2 -mfpmath=sse")

# Libraries and headers from the MinGW-w64 tree only; programs (the build's tools) from the host.
set(CMAKE_FIND_ROOT_PATH /usr/${MORVANE_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
