# SPDX-License-Identifier: GPL-2.0-or-later
# Runs one scenario script (cmake -P) and checks or, with -DUPDATE=ON,
# rewrites its expected files.
#   RUNNER        quintara-script
#   RUNNER_EMULATOR  what runs the runner, blanks between words (node for
#                 the browser edition's runner, wine for the Windows
#                 edition's), or nothing
#   PROGRAM_DIR   the folder holding QUINTAR, QUINTAR!, QUINTAR.00? and the editions' pictures
#   SCRIPT        the scenario
#   EXPECTED_DIR  expected screenshots and traces
#   WORK_DIR      a folder of its own, emptied first; what the run left stays
#                 there for a look after a failure

get_filename_component(name ${SCRIPT} NAME_WE)
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
file(GLOB program_files ${PROGRAM_DIR}/QUINTAR.00? ${PROGRAM_DIR}/QUINTAR.E0? ${PROGRAM_DIR}/QUINTAR.[A-Z][A-Z][1-3])
foreach(file QUINTAR QUINTAR!)
  if(EXISTS ${PROGRAM_DIR}/${file})
    list(APPEND program_files ${PROGRAM_DIR}/${file})
  endif()
endforeach()
file(COPY ${program_files} DESTINATION ${WORK_DIR})
# The settings file as delivered: the build folder's copy is the player's
# once the game has run there.
get_filename_component(SCENARIO_DIR ${SCRIPT} DIRECTORY)
file(COPY_FILE ${SCENARIO_DIR}/../../data/QUINTAR.INI ${WORK_DIR}/QUINTAR.INI)
# NAME.setup.cmake, when there, prepares the folder further (a settings file
# of its own, or none), with SCENARIO_DIR and WORK_DIR at hand.
if(EXISTS ${SCENARIO_DIR}/${name}.setup.cmake)
  include(${SCENARIO_DIR}/${name}.setup.cmake)
endif()

separate_arguments(emulator UNIX_COMMAND "${RUNNER_EMULATOR}")
execute_process(
  COMMAND ${emulator} ${RUNNER} --as ${WORK_DIR}/QUINTAR ${SCRIPT}
  WORKING_DIRECTORY ${WORK_DIR}
  OUTPUT_VARIABLE trace
  ERROR_VARIABLE errors
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${name}: quintara-script ended with ${status}\n${errors}")
endif()
# The program folder differs from run to run; the trace names it <dir>.
# A runner built for Windows runs under wine and names it as Windows does,
# on wine's drive Z: with backslashes.
if(RUNNER_EMULATOR MATCHES "wine")
  string(REPLACE "/" "\\" windows_work_dir "Z:${WORK_DIR}\\")
  string(REPLACE "${windows_work_dir}" "<dir>/" trace "${trace}")
endif()
string(REPLACE "${WORK_DIR}" "<dir>" trace "${trace}")
file(WRITE ${WORK_DIR}/${name}.trace "${trace}")

set(problems "")
file(STRINGS ${SCRIPT} lines)
foreach(line IN LISTS lines)
  if(NOT line MATCHES "^[ \t]*shot[ \t]+([^ \t#]+)")
    continue()
  endif()
  set(shot ${CMAKE_MATCH_1})
  get_filename_component(shot_name ${shot} NAME)
  set(expected ${EXPECTED_DIR}/${shot_name})
  if(UPDATE)
    file(COPY_FILE ${WORK_DIR}/${shot} ${expected})
    continue()
  endif()
  if(NOT EXISTS ${expected})
    string(APPEND problems "  ${shot}: no expected/${shot_name}\n")
    continue()
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK_DIR}/${shot} ${expected} RESULT_VARIABLE differs)
  if(differs)
    string(APPEND problems "  ${shot} differs from expected/${shot_name}\n")
  endif()
endforeach()

# expected/NAME.INI and NAME.REC, when there, are the settings file and the
# player's record that the run must leave.
foreach(extension INI REC)
  set(expected_file ${EXPECTED_DIR}/${name}.${extension})
  if(NOT EXISTS ${expected_file})
    continue()
  endif()
  if(UPDATE)
    file(COPY_FILE ${WORK_DIR}/QUINTAR.${extension} ${expected_file})
  else()
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK_DIR}/QUINTAR.${extension} ${expected_file}
                    RESULT_VARIABLE differs)
    if(differs)
      string(APPEND problems "  QUINTAR.${extension} differs from expected/${name}.${extension}\n")
    endif()
  endif()
endforeach()

set(expected_trace ${EXPECTED_DIR}/${name}.trace)
if(UPDATE)
  file(COPY_FILE ${WORK_DIR}/${name}.trace ${expected_trace})
elseif(EXISTS ${expected_trace})
  file(READ ${expected_trace} wanted)
  if(NOT trace STREQUAL wanted)
    string(APPEND problems "  the trace differs from expected/${name}.trace:\n${trace}")
  endif()
endif()

if(problems)
  message(FATAL_ERROR "${name}, run in ${WORK_DIR}:\n${problems}")
endif()
