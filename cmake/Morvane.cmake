# Files that belong to one host, by their paths in the repository: the browser's are web_* and
# *_web.cpp; the desktop's are sdl_* and *_desktop.cpp, the single-instance channel
# (platform/instance/) and the PNG codec. A web file is the browser's wherever it lies. The
# Windows build's are platform/win32/, what the program runs over there in place of the layer
# (cmake/Windows.cmake). Every other file is shared.
set(MORVANE_WEB_ONLY "(^|/)web_[^/]*$" "_web\\.cpp$")
set(MORVANE_DESKTOP_ONLY "(^|/)sdl_[^/]*$" "_desktop\\.cpp$" "^platform/instance/"
                         "^platform/gdi/png\\.cpp$")
set(MORVANE_WINDOWS_ONLY "^platform/win32/")

# The browser backend's own files: the web build has them by the rule above, and the desktop's
# tests compile them too, over a page of the tests' own (tests/platform/backend/fake_page.cpp).
# web_host.cpp is not among them: it makes the backend the host's, which the desktop's is.
set(MORVANE_WEB_BACKEND_SOURCES
    ${PROJECT_SOURCE_DIR}/platform/backend/web_accessibility.cpp
    ${PROJECT_SOURCE_DIR}/platform/backend/web_backend.cpp
    ${PROJECT_SOURCE_DIR}/platform/backend/web_input.cpp
    ${PROJECT_SOURCE_DIR}/platform/backend/web_keys.cpp
    ${PROJECT_SOURCE_DIR}/platform/backend/web_layout.cpp
    ${PROJECT_SOURCE_DIR}/platform/backend/web_screen.cpp
    ${PROJECT_SOURCE_DIR}/platform/backend/web_wait.cpp)
set(MORVANE_WEB_HOST_SOURCE ${PROJECT_SOURCE_DIR}/platform/backend/web_host.cpp)
# The page's link as steps on the page's screen (web/): the page's program has them, and the
# desktop's tests run them over the same fake page.
set(MORVANE_WEB_LINK_SOURCES ${PROJECT_SOURCE_DIR}/web/link.cpp
                             ${PROJECT_SOURCE_DIR}/web/page_screen.cpp)
# What the page's entry says of a finished curve (web/curve_watch.h), over the series' CSV
# library (tools/morvane-series/csv.h): the page has them, and the desktop's tests.
set(MORVANE_WEB_CURVE_SOURCES ${PROJECT_SOURCE_DIR}/web/curve_summary.cpp
                              ${PROJECT_SOURCE_DIR}/web/curve_watch.cpp)

# morvane_source_host(FILE VAR): web, desktop, windows or shared.
function(morvane_source_host file var)
    file(RELATIVE_PATH file ${PROJECT_SOURCE_DIR} ${file})
    foreach(host web desktop windows)
        string(TOUPPER ${host} upper)
        foreach(pattern ${MORVANE_${upper}_ONLY})
            if(file MATCHES "${pattern}")
                set(${var} ${host} PARENT_SCOPE)
                return()
            endif()
        endforeach()
    endforeach()
    set(${var} shared PARENT_SCOPE)
endfunction()

# morvane_host_sources(VAR): VAR's files less the other host's.
function(morvane_host_sources var)
    set(kept)
    foreach(file ${${var}})
        morvane_source_host(${file} host)
        if(host STREQUAL "shared" OR host STREQUAL MORVANE_HOST)
            list(APPEND kept ${file})
        endif()
    endforeach()
    set(${var} ${kept} PARENT_SCOPE)
endfunction()

# morvane_skip_sources(VAR): VAR's files less those of a part this build goes without
# (MORVANE_SKIPPED_SOURCES, regular expressions the host's cmake file sets: the AT-SPI bridge
# where ATK is not installed, or its stand-in where it is).
function(morvane_skip_sources var)
    set(kept ${${var}})
    foreach(pattern ${MORVANE_SKIPPED_SOURCES})
        list(FILTER kept EXCLUDE REGEX "${pattern}")
    endforeach()
    set(${var} ${kept} PARENT_SCOPE)
endfunction()

