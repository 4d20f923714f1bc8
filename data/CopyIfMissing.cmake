# SPDX-License-Identifier: GPL-2.0-or-later
# cmake -DSOURCE=FILE -DTARGET=FILE -P CopyIfMissing.cmake
# Copies SOURCE to TARGET unless TARGET is there already.
if(EXISTS "${TARGET}")
  message(STATUS "Kept: ${TARGET}")
else()
  get_filename_component(target_dir "${TARGET}" DIRECTORY)
  file(MAKE_DIRECTORY "${target_dir}")
  file(COPY_FILE "${SOURCE}" "${TARGET}")
  message(STATUS "Copied: ${TARGET}")
endif()
