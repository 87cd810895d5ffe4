# Runs the game's headless boot twice on fresh data folders of the same path and fails unless both logs, and both
# logs of the SDK stand-ins ("navrok_standins.log", written from the stand-ins' own threads), are the same byte for
# byte, except the wall times of the closing line (the only figures that measure the machine) and the ids a new
# install draws at random.
# Called by CTest: cmake -DSALON=<salon executable> -DWORK=<scratch folder> [-DEMULATOR=<list>] -P ReproducibleBoot.cmake
# (EMULATOR: the command a cross build runs its executables through, as CMAKE_CROSSCOMPILING_EMULATOR; RUN_TIMEOUT:
# seconds a boot may take, 120 unless given.)
if(NOT RUN_TIMEOUT)
  set(RUN_TIMEOUT 120)
endif()
string(REPEAT "[0-9a-f]" 32 hex32)
string(REPEAT "[0-9A-HJKMNP-TV-Z]" 24 ulid24)
foreach(run 1 2)
  file(REMOVE_RECURSE "${WORK}/data")
  execute_process(COMMAND ${EMULATOR} "${SALON}" --frames 600 --data-dir "${WORK}/data"
                  OUTPUT_VARIABLE log ERROR_VARIABLE log RESULT_VARIABLE code TIMEOUT ${RUN_TIMEOUT})
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "run ${run} exited with ${code}:\n${log}")
  endif()
  string(REGEX REPLACE " in [0-9.]+ s of wall time" " in <wall> s of wall time" log_${run} "${log}")
  string(REGEX REPLACE "the slowest frame took [0-9.]+ ms \\(frame [0-9]+\\)" "the slowest frame took <wall>"
         log_${run} "${log_${run}}")
  if(NOT EXISTS "${WORK}/data/navrok_standins.log")
    message(FATAL_ERROR "run ${run} wrote no navrok_standins.log")
  endif()
  file(READ "${WORK}/data/navrok_standins.log" standins)
  # A fresh data folder is a new install: its device id and kit user id are drawn at random.
  string(REGEX REPLACE "\"${hex32}\"" "\"<device-id>\"" standins "${standins}")
  string(REGEX REPLACE "01${ulid24}" "<user-id>" standins_${run} "${standins}")
endforeach()
if(NOT log_1 STREQUAL log_2)
  file(WRITE "${WORK}/run1.log" "${log_1}")
  file(WRITE "${WORK}/run2.log" "${log_2}")
  message(FATAL_ERROR "two identical boots logged differently; see ${WORK}/run1.log and run2.log")
endif()
if(NOT standins_1 STREQUAL standins_2)
  file(WRITE "${WORK}/standins1.log" "${standins_1}")
  file(WRITE "${WORK}/standins2.log" "${standins_2}")
  message(FATAL_ERROR "the stand-ins of two identical boots logged differently; see ${WORK}/standins1.log and "
                      "standins2.log")
endif()
string(FIND "${log_1}" "Active scene: Scene_Main" reached)
if(reached EQUAL -1)
  message(FATAL_ERROR "the boot did not reach Scene_Main in 600 frames:\n${log_1}")
endif()
# A normal run reports no error or warning: each one it prints is a fault to mend.
string(REGEX MATCHALL "\\[(Error|Warning|Exception|Assert)\\][^\n]*" noise "${log_1}")
if(noise)
  string(REPLACE ";" "\n" noise "${noise}")
  message(FATAL_ERROR "a normal boot printed errors or warnings:\n${noise}")
endif()
