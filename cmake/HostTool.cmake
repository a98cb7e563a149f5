# morvane_host_tool(NAME DIR): NAME, a program that the build runs on the build machine, made
# from DIR, a CMake project that also stands on its own and writes NAME into its build folder.
# A native build takes DIR in as a folder of its own. A cross build (Windows, the page, other
# processors) cannot run what its compiler makes, so DIR is configured and built beside it as a
# native build with the build machine's compiler (build-folder/host-tools/NAME), at build time,
# again on each build, so that an edit of the tool's sources remakes what it writes. Either way
# a custom command's COMMAND and DEPENDS name it as NAME.
include(ExternalProject)

function(morvane_host_tool name dir)
    if(NOT CMAKE_CROSSCOMPILING)
        file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${dir})
        add_subdirectory(${dir} ${PROJECT_BINARY_DIR}/${folder})
        return()
    endif()
    set(build ${PROJECT_BINARY_DIR}/host-tools/${name})
    # The build machine's executables have no suffix: the cross builds run on Linux.
    set(program ${build}/${name})
    # No toolchain file is passed on, so the build machine's compiler, in Release with the
    # warnings of the outer build, as make build makes the desktop's: the same program.
    ExternalProject_Add(${name}_host_build
                        SOURCE_DIR ${dir}
                        BINARY_DIR ${build}
                        PREFIX ${PROJECT_BINARY_DIR}/host-tools/${name}-steps
                        CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release -DMORVANE_WERROR=${MORVANE_WERROR}
                        INSTALL_COMMAND ""
                        BUILD_ALWAYS ON
                        BUILD_BYPRODUCTS ${program})
    add_executable(${name} IMPORTED GLOBAL)
    set_target_properties(${name} PROPERTIES IMPORTED_LOCATION ${program})
    add_dependencies(${name} ${name}_host_build)
endfunction()
