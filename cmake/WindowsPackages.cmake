# What a Windows user downloads, for the architecture being built (cmake/Windows.cmake): the zip,
# for those who want no install, and the installer for a school's IT (data/windows/morvane.wxs,
# built by msitools' wixl). Both hold the programs, the picture, README.txt and the licence and
# notices, the texts with CRLF line ends for Notepad. The 64-bit build's files keep the plain
# names (morvane-windows.zip, morvane.msi), the 32-bit ones end in -x86.

# The texts, in the folder of the programs.
set(MORVANE_VERSION ${PROJECT_VERSION})
set(MORVANE_MSI morvane${MORVANE_WINDOWS_SUFFIX}.msi)
configure_file(${PROJECT_SOURCE_DIR}/data/windows/README.txt ${MORVANE_BIN_DIR}/README.txt @ONLY
               NEWLINE_STYLE CRLF)
set(MORVANE_WINDOWS_TEXTS README.txt LICENSE.txt THIRD-PARTY-NOTICES.txt)
foreach(text LICENSE THIRD-PARTY-NOTICES)
    configure_file(${PROJECT_SOURCE_DIR}/${text} ${MORVANE_BIN_DIR}/${text}.txt COPYONLY)
    # COPYONLY keeps the line ends: rewritten with CRLF ones.
    file(READ ${MORVANE_BIN_DIR}/${text}.txt body)
    string(REPLACE "\r\n" "\n" body "${body}")
    string(REPLACE "\n" "\r\n" body "${body}")
    file(WRITE ${MORVANE_BIN_DIR}/${text}.txt "${body}")
endforeach()
set(MORVANE_WINDOWS_FILES morvane.exe morvane-series.exe BKGND.BMP ${MORVANE_WINDOWS_TEXTS})
list(TRANSFORM MORVANE_WINDOWS_TEXTS PREPEND ${MORVANE_BIN_DIR}/ OUTPUT_VARIABLE texts_built)

set(MORVANE_WINDOWS_ZIP ${PROJECT_BINARY_DIR}/morvane-windows${MORVANE_WINDOWS_SUFFIX}.zip)
add_custom_command(OUTPUT ${MORVANE_WINDOWS_ZIP}
                   COMMAND ${CMAKE_COMMAND} -E tar cf ${MORVANE_WINDOWS_ZIP} --format=zip
                           ${MORVANE_WINDOWS_FILES}
                   DEPENDS morvane morvane-series ${MORVANE_BACKGROUND} ${texts_built}
                   WORKING_DIRECTORY ${MORVANE_BIN_DIR}
                   COMMENT "Packing ${MORVANE_WINDOWS_ZIP}")
add_custom_target(morvane_windows_zip ALL DEPENDS ${MORVANE_WINDOWS_ZIP})

# The installer. Its version has three parts, as Windows Installer compares them; its
# ProductCode is made from the version, so that each version has its own and a rebuild of one
# is the same product.
find_program(MORVANE_WIXL wixl)
if(NOT MORVANE_WIXL)
    message(WARNING "wixl (Debian's wixl, from msitools) is missing: no ${MORVANE_MSI}")
    return()
endif()
set(MORVANE_MSI_VERSION ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.0)
if(PROJECT_VERSION_PATCH)
    set(MORVANE_MSI_VERSION
        ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH})
endif()
string(UUID MORVANE_MSI_PRODUCT_CODE NAMESPACE ${MORVANE_MSI_UPGRADE_CODE}
       NAME ${MORVANE_MSI_VERSION} TYPE SHA1)
set(MORVANE_WINDOWS_ICON ${PROJECT_BINARY_DIR}/app/morvane.ico)
file(RELATIVE_PATH icon ${MORVANE_BIN_DIR} ${MORVANE_WINDOWS_ICON})
set(MORVANE_MSI_FILE ${PROJECT_BINARY_DIR}/${MORVANE_MSI})
set(MORVANE_WIXL_DEFINES --define=UpgradeCode=${MORVANE_MSI_UPGRADE_CODE}
                         "--define=ProductName=${MORVANE_MSI_PRODUCT}"
                         --define=Win64=${MORVANE_MSI_WIN64}
                         --define=ProgramFiles=${MORVANE_MSI_PROGRAM_FILES} --define=Icon=${icon})
# For the tests (tests/windows/msi.sh), which build a newer package the same way: a file for
# bash to source.
file(WRITE ${PROJECT_BINARY_DIR}/msi-settings.sh
     "msi_file='${MORVANE_MSI_FILE}'\nmsi_version='${MORVANE_MSI_VERSION}'\n"
     "msi_product='${MORVANE_MSI_PRODUCT}'\nmsi_program_files='${MORVANE_MSI_PROGRAM_FILES}'\n"
     "wixl_arguments=(-a ${MORVANE_MSI_ARCH} --define=UpgradeCode=${MORVANE_MSI_UPGRADE_CODE} "
     "'--define=ProductName=${MORVANE_MSI_PRODUCT}' --define=Win64=${MORVANE_MSI_WIN64} "
     "--define=ProgramFiles=${MORVANE_MSI_PROGRAM_FILES} --define=Icon=${icon})\n"
     "wixl_source='${PROJECT_SOURCE_DIR}/data/windows/morvane.wxs'\n"
     "wixl_folder='${MORVANE_BIN_DIR}'\n")
add_custom_command(OUTPUT ${MORVANE_MSI_FILE}
                   COMMAND ${MORVANE_WIXL} -a ${MORVANE_MSI_ARCH} ${MORVANE_WIXL_DEFINES}
                           --define=Version=${MORVANE_MSI_VERSION}
                           --define=ProductCode=${MORVANE_MSI_PRODUCT_CODE}
                           -o ${MORVANE_MSI_FILE} ${PROJECT_SOURCE_DIR}/data/windows/morvane.wxs
                   DEPENDS morvane morvane-series ${MORVANE_BACKGROUND} ${texts_built}
                           ${PROJECT_SOURCE_DIR}/data/windows/morvane.wxs
                   WORKING_DIRECTORY ${MORVANE_BIN_DIR}
                   COMMENT "Building ${MORVANE_MSI}" VERBATIM)
add_custom_target(morvane_msi ALL DEPENDS ${MORVANE_MSI_FILE})
