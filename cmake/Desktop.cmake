# The desktop host: SDL2, FreeType, fontconfig, libpng and ATK through pkg-config; GoogleTest and
# Google Benchmark only for the tests and benchmarks, when they are built.
set(MORVANE_HOST desktop)

find_package(PkgConfig REQUIRED)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(FREETYPE REQUIRED IMPORTED_TARGET freetype2)
pkg_check_modules(FONTCONFIG REQUIRED IMPORTED_TARGET fontconfig)
pkg_check_modules(PNG REQUIRED IMPORTED_TARGET libpng)
# The bridge to AT-SPI (backend/sdl_atk_*.cpp): ATK, its AT-SPI adaptor, and D-Bus to ask
# whether accessibility is on. Built where they are installed (a packager's plain build may go
# without them); MORVANE_ATSPI=ON makes them required, OFF leaves the bridge out, and then
# backend/sdl_no_atk.cpp says there is none.
set(MORVANE_ATSPI AUTO CACHE STRING "The desktop's bridge to AT-SPI: AUTO, ON or OFF")
if(NOT MORVANE_ATSPI STREQUAL "OFF")
    set(atk_required)
    if(MORVANE_ATSPI STREQUAL "ON")
        set(atk_required REQUIRED)
    endif()
    pkg_check_modules(ATK ${atk_required} IMPORTED_TARGET atk atk-bridge-2.0 dbus-1 glib-2.0
                      gobject-2.0)
endif()
if(ATK_FOUND)
    set(MORVANE_SKIPPED_SOURCES "/sdl_no_atk\\.cpp$")
else()
    message(STATUS "Without the AT-SPI bridge: ATK, atk-bridge, D-Bus or GLib not found")
    set(MORVANE_SKIPPED_SOURCES "/sdl_atk_[^/]*\\.cpp$")
endif()
if(BUILD_TESTING)
    find_package(GTest)
    if(NOT GTest_FOUND)
        message(FATAL_ERROR "The tests need GoogleTest and GoogleMock (Debian: libgtest-dev "
                            "libgmock-dev). Install them, or configure with -DBUILD_TESTING=OFF "
                            "to build the programs alone.")
    endif()
endif()
if(MORVANE_BENCH)
    find_package(benchmark)
    if(NOT benchmark_FOUND)
        message(FATAL_ERROR "The benchmarks need Google Benchmark (Debian: libbenchmark-dev). "
                            "Install it, or configure with -DMORVANE_BENCH=OFF.")
    endif()
endif()

set(MORVANE_HOST_LIBRARIES PkgConfig::SDL2 PkgConfig::FREETYPE PkgConfig::FONTCONFIG PkgConfig::PNG)
if(ATK_FOUND)
    list(APPEND MORVANE_HOST_LIBRARIES PkgConfig::ATK)
endif()
set(MORVANE_HOST_DEFINITIONS)
set(MORVANE_HOST_LINK_OPTIONS)
