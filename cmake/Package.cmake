# make package: a Debian package of what make install installs, under /usr. The libraries it
# needs come from dpkg-shlibdeps; the fonts the program draws its text with (Arial's metrics,
# from Liberation Sans) are no library, so they are named here.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME morvane)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
# The package's changelog (cmake/Install.cmake installs it) starts with this version's entry.
file(STRINGS ${PROJECT_SOURCE_DIR}/data/debian/changelog latest_entry LIMIT_COUNT 1)
if(NOT latest_entry MATCHES "^morvane \\(${PROJECT_VERSION}\\) ")
    message(FATAL_ERROR "data/debian/changelog begins '${latest_entry}': add an entry for "
                        "version ${PROJECT_VERSION} at its top")
endif()
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR})
set(CPACK_STRIP_FILES ON)
set(MORVANE_PACKAGE_MAINTAINER "Morvane developers <morvane-developers@example.org>"
    CACHE STRING "The Maintainer field of the Debian package: whoever answers for this build")
set(CPACK_PACKAGE_CONTACT ${MORVANE_PACKAGE_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "population genetics teaching program: an allele under selection")
# Lines of at most 79 columns once dpkg indents them.
set(CPACK_PACKAGE_DESCRIPTION
    "Morvane is a small teaching program for population genetics. A student
types a selection coefficient s between 0 and 1, presses Plot, and watches
the frequency of a favoured allele rise over 1000 generations as a red curve
grows in the graph panel.
.
morvane-series prints the numbers behind the curve as CSV, for a worksheet
or a spreadsheet; morvane-snapshot runs the program headless, step by step,
and saves its window or screen as PNG pictures, for handouts.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-liberation2)
include(CPack)
