// SPDX-License-Identifier: GPL-2.0-or-later
// Emscripten's C library starts every program with the umask 0777, where a
// process of the machine inherits its parent's: each file such a program
// made would get no rights at all, so that it could not replace the file
// again (the player's record, written at the end of every game). A program
// of the browser build that node runs on the real file system (the scenario
// runner, the tests) therefore starts from the usual umask 022. Linked into
// those programs alone (cmake/Web.cmake).
#include <sys/stat.h>

namespace {

[[maybe_unused]] const bool usualUmask = (::umask(022), true);

}  // namespace
