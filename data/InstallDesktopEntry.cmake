# SPDX-License-Identifier: GPL-2.0-or-later
# Part of the install: writes quintara.desktop from TEMPLATE into the install
# folder with the folder's absolute path, so that a menu starts the game
# from wherever it was installed. With DESTDIR the file is staged there but
# names the final folder.
get_filename_component(install_dir "${CMAKE_INSTALL_PREFIX}" ABSOLUTE)

# A string value of a desktop entry escapes its backslashes.
function(desktop_string out text)
  string(REPLACE "\\" "\\\\" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# Exec quotes the program; inside the quotes ", `, $ and \ take a backslash,
# % is doubled so that it is no field code, and then the value is escaped
# as a string.
function(desktop_exec out program)
  string(REGEX REPLACE "([\"`$\\\\])" "\\\\\\1" quoted "${program}")
  string(REPLACE "%" "%%" quoted "${quoted}")
  desktop_string(value "\"${quoted}\"")
  set(${out} "${value}" PARENT_SCOPE)
endfunction()

desktop_exec(QUINTARA_EXEC "${install_dir}/QUINTAR")
desktop_string(QUINTARA_PROGRAM "${install_dir}/QUINTAR")
desktop_string(QUINTARA_DIR "${install_dir}")
desktop_string(QUINTARA_ICON "${install_dir}/quintara.png")
file(READ "${TEMPLATE}" template)
string(CONFIGURE "${template}" entry @ONLY)
set(entry_file "$ENV{DESTDIR}${install_dir}/quintara.desktop")
message(STATUS "Installing: ${entry_file}")
file(WRITE "${entry_file}" "${entry}")
file(CHMOD "${entry_file}" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
