# SPDX-License-Identifier: GPL-2.0-or-later
# Part of the build: copies the page's file IN to OUT without what only its
# reader needs (the comments, whole lines of them, and the indentation), so
# the page is sent smaller. The licence line at the top stays.
file(READ "${IN}" text)
string(REGEX REPLACE "/\\*([^*]|\\*+[^*/])*\\*+/" "" text "${text}")
string(REGEX REPLACE "\n[ \t]*//[^\n]*" "" text "${text}")
string(REGEX REPLACE "\n<!-- [^S\n][^\n]*-->" "" text "${text}")
string(REGEX REPLACE "\n[ \t]+" "\n" text "${text}")
string(REGEX REPLACE "\n\n+" "\n" text "${text}")
file(WRITE "${OUT}" "${text}")
