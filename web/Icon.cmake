# Renders SVG as a SIZE x SIZE PNG picture in OUTPUT (rsvg-convert), its bytes then packed as
# tightly as PNG allows (zopflipng): the page's icons for the manifest.
#
#   cmake -DSVG=data/morvane.svg -DSIZE=192 -DOUTPUT=site/morvane-192.png \
#         -DRSVG_CONVERT=... -DZOPFLIPNG=... -P Icon.cmake
foreach(variable SVG SIZE OUTPUT RSVG_CONVERT ZOPFLIPNG)
    if(NOT DEFINED ${variable})
        message(FATAL_ERROR "Icon.cmake: ${variable} is not set")
    endif()
endforeach()

set(rendered ${OUTPUT}.rendered.png)
execute_process(COMMAND ${RSVG_CONVERT} -w ${SIZE} -h ${SIZE} -o ${rendered} ${SVG}
                COMMAND_ERROR_IS_FATAL ANY)
# zopflipng keeps an output that is already smaller: none is left from an older picture.
file(REMOVE ${OUTPUT})
execute_process(COMMAND ${ZOPFLIPNG} -y ${rendered} ${OUTPUT} OUTPUT_QUIET
                COMMAND_ERROR_IS_FATAL ANY)
file(REMOVE ${rendered})
