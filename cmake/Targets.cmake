# SPDX-License-Identifier: GPL-2.0-or-later
# What each target of the project is given, target by target: nothing is set
# for the whole build at once (tools/layers.py checks it).

option(QUINTARA_WERROR "Treat compiler warnings as errors (the project's own checks turn this on)" OFF)
option(QUINTARA_SANITIZE "Build everything with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)

# quintara_build_options(TARGET): the language, the warnings and the
# options of the build's kind, for one library or program of ours.
function(quintara_build_options target)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_compile_features(${target} INTERFACE cxx_std_20)
    return()
  endif()
  target_compile_features(${target} PUBLIC cxx_std_20)
  set_target_properties(${target} PROPERTIES CXX_EXTENSIONS OFF)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  # GCC 12 reports overlapping copies inside std::string's own inlined code
  # ("literal" + string and the like) that cannot happen; later GCCs do not.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE -Wno-restrict)
  endif()
  if(QUINTARA_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  if(QUINTARA_SANITIZE)
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-omit-frame-pointer
                                             -fno-sanitize-recover=undefined)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  endif()
  if(EMSCRIPTEN)
    # Optimised as the desktop's Release, without -O3's larger code; never
    # with debug information, which the page would carry. The spine, the
    # game and the shell, which wait for the player far more than they
    # compute, are built for size; the kit's drawing and the sound player
    # keep their speed.
    # The program ends through exceptions thrown across waits (Alt+X in a
    # poll).
    if(target MATCHES "^(app|game|shell)$")
      set(optimised "$<$<CONFIG:Release,RelWithDebInfo>:-Oz;-g0>")
    else()
      set(optimised "$<$<CONFIG:Release,RelWithDebInfo>:-O2;-g0>")
    endif()
    target_compile_options(${target} PRIVATE ${optimised} -fexceptions)
    target_link_options(${target} PRIVATE ${optimised} -fexceptions -sALLOW_MEMORY_GROWTH=1)
  endif()
  if(WIN32 AND type STREQUAL "EXECUTABLE")
    # Every program stands alone: the C and C++ runtimes linked in, no DLL
    # beside it but the system's own.
    target_link_options(${target} PRIVATE -static)
  endif()
endfunction()

# quintara_folder_headers(TARGET): a library or program of a folder of the
# program; a library is the one through which alone the folder's headers are
# seen, by the folder's name
# ("kit/Host.h"): the include folder it hands on holds that folder and no
# other, so a target sees the headers of the libraries it links and nothing
# more.
# The headers the build writes for the folder (cmake/Editions.cmake) stand
# in generated-headers/FOLDER/FOLDER/ of the build and are seen the same way.
function(quintara_folder_headers target)
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  set(root ${PROJECT_BINARY_DIR}/headers/${folder})
  get_filename_component(parent ${root}/${folder} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${folder} SYMBOLIC)
  set(roots ${root})
  if(IS_DIRECTORY ${PROJECT_BINARY_DIR}/generated-headers/${folder})
    list(APPEND roots ${PROJECT_BINARY_DIR}/generated-headers/${folder})
  endif()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${roots})
  elseif(type STREQUAL "EXECUTABLE")
    target_include_directories(${target} PRIVATE ${roots})
  else()
    target_include_directories(${target} PUBLIC ${roots})
  endif()
  quintara_build_options(${target})
endfunction()
