# Writes SITE/service-worker.js from TEMPLATE: the files it caches (FILES, names in SITE) and
# the build's name, a hash of those files and of the template, so that the name changes with
# whatever a build changes and stays when nothing does.
#
#   cmake -DSITE=DIR -DTEMPLATE=web/service-worker.js -DFILES=index.html,... -P ServiceWorker.cmake
foreach(variable SITE TEMPLATE FILES)
    if(NOT DEFINED ${variable})
        message(FATAL_ERROR "ServiceWorker.cmake: ${variable} is not set")
    endif()
endforeach()

string(REPLACE "," ";" FILES "${FILES}")
file(SHA256 ${TEMPLATE} digests)
set(quoted)
foreach(name ${FILES})
    file(SHA256 ${SITE}/${name} digest)
    string(APPEND digests " ${name} ${digest}")
    list(APPEND quoted "'${name}'")
endforeach()
string(SHA256 build "${digests}")
string(SUBSTRING ${build} 0 16 MORVANE_BUILD)
list(JOIN quoted ", " MORVANE_CACHED_FILES)
configure_file(${TEMPLATE} ${SITE}/service-worker.js @ONLY)
