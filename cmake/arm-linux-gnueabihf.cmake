# Cross-building for 32-bit ARM Linux with the hardware floating point (Debian's armhf:
# Raspberry Pi OS 32-bit, on every Pi from the 2 on) with Debian's cross compiler
# (g++-arm-linux-gnueabihf), against a Debian 12 armhf root that holds the libraries:
#   cmake -S . -B build-armhf -DCMAKE_TOOLCHAIN_FILE=cmake/arm-linux-gnueabihf.cmake \
#         -DCMAKE_SYSROOT=$(scripts/arm-root armhf build)
set(MORVANE_CROSS_TRIPLET arm-linux-gnueabihf)
set(MORVANE_CROSS_PROCESSOR arm)
set(MORVANE_DEBIAN_ARCH armhf)
set(MORVANE_QEMU qemu-arm-static)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross-toolchain.cmake)
# GCC notes at each std::vector<int64_t> call that GCC 7.1 changed how such arguments are passed
# on 32-bit ARM; everything here is built by one compiler, so nothing to heed.
set(CMAKE_CXX_FLAGS_INIT -Wno-psabi)
