# Man pages of the installed programs, made at build time by help2man from each program's own
# --help and --version (and data/man/PROGRAM.h2m for the name, prose and examples), so that
# they say what the programs do. A cross build asks the same programs of a desktop build of the
# same sources (MORVANE_HOST_BUILD_DIR), whose --help is the same text; none without one, or
# without help2man (scripts/install-deps installs it).
find_program(HELP2MAN help2man)
set(program_dir)
if(CMAKE_CROSSCOMPILING)
    set(MORVANE_HOST_BUILD_DIR "" CACHE PATH
        "A desktop build of these sources, whose programs' --help the man pages are made from")
    if(NOT MORVANE_HOST_BUILD_DIR)
        message(STATUS "No man pages: help2man runs the programs, which do not run here, and "
                       "MORVANE_HOST_BUILD_DIR names no desktop build to ask instead")
        return()
    endif()
    set(program_dir ${MORVANE_HOST_BUILD_DIR}/bin)
endif()
# Said as a warning, which a build that hides CMake's messages still shows.
if(NOT HELP2MAN)
    message(WARNING "No man pages: they need help2man (Debian: help2man)")
    return()
endif()

set(pages)
foreach(program morvane morvane-series morvane-snapshot)
    set(include ${PROJECT_SOURCE_DIR}/data/man/${program}.h2m)
    set(page ${PROJECT_BINARY_DIR}/man/${program}.1)
    set(executable $<TARGET_FILE:${program}>)
    set(depends ${program})
    if(program_dir)
        set(executable ${program_dir}/${program})
        set(depends ${executable})
    endif()
    # gzip -n: no name or time in the compressed file, as Debian packages want it.
    add_custom_command(
        OUTPUT ${page}.gz
        COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/man
        COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C.UTF-8 ${HELP2MAN} --no-info --section=1 --include=${include} --output=${page}
                ${executable}
        COMMAND ${GZIP} -9nf ${page}
        DEPENDS ${depends} ${include}
        COMMENT "Writing the man page of ${program}"
        VERBATIM)
    list(APPEND pages ${page}.gz)
endforeach()
add_custom_target(man_pages ALL DEPENDS ${pages})
install(FILES ${pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
