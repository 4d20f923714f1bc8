# SPDX-License-Identifier: GPL-2.0-or-later
# The browser edition, built by Emscripten: emcmake cmake -S . -B build-web.
# Programs that run under node (the tests, the scenario runner, the font
# extractor) see the real file system; the page's program is linked in
# host/web/.

# Emscripten's linker runs node scripts that need Debian's node modules.
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
# Node 20 parses the file URLs of the generated loaders only without fetch.
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/bin/node --no-experimental-fetch --stack-size=8192)

# The options of the browser's build (optimisation, exceptions, memory) are
# each target's (cmake/Targets.cmake).

# Options for a program that runs under node on the real file system, with
# the umask a program of the machine would have.
function(quintara_node_program target)
  target_link_options(${target} PRIVATE -sNODERAWFS=1 -sEXIT_RUNTIME=1)
  target_sources(${target} PRIVATE ${PROJECT_SOURCE_DIR}/host/posix/NodeFileRights.cpp)
endfunction()

# GoogleTest from Debian's source package, built here for wasm.
add_subdirectory(${CMAKE_CURRENT_LIST_DIR}/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
