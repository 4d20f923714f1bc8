# SPDX-License-Identifier: GPL-2.0-or-later
# Part of the build: writes WEB_DIR/service-worker.js from TEMPLATE with the
# list of the page's FILES and a version made from their contents, so that
# every changed build gets a cache of its own.
set(digests "")
set(quoted "\"./\"")
foreach(name ${FILES})
  file(SHA256 "${WEB_DIR}/${name}" digest)
  string(APPEND digests "${digest}")
  string(APPEND quoted ", \"${name}\"")
endforeach()
string(SHA256 version "${digests}")
string(SUBSTRING "${version}" 0 16 QUINTARA_CACHE_VERSION)
set(QUINTARA_CACHED_FILES "${quoted}")
configure_file("${TEMPLATE}" "${WEB_DIR}/service-worker.js" @ONLY)
