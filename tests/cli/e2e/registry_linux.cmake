# The headless plug-in keeps "Last Used" in the settings store orlo3d names: a
# fresh store starts from the first preset, a successful run stores its
# settings there, and the next run without settings options renders them again.
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)

set(fresh "${WORK}/fresh.db")
set(other "${WORK}/other.db")
orlo3d_ok(render "${WORK}/sample.png" "${WORK}/first-run.png" --registry "${fresh}")
orlo3d_ok(render "${WORK}/sample.png" "${WORK}/behind-bars.png" --registry "${other}" --preset "Behind Bars")
expect_same("${WORK}/first-run.png" "${WORK}/behind-bars.png")

orlo3d_ok(render "${WORK}/sample.png" "${WORK}/dance.png" --registry "${fresh}" --preset "Dance Floor"
          --record "${WORK}/dance.bin")
store_last_used_hex("${fresh}" stored)
block_file_hex("${WORK}/dance.bin" recorded)
if(NOT stored STREQUAL recorded)
  message(FATAL_ERROR "\"Last Used\" holds\n  ${stored}\nthe run recorded\n  ${recorded}")
endif()

# Taking "Last Used" is said in one line, with the preset it renders as and
# the way to choose instead.
orlo3d(run render "${WORK}/sample.png" "${WORK}/again.png" --registry "${fresh}")
if(NOT run_RESULT EQUAL 0 OR NOT run_ERR MATCHES
   "^orlo3d: using \"Last Used\"[^\n]*\\(those of the preset \"Dance Floor\"\\)[^\n]*--preset[^\n]*\n$")
  message(FATAL_ERROR "a run on \"Last Used\": exit ${run_RESULT}, stderr:\n${run_ERR}")
endif()
expect_same("${WORK}/dance.png" "${WORK}/again.png")

# A failed run leaves the store alone.
file(SHA256 "${fresh}" before)
orlo3d_ok(sample "${WORK}/narrow.png" --width 24 --height 40)
orlo3d(run render "${WORK}/narrow.png" "${WORK}/narrow-out.png" --registry "${fresh}" --preset "Jalousie")
file(SHA256 "${fresh}" after)
if(run_RESULT EQUAL 0 OR NOT before STREQUAL after)
  message(FATAL_ERROR "a refused run changed the store (exit ${run_RESULT})")
endif()