# morvane_library(NAME DIR [DEP ...] [SEES FOLDER ... DEPS DEP ...]): a static library of every
# .cpp below DIR (the source folder's own files) that is shared or this host's. Its include path
# is the repository root, or with SEES only a view of it: the folders named, and for a folder of
# the program the headers the program may see of the layer beneath (MORVANE_INTERFACE_HEADER
# at platform/win16.h, and platform/win16/). An include of anything else then fails to compile.
function(morvane_library name dir)
    cmake_parse_arguments(ARG "" "" "SEES;DEPS" ${ARGN})
    set(deps ${ARG_UNPARSED_ARGUMENTS} ${ARG_DEPS})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp)
    # A program's main() never goes into a library that tests link.
    list(FILTER sources EXCLUDE REGEX ".*/(main|entry)\\.cpp$")
    morvane_host_sources(sources)
    morvane_skip_sources(sources)
    # With a view, the include path is the library's own: those that link it see their own
    # views (or, tools and tests, the whole tree), never this library's.
    set(scope PUBLIC)
    set(include ${PROJECT_SOURCE_DIR})
    if(ARG_SEES)
        morvane_include_view(${name} ${ARG_SEES})
        set(scope PRIVATE)
        set(include ${PROJECT_BINARY_DIR}/include-views/${name})
    endif()
    if(sources)
        add_library(${name} STATIC ${sources})
        target_include_directories(${name} ${scope} ${include})
        target_link_libraries(${name} PUBLIC ${deps})
    else()
        add_library(${name} INTERFACE)
        target_link_libraries(${name} INTERFACE ${deps})
    endif()
endfunction()

# The file the program sees at platform/win16.h: the layer's interface, or on Windows
# platform/win32/win16.h, which is Windows itself (cmake/Windows.cmake sets it).
if(NOT DEFINED MORVANE_INTERFACE_HEADER)
    set(MORVANE_INTERFACE_HEADER ${PROJECT_SOURCE_DIR}/platform/win16.h)
endif()

# morvane_include_view(NAME FOLDER ...): build/include-views/NAME, links to the folders named
# and, unless the view is the layer's own, to the headers the program sees of the layer:
# MORVANE_INTERFACE_HEADER as platform/win16.h, and platform/win16/.
function(morvane_include_view name)
    set(view ${PROJECT_BINARY_DIR}/include-views/${name})
    file(REMOVE_RECURSE ${view})
    file(MAKE_DIRECTORY ${view})
    foreach(folder ${ARGN})
        file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${view}/${folder} SYMBOLIC)
    endforeach()
    if(NOT "platform" IN_LIST ARGN)
        file(MAKE_DIRECTORY ${view}/platform)
        file(CREATE_LINK ${MORVANE_INTERFACE_HEADER} ${view}/platform/win16.h SYMBOLIC)
        file(CREATE_LINK ${PROJECT_SOURCE_DIR}/platform/win16 ${view}/platform/win16 SYMBOLIC)
    endif()
endfunction()

# morvane_tests(NAME DIR [LIBS ...]): one GoogleTest program of every *_test.cpp below DIR,
# each test a CTest case of its own.
function(morvane_tests name dir)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*_test.cpp)
    morvane_skip_sources(sources)
    if(NOT sources)
        return()
    endif()
    add_executable(${name} ${sources})
    target_link_libraries(${name} PRIVATE morvane_test_support ${ARGN} GTest::gtest
                                          GTest::gmock GTest::gtest_main)
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
                         WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
                         PROPERTIES ENVIRONMENT "MORVANE_TEST_OUTPUT=${PROJECT_BINARY_DIR}/test-output")
endfunction()


# morvane_link_icon(TARGET PNG): links the PNG into the program as its icon. The bytes go into
# a generated source whose static initialiser registers them before main().
function(morvane_link_icon target png)
    set(out ${CMAKE_CURRENT_BINARY_DIR}/${target}_icon.cpp)
    file(READ ${png} hex HEX)
    string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
    file(CONFIGURE OUTPUT ${out} CONTENT
"// Generated from @png@ by morvane_link_icon; edit the PNG, not this file.
#include \"platform/kernel/program_icon.h\"

namespace {
const unsigned char kIcon[] = {@bytes@};
const bool kRegistered = (plat::kernel::set_program_icon({kIcon, sizeof kIcon}), true);
} // namespace
" @ONLY)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${png})
    target_sources(${target} PRIVATE ${out})
    # The generated source registers with the layer, beneath the program.
    set_source_files_properties(${out} PROPERTIES INCLUDE_DIRECTORIES
                                ${PROJECT_BINARY_DIR}/include-views/morvane_platform)
endfunction()
