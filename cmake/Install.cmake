# make install: the program and the snapshot tool with BKGND.BMP beside them (both look for the
# picture beside their own file, so they share a folder of their own and bin/ gets links), the
# series tool, and the desktop entry with its icon. (The man pages: cmake/ManPages.cmake.)
include(GNUInstallDirs)

set(MORVANE_INSTALL_PROGRAM_DIR ${CMAKE_INSTALL_LIBEXECDIR}/morvane)
install(TARGETS morvane morvane-snapshot RUNTIME DESTINATION ${MORVANE_INSTALL_PROGRAM_DIR})
install(FILES ${MORVANE_BIN_DIR}/BKGND.BMP DESTINATION ${MORVANE_INSTALL_PROGRAM_DIR})
install(TARGETS morvane-series RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# Relative links, so that the installed tree can move with --prefix and DESTDIR.
foreach(program morvane morvane-snapshot)
    install(CODE "
        set(bin \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
        file(MAKE_DIRECTORY \"\${bin}\")
        file(CREATE_LINK \"../${MORVANE_INSTALL_PROGRAM_DIR}/${program}\" \"\${bin}/${program}\"
             SYMBOLIC)
        message(STATUS \"Installing: \${bin}/${program}\")
    ")
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/data/morvane.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/data/morvane.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${PROJECT_SOURCE_DIR}/data/morvane-64.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/64x64/apps RENAME morvane.png)

# Beside them, as Debian wants a package's documentation: the copyright in Debian's
# machine-readable format and the changelog, compressed (gzip -9n: no name or time in it).
set(MORVANE_INSTALL_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/morvane)
find_program(GZIP gzip REQUIRED)
set(changelog ${PROJECT_BINARY_DIR}/doc/changelog)
add_custom_command(OUTPUT ${changelog}.gz
                   COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/data/debian/changelog
                           ${changelog}
                   COMMAND ${GZIP} -9nf ${changelog}
                   DEPENDS ${PROJECT_SOURCE_DIR}/data/debian/changelog
                   COMMENT "Compressing the changelog"
                   VERBATIM)
add_custom_target(morvane_changelog ALL DEPENDS ${changelog}.gz)
install(FILES ${PROJECT_SOURCE_DIR}/data/debian/copyright ${changelog}.gz
        DESTINATION ${MORVANE_INSTALL_DOC_DIR})
