# SPDX-License-Identifier: GPL-2.0-or-later
file(COPY_FILE ${SCENARIO_DIR}/settings-random.bin ${WORK_DIR}/QUINTAR.INI)
