# BKGND.BMP, which ships beside the programs: drawn at build time by tools/make-background, a
# program of the build machine's in every build (cmake/HostTool.cmake), so that the Windows
# build and the page ship the desktop's picture byte for byte and need no desktop build.
include(${CMAKE_CURRENT_LIST_DIR}/HostTool.cmake)
morvane_host_tool(make-background ${PROJECT_SOURCE_DIR}/tools/make-background)

set(MORVANE_BACKGROUND ${MORVANE_BIN_DIR}/BKGND.BMP)
add_custom_command(OUTPUT ${MORVANE_BACKGROUND}
                   COMMAND make-background ${MORVANE_BACKGROUND}
                   DEPENDS make-background
                   COMMENT "Drawing BKGND.BMP")
add_custom_target(morvane_background ALL DEPENDS ${MORVANE_BACKGROUND})

# The picture tests read the real BKGND.BMP; their target is made later, in tests/.
function(morvane_picture_tests_need_background)
    if(TARGET picture_tests)
        add_dependencies(picture_tests morvane_background)
    endif()
endfunction()
cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL morvane_picture_tests_need_background)
