# The browser host, configured with emcmake: no SDL, fontconfig or libpng. FreeType is compiled
# with emcc from Debian's source of the desktop's version, which scripts/install-web-deps
# unpacks (MORVANE_FREETYPE_SOURCE); the faces and the picture (drawn by the build machine's
# make-background, cmake/Background.cmake) are embedded in the page at the paths below.
# GoogleTest is Debian's source (/usr/src/googletest), for the unit tests under node.
set(MORVANE_HOST web)

set(MORVANE_FREETYPE_SOURCE "" CACHE PATH "Debian's FreeType source, unpacked")
set(MORVANE_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest's source")

# Where the page's files lie in its own file system: the program file's folder (BKGND.BMP
# beside it, as on the desktop) and the faces of the font table.
set(MORVANE_WEB_PROGRAM_DIR /morvane)
set(MORVANE_WEB_FONT_DIR /fonts)
# The faces the desktop's fontconfig gives for "Arial" and the bold system font, Liberation
# Sans, and their names in the page: cut to the 8-bit character set, they are a modified
# version, which their licence forbids to bear the name "Liberation" (web/CMakeLists.txt).
set(MORVANE_WEB_FONT_FILES
    /usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf
    /usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf)
set(MORVANE_WEB_FACE_FAMILY "Morvane Sans")
set(MORVANE_WEB_FACE_NAMES MorvaneSans-Regular.ttf MorvaneSans-Bold.ttf)

include(${CMAKE_CURRENT_LIST_DIR}/FreeTypeWeb.cmake)

set(MORVANE_HOST_LIBRARIES morvane_freetype)
# The backend's page side (and its accessibility mirror), and the wait that puts the program's
# stack aside (Asyncify).
set(MORVANE_WEB_PAGE_LIBRARY ${PROJECT_SOURCE_DIR}/platform/backend/web_page.js
                             ${PROJECT_SOURCE_DIR}/platform/backend/web_mirror.js)
list(TRANSFORM MORVANE_WEB_PAGE_LIBRARY PREPEND "SHELL:--js-library " OUTPUT_VARIABLE page_libraries)
set(MORVANE_HOST_LINK_OPTIONS ${page_libraries} -sASYNCIFY
                              -sASYNCIFY_IMPORTS=morvane_page_wait)
set(MORVANE_HOST_DEFINITIONS MORVANE_WEB_PROGRAM_DIR="${MORVANE_WEB_PROGRAM_DIR}"
                             MORVANE_WEB_FONT_DIR="${MORVANE_WEB_FONT_DIR}")

# The unit tests run under node. Its fetch() cannot read the test's .wasm from a file path, so
# emscripten's loader is left to read it from the file system.
set(CMAKE_CROSSCOMPILING_EMULATOR node --no-experimental-fetch)
