# The headless plug-in keeps "Last Used" in the registry file orlo3d names: a
# fresh file starts from the first preset, a successful run stores its settings
# there, and the next run without settings options renders them again.
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)

function(last_used_hex registry out)
  file(READ "${registry}" text)
  if(NOT text MATCHES "\"Last Used\"=hex:([0-9a-fA-F, \t\r\n\\\\]*)")
    message(FATAL_ERROR "no \"Last Used\" value in ${registry}:\n${text}")
  endif()
  string(REGEX REPLACE "[^0-9a-fA-F]" "" hex "${CMAKE_MATCH_1}")
  string(TOUPPER "${hex}" hex)
  set(${out} "${hex}" PARENT_SCOPE)
endfunction()

set(fresh "${WORK}/fresh.reg")
set(other "${WORK}/other.reg")
orlo3d_ok(render "${WORK}/sample.png" "${WORK}/first-run.png" --registry "${fresh}")
orlo3d_ok(render "${WORK}/sample.png" "${WORK}/behind-bars.png" --registry "${other}" --preset "Behind Bars")
expect_same("${WORK}/first-run.png" "${WORK}/behind-bars.png")

orlo3d_ok(render "${WORK}/sample.png" "${WORK}/dance.png" --registry "${fresh}" --preset "Dance Floor"
          --record "${WORK}/dance.bin")
last_used_hex("${fresh}" stored)
block_file_hex("${WORK}/dance.bin" recorded)
if(NOT stored STREQUAL recorded)
  message(FATAL_ERROR "\"Last Used\" holds\n  ${stored}\nthe run recorded\n  ${recorded}")
endif()

# Taking "Last Used" is said in one line, with the way to choose instead.
orlo3d(run render "${WORK}/sample.png" "${WORK}/again.png" --registry "${fresh}")
if(NOT run_RESULT EQUAL 0 OR NOT run_ERR MATCHES "^orlo3d: using \"Last Used\"[^\n]*--preset[^\n]*\n$")
  message(FATAL_ERROR "a run on \"Last Used\": exit ${run_RESULT}, stderr:\n${run_ERR}")
endif()
expect_same("${WORK}/dance.png" "${WORK}/again.png")

# A failed run leaves the registry alone.
file(READ "${fresh}" before)
orlo3d_ok(sample "${WORK}/narrow.png" --width 24 --height 40)
orlo3d(run render "${WORK}/narrow.png" "${WORK}/narrow-out.png" --registry "${fresh}" --preset "Jalousie")
file(READ "${fresh}" after)
if(run_RESULT EQUAL 0 OR NOT before STREQUAL after)
  message(FATAL_ERROR "a refused run changed the registry (exit ${run_RESULT})")
endif()
