# The Windows build (MinGW-w64, cmake/mingw-w64-x86_64.cmake): the program's four folders over
# <windows.h> and platform/win32/ instead of the layer, and morvane-series. Nothing of the layer,
# its tests or the other tools is built. The program's folders see platform/win32/win16.h as
# their platform/win16.h, which says what differs from Win32's own calls.
#
# Extended precision stays the x87's: MinGW-w64's start-up code runs _fpreset (fninit) before
# main and WinMain, which leaves the precision control at 64 bits; the Windows tests hold
# morvane-series.exe to the desktop's series, byte for byte, where 53 bits would differ.
enable_language(RC)

# The runtime libraries go into the programs: they need no DLL that Windows lacks. A release
# build ships without its symbol table (two thirds of the file).
add_link_options(-static -static-libgcc -static-libstdc++ $<$<CONFIG:Release,MinSizeRel>:-s>)

set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
set(MORVANE_BIN_DIR ${PROJECT_BINARY_DIR}/bin)
set(MORVANE_HOST windows) # of platform/, only platform/win32/: no layer files at all
set(MORVANE_INTERFACE_HEADER ${PROJECT_SOURCE_DIR}/platform/win32/win16.h)
include(cmake/Morvane.cmake)

# What the program's folders link as their platform: Windows itself, and platform/win32/'s few
# calls in place of Win32's.
morvane_library(morvane_platform ${PROJECT_SOURCE_DIR}/platform/win32 SEES platform DEPS winmm)
# main(), which calls the program's WinMain.
add_library(morvane_entry OBJECT ${PROJECT_SOURCE_DIR}/platform/win32/entry.cpp)
target_link_libraries(morvane_entry PUBLIC morvane_platform)
# For morvane-series, which sees the whole tree: platform/win16.h as the program sees it here.
morvane_include_view(morvane_interface)

# morvane_windows_resources(TARGET DESCRIPTION [ICON]): the version record that Explorer's
# Properties show, and the icon when given, in the program's resources.
function(morvane_windows_resources target description)
    set(MORVANE_RC_NAME ${target})
    set(MORVANE_RC_DESCRIPTION ${description})
    set(MORVANE_RC_ICON "")
    get_target_property(dir ${target} BINARY_DIR)
    set(rc ${dir}/${target}.rc)
    if(ARGC GREATER 2)
        set(MORVANE_RC_ICON "1 ICON \"${ARGV2}\"")
        set_source_files_properties(${rc} TARGET_DIRECTORY ${target} PROPERTIES
                                    OBJECT_DEPENDS ${ARGV2})
    endif()
    configure_file(${PROJECT_SOURCE_DIR}/platform/win32/program.rc.in ${rc} @ONLY)
    target_sources(${target} PRIVATE ${rc})
endfunction()

# The Windows form of cmake/Morvane.cmake's morvane_link_icon, which app/ calls: the PNG goes as
# it is into an icon file (scripts/make-icon), and that into the resources, where Explorer finds
# the program's icon.
function(morvane_link_icon target png)
    set(ico ${CMAKE_CURRENT_BINARY_DIR}/${target}.ico)
    add_custom_command(OUTPUT ${ico}
                       COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/make-icon ${png} ${ico}
                       DEPENDS ${png} ${PROJECT_SOURCE_DIR}/scripts/make-icon
                       COMMENT "Making ${target}.ico")
    morvane_windows_resources(${target} "Morvane: an allele's frequency under selection" ${ico})
endfunction()

include(cmake/Background.cmake)

add_subdirectory(model)
add_subdirectory(picture)
add_subdirectory(graph)
add_subdirectory(app)
set_target_properties(morvane PROPERTIES WIN32_EXECUTABLE ON)
add_subdirectory(tools/morvane-series)
target_include_directories(morvane_series_csv BEFORE PUBLIC
                           ${PROJECT_BINARY_DIR}/include-views/morvane_interface)
target_sources(morvane-series PRIVATE ${PROJECT_SOURCE_DIR}/tools/morvane-series/binary_stdout.cpp)
morvane_windows_resources(morvane-series "Morvane series: the allele frequencies as CSV")

# The licence and the notices of what the programs hold of others' work (GCC's and
# MinGW-w64's runtime), as text files that Notepad shows: CRLF line ends.
set(MORVANE_WINDOWS_TEXTS LICENSE.txt THIRD-PARTY-NOTICES.txt)
foreach(text ${MORVANE_WINDOWS_TEXTS})
    get_filename_component(source ${text} NAME_WLE)
    configure_file(${PROJECT_SOURCE_DIR}/${source} ${MORVANE_BIN_DIR}/${text} @ONLY
                   NEWLINE_STYLE CRLF)
endforeach()
list(TRANSFORM MORVANE_WINDOWS_TEXTS PREPEND ${MORVANE_BIN_DIR}/ OUTPUT_VARIABLE texts_built)

# What a Windows user downloads: the programs, the picture and the texts side by side.
set(MORVANE_WINDOWS_ZIP ${PROJECT_BINARY_DIR}/morvane-windows.zip)
add_custom_command(OUTPUT ${MORVANE_WINDOWS_ZIP}
                   COMMAND ${CMAKE_COMMAND} -E tar cf ${MORVANE_WINDOWS_ZIP} --format=zip
                           morvane.exe morvane-series.exe BKGND.BMP ${MORVANE_WINDOWS_TEXTS}
                   DEPENDS morvane morvane-series ${MORVANE_BACKGROUND} ${texts_built}
                   WORKING_DIRECTORY ${MORVANE_BIN_DIR}
                   COMMENT "Packing morvane-windows.zip")
add_custom_target(morvane_windows_zip ALL DEPENDS ${MORVANE_WINDOWS_ZIP})
