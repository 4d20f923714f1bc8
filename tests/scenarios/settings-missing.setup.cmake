# SPDX-License-Identifier: GPL-2.0-or-later
file(REMOVE ${WORK_DIR}/QUINTAR.INI)
