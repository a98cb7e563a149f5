# A Debian cross build for ARM (cmake/aarch64-linux-gnu.cmake, cmake/arm-linux-gnueabihf.cmake):
# the model's extended type must be the portable one there, and the package is of the target's
# architecture, with the dependencies that the root's libraries (CMAKE_SYSROOT) ask for.

# model/extended.h takes long double only where its significand has the x87's 64 bits; ARM's
# has 113 (arm64's quad) or 53 (armhf's double). Checked here, before anything is built on it.
set(check ${PROJECT_BINARY_DIR}/extended-check/extended_check.cpp)
file(WRITE ${check} [=[
#include "model/extended.h"
static_assert(!std::is_same_v<Extended, long double> || std::numeric_limits<long double>::digits == 64,
              "Extended is a long double whose significand is not 64 bits");
static_assert(std::is_same_v<Extended, PortableExtended>, "Extended is not PortableExtended");
int main() {}
]=])
try_compile(MORVANE_EXTENDED_IS_PORTABLE ${PROJECT_BINARY_DIR}/extended-check SOURCES ${check}
            CMAKE_FLAGS -DINCLUDE_DIRECTORIES=${PROJECT_SOURCE_DIR}
            CXX_STANDARD 20 CXX_STANDARD_REQUIRED ON
            OUTPUT_VARIABLE output)
if(NOT MORVANE_EXTENDED_IS_PORTABLE)
    message(FATAL_ERROR "model/extended.h does not pick PortableExtended for "
                        "${MORVANE_DEBIAN_ARCH}:\n${output}")
endif()
message(STATUS "Extended precision on ${MORVANE_DEBIAN_ARCH}: PortableExtended")

# dpkg-shlibdeps, asked about the root's libraries with the root's package database
# (scripts/shlibdeps-in-root), when cpack runs.
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${MORVANE_DEBIAN_ARCH})
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_BINARY_DIR}/CPackCross.cmake)
file(CONFIGURE OUTPUT ${CPACK_PROJECT_CONFIG_FILE} CONTENT [=[
set(SHLIBDEPS_EXECUTABLE "@PROJECT_SOURCE_DIR@/scripts/shlibdeps-in-root;@CMAKE_SYSROOT@;@MORVANE_DEBIAN_ARCH@"
    CACHE STRING "dpkg-shlibdeps over the cross build's root")
]=] @ONLY)
