# What the ARM toolchain files share (aarch64-linux-gnu.cmake, arm-linux-gnueabihf.cmake): the
# compiler is Debian's cross compiler; headers, libraries and pkg-config's files come from
# CMAKE_SYSROOT, a Debian 12 root of the target's architecture with the build's -dev packages
# (scripts/arm-root ARCH build makes one); programs (the build's tools) from this machine. The
# programs built run here through qemu-user over that root, and so do the tests.
# (cmake/DebianCross.cmake has the rest: the package's architecture and dependencies.)
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR ${MORVANE_CROSS_PROCESSOR})
set(CMAKE_C_COMPILER ${MORVANE_CROSS_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${MORVANE_CROSS_TRIPLET}-g++)

if(NOT CMAKE_SYSROOT)
    message(FATAL_ERROR "CMAKE_SYSROOT must name a Debian 12 ${MORVANE_DEBIAN_ARCH} root with the "
                        "build's libraries: -DCMAKE_SYSROOT=$(scripts/arm-root "
                        "${MORVANE_DEBIAN_ARCH} build)")
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# This machine's pkg-config, reading the root's .pc files and prefixing their paths with it.
set(ENV{PKG_CONFIG_LIBDIR}
    ${CMAKE_SYSROOT}/usr/lib/${MORVANE_CROSS_TRIPLET}/pkgconfig:${CMAKE_SYSROOT}/usr/share/pkgconfig)
set(ENV{PKG_CONFIG_SYSROOT_DIR} ${CMAKE_SYSROOT})

# QEMU_LD_PREFIX: the root's dynamic loader, libraries, fonts and fontconfig's files before this
# machine's. In the environment, so that a program a test starts (through binfmt_misc) finds
# them too.
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/bin/env QEMU_LD_PREFIX=${CMAKE_SYSROOT} ${MORVANE_QEMU})
