# SPDX-License-Identifier: GPL-2.0-or-later
# Part of the build: beside each of the FILES in WEB_DIR its gzip copy
# (NAME.gz) and, when BROTLI names the brotli program, its brotli copy
# (NAME.br), for a static host that sends precompressed files.
foreach(name ${FILES})
  set(file "${WEB_DIR}/${name}")
  file(ARCHIVE_CREATE OUTPUT "${file}.gz" PATHS "${file}" FORMAT raw COMPRESSION GZip COMPRESSION_LEVEL 9)
  if(BROTLI)
    execute_process(COMMAND "${BROTLI}" --best --force --output=${file}.br -- "${file}" RESULT_VARIABLE failed)
    if(failed)
      message(FATAL_ERROR "brotli could not compress ${file}")
    endif()
  endif()
endforeach()
