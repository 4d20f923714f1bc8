file(COPY_FILE ${SCENARIO_DIR}/settings-random.bin ${WORK_DIR}/QUINTAR.INI)
