# Runs the game's headless boot twice on fresh data folders of the same path and fails unless both logs are the
# same byte for byte, except the wall time of the closing line (the only figure that measures the machine).
# Called by CTest: cmake -DSALON=<salon executable> -DWORK=<scratch folder> -P ReproducibleBoot.cmake
foreach(run 1 2)
  file(REMOVE_RECURSE "${WORK}/data")
  execute_process(COMMAND "${SALON}" --frames 600 --data-dir "${WORK}/data"
                  OUTPUT_VARIABLE log ERROR_VARIABLE log RESULT_VARIABLE code TIMEOUT 120)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "run ${run} exited with ${code}:\n${log}")
  endif()
  string(REGEX REPLACE " in [0-9.]+ s of wall time" " in <wall> s of wall time" log_${run} "${log}")
endforeach()
if(NOT log_1 STREQUAL log_2)
  file(WRITE "${WORK}/run1.log" "${log_1}")
  file(WRITE "${WORK}/run2.log" "${log_2}")
  message(FATAL_ERROR "two identical boots logged differently; see ${WORK}/run1.log and run2.log")
endif()
string(FIND "${log_1}" "Active scene: Scene_Main" reached)
if(reached EQUAL -1)
  message(FATAL_ERROR "the boot did not reach Scene_Main in 600 frames:\n${log_1}")
endif()
