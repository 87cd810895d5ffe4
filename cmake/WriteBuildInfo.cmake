# Writes the kit's build record, content/NavrokBuildInfo.json, as a release pipeline does: the build's id (the
# project version) and the git commit the build was made from. The file is rewritten only when it changes.
# Called at every build: cmake -DSOURCE=<source folder> -DVERSION=<project version> -P WriteBuildInfo.cmake
execute_process(COMMAND git -C "${SOURCE}" rev-parse --short=12 HEAD
                OUTPUT_VARIABLE ref OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE code)
if(NOT code EQUAL 0)
  set(ref "")
endif()
set(text "{\n  \"Id\": \"${VERSION}\",\n  \"GitRef\": \"${ref}\"\n}\n")
set(file "${SOURCE}/content/NavrokBuildInfo.json")
set(old "")
if(EXISTS "${file}")
  file(READ "${file}" old)
endif()
if(NOT old STREQUAL text)
  file(WRITE "${file}" "${text}")
endif()
