# '-' names standard input and standard output, on both platforms: a picture
# piped through renders what the same files give, and a bad stream is one line.
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)

render("${WORK}/from-files.png" --preset "Jalousie")
execute_process(COMMAND ${EMULATOR} "${ORLO3D}" render - - --preset "Jalousie" --registry "${REGISTRY}"
                INPUT_FILE "${WORK}/sample.png" OUTPUT_FILE "${WORK}/piped.png" ERROR_FILE "${WORK}/piped-err.txt"
                RESULT_VARIABLE result)
file(READ "${WORK}/piped-err.txt" err)
if(NOT result EQUAL 0 OR NOT err STREQUAL "")
  message(FATAL_ERROR "render - -: exit ${result}: ${err}")
endif()
expect_same("${WORK}/from-files.png" "${WORK}/piped.png")

file(WRITE "${WORK}/not-a-picture.txt" "plain text\n")
execute_process(COMMAND ${EMULATOR} "${ORLO3D}" render - "${WORK}/out.png" --preset "Jalousie" --registry "${REGISTRY}"
                INPUT_FILE "${WORK}/not-a-picture.txt" ERROR_FILE "${WORK}/bad-err.txt" RESULT_VARIABLE result)
file(READ "${WORK}/bad-err.txt" err)
string(REGEX REPLACE "\r?\n$" "" err "${err}")
if(result EQUAL 0 OR NOT err MATCHES "^orlo3d: standard input: " OR err MATCHES "\n" OR EXISTS "${WORK}/out.png")
  message(FATAL_ERROR "a text on standard input: exit ${result}: ${err}")
endif()
