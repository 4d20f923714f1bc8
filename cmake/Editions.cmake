# SPDX-License-Identifier: GPL-2.0-or-later
# The game's editions come from one list, data/editions.json. This reads it
# when the build is configured and writes what the build needs of it: the
# program's rows (generated-headers/shell/), the copyright lines for the text-table
# test (generated/tests/), the edition buttons of the browser's start screen
# (generated/web/), QUINTARA_EDITION_PICTURES, the pictures' file names, and
# QUINTARA_EDITION_CODES, the editions' codes in the list's order.
# A row without one of its fields stops the build here.
set(editions_file ${PROJECT_SOURCE_DIR}/data/editions.json)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${editions_file})
file(READ ${editions_file} editions_json)

function(edition_field out index field)
  string(JSON value ERROR_VARIABLE missing GET "${editions_json}" editions ${index} ${field})
  if(missing OR value STREQUAL "")
    message(FATAL_ERROR "data/editions.json: edition ${index} has no field \"${field}\"")
  endif()
  set(${out} "${value}" PARENT_SCOPE)
endfunction()

# A list field of exactly the given length, as a CMake list.
function(edition_list out index field length)
  edition_field(json_list ${index} ${field})
  string(JSON count LENGTH "${json_list}")
  if(NOT count EQUAL length)
    message(FATAL_ERROR "data/editions.json: edition ${index}'s \"${field}\" has ${count} entries, not ${length}")
  endif()
  set(items)
  math(EXPR last "${length} - 1")
  foreach(i RANGE ${last})
    string(JSON item GET "${json_list}" ${i})
    list(APPEND items "${item}")
  endforeach()
  set(${out} "${items}" PARENT_SCOPE)
endfunction()

string(JSON edition_count ERROR_VARIABLE no_list LENGTH "${editions_json}" editions)
if(no_list OR edition_count EQUAL 0)
  message(FATAL_ERROR "data/editions.json: no list of editions")
endif()
math(EXPR last_edition "${edition_count} - 1")

set(languages "")
set(tables "")
set(rows "")
set(copyright_rows "")
set(web_rows "")
set(QUINTARA_EDITION_PICTURES)
set(QUINTARA_EDITION_CODES)
foreach(e RANGE ${last_edition})
  edition_field(name ${e} name)
  edition_field(table ${e} table)
  edition_field(number ${e} number)
  edition_field(code ${e} code)
  edition_field(label ${e} label)
  edition_list(pictures ${e} pictures 3)
  edition_list(words ${e} pictureWords 3)
  edition_field(weekdays ${e} weekdays)
  edition_field(date ${e} date)
  edition_list(copyright ${e} copyright 8)
  edition_field(tags ${e} browserTags)
  edition_list(action ${e} desktopAction 2)
  if(NOT code MATCHES "^[A-Z][A-Z]$")
    message(FATAL_ERROR "data/editions.json: edition ${name}'s code \"${code}\" is not two capital letters")
  endif()
  list(GET pictures 0 title)
  list(GET pictures 1 solved)
  list(GET pictures 2 lost)
  foreach(picture IN LISTS pictures)
    list(APPEND QUINTARA_EDITION_PICTURES QUINTAR${picture})
  endforeach()
  list(APPEND QUINTARA_EDITION_CODES ${code})
  string(APPEND languages "    ${name},\n")
  string(APPEND tables "const TextTable& ${table}();\n")
  string(APPEND rows "    {Language::${name}, ${number}, \"${code}\", ${table}, \"${title}\", \"${solved}\", \"${lost}\",\n"
                     "     WeekdayRule::${weekdays}, \"${date}\"},\n")
  list(JOIN copyright "\", \"" copyright_line)
  string(APPEND copyright_rows "    {\"${copyright_line}\"},\n")
  string(APPEND web_rows "  {code: \"${code}\", number: ${number}, label: \"${label}\", tags: ${tags}},\n")
endforeach()

set(generated ${CMAKE_BINARY_DIR}/generated)
set(note "// Written by cmake/Editions.cmake from data/editions.json.\n")
# The shell's rows stand among its headers as the build writes them
# (quintara_folder_headers), seen as "shell/EditionRows.inc".
set(shell_rows ${CMAKE_BINARY_DIR}/generated-headers/shell/shell)
file(CONFIGURE OUTPUT ${shell_rows}/EditionLanguages.inc CONTENT "${note}${languages}" @ONLY)
file(CONFIGURE OUTPUT ${shell_rows}/EditionTables.inc CONTENT "${note}${tables}" @ONLY)
file(CONFIGURE OUTPUT ${shell_rows}/EditionRows.inc CONTENT "${note}${rows}" @ONLY)
file(CONFIGURE OUTPUT ${generated}/tests/EditionCopyright.inc CONTENT "${note}${copyright_rows}" @ONLY)
file(CONFIGURE OUTPUT ${generated}/web/editions.js
     CONTENT "// Written by cmake/Editions.cmake from data/editions.json.\nvar editions = [\n${web_rows}];\n" @ONLY)
