# morvane_freetype: FreeType for the page, compiled with emcc from Debian's source (the
# desktop's version, with Debian's patches applied) and its own configuration (ftoption.h as
# patched by Debian), only the modules that a TrueType face rendered in black and white needs:
# the TrueType driver with its bytecode interpreter, sfnt, psnames and the monochrome
# rasteriser (web/freetype/ftmodule.h). Those modules are the desktop's code, so the glyphs
# come out the same.
enable_language(C)

if(NOT EXISTS "${MORVANE_FREETYPE_SOURCE}/src/truetype/truetype.c")
    message(FATAL_ERROR "MORVANE_FREETYPE_SOURCE must name Debian's FreeType source, unpacked "
                        "(scripts/install-web-deps does it): '${MORVANE_FREETYPE_SOURCE}'")
endif()

set(ft ${MORVANE_FREETYPE_SOURCE})
add_library(morvane_freetype STATIC
    ${ft}/src/base/ftsystem.c ${ft}/src/base/ftinit.c ${ft}/src/base/ftdebug.c
    ${ft}/src/base/ftbase.c ${ft}/src/base/ftbitmap.c ${ft}/src/base/ftglyph.c
    ${ft}/src/base/ftmm.c
    ${ft}/src/truetype/truetype.c ${ft}/src/sfnt/sfnt.c ${ft}/src/psnames/psnames.c
    ${ft}/src/raster/raster.c)
# The configuration is public: FreeType's headers read it wherever they are included.
target_include_directories(morvane_freetype BEFORE
    PUBLIC ${ft}/include ${PROJECT_SOURCE_DIR}/web/freetype)
target_compile_definitions(morvane_freetype
    PUBLIC "FT_CONFIG_MODULES_H=<morvane_ftmodule.h>" "FT_CONFIG_OPTIONS_H=<morvane_ftoption.h>"
    PRIVATE FT2_BUILD_LIBRARY)
# FreeType's own code, optimised as its own build does it, and not held to our warnings.
target_compile_options(morvane_freetype PRIVATE -w -O2)
