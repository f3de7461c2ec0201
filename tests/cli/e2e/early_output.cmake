# A file is written while the plug-in renders (from the rows it has finished)
# and must hold what the same run writes after the render: standard output,
# which is written in one piece, and --timings, which keeps the phases apart.
# A photo's size, so that the encoder takes rows long before the render ends;
# a JPEG's start is rewritten as it streams.
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)

orlo3d_ok(sample "${WORK}/photo.jpg" --width 4032 --height 3024)
foreach(format jpg png)
  set(preset --preset "Jalousie" --registry "${REGISTRY}")
  if(format STREQUAL "jpg")
    list(APPEND preset --quality 90)
  endif()
  orlo3d_ok(render "${WORK}/photo.jpg" "${WORK}/early.${format}" ${preset})
  orlo3d(timed render "${WORK}/photo.jpg" "${WORK}/after.${format}" ${preset} --timings)
  if(NOT timed_RESULT EQUAL 0 OR NOT timed_ERR MATCHES "^orlo3d: read [0-9]+ ms, render [0-9]+ ms, write [0-9]+ ms\r?\n$")
    message(FATAL_ERROR "render --timings as ${format}: exit ${timed_RESULT}: ${timed_ERR}")
  endif()
  execute_process(COMMAND ${EMULATOR} "${ORLO3D}" render "${WORK}/photo.jpg" - --format ${format} ${preset}
                  OUTPUT_FILE "${WORK}/piped.${format}" ERROR_FILE "${WORK}/piped-err.txt" RESULT_VARIABLE result)
  file(READ "${WORK}/piped-err.txt" err)
  if(NOT result EQUAL 0 OR NOT err STREQUAL "")
    message(FATAL_ERROR "render to standard output as ${format}: exit ${result}: ${err}")
  endif()
  expect_same("${WORK}/early.${format}" "${WORK}/after.${format}")
  expect_same("${WORK}/early.${format}" "${WORK}/piped.${format}")
endforeach()
file(GLOB left "${WORK}/*.tmp*" "${WORK}/.*")
if(left)
  message(FATAL_ERROR "temporary files left: ${left}")
endif()
