# Cross-building for 64-bit ARM Linux (Debian's arm64: Raspberry Pi OS 64-bit, ARM laptops,
# ChromeOS's Linux) with Debian's cross compiler (g++-aarch64-linux-gnu), against a Debian 12
# arm64 root that holds the libraries:
#   cmake -S . -B build-arm64 -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake \
#         -DCMAKE_SYSROOT=$(scripts/arm-root arm64 build)
set(MORVANE_CROSS_TRIPLET aarch64-linux-gnu)
set(MORVANE_CROSS_PROCESSOR aarch64)
set(MORVANE_DEBIAN_ARCH arm64)
set(MORVANE_QEMU qemu-aarch64-static)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross-toolchain.cmake)
