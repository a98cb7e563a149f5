# The desktop host: SDL2, FreeType, fontconfig and libpng through pkg-config; GoogleTest and
# Google Benchmark for the tests and benchmarks.
set(MORVANE_HOST desktop)

find_package(PkgConfig REQUIRED)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(FREETYPE REQUIRED IMPORTED_TARGET freetype2)
pkg_check_modules(FONTCONFIG REQUIRED IMPORTED_TARGET fontconfig)
pkg_check_modules(PNG REQUIRED IMPORTED_TARGET libpng)
find_package(GTest REQUIRED)
if(MORVANE_BENCH)
    find_package(benchmark REQUIRED)
endif()

set(MORVANE_HOST_LIBRARIES PkgConfig::SDL2 PkgConfig::FREETYPE PkgConfig::FONTCONFIG PkgConfig::PNG)
set(MORVANE_HOST_DEFINITIONS)
set(MORVANE_HOST_LINK_OPTIONS)
