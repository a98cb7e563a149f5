# The desktop host: SDL2, FreeType, fontconfig, libpng and ATK through pkg-config; GoogleTest and
# Google Benchmark only for the tests and benchmarks, when they are built.
set(MORVANE_HOST desktop)

find_package(PkgConfig REQUIRED)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(FREETYPE REQUIRED IMPORTED_TARGET freetype2)
pkg_check_modules(FONTCONFIG REQUIRED IMPORTED_TARGET fontconfig)
pkg_check_modules(PNG REQUIRED IMPORTED_TARGET libpng)
# The bridge to AT-SPI (backend/sdl_atk_*.cpp): ATK, its AT-SPI adaptor, and D-Bus to ask
# whether accessibility is on.
pkg_check_modules(ATK REQUIRED IMPORTED_TARGET atk atk-bridge-2.0 dbus-1 glib-2.0 gobject-2.0)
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

set(MORVANE_HOST_LIBRARIES PkgConfig::SDL2 PkgConfig::FREETYPE PkgConfig::FONTCONFIG PkgConfig::PNG
    PkgConfig::ATK)
set(MORVANE_HOST_DEFINITIONS)
set(MORVANE_HOST_LINK_OPTIONS)
