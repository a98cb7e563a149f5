# Files that belong to one host, by their paths in the repository: the browser's are web_* and
# *_web.cpp; the desktop's are sdl_* and *_desktop.cpp, the single-instance channel
# (platform/instance/) and the PNG codec. A web file is the browser's wherever it lies. Every
# other file is shared.
set(MORVANE_WEB_ONLY "(^|/)web_[^/]*$" "_web\\.cpp$")
set(MORVANE_DESKTOP_ONLY "(^|/)sdl_[^/]*$" "_desktop\\.cpp$" "^platform/instance/"
                         "^platform/gdi/png\\.cpp$")

# morvane_source_host(FILE VAR): web, desktop or shared.
function(morvane_source_host file var)
    file(RELATIVE_PATH file ${PROJECT_SOURCE_DIR} ${file})
    foreach(host web desktop)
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

# morvane_library(NAME DIR [DEPS ...]): a static library of every .cpp below DIR (the
# source folder's own files) that is shared or this host's, with the repository root on the
# include path.
function(morvane_library name dir)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp)
    # A program's main() never goes into a library that tests link.
    list(FILTER sources EXCLUDE REGEX ".*/(main|entry)\\.cpp$")
    morvane_host_sources(sources)
    if(sources)
        add_library(${name} STATIC ${sources})
        target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
        target_link_libraries(${name} PUBLIC ${ARGN})
    else()
        add_library(${name} INTERFACE)
        target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
        target_link_libraries(${name} INTERFACE ${ARGN})
    endif()
endfunction()

# morvane_tests(NAME DIR [LIBS ...]): one GoogleTest program of every *_test.cpp below DIR,
# each test a CTest case of its own.
function(morvane_tests name dir)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*_test.cpp)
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
endfunction()
