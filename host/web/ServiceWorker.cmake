# SPDX-License-Identifier: GPL-2.0-or-later
# Part of the build: writes WEB_DIR/service-worker.js from TEMPLATE with the
# list of the FILES it fetches at once and a version made from the contents
# of every file it keeps (VERSIONED), so that every changed build gets a
# cache of its own; trimmed as the page is.
set(digests "")
foreach(name ${VERSIONED})
  file(SHA256 "${WEB_DIR}/${name}" digest)
  string(APPEND digests "${digest}")
endforeach()
set(quoted "")
foreach(name ${FILES})
  if(quoted)
    string(APPEND quoted ", ")
  endif()
  string(APPEND quoted "\"${name}\"")
endforeach()
string(SHA256 version "${digests}")
string(SUBSTRING "${version}" 0 16 QUINTARA_CACHE_VERSION)
set(QUINTARA_CACHED_FILES "${quoted}")
configure_file("${TEMPLATE}" "${WEB_DIR}/service-worker.js" @ONLY)
set(IN "${WEB_DIR}/service-worker.js")
set(OUT "${IN}")
include("${CMAKE_CURRENT_LIST_DIR}/Trim.cmake")
