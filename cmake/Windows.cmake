# The Windows build (MinGW-w64: cmake/mingw-w64-x86_64.cmake for 64-bit Windows,
# cmake/mingw-w64-i686.cmake for 32-bit): the program's four folders over <windows.h> and
# platform/win32/ instead of the layer, and morvane-series; the zip and the installer (MSI) of
# the two. Nothing of the layer, its tests or the other tools is built. The program's folders
# see platform/win32/win16.h as their platform/win16.h, which says what differs from Win32's own
# calls.
#
# Extended precision stays the x87's in both: MinGW-w64's start-up code runs _fpreset (fninit)
# before main and WinMain, which leaves the precision control at 64 bits; the Windows tests hold
# each build's morvane-series.exe to the desktop's series, byte for byte, where 53 bits would
# differ.
enable_language(RC)

# What tells the two builds' files apart: the 64-bit ones keep the plain names.
if(CMAKE_SYSTEM_PROCESSOR STREQUAL "x86_64")
    set(MORVANE_WINDOWS_BITS 64)
    set(MORVANE_WINDOWS_SUFFIX "")
    set(MORVANE_MSI_ARCH x64)
    set(MORVANE_MSI_PRODUCT "Morvane")
    set(MORVANE_MSI_PROGRAM_FILES ProgramFiles64Folder)
    set(MORVANE_MSI_WIN64 yes)
    # Never to change: Windows Installer knows an older Morvane by it.
    set(MORVANE_MSI_UPGRADE_CODE 5de9c00e-8186-4f17-8298-d5e11bff4e12)
else()
    set(MORVANE_WINDOWS_BITS 32)
    set(MORVANE_WINDOWS_SUFFIX "-x86")
    set(MORVANE_MSI_ARCH x86)
    set(MORVANE_MSI_PRODUCT "Morvane (32-bit)")
    set(MORVANE_MSI_PROGRAM_FILES ProgramFilesFolder)
    set(MORVANE_MSI_WIN64 no)
    set(MORVANE_MSI_UPGRADE_CODE e8aeba37-f353-452d-a82d-923b7a60e965)
endif()
# The Wine prefix the tests run this build in (tests/windows/with_wine.sh).
if(MORVANE_WINDOWS_BITS EQUAL 64)
    file(WRITE ${PROJECT_BINARY_DIR}/wine-arch "win64\n")
else()
    file(WRITE ${PROJECT_BINARY_DIR}/wine-arch "win32\n")
endif()
set(MORVANE_COMPANY "the Morvane developers")
set(MORVANE_COPYRIGHT "Copyright (c) 2026 the Morvane developers")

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
# Properties show, the manifest (platform/win32/program.manifest), and the icon when given, in
# the program's resources. The icon is resource 1, which win16.h's RegisterClass gives the
# program's window class.
set(MORVANE_RC_MANIFEST ${PROJECT_SOURCE_DIR}/platform/win32/program.manifest)
function(morvane_windows_resources target description)
    set(MORVANE_RC_NAME ${target})
    set(MORVANE_RC_DESCRIPTION ${description})
    set(MORVANE_RC_ICON "")
    get_target_property(dir ${target} BINARY_DIR)
    set(rc ${dir}/${target}.rc)
    set(depends ${MORVANE_RC_MANIFEST})
    if(ARGC GREATER 2)
        set(MORVANE_RC_ICON "1 ICON \"${ARGV2}\"")
        list(APPEND depends ${ARGV2})
    endif()
    set_source_files_properties(${rc} TARGET_DIRECTORY ${target} PROPERTIES
                                OBJECT_DEPENDS "${depends}")
    configure_file(${PROJECT_SOURCE_DIR}/platform/win32/program.rc.in ${rc} @ONLY)
    target_sources(${target} PRIVATE ${rc})
endfunction()

# The Windows form of cmake/Morvane.cmake's morvane_link_icon, which app/ calls: the PNG and its
# 16, 32 and 48 pixel siblings (data/morvane-16.png ...) go as they are into an icon file
# (scripts/make-icon), and that into the resources, where Explorer, the Start menu and the
# window's title bar each find the size they show.
function(morvane_link_icon target png)
    set(ico ${CMAKE_CURRENT_BINARY_DIR}/${target}.ico)
    set(pngs)
    foreach(side 16 32 48)
        list(APPEND pngs ${PROJECT_SOURCE_DIR}/data/morvane-${side}.png)
    endforeach()
    list(APPEND pngs ${png})
    add_custom_command(OUTPUT ${ico}
                       COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/make-icon ${ico} ${pngs}
                       DEPENDS ${pngs} ${PROJECT_SOURCE_DIR}/scripts/make-icon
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

include(cmake/WindowsPackages.cmake)

# For the tests under Wine (tests/windows/test-windows.sh), not for users: a program that reads
# the message box another one shows.
add_executable(wine_box ${PROJECT_SOURCE_DIR}/tests/windows/wine_box.cpp)
set_target_properties(wine_box PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tests)
